/*
 * Decides where a preview goes and starts it. ShowPreview stores the editor state, checks that
 * some address can be formed, and saves as the options ask. It then takes the server URL, either
 * the project's own or, when that is empty, the built-in PHP server serving the project folder.
 * Finally it either launches the external viewer or answers a title for the preview pane. The free
 * functions build the address from the project folder and the active file.
 */
#include "PreviewFlow.h"

#include "FileNames.h"
#include "PhpServer.h"
#include "ProjectController.h"
#include "SysOptions.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

bool startDetached(const QString &program, const QString &argument)
{
    // One argument, however many blanks the path holds.
    return QProcess::startDetached(program, {argument});
}

} // namespace

QString previewTarget(const Project &project, const ProjectFile *active)
{
    // With no active file, the project folder itself is the target.
    return active ? active->Path + nameOf(active->FileName) : project.Options.Path;
}

QString previewAddress(bool asFile, bool previewAsFileName, const QString &server, const Project &project,
                       const ProjectFile *active)
{
    if (!asFile)
        return server;
    if (previewAsFileName)
        return previewTarget(project, active);
    const QString folder = active ? active->Path : project.Options.Path;
    const QString name = active ? nameOf(active->FileName) : QString();
    // The server serves the project folder: a file in a sub-folder is found under its path there.
    const QString &root = project.Options.Path;
    // Example: root "/site/", folder "/site/css/" and name "a.php" give server + "css/a.php"; a
    // folder outside the root adds nothing, so only the name follows the server.
    const QString inside = !root.isEmpty() && folder.startsWith(root) ? folder.mid(root.size()) : QString();
    return server + inside + name;
}

QString findViewer(const QString &viewerName)
{
    if (viewerName.isEmpty())
        return {};
    // An existing file is used as given; a bare name is looked up on PATH, and a path with a slash
    // that is no file gives nothing.
    if (QFileInfo(viewerName).isFile())
        return viewerName;
    return viewerName.contains(u'/') ? QString() : QStandardPaths::findExecutable(viewerName);
}

// A null launcher falls back to startDetached, so callers such as tests can pass their own.
PreviewFlow::PreviewFlow(ProjectController &projects, const SysOptions &options, PhpServer *server, Launcher launcher)
    : m_projects(projects),
      m_options(options),
      m_server(server),
      m_launch(launcher ? std::move(launcher) : Launcher(startDetached))
{ }

// With WarnAboutSave on, an all-saved project skips saving and a declined question stops the
// preview; with it off, saving always happens without asking.
bool PreviewFlow::saveFirst(bool asFile)
{
    if (m_options.WarnAboutSave) {
        if (m_projects.project().Files.AllFilesSaved())
            return true;
        if (!m_projects.prompts().confirm(m_projects.message(9)))
            return false;
    }
    // A save dialog cancelled here lets the preview go on with what is on disk.
    if (asFile)
        m_projects.Save1Click();
    else
        m_projects.SaveModifiedFiles();
    return true;
}

QString PreviewFlow::serverUrl()
{
    const Project &project = m_projects.project();
    // A project URL comes first; the built-in server is used only when it exists, is enabled and
    // no URL is set, otherwise the project URL is answered, even when it is empty.
    if (!project.Options.ServerURL.isEmpty() || !m_server || !m_options.BuiltInServer)
        return project.Options.ServerURL;
    QString error;
    // Messages 54, 55 and 56 become the server's not-found, not-started and not-listening texts on
    // each call.
    m_server->Errors = {m_projects.message(54), m_projects.message(55), m_projects.message(56)};
    const QString url = m_server->urlFor(project.Options.Path, &error);
    if (url.isEmpty())
        m_projects.prompts().error(error);
    return url;
}

PreviewStart PreviewFlow::ShowPreview(bool asFile)
{
    if (!m_projects.isOpen())
        return {};
    m_projects.StoreEditorState();
    const Project &project = m_projects.project();
    // The same condition serverUrl uses to choose the built-in server.
    const bool builtIn = m_server && m_options.BuiltInServer && project.Options.ServerURL.isEmpty();
    if (!m_options.PreviewAsFileName && !builtIn && project.Options.ServerURL.isEmpty()) {
        m_projects.prompts().error(m_projects.message(2));
        return {};
    }
    if (!saveFirst(asFile))
        return {};
    // A file shown by its path needs no server; Run always goes to the server URL.
    const bool needsServer = !asFile || !m_options.PreviewAsFileName;
    const QString server = needsServer ? serverUrl() : project.Options.ServerURL;
    // serverUrl has already shown the built-in server's error, so this returns without another
    // message.
    if (builtIn && needsServer && server.isEmpty())
        return {};
    const ProjectFile *active = m_projects.activeEntry();
    PreviewStart start;
    start.address = previewAddress(asFile, m_options.PreviewAsFileName, server, project, active);
    if (m_options.ExternalViewer) {
        const QString viewer = findViewer(m_options.ViewerName);
        // The viewer is given the file itself, or the project's server URL for Run.
        start.address = asFile ? previewTarget(project, active) : server;
        if (viewer.isEmpty() || !m_launch(viewer, start.address)) {
            m_projects.prompts().error(m_projects.message(10));
            return {};
        }
        start.show = PreviewStart::ExternalViewer;
        return start;
    }
    start.show = PreviewStart::Pane;
    // Message 23 takes the file name for a file preview (empty with no active file), or the
    // project name for Run.
    start.title = m_projects.message(23).arg(asFile ? (active ? nameOf(active->FileName) : QString()) : project.Name);
    return start;
}
