/*
 * Resets, closes, saves and loads a project. LoadProject reads and parses the project file, then
 * loads each listed file from disk relative to the project folder. Each listed file ends up
 * loaded, missing or refused with a message. A read or parse failure returns before valid is set
 * and before the current folder changes.
 */
#include "Project.h"

#include "DiskFiles.h"
#include "FileNames.h"
#include "ProjectFileFormat.h"

namespace {

// A listed file must be a plain file; anything else counts as missing, and one that cannot be
// read is refused, while the rest of the project loads.
void loadListedFile(const ProjectFileLine &line, const QString &folder, LoadedProject &loaded,
                    const MessageText &message)
{
    // A relative path is resolved against the project folder, while FileName keeps the path as the
    // project file writes it.
    const QString diskPath = resolvePath(folder, line.Path);
    if (!isRegularFile(diskPath)) {
        loaded.missingFiles.append(line.Path);
        return;
    }
    ProjectFile file;
    file.FileName = line.Path;
    file.FileType = line.FileType;
    file.Path = folderOf(diskPath); // where the file is, so a relative path shows like a full one
    file.CaretX = line.CaretX;
    file.CaretY = line.CaretY;
    file.TopLine = line.TopLine;
    file.LineFormat = line.LineFormat;
    QString error;
    // A file that cannot be read adds only its message and is not listed as missing.
    if (readIntoEntry(file, diskPath, &error, message))
        loaded.project.Files.append(std::move(file));
    else
        loaded.refusedFiles.append(error);
}

} // namespace

void ResetProject(Project &project, const QString &programFolder)
{
    project.Name = QStringLiteral("Project 1");
    project.FileName.clear();
    project.Description.clear();
    // The program folder becomes the project folder, with no server URL.
    project.Options = {programFolder, {}};
    project.Changed = false;
    project.Files.clear();
}

void CloseProject(Project &project)
{
    // Unlike ResetProject, this keeps the options, the file name and the description.
    project.Files.clear();
    project.Name.clear();
    project.Changed = false;
}

bool SaveProject(Project &project, int lastFile, bool createBackups, SaveError *error)
{
    if (!writeWithBackup(project.projectFilePath(), projectFileBytes(project, lastFile), createBackups, error))
        return false;
    // Changed is cleared only after the write succeeds.
    project.Changed = false;
    return true;
}

LoadedProject LoadProject(const QString &projectFilePath, const MessageText &message)
{
    LoadedProject loaded;
    QByteArray bytes;
    ReadFailure failure;
    if (!readDiskFile(projectFilePath, MaxEditableFileSize, &bytes, &failure))
        return loaded;
    const auto contents = parseProjectFile(projectFileText(bytes));
    if (!contents)
        return loaded;

    Project &project = loaded.project;
    project.Name = contents->Name;
    project.Description = contents->Description;
    project.FileName = nameOf(projectFilePath);
    project.Options = {folderOf(absolutePathOf(projectFilePath)), contents->ServerURL};
    for (const ProjectFileLine &line : contents->Files)
        loadListedFile(line, project.Options.Path, loaded, message);
    if (!contents->LastFilePath.isEmpty())
        loaded.lastRow = project.Files.FindFile(resolvePath(project.Options.Path, contents->LastFilePath)) + 1;
    loaded.valid = true;
    // The process's current folder moves to the project folder only after a load that parsed.
    setCurrentFolder(project.Options.Path);
    return loaded;
}
