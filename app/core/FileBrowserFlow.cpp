/*
 * Carries out file browser actions on a path, with questions and errors going through the project
 * controller's prompts. Rename and trash pass refusedForProject first, and trash falls back to a
 * permanent delete only after a second confirmation. A trailing slash marks a folder and is cut
 * off by entryPath before any disk call.
 */
#include "FileBrowserFlow.h"

#include "DiskFiles.h"
#include "FileNames.h"
#include "FolderListing.h"
#include "NativePath.h"
#include "ProjectController.h"
#include "Trash.h"

#include <QMimeData>

namespace {

// The entry's path without the "/" a folder ends in.
QString entryPath(const QString &path)
{
    // A lone "/" is kept so the root never becomes empty: "/a/b/" gives "/a/b", and "/" stays "/".
    return path.size() > 1 && path.endsWith(u'/') ? path.chopped(1) : path;
}

QString quoted(const QString &path)
{
    return u'"' + displayPath(nameOf(entryPath(path))) + u'"';
}

bool isValidName(const QString &name)
{
    // A slash would move the entry into another folder, and "." or ".." would name the folder
    // itself or its parent.
    return !name.isEmpty() && !name.contains(u'/') && name != u"." && name != u"..";
}

} // namespace

FileBrowserFlow::FileBrowserFlow(ProjectController &projects, OpenUrl openUrl)
    : m_projects(projects),
      m_openUrl(std::move(openUrl))
{ }

void FileBrowserFlow::MFileExplorerDblClick(const QString &path)
{
    if (diskEntry(path).isFolder)
        return;
    // The extension is compared in upper case, so ".vlmp" and ".Vlmp" both open as the project.
    if (fileExtension(path).toUpper() == u".VLMP")
        m_projects.reopenProject(path);
    else
        m_projects.AddFileToProject(path);
}

void FileBrowserFlow::addToProject(const QString &path)
{
    m_projects.AddFileToProject(path);
}

void FileBrowserFlow::open(const QString &path)
{
    if (!m_openUrl(urlOf(path)))
        m_projects.prompts().error(m_projects.message(42).arg(quoted(path)));
}

void FileBrowserFlow::openContainingFolder(const QString &path)
{
    open(parentFolderOf(path));
}

bool FileBrowserFlow::rename(const QString &path)
{
    if (refusedForProject(path))
        return false;
    const QString old = entryPath(path);
    const std::optional<QString> typed =
        m_projects.prompts().askText(m_projects.message(43).arg(quoted(path)), nameOf(old));
    if (!typed || *typed == nameOf(old))
        return false;
    if (!isValidName(*typed)) {
        m_projects.prompts().error(m_projects.message(44).arg(*typed));
        return false;
    }
    QString reason;
    // The new path keeps the old folder, so only the last component changes.
    if (renameDiskEntry(old, folderOf(old) + *typed, &reason))
        return true;
    m_projects.prompts().error(m_projects.message(45).arg(quoted(path), reason));
    return false;
}

bool FileBrowserFlow::moveToTrash(const QString &path)
{
    if (refusedForProject(path) || !m_projects.prompts().confirm(m_projects.message(59).arg(quoted(path))))
        return false;
    QString reason;
    if (trashEntry(entryPath(path), &reason))
        return true;
    // Never a trash of our own making beside the entry: deleting for good is the user's choice.
    const QString name = displayPath(nameOf(entryPath(path)));
    if (!m_projects.prompts().confirm(m_projects.message(57).arg(name) + QStringLiteral("\n\n") + reason))
        return false;
    if (deleteEntryForGood(entryPath(path), &reason))
        return true;
    m_projects.prompts().error(m_projects.message(58).arg(name) + u' ' + reason);
    return false;
}

bool FileBrowserFlow::refusedForProject(const QString &path)
{
    // The added slash makes the prefix test match only entries inside the folder: "/a/b/" catches
    // "/a/b/x" but not "/a/bc".
    const QString folder = withTrailingSlash(entryPath(path));
    for (const ProjectFile &file : m_projects.project().Files)
        if (file.FileName == path || file.FileName.startsWith(folder)) {
            // Message 46 is for the project file itself and 47 for a folder that holds one; the
            // first matching project file decides.
            m_projects.prompts().error(m_projects.message(file.FileName == path ? 46 : 47).arg(quoted(path)));
            return true;
        }
    return false;
}

QUrl FileBrowserFlow::urlOf(const QString &path)
{
    // Every byte of the path except "/" and the unreserved characters is percent-encoded, so the
    // URL carries the path's bytes unchanged.
    return QUrl::fromEncoded("file://" + pathToBytes(path).toPercentEncoding("/"));
}

QMimeData *FileBrowserFlow::pathData(const QString &path)
{
    // The object is returned without an owner; the caller must hand it on or delete it.
    auto *data = new QMimeData;
    data->setText(displayPath(entryPath(path)));
    data->setUrls({urlOf(entryPath(path))});
    return data;
}
