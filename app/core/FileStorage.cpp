/*
 * Converts between disk bytes and project file entries. Reading turns every line end into CR LF
 * and records the encoding, BOM, final line end and pure LF, so that encodeFileContent can rebuild
 * the bytes. Writing rejoins the lines in the entry's format and goes through a replacing file
 * with an optional backup. Successful reads and writes refresh the entry's disk stamps and saved
 * flags.
 */
#include "FileStorage.h"

#include "FileNames.h"

#include "DiskFiles.h"
#include "NativePath.h"

#include <algorithm>
#include <limits>

namespace {

// Writing a character Latin-1 cannot hold would turn it into "?".
bool fitsLatin1(QStringView text)
{
    // A QChar above 0xFF has no Latin-1 byte: 0xE9 fits, but 0x20AC does not.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

QString joinLines(QStringView text, QStringView lineEnd, bool finalLineEnd)
{
    // Rejoins the lines forEachLine yields, with lineEnd between them and one more after the last
    // when finalLineEnd is set; when no line is yielded, no line end is added. For example, the
    // lines "a" and "b" with "\r\n" and finalLineEnd give "a\r\nb\r\n".
    QString joined;
    joined.reserve(text.size());
    bool first = true;
    forEachLine(text, [&](QStringView line) {
        if (!first)
            joined += lineEnd;
        joined += line;
        first = false;
    });
    if (!first && finalLineEnd)
        joined += lineEnd;
    return joined;
}

bool fail(SaveError *error, bool backup, const QString &path, const QString &reason)
{
    *error = {backup, path, reason};
    return false;
}

// Keeps a copy of the file about to be replaced under its backup name. Written completely before
// it replaces an older backup, so a failure leaves the older backup in place.
bool replaceBackup(const QString &fileName, SaveError *error)
{
    const QString backup = backupFileName(fileName);
    // No backup is made when the backup name equals the file's own name or when there is no
    // regular file yet to copy, so a first save succeeds without one.
    if (backup == fileName || !isRegularFile(fileName))
        return true;
    QByteArray bytes;
    ReadFailure failure;
    if (!readDiskFile(fileName, std::numeric_limits<qint64>::max(), &bytes, &failure))
        return fail(error, true, backup, failure.reason);
    QString reason;
    if (!replaceDiskFile(backup, bytes, &reason))
        return fail(error, true, backup, reason);
    return true;
}

} // namespace

QString SaveError::message(const QString &cantCreateBackup) const
{
    const QString shown = displayPath(path);
    return backup ? cantCreateBackup + QStringLiteral(": ") + shown : shown + QStringLiteral(": ") + reason;
}

FileContent decodeFileContent(const QByteArray &bytes)
{
    const DecodedText decoded = decodeText(bytes);
    FileContent content;
    content.Encoding = decoded.encoding;
    content.HasBom = decoded.encoding == TextEncoding::Utf8 && bytes.startsWith(Utf8Bom);
    content.FinalLineEnd = decoded.text.isEmpty() || isLineEnd(decoded.text.back());
    // PureLf needs at least one LF and no CR at all: "a\nb" is pure, but "a\r\nb" and a text with
    // no line end are not.
    content.PureLf = bytes.contains('\n') && !bytes.contains('\r');
    // The held text ends every line, the last included, with CR LF; FinalLineEnd keeps whether the
    // file itself did.
    content.Text = joinLines(decoded.text, u"\r\n", true);
    return content;
}

QByteArray encodeFileContent(const ProjectFile &file, TextEncoding *encoding)
{
    const QStringView lineEnd = file.LineFormat == LineEnds::Unix ? QStringView(u"\n") : QStringView(u"\r\n");
    const QString text = joinLines(file.Text, lineEnd, file.FinalLineEnd);
    *encoding = file.Encoding == TextEncoding::Latin1 && !fitsLatin1(text) ? TextEncoding::Utf8 : file.Encoding;
    const QByteArray bytes = encodeText(text, *encoding);
    // The BOM is written only when the entry had one and the bytes are UTF-8, so a save that stays
    // Latin-1 never gets one.
    return file.HasBom && *encoding == TextEncoding::Utf8 ? Utf8Bom.toByteArray() + bytes : bytes;
}

QString fileSizeText(qint64 bytes, const MessageText &message)
{
    constexpr qint64 MB = 1024 * 1024;
    const bool gigabytes = bytes >= 1024 * MB;
    // The size is rounded to tenths: 1,572,864 bytes is 15 tenths of a MB, shown as 1 and 5. From
    // 1024 MB on, the unit is GB.
    const qint64 tenths = qRound64(double(bytes) * 10 / double(gigabytes ? 1024 * MB : MB));
    // The whole and the tenths apart, so each language puts its own decimal mark between them.
    return message(gigabytes ? 62 : 61).arg(QString::number(tenths / 10), QString::number(tenths % 10));
}

QString readFailureText(const ReadFailure &failure, const MessageText &message)
{
    switch (failure.kind) {
    case ReadFailure::Kind::System: break;
    case ReadFailure::Kind::NotRegularFile: return message(63);
    case ReadFailure::Kind::TooLarge:
        return message(60).arg(fileSizeText(failure.size, message), fileSizeText(MaxEditableFileSize, message));
    }
    return failure.reason;
}

bool readFileContent(const QString &fileName, FileContent *content, QString *error, const MessageText &message)
{
    QByteArray bytes;
    ReadFailure failure;
    if (readDiskFile(fileName, MaxEditableFileSize, &bytes, &failure)) {
        *content = decodeFileContent(bytes);
        return true;
    }
    *error = displayPath(fileName) + QStringLiteral(": ") + readFailureText(failure, message);
    return false;
}

bool writeWithBackup(const QString &fileName, const QByteArray &bytes, bool createBackups, SaveError *error)
{
    // The target is replaced only at commit, so the backup is copied from the old file while it is
    // still in place.
    ReplacingFile target(fileName);
    if (!target.open() || !target.write(bytes))
        return fail(error, false, fileName, target.errorString());
    // A failed backup returns before commit, so the target stays as it was.
    if (createBackups && !replaceBackup(fileName, error))
        return false;
    if (!target.commit())
        return fail(error, false, fileName, target.errorString());
    return true;
}

bool WriteFileToDisk(ProjectFile &file, const QString &fileName, bool createBackups, const QString &projectFolder,
                     SaveError *error)
{
    TextEncoding encoding = file.Encoding;
    const QByteArray bytes = encodeFileContent(file, &encoding);
    if (!writeWithBackup(fileName, bytes, createBackups, error))
        return false;
    const QString folder = folderOf(fileName);
    // Both stamps are taken after the write, so this save is not later seen as an outside change.
    file.Stamp = file.Noticed = diskStampOf(fileName);
    file.Path = folder.isEmpty() ? projectFolder : folder;
    file.FileName = fileName;
    file.FileType = fileTypeOf(fileName);
    file.Encoding = encoding;
    file.Modified = false;
    file.Saved = true;
    file.IsNew = false;
    return true;
}

DiskStamp diskStampOf(const QString &path)
{
    const DiskEntry entry = diskEntry(path);
    return {entry.exists, entry.size, entry.modifiedNs};
}

bool readIntoEntry(ProjectFile &file, const QString &diskPath, QString *error, const MessageText &message)
{
    // Taken before the read: a change while reading is then noticed as one.
    const DiskStamp stamp = diskStampOf(diskPath);
    FileContent content;
    if (!readFileContent(diskPath, &content, error, message))
        return false;
    file.Text = takeContent(file, std::move(content), stamp);
    // The undo history referred to the old text, so it is cleared.
    file.UndoList.reset();
    return true;
}

QString takeContent(ProjectFile &file, FileContent content, const DiskStamp &stamp)
{
    file.Stamp = file.Noticed = stamp;
    file.Encoding = content.Encoding;
    file.HasBom = content.HasBom;
    file.FinalLineEnd = content.FinalLineEnd;
    // An LF file stays LF when saved; a file with CR LF or mixed line ends is saved with CR LF.
    if (content.PureLf)
        file.LineFormat = LineEnds::Unix;
    file.Saved = true;
    file.Modified = false;
    file.IsNew = false;
    return std::move(content.Text);
}

bool AddExistingFile(FileTable &files, const QString &fileName, QString *error, const MessageText &message)
{
    ProjectFile file;
    file.FileName = fileName;
    file.FileType = fileTypeOf(fileName);
    file.Path = folderOf(fileName);
    if (!readIntoEntry(file, fileName, error, message))
        return false;
    files.append(std::move(file));
    return true;
}
