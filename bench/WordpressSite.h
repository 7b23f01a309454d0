#pragma once

// Every PHP file of the installed wordpress package as one project (bench/make-wordpress-project
// writes it, or VELMORA_WORDPRESS_PROJECT names one): the real site the benchmarks measure on.
#include "Project.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

struct WordpressSite {
    QString error; // empty when the files loaded
    FileTable files;
    qint64 textBytes = 0; // as UTF-8, the size the files have on disk with CR LF line ends
};

// The project file of the site, written once; empty with *error set when it cannot be.
inline QString wordpressProject(QString *error)
{
    static QTemporaryDir folder;
    static const QString written = [] {
        const QString named = qEnvironmentVariable("VELMORA_WORDPRESS_PROJECT");
        if (!named.isEmpty() || !QFileInfo(QStringLiteral("/usr/share/wordpress")).isDir())
            return named;
        const QString project = folder.filePath(QStringLiteral("wordpress.vlmp"));
        const int status = QProcess::execute(QStringLiteral("bash"),
                                             {QStringLiteral(VELMORA_BENCH_DIR "/make-wordpress-project"), project});
        return status == 0 ? project : QString();
    }();
    if (written.isEmpty())
        *error = QFileInfo(QStringLiteral("/usr/share/wordpress")).isDir()
            ? QStringLiteral("make-wordpress-project failed")
            : QStringLiteral("the wordpress package is not installed (scripts/deps bench)");
    return written;
}

inline WordpressSite loadWordpressSite()
{
    WordpressSite site;
    const QString project = wordpressProject(&site.error);
    if (project.isEmpty())
        return site;
    // Loading makes the project's folder the working folder; the benchmarks do not care.
    const QString workingFolder = QDir::currentPath();
    LoadedProject loaded = LoadProject(project);
    QDir::setCurrent(workingFolder);
    if (!loaded.valid || loaded.project.Files.isEmpty()) {
        site.error = QStringLiteral("cannot load ") + project;
        return site;
    }
    site.files = std::move(loaded.project.Files);
    for (const ProjectFile &file : site.files)
        site.textBytes += file.Text.toUtf8().size();
    return site;
}

inline const WordpressSite &wordpressSite()
{
    static const WordpressSite site = loadWordpressSite();
    return site;
}
