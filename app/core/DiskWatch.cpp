/*
 * Gathers file changes into one disk check: the timer's timeout asks the project controller to
 * check the disk, then sets the watch again on each project file that exists.
 */
#include "DiskWatch.h"

#include "ProjectController.h"

DiskWatch::DiskWatch(ProjectController &projects) : m_projects(projects)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(200);
    connect(&m_settle, &QTimer::timeout, this, &DiskWatch::check);
    // Each change restarts the 200 ms timer, so a burst of changes yields one check.
    connect(&m_watch, &FileWatch::changed, &m_settle, qOverload<>(&QTimer::start));
    connect(&projects, &ProjectController::fileListChanged, this, &DiskWatch::watchFiles);
}

void DiskWatch::check()
{
    m_projects.checkDiskChanges();
    watchFiles();
}

void DiskWatch::watchFiles()
{
    QStringList paths;
    if (m_projects.isOpen())
        for (const ProjectFile &file : m_projects.project().Files)
            if (file.Stamp.exists)
                paths.append(file.FileName);
    m_watch.watch(paths);
}
