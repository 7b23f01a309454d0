/*
 * Builds the main window's highlighters and a table of short names over them, and loads their
 * colours and the custom keywords from files. Each ByName row pairs a name with two functions: one
 * picks the member of an existing MainHighlighters, the other builds a fresh highlighter with the
 * window's settings. names(), byName() and make() all walk that one table, so its order is the
 * order names() answers. LoadHighlighterColours handles the PHP file before the HTML file, because
 * the custom highlighting copies its colours from the PHP file once that file has been read or
 * created.
 */
#include "MainHighlighters.h"

#include "DiskFiles.h"
#include "IniFile.h"
#include "MainSchemes.h"
#include "WordListFile.h"

#include <QFileInfo>

#include <optional>

namespace {

using Pick = SynCustomHighlighter *(*)(MainHighlighters &);
using Make = std::shared_ptr<SynCustomHighlighter> (*)();

// Builds one highlighter of the given type and gives it the window's settings, as the constructor
// does for the members.
template <typename Highlighter>
std::shared_ptr<SynCustomHighlighter> alone()
{
    auto highlighter = std::make_shared<Highlighter>();
    highlighter->ApplyMainFormSettings();
    return highlighter;
}

// The multi-language highlighter embeds the others, so it comes with the whole set.
std::shared_ptr<SynCustomHighlighter> withTheSet()
{
    auto set = std::make_shared<MainHighlighters>();
    // An aliasing shared_ptr: it points at xhMulti but owns the whole set, so the highlighters
    // xhMulti embeds live as long as the returned pointer does.
    return {set, &set->xhMulti};
}

// One row of the name table: pick reaches the set's own member, make builds a standalone one.
struct Named {
    const char16_t *name;
    Pick pick;
    Make make;
};

// clang-format off
const Named ByName[] = {
    {u"php", [](MainHighlighters &h) -> SynCustomHighlighter * { return &h.xhPHP; }, alone<SynPHPSyn>},
    {u"html", [](MainHighlighters &h) -> SynCustomHighlighter * { return &h.xhHTML; }, alone<SynHTMLSyn>},
    {u"multi", [](MainHighlighters &h) -> SynCustomHighlighter * { return &h.xhMulti; }, withTheSet},
    {u"js", [](MainHighlighters &h) -> SynCustomHighlighter * { return &h.xhJS; }, alone<SynJScriptSyn>},
    {u"css", [](MainHighlighters &h) -> SynCustomHighlighter * { return &h.xhCSS; }, alone<SynCssSyn>},
    {u"sql", [](MainHighlighters &h) -> SynCustomHighlighter * { return &h.xhSQL; }, alone<SynSQLSyn>},
    {u"vbs", [](MainHighlighters &h) -> SynCustomHighlighter * { return &h.xhVBS; }, alone<SynVBScriptSyn>},
    {u"general", [](MainHighlighters &h) -> SynCustomHighlighter * { return &h.xhGen; }, alone<SynGeneralSyn>},
};
// clang-format on

const Named *named(QStringView name)
{
    // Linear search with an exact, case-sensitive comparison, so "PHP" finds no row and gives
    // nullptr.
    for (const Named &entry : ByName)
        if (name == QStringView(entry.name))
            return &entry;
    return nullptr;
}

// The colours from the file, or the file from the colours when it is missing; the message
// "Unable to read" or "Unable to write to" when that fails.
std::optional<FileMessage> loadOrCreateColours(SynCustomHighlighter &highlighter, const QString &fileName)
{
    IniFile file(fileName);
    // A failed load returns message 31 without touching the highlighter or the file.
    if (!file.load())
        return FileMessage{31, fileName};
    // An existing file is only read; the colours are not written back to it.
    if (QFileInfo::exists(fileName)) {
        highlighter.LoadColorsFromIni(file);
        return std::nullopt;
    }
    // For a missing file the highlighter's current colours are written, so the next run reads
    // them; a failed save returns message 32.
    highlighter.SaveColorsToIni(file);
    if (!file.save())
        return FileMessage{32, fileName};
    return std::nullopt;
}

} // namespace

// Every member except xhMulti gets the window's settings; xhMulti is then set up over HTML, PHP,
// JS, CSS and VBS, leaving SQL and the custom highlighter out of it.
MainHighlighters::MainHighlighters()
{
    xhPHP.ApplyMainFormSettings();
    xhHTML.ApplyMainFormSettings();
    xhJS.ApplyMainFormSettings();
    xhCSS.ApplyMainFormSettings();
    xhSQL.ApplyMainFormSettings();
    xhVBS.ApplyMainFormSettings();
    xhGen.ApplyMainFormSettings();
    ConfigureMainSchemes(xhMulti, {&xhHTML, &xhPHP, &xhJS, &xhCSS, &xhVBS});
    // Stored switched off: the editor switches it on for the files that need it.
    xhMulti.SetEnabled(false);
}

QStringList MainHighlighters::names()
{
    QStringList names;
    for (const Named &entry : ByName)
        names.append(QString::fromUtf16(entry.name));
    return names;
}

SynCustomHighlighter *MainHighlighters::byName(QStringView name)
{
    const Named *entry = named(name);
    // The pointer is into this object and is valid only while the object lives.
    return entry ? entry->pick(*this) : nullptr;
}

std::shared_ptr<SynCustomHighlighter> MainHighlighters::make(QStringView name)
{
    const Named *entry = named(name);
    // Each call builds a new highlighter.
    return entry ? entry->make() : nullptr;
}

QList<FileMessage> LoadHighlighterColours(MainHighlighters &highlighters, const QString &phpFile,
                                          const QString &htmlFile)
{
    QList<FileMessage> errors;
    const auto note = [&errors](const std::optional<FileMessage> &error) {
        if (error)
            errors.append(*error);
    };
    // Errors are collected rather than ending the load, so a failure on the PHP file still lets
    // the HTML file load.
    note(loadOrCreateColours(highlighters.xhPHP, phpFile));
    // The PHP file as it now is (read or just written) also colours the custom highlighting.
    if (IniFile shared(phpFile); shared.load())
        highlighters.xhGen.LoadColorsFromIni(shared);
    note(loadOrCreateColours(highlighters.xhHTML, htmlFile));
    return errors;
}

void SetCustomKeywords(SynGeneralSyn &highlighter, const QStringList &keywords, const QStringList &functions)
{
    // Clearing first makes a repeated call replace the words instead of adding to them.
    highlighter.ClearKeyWords();
    highlighter.AddKeyWords(keywords);
    highlighter.AddKeyWords(functions);
}

void LoadCustomKeywords(SynGeneralSyn &highlighter, const QString &dataDir)
{
    const auto entries = [&dataDir](const char *name, QStringView header) {
        QByteArray bytes;
        ReadFailure failure;
        // Any failure readDiskFile reports, such as a missing file, gives an empty list and the
        // reason is dropped.
        if (!readDiskFile(dataDir + QString::fromLatin1(name), 16 * 1024 * 1024, &bytes, &failure))
            return QStringList();
        return listEntries(dataFileLines(bytes), header);
    };
    SetCustomKeywords(highlighter, entries("phpkw.dat", KeywordsHeader), entries("phpfu.dat", FunctionsHeader));
}
