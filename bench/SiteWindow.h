#pragma once

// The main window with the wordpress site open, and the moment a view of it is first painted:
// what the benchmarks time when they time what the user waits for.
#include "MainWindow.h"
#include "WordpressSite.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

// The main window with the site open, as after File, Open Project.
struct SiteWindow {
    QString error;
    QString project;
    // Never deleted: it must not outlive the application object.
    MainWindow *window = nullptr;
};

inline SiteWindow &siteWindow()
{
    static QTemporaryDir settings;
    static SiteWindow site = [] {
        SiteWindow opened;
        opened.project = wordpressProject(&opened.error);
        if (opened.project.isEmpty())
            return opened;
        opened.window =
            new MainWindow(ProgramFiles(settings.path(), QStringLiteral(VELMORA_SOURCE_DATA_DIR)), QStringList());
        opened.window->show();
        if (!opened.window->projects().LoadProject(opened.project))
            opened.error = QStringLiteral("cannot open ") + opened.project;
        QApplication::processEvents();
        return opened;
    }();
    return site;
}

inline bool skipWithoutWindow(benchmark::State &state)
{
    if (siteWindow().error.isEmpty())
        return false;
    state.SkipWithError(qPrintable(siteWindow().error));
    return true;
}

// Notes when the view of the given name is first painted, once the painting is done, and then
// calls done with the view (a dialog's view closes its dialog there).
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QString view, std::function<void(QWidget *)> done = {})
        : m_view(std::move(view)),
          m_done(std::move(done))
    {
        QApplication::instance()->installEventFilter(this);
    }
    ~FirstPaint() override { QApplication::instance()->removeEventFilter(this); }

    bool painted() const { return m_painted; }
    std::chrono::steady_clock::time_point at;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_seen || event->type() != QEvent::Paint || !watched->parent() || watched->parent()->objectName() != m_view)
            return false;
        m_seen = true;
        auto *view = static_cast<QWidget *>(watched->parent());
        QTimer::singleShot(0, view, [this, view] {
            at = std::chrono::steady_clock::now();
            m_painted = true;
            if (m_done)
                m_done(view);
        });
        return false;
    }

private:
    QString m_view;
    std::function<void(QWidget *)> m_done;
    bool m_seen = false;
    bool m_painted = false;
};
