/*
 * Keeps the open Project together with two positions: the index of the active file shown in the
 * single editor, and the focused row of the list, where row 0 is the project. While a file is
 * shown, the editor holds its text: activate empties the entry's Text, and StoreEditorState copies
 * text and state back before anything reads, saves, moves or replaces that entry. The flags
 * m_loading, m_saving, m_previewing and m_checkingDisk stop focusRow, editorChanged and
 * checkDiskChanges from reacting to changes the controller makes itself. Closing or replacing a
 * project goes through mayReplaceProject, then SaveChangedFilesDialog, which calls saveForClosing
 * once for each row the user saves.
 */
#include "ProjectController.h"

#include "DiskFiles.h"
#include "EditorPane.h"
#include "FileNames.h"
#include "JournalFile.h"
#include "NativePath.h"
#include "PlacementStore.h"
#include "ProjectHistory.h"
#include "ProjectProperties.h"
#include "SysOptions.h"

#include <QDir>

ProjectController::ProjectController(EditorPane &editor, const SysOptions &options, ProjectHistory &history,
                                     PlacementStore &placement, std::unique_ptr<Prompts> prompts, MessageText message)
    : m_editor(editor),
      m_options(options),
      m_history(history),
      m_placement(placement),
      m_prompts(std::move(prompts)),
      m_message(std::move(message))
{ }

ProjectController::~ProjectController() = default;

const ProjectFile *ProjectController::activeEntry() const
{
    // Any index outside the table, including -1, gives nullptr.
    return m_activeFile >= 0 && m_activeFile < m_project.Files.size() ? &m_project.Files[m_activeFile] : nullptr;
}

QString ProjectController::messageWith(int number, const QString &argument) const
{
    // Every "%s" in the message is replaced, unlike the arg() calls elsewhere, which fill numbered
    // markers.
    return message(number).replace(QStringLiteral("%s"), argument);
}

QString ProjectController::defaultFolder() const
{
    // The file choosers start in the home folder until the project has a folder.
    return m_project.Options.Path.isEmpty() ? QDir::homePath() : m_project.Options.Path;
}

void ProjectController::rebuildFileList()
{
    // Slots that rebuild the list may move its focus, so m_loading is set for the whole signal;
    // focusRow then does not activate, and editorChanged ignores the editor.
    m_loading = true;
    emit fileListChanged();
    m_loading = false;
}

// ---- The focused row and the active file

void ProjectController::focusRow(int row)
{
    if (!isOpen())
        return;
    // Out-of-range rows are pulled into 0..size: with 3 files, row 7 becomes 3 and row -1 becomes
    // 0.
    m_focusedRow = std::clamp(row, 0, int(m_project.Files.size()));
    emit focusedRowChanged(m_focusedRow);
    // While the preview is shown the rows can be selected but activate nothing.
    if (!m_loading && !m_saving && !m_previewing)
        activate(m_focusedRow);
}

void ProjectController::activate(int row)
{
    // The leaving file's text and undo must be stored before the editor releases it, or the edits
    // since the last store would be lost.
    StoreEditorState();
    if (m_activeFile >= 0 && m_activeFile < m_project.Files.size())
        m_editor.releaseFile(m_project.Files[m_activeFile]);
    m_activeFile = -1; // putting the text in is no change of the file
    // Row 0, or any row past the table, hides the editor; row n shows entry n - 1.
    if (row >= 1 && row <= m_project.Files.size()) {
        ProjectFile &file = m_project.Files[row - 1];
        m_editor.showFile(file);
        // The text lives in the editor now; StoreEditorState fills the entry for every reader.
        file.Text = QString();
        m_activeFile = row - 1;
    } else {
        m_editor.hide();
    }
    emit activeFileChanged(m_activeFile);
    emit stateChanged();
}

void ProjectController::StoreEditorState()
{
    // The undo history stays in the editor while the file is shown; it moves back into the
    // entry when another file takes the editor.
    if (m_activeFile >= 0 && m_activeFile < m_project.Files.size() && m_editor.isShown())
        m_editor.storeState(m_project.Files[m_activeFile]);
}

void ProjectController::editorChanged()
{
    // When m_loading is set, the editor's text was put there by the program, not typed.
    if (m_activeFile < 0 || m_loading)
        return;
    ProjectFile &file = m_project.Files[m_activeFile];
    // Only the first edit after a save marks the file, so the list is not rebuilt on every
    // keystroke.
    if (file.Modified)
        return;
    file.Modified = true;
    file.Saved = false;
    file.IsNew = false;
    m_project.Changed = true;
    rebuildFileList();
    emit stateChanged();
}

// ---- New, add, save

void ProjectController::NewFile(NewFileKind kind)
{
    if (!isOpen())
        return;
    // The new entry starts with its template text; focusing row size(), the last one, shows it.
    StoreEditorState();
    m_project.Files.AddNewFile(m_project.Options.Path, kind);
    rebuildFileList();
    focusRow(m_project.Files.size());
}

void ProjectController::addFile(const QString &path, const QString &shownName)
{
    // A file already listed, compared by its absolute path, is refused with message 8 and leaves
    // the project unchanged.
    if (m_project.Files.FindFile(path) != -1) {
        m_prompts->error(messageWith(8, shownName));
        return;
    }
    QString error;
    if (!AddExistingFile(m_project.Files, path, &error, m_message)) {
        m_prompts->error(error);
        return;
    }
    m_project.Changed = true;
}

void ProjectController::btnAddFileClick()
{
    if (!isOpen())
        return;
    StoreEditorState();
    // The list is rebuilt and the last row focused even when the chooser was cancelled.
    const QString path = m_prompts->openFile(QString(), defaultFolder(), m_filters.open);
    if (!path.isEmpty())
        addFile(path, path);
    rebuildFileList();
    focusRow(m_project.Files.size());
}

void ProjectController::AddFileToProject(const QString &path)
{
    if (!isOpen())
        return;
    // A dropped file is named in messages by its name alone, while a chosen one is named by its
    // full path.
    addFile(path, nameOf(path));
    rebuildFileList();
    focusRow(m_project.Files.size());
}

bool ProjectController::mayOverwrite(const ProjectFile &file, const QString &fileName)
{
    // Writing under another name, or a file that was never read from disk, needs no check.
    if (fileName != file.FileName || !file.Stamp.exists)
        return true;
    const DiskStamp now = diskStampOf(fileName);
    // A file deleted since it was read, or one with the same stamp as when it was read, is written
    // without asking; any other change asks with message 52.
    return !now.exists || now == file.Stamp || m_prompts->confirm(message(52).arg(displayPath(fileName)));
}

bool ProjectController::writeFile(int index, const QString &fileName)
{
    if (index == m_activeFile)
        StoreEditorState(); // the active file's text is the editor's
    if (!mayOverwrite(m_project.Files[index], fileName))
        return false;
    // m_saving keeps focusRow from activating and checkDiskChanges from running while the write is
    // under way.
    m_saving = true;
    SaveError error;
    const bool written =
        WriteFileToDisk(m_project.Files[index], fileName, m_options.CreateBackups, m_project.Options.Path, &error);
    m_saving = false;
    if (!written)
        m_prompts->error(error.message(message(13)));
    return written;
}

bool ProjectController::saveActiveFile(bool askName)
{
    ProjectFile &file = m_project.Files[m_activeFile];
    // An entry with no folder takes the project's folder before it is written.
    if (file.Path.isEmpty())
        file.Path = m_project.Options.Path;
    QString name = file.FileName;
    if (askName) {
        // The title is message 29 when a file of that name already exists and message 28 when it
        // does not; the file type, in lower case, is offered as the extension.
        const QString title = diskEntry(name).exists ? message(29).arg(displayPath(nameOf(name)))
                                                     : message(28).arg(displayPath(nameOf(name)));
        name = m_prompts->saveFile(title, name, m_filters.save, file.FileType.toLower());
        if (name.isEmpty())
            return false;
    }
    return writeFile(m_activeFile, name);
}

void ProjectController::Save1Click()
{
    const int row = focusedRow();
    // The project's own row saves the project file, with no active file recorded.
    if (row == 0) {
        SaveProject(0);
        return;
    }
    StoreEditorState();
    if (m_activeFile < 0)
        return;
    // A name is asked for only when the file does not yet exist on disk.
    saveActiveFile(!diskEntry(m_project.Files[m_activeFile].FileName).exists);
    rebuildFileList();
    // Focusing the same row again runs activate, so the editor shows the file once more after the
    // list was rebuilt.
    focusRow(row);
}

void ProjectController::SaveAs1Click()
{
    StoreEditorState();
    if (m_activeFile < 0)
        return;
    const int row = focusedRow();
    // A cancelled or failed Save As leaves the list and the focus as they were.
    if (saveActiveFile(true)) {
        rebuildFileList();
        focusRow(row);
    }
}

void ProjectController::SaveModifiedFiles()
{
    for (int i = 0; i < m_project.Files.size(); ++i) {
        // Save1Click saves whatever row is focused, so each file is focused, and so made active,
        // before it is saved.
        if (!m_project.Files[i].Saved) {
            focusRow(i + 1);
            Save1Click();
        }
    }
}

void ProjectController::btnSaveAllClick()
{
    const int row = focusedRow();
    SaveModifiedFiles();
    // While any file stays unsaved, through a cancel or a failed write, the project file is not
    // written.
    if (!m_project.Files.AllFilesSaved())
        return;
    if (m_project.FileName.isEmpty())
        SaveProjectAs1Click();
    else
        SaveProject(row);
    focusRow(row);
}

void ProjectController::setLineFormat(LineEnds format)
{
    if (m_activeFile < 0)
        return;
    ProjectFile &file = m_project.Files[m_activeFile];
    file.LineFormat = format;
    file.Saved = false;
    file.Modified = true;
    m_project.Changed = true;
    // Changing the line ends counts as an edit, so the file must be saved before the new ends
    // reach the disk.
    rebuildFileList(); // its row turns bold
    emit stateChanged();
}

void ProjectController::btnRemoveFileClick()
{
    if (m_activeFile < 0)
        return;
    const ProjectFile &file = m_project.Files[m_activeFile];
    // The question is message 6 with the file's name, with message 12 added when the file is
    // modified, and then "?".
    const QString question =
        messageWith(6, nameOf(file.FileName)) + u' ' + (file.Modified ? message(12) : QString()) + u'?';
    if (!m_prompts->confirm(question))
        return;
    const int removed = m_activeFile;
    m_activeFile = -1; // its undo history in the editor goes with it
    m_project.Files.remove(removed);
    rebuildFileList();
    // With m_activeFile at -1, row 0 hides the editor without storing into, or releasing, an entry
    // that is gone; the second focus then shows the new last file, or stays on row 0 when the
    // table is empty.
    focusRow(0);
    m_project.Changed = true;
    emit stateChanged();
    focusRow(m_project.Files.size());
}

void ProjectController::btnFileUpDownClick(int step)
{
    const int target = m_activeFile + step;
    // The file can move only within the table: moving the first file up gives target -1, and
    // nothing happens.
    if (m_activeFile < 0 || target < 0 || target >= m_project.Files.size())
        return;
    // The text is stored before the swap, so the moved entry carries it; m_activeFile then follows
    // it to its new place.
    StoreEditorState();
    m_project.Files.swap(m_activeFile, target);
    m_activeFile = target;
    m_project.Changed = true;
    rebuildFileList();
    focusRow(target + 1);
}

// ---- Projects

void ProjectController::NewProject1Click()
{
    if (!mayReplaceProject())
        return;
    // The index is cleared before the table is reset, so that no later store writes into an entry
    // of the old project.
    m_activeFile = -1;
    emit projectClosed();
    ResetProject(m_project, QDir::homePath() + u'/');
    rebuildFileList();
    m_editor.hide();
    focusRow(0);
    // A new project goes straight to its Properties, where it gets its name and folder.
    ProjectProperties1Click();
}

void ProjectController::ProjectProperties1Click()
{
    if (!isOpen())
        return;
    const QString section = QStringLiteral("TForm_Properties");
    const QString asIsKey = QStringLiteral("cbxAsis.Checked");
    const PropertiesFields current{m_project.Name, m_project.Options.Path, fromCommaText(m_project.Description),
                                   m_project.Options.ServerURL,
                                   m_placement.readProperty(section, asIsKey, false).toBool()};
    const std::optional<PropertiesFields> chosen = m_prompts->projectProperties(current);
    if (!chosen)
        return;
    // Kept with the window placement in the settings folder, never beside whatever folder the
    // program happens to be working in.
    m_placement.writeProperty(section, asIsKey, chosen->asIs);
    m_placement.flush();
    m_project.Name = chosen->name;
    m_project.Options.Path = normalizedProjectPath(chosen->path);
    m_project.Options.ServerURL = normalizedServerUrl(chosen->url, chosen->asIs);
    m_project.Description = toCommaText(chosen->descriptionLines);
    // A folder that cannot be made is reported with message 33, but the new properties are still
    // taken.
    if (!QDir().mkpath(m_project.Options.Path))
        m_prompts->error(message(33).arg(m_project.Options.Path));
    m_project.Changed = true;
    emit stateChanged();
}

void ProjectController::OpenProject1Click()
{
    if (!mayReplaceProject())
        return;
    const QString path = m_prompts->openFile(QString(), defaultFolder(), m_filters.project);
    // A cancelled chooser loads nothing, although the Save Files question has already run.
    if (!path.isEmpty())
        LoadProject(path);
}

void ProjectController::reopenProject(const QString &path)
{
    if (!mayReplaceProject())
        return;
    LoadProject(path);
}

bool ProjectController::LoadProject(QString path)
{
    LoadedProject loaded = ::LoadProject(path, m_message);
    // An invalid file only gives message 4; the open project stays as it was.
    if (!loaded.valid) {
        m_prompts->error(message(4));
        return false;
    }
    QStringList skipped;
    // Missing files are shown through displayPath and refused ones as they came, together in one
    // list under message 3.
    for (const QString &missing : std::as_const(loaded.missingFiles))
        skipped.append(displayPath(missing));
    if (skipped += loaded.refusedFiles; !skipped.isEmpty())
        m_prompts->errorList(message(3), skipped);
    m_history.add(path);
    emit historyChanged();
    emit projectClosed();
    // The active index is cleared before the project is replaced, so activate stores nothing into
    // the new table.
    m_activeFile = -1;
    m_project = std::move(loaded.project);
    rebuildFileList();
    m_editor.hide();
    // The row of the last active file is focused, which shows that file; a lastRow of 0 leaves the
    // editor hidden.
    focusRow(loaded.lastRow);
    return true;
}

bool ProjectController::mayReplaceProject()
{
    // The question may save the active file, so it must see what the editor holds; and a project
    // whose own file was saved can still hold unsaved files.
    StoreEditorState();
    // Both the project's own changes and any file that is modified and not saved make the question
    // necessary.
    const bool unsaved = m_project.Changed || !m_project.Files.AllFilesSaved();
    const bool goOn = !unsaved || SaveChangedFilesDialog();
    if (!goOn)
        emit stateChanged(); // the question may have saved some of the work
    return goOn;
}

bool ProjectController::TryCloseProject()
{
    if (!mayReplaceProject())
        return false;
    m_editor.hide();
    // The editor is hidden and the index cleared before CloseProject drops the files, so nothing
    // refers to a removed entry.
    m_activeFile = -1;
    emit projectClosed();
    CloseProject(m_project);
    rebuildFileList();
    emit stateChanged();
    return true;
}

void ProjectController::CloseProject1Click()
{
    if (isOpen())
        TryCloseProject();
}

void ProjectController::SaveProjectAs1Click()
{
    if (!isOpen())
        return;
    // The project file may only be written while every file is saved; otherwise message 1 is
    // shown.
    if (!m_project.Files.AllFilesSaved()) {
        m_prompts->information(message(1));
        return;
    }
    // The chooser starts from the project's name; cancelled, the project keeps the file name it had.
    const QString offered = m_project.FileName.isEmpty() ? m_project.Name : m_project.FileName;
    const QString chosen = m_prompts->saveFile(message(30).arg(m_project.Name), m_project.Options.Path + offered,
                                               m_filters.save, QStringLiteral("vlmp"));
    if (chosen.isEmpty())
        return;
    // The project moves to the chosen folder, and its file name gets the project extension.
    m_project.Options.Path = folderOf(chosen);
    m_project.FileName = withProjectExtension(nameOf(chosen));
    // m_activeFile + 1 turns the index into a position from 1, where -1 gives 0 for none.
    SaveProject(m_activeFile + 1);
}

bool ProjectController::SaveProject(int last)
{
    if (m_project.FileName.isEmpty()) {
        SaveProjectAs1Click();
        // A project with no file name goes through Save As; the result is true when Changed is
        // clear afterwards, so a cancel or a refusal gives false.
        return !m_project.Changed;
    }
    SaveError error;
    if (!::SaveProject(m_project, last, m_options.CreateBackups, &error)) {
        m_prompts->error(error.message(message(13)));
        return false;
    }
    emit stateChanged();
    return true;
}

// ---- Before a project is closed or replaced

bool ProjectController::SaveChangedFilesDialog()
{
    QList<SaveFileRow> rows;
    if (m_project.Changed)
        rows.append(SaveFileRow::forProject(m_project.Name, m_project.projectFilePath()));
    for (int i = 0; i < m_project.Files.size(); ++i) {
        const ProjectFile &file = m_project.Files[i];
        if (file.Modified && !file.Saved)
            rows.append(SaveFileRow::forFile(file.FileName, i));
    }
    if (rows.isEmpty())
        return true;
    bool notAllSaved = false;
    const bool goOn = m_prompts->saveChangedFiles(
        rows, [this](int id) { return saveForClosing(id); }, &notAllSaved);
    // When the user let some work go unsaved, the project stays marked as changed.
    if (notAllSaved)
        m_project.Changed = true;
    return goOn;
}

SaveOutcome ProjectController::saveForClosing(int id)
{
    if (id == SaveFileRow::ProjectId) {
        // A failure while the project still has no file name means Save As was cancelled or
        // refused, so the question goes on; a failed write stops it.
        if (!SaveProject(m_activeFile + 1))
            return m_project.FileName.isEmpty() ? SaveOutcome::NotSaved : SaveOutcome::Stop;
        // SaveProject can succeed and still leave Changed set, and that counts as not saved.
        return m_project.Changed ? SaveOutcome::NotSaved : SaveOutcome::Saved;
    }
    ProjectFile &file = m_project.Files[id];
    QString name = file.FileName;
    // A file not yet on disk first needs a name; cancelling that leaves just this row unsaved.
    if (!diskEntry(name).exists) {
        name = m_prompts->saveFile(message(28).arg(displayPath(nameOf(name))), name, m_filters.save,
                                   file.FileType.toLower());
        if (name.isEmpty())
            return SaveOutcome::NotSaved;
    }
    if (!writeFile(id, name))
        return SaveOutcome::Stop;
    // The result is read from the entry after the write, so a write that left the file modified or
    // not saved counts as NotSaved.
    return file.Modified || !file.Saved ? SaveOutcome::NotSaved : SaveOutcome::Saved;
}

// ---- Recovered work, files changed outside the program

void ProjectController::restoreFiles(const QList<JournalEntry> &entries)
{
    if (entries.isEmpty())
        return;
    if (!isOpen()) {
        const JournalEntry &first = entries.first();
        // With no project open, a new one is made in the first entry's folder, or in the home
        // folder when that entry gives none.
        ResetProject(m_project, first.projectFolder.isEmpty() ? QDir::homePath() + u'/' : first.projectFolder);
        if (!first.projectName.isEmpty())
            m_project.Name = first.projectName;
    }
    // The editor lets go of the active file, so the restored text is what it shows next.
    StoreEditorState();
    if (m_activeFile >= 0)
        m_editor.releaseFile(m_project.Files[m_activeFile]);
    m_activeFile = -1;
    m_editor.hide();
    int first = -1;
    for (const JournalEntry &entry : entries) {
        // Entries are matched by their absolute path; an unlisted file is added, and its template
        // text is replaced just below.
        int index = m_project.Files.FindFile(entry.fileName);
        if (index < 0) {
            m_project.Files.AddFileRecord(entry.fileName, entry.fileType, folderOf(entry.fileName));
            index = m_project.Files.size() - 1;
            m_project.Changed = true;
        }
        ProjectFile &file = m_project.Files[index];
        file.Text = entry.text;
        file.CaretX = entry.caretX;
        file.CaretY = entry.caretY;
        file.TopLine = std::max(1, entry.caretY - 5);
        file.LineFormat = entry.lineFormat;
        file.Encoding = entry.encoding;
        file.HasBom = entry.hasBom;
        file.FinalLineEnd = entry.finalLineEnd;
        // The undo list is dropped, since it belongs to the text as it was before the restore.
        file.UndoList.reset();
        file.Modified = true;
        file.Saved = false;
        file.IsNew = false;
        if (first < 0)
            first = index;
    }
    rebuildFileList();
    // The first entry's file is shown; entries is not empty here, so first is at least 0.
    focusRow(first + 1);
    emit stateChanged();
}

void ProjectController::checkDiskChanges()
{
    // A question below lets the window be activated again, which checks again.
    if (m_checkingDisk || m_saving || !isOpen())
        return;
    m_checkingDisk = true;
    for (int i = 0; i < m_project.Files.size(); ++i) {
        const ProjectFile &file = m_project.Files[i];
        // Files never read from disk have nothing to compare.
        if (!file.Stamp.exists)
            continue;
        // The disk is compared with Noticed, not with Stamp, so each change outside the program is
        // reported only once.
        if (const DiskStamp now = diskStampOf(file.FileName); now != file.Noticed)
            diskChanged(i, now);
    }
    m_checkingDisk = false;
}

void ProjectController::diskChanged(int index, const DiskStamp &now)
{
    ProjectFile &file = m_project.Files[index];
    // The new stamp is noted before any question, so the check that the question may trigger finds
    // nothing new.
    file.Noticed = now;
    const QString name = displayPath(file.FileName);
    if (!now.exists) {
        // Its text is all that is left of it: unsaved, so that nothing lets it go unasked.
        file.Modified = true;
        file.Saved = false;
        rebuildFileList();
        emit stateChanged();
        m_prompts->information(message(20).arg(name));
        return;
    }
    if (file.Modified || !file.Saved) {
        // Only the second choice, message 19, reads the file again; any other answer keeps the
        // text in the program.
        if (m_prompts->choose(message(17).arg(name), {message(18), message(19)}) != 1)
            return;
    }
    reloadFile(index);
}

void ProjectController::reloadFile(int index)
{
    ProjectFile &file = m_project.Files[index];
    // The stamp is taken before the read, so a change made during the read shows up at the next
    // check.
    const DiskStamp stamp = diskStampOf(file.FileName);
    FileContent content;
    QString error;
    // When the file cannot be read, the error is shown and the entry stays as it was.
    if (!readFileContent(file.FileName, &content, &error, m_message)) {
        m_prompts->error(error);
        return;
    }
    QString text = takeContent(file, std::move(content), stamp);
    if (index == m_activeFile && m_editor.isShown()) {
        // Read back as an edit, so undo goes back to the text before it.
        m_loading = true;
        m_editor.replaceText(text);
        m_loading = false;
        // The editor's new text and undo list are copied back into the entry.
        StoreEditorState();
    } else {
        file.Text = std::move(text);
        // The old undo list belongs to the text that was replaced, so it is dropped.
        file.UndoList.reset();
    }
    rebuildFileList();
    emit stateChanged();
}
