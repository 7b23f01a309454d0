#pragma once

#include <QObject>
#include <QStringList>

#include <memory>

class QSocketNotifier;

// Tells when any of a set of files is written, changes its attributes, moves or goes, through one
// inotify instance of its own. Qt's watcher looks each added path up in a list of those it holds,
// so a project of many files took time by the square of their count to watch.
class FileWatch : public QObject
{
    Q_OBJECT

public:
    explicit FileWatch(QObject *parent = nullptr);
    ~FileWatch() override;

    // Watches these files from now on, and no others. One that cannot be watched (it does not
    // exist, or the system's limit of watches is reached) is left out.
    void watch(const QStringList &paths);

signals:
    void changed();

private:
    void stop();
    void readEvents();

    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
