#include "FileWatch.h"

#include "NativePath.h"

#include <QSocketNotifier>

#include <sys/inotify.h>
#include <unistd.h>

FileWatch::FileWatch(QObject *parent) : QObject(parent) { }

FileWatch::~FileWatch()
{
    stop();
}

void FileWatch::stop()
{
    m_notifier.reset();
    // Closing the instance ends all its watches at once.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void FileWatch::watch(const QStringList &paths)
{
    stop();
    if (paths.isEmpty())
        return;
    m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0)
        return;
    constexpr uint32_t events = IN_MODIFY | IN_ATTRIB | IN_MOVE_SELF | IN_DELETE_SELF;
    for (const QString &path : paths)
        if (::inotify_add_watch(m_fd, pathToBytes(path).constData(), events) < 0 && errno == ENOSPC)
            break;
    m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &FileWatch::readEvents);
}

void FileWatch::readEvents()
{
    // Which file it was does not matter to the reader: everything waiting is taken at once.
    alignas(inotify_event) char buffer[16 * 1024];
    bool any = false;
    while (::read(m_fd, buffer, sizeof buffer) > 0)
        any = true;
    if (any)
        emit changed();
}
