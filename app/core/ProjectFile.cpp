/*
 * Gives new files their names and template texts, and keeps the FileTable, an ordered vector of
 * ProjectFile entries. Entries are found by their absolute path through normalisedPath, so the
 * same file listed in different ways is found once. AddNewFile picks the first name
 * "new<n><extension>" that FindFile does not find, then AddFileRecord appends the entry with the
 * template for its type. The rest of the table removes, swaps and checks whether every entry is
 * saved.
 */
#include "ProjectFile.h"

#include "DiskFiles.h"
#include "FileNames.h"

#include <algorithm>

namespace {

struct NewFileName {
    const char *extension;
    const char *fileType;
};

NewFileName newFileName(NewFileKind kind)
{
    // An Undefined kind gives no extension and no type, so its file has no template and starts
    // empty.
    switch (kind) {
    case NewFileKind::Php: return {".php", "PHP"};
    case NewFileKind::Html: return {".html", "HTML"};
    case NewFileKind::JavaScript: return {".js", "JS"};
    case NewFileKind::Undefined: break;
    }
    return {"", ""};
}

// A new file's text: "PHP", "HTML" and "JS" (compared exactly) have templates.
QString templateText(const QString &fileType)
{
    if (fileType == u"HTML")
        return QStringLiteral("<HTML>\r\n\r\n</HTML>");
    if (fileType == u"PHP")
        return QStringLiteral("<?php\r\n\r\n?>");
    if (fileType == u"JS")
        return QStringLiteral("<SCRIPT Language='JavaScript'>\r\n\r\n</SCRIPT>");
    return {};
}

} // namespace

QString normalisedPath(const ProjectFile &file)
{
    // A relative FileName in an absolute folder is read from that folder: FileName "a.php" with
    // Path "/p/" gives the absolute path of "/p/a.php".
    const bool fromFolder = !file.FileName.startsWith(u'/') && file.Path.startsWith(u'/');
    return absolutePathOf(fromFolder ? file.Path + nameOf(file.FileName) : file.FileName);
}

int FileTable::FindFile(const QString &path) const
{
    const QString wanted = absolutePathOf(path);
    const QStringView name = nameOf(wanted);
    // The search goes from the end, so the last matching entry wins; -1 means the path is not
    // listed.
    for (int i = size() - 1; i >= 0; --i) {
        const ProjectFile &file = m_files[std::size_t(i)];
        // Only an entry of the same name can be the file, so a large project builds few paths.
        if (QStringView(file.FileName).endsWith(name) && normalisedPath(file) == wanted)
            return i;
    }
    return -1;
}

ProjectFile &FileTable::AddFileRecord(const QString &fileName, const QString &fileType, const QString &folder)
{
    ProjectFile &file = m_files.emplace_back();
    file.FileName = fileName;
    file.FileType = fileType;
    file.Path = folder;
    // Every record starts as new, with the template of its type, or empty text when its type has
    // none.
    file.IsNew = true;
    file.Text = templateText(fileType);
    return file;
}

int FileTable::AddNewFile(const QString &folder, NewFileKind kind)
{
    const NewFileName name = newFileName(kind);
    QString fileName;
    // With new1.php and new2.php already listed, the new file becomes new3.php.
    for (int n = 1;; ++n) {
        fileName = folder + QStringLiteral("new") + QString::number(n) + QLatin1String(name.extension);
        if (FindFile(fileName) < 0)
            break;
    }
    AddFileRecord(fileName, QLatin1String(name.fileType), folder);
    return size() - 1;
}

void FileTable::remove(int index)
{
    Q_ASSERT(index >= 0 && index < size());
    m_files.erase(m_files.begin() + index);
}

void FileTable::swap(int a, int b)
{
    // at() throws std::out_of_range for an index outside the table.
    std::swap(m_files.at(std::size_t(a)), m_files.at(std::size_t(b)));
}

bool FileTable::AllFilesSaved() const
{
    // An entry only counts as unsaved when it is modified as well; an entry that is not saved but
    // not modified still counts as saved.
    return std::none_of(m_files.begin(), m_files.end(),
                        [](const ProjectFile &file) { return file.Modified && !file.Saved; });
}
