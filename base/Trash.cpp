#include "Trash.h"

#include "DiskFiles.h"
#include "NativePath.h"

#include <QDateTime>
#include <QDir>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <ftw.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How many numbered variants of a name are tried before the trash counts as full.
constexpr int MaxNameTries = 10000;
// Folders nftw keeps open while it walks down.
constexpr int OpenFoldersWhileDeleting = 16;

QByteArray parentOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

// A relative $XDG_DATA_HOME is not valid and is passed over.
QByteArray dataHome()
{
    const QByteArray configured = qgetenv("XDG_DATA_HOME");
    return configured.startsWith('/') ? configured : pathToBytes(QDir::homePath()) + "/.local/share";
}

// The device of the nearest folder at or above path that exists.
dev_t deviceOf(QByteArray path)
{
    struct stat info = {};
    while (::stat(path.constData(), &info) != 0 && path != "/")
        path = parentOf(path);
    return info.st_dev;
}

// The top of the file system the entry lies on: the highest folder above it on its device.
QByteArray topOf(const QByteArray &entry, dev_t device)
{
    QByteArray top = parentOf(entry);
    struct stat info;
    while (top != "/" && ::stat(parentOf(top).constData(), &info) == 0 && info.st_dev == device)
        top = parentOf(top);
    return top;
}

// Makes folder and the missing ones above it, private to the user.
bool makeFolders(const QByteArray &folder)
{
    for (qsizetype at = folder.indexOf('/', 1);; at = folder.indexOf('/', at + 1)) {
        if (::mkdir((at < 0 ? folder : folder.left(at)).constData(), 0700) != 0 && errno != EEXIST)
            return false;
        if (at < 0)
            break;
    }
    struct stat info;
    if (::stat(folder.constData(), &info) != 0)
        return false;
    errno = ENOTDIR;
    return S_ISDIR(info.st_mode);
}

// A trash at the top of a shared file system must be the user's own folder, never a link or a
// folder someone else put there.
bool makeOwnFolder(const QByteArray &folder)
{
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info;
    if (::lstat(folder.constData(), &info) != 0)
        return false;
    errno = EPERM;
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
}

struct TrashFolder {
    QByteArray folder; // holds files/ and info/
    QByteArray top; // the file system's top the paths in info/ are relative to; empty: absolute
};

std::optional<TrashFolder> trashFor(const QByteArray &entry, dev_t device, QString *reason)
{
    const QByteArray home = dataHome() + "/Trash";
    if (deviceOf(home) == device) {
        if (makeFolders(home + "/files") && makeFolders(home + "/info"))
            return TrashFolder{home, {}};
        *reason = displayPath(pathFromBytes(home)) + QStringLiteral(": ") + systemError(errno);
        return std::nullopt;
    }
    const QByteArray top = topOf(entry, device);
    const QByteArray trash = (top == "/" ? QByteArray() : top) + "/.Trash-" + QByteArray::number(::getuid());
    if (makeOwnFolder(trash) && makeOwnFolder(trash + "/files") && makeOwnFolder(trash + "/info"))
        return TrashFolder{trash, top};
    *reason = displayPath(pathFromBytes(trash)) + QStringLiteral(": ") + systemError(errno);
    return std::nullopt;
}

// The n-th name tried for an entry: "page.php", then "page.2.php", "page.3.php" ...; a name
// without an extension (or a hidden one without another dot) gets the number at its end.
QByteArray numberedName(const QByteArray &name, int n)
{
    if (n == 1)
        return name;
    const qsizetype dot = name.lastIndexOf('.');
    const QByteArray number = '.' + QByteArray::number(n);
    return dot > 0 ? name.left(dot) + number + name.mid(dot) : name + number;
}

// Creates the .trashinfo of a name that is free in both info/ and files/: the file's descriptor,
// -1 on failure.
int reserveName(const QByteArray &trash, const QByteArray &name, QByteArray *taken)
{
    for (int n = 1; n <= MaxNameTries; ++n) {
        const QByteArray candidate = numberedName(name, n);
        const QByteArray info = trash + "/info/" + candidate + ".trashinfo";
        const int fd = ::open(info.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            return -1;
        struct stat existing;
        if (fd >= 0 && ::lstat((trash + "/files/" + candidate).constData(), &existing) == 0) {
            ::close(fd);
            ::unlink(info.constData());
        } else if (fd >= 0) {
            *taken = candidate;
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// The path escaped as in a URL, and the local time without a zone, as the desktop reads them.
QByteArray trashInfo(const QByteArray &path)
{
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    return "[Trash Info]\nPath=" + path.toPercentEncoding("/") + "\nDeletionDate=" + now.toLatin1() + '\n';
}

// The info file is written before the entry moves, so the trash never holds an entry it cannot
// name; a failed move takes it back.
bool moveInto(const TrashFolder &trash, const QByteArray &entry, QString *reason)
{
    QByteArray name;
    const int fd = reserveName(trash.folder, entry.mid(entry.lastIndexOf('/') + 1), &name);
    if (fd < 0) {
        *reason = systemError(errno);
        return false;
    }
    const QByteArray infoPath = trash.folder + "/info/" + name + ".trashinfo";
    const QByteArray shownPath = trash.top.isEmpty() ? entry : entry.mid(trash.top.size() + (trash.top == "/" ? 0 : 1));
    const QByteArray info = trashInfo(shownPath);
    const bool written = ::write(fd, info.constData(), size_t(info.size())) == ssize_t(info.size());
    int error = errno;
    if (::close(fd) == 0 && written) {
        if (::rename(entry.constData(), (trash.folder + "/files/" + name).constData()) == 0)
            return true;
        error = errno;
    }
    ::unlink(infoPath.constData());
    *reason = systemError(error);
    return false;
}

thread_local int deleteError = 0;

int deleteOne(const char *path, const struct stat *, int, struct FTW *)
{
    if (::remove(path) == 0)
        return 0;
    deleteError = errno;
    return -1;
}

} // namespace

bool trashEntry(const QString &path, QString *reason)
{
    const QByteArray entry = pathToBytes(absolutePathOf(path));
    struct stat info;
    if (::lstat(entry.constData(), &info) != 0) {
        *reason = systemError(errno);
        return false;
    }
    const std::optional<TrashFolder> trash = trashFor(entry, info.st_dev, reason);
    return trash && moveInto(*trash, entry, reason);
}

bool deleteEntryForGood(const QString &path, QString *reason)
{
    deleteError = 0;
    // Depth first, so a folder is empty when its turn comes; links are removed, never followed.
    if (::nftw(pathToBytes(path).constData(), deleteOne, OpenFoldersWhileDeleting, FTW_DEPTH | FTW_PHYS) == 0)
        return true;
    *reason = systemError(deleteError != 0 ? deleteError : errno);
    return false;
}
