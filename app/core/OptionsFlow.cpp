/*
 * Runs the Options dialog over the current settings and applies its result. Options1Click turns
 * the sizes into text fields and snapshots the PHP and HTML colours before the dialog can change
 * them. On OK it turns the fields back into settings, writes the word lists only when the tables
 * were edited, and then writes both colour files. A write failure is shown as an error but does
 * not undo the OK.
 */
#include "OptionsFlow.h"

#include "DiskFiles.h"
#include "IniFile.h"
#include "MainHighlighters.h"
#include "ProgramFiles.h"
#include "Prompts.h"
#include "SysOptions.h"
#include "SyntaxColourItems.h"
#include "WordListFile.h"

namespace {

int integerOr(const QString &text, int fallback)
{
    // Any text the profile parser rejects, empty text included, gives the fallback.
    return parseProfileInteger(text).value_or(fallback);
}

} // namespace

SysOptions optionsFromFields(const OptionsFields &fields)
{
    SysOptions options = fields.options;
    options.FontSize = integerOr(fields.fontSize, 10);
    options.TabWidth = integerOr(fields.tabWidth, 3);
    options.RightEdge = integerOr(fields.rightEdge, 250);
    // A number that parses but lies out of range is still brought into range here.
    clampSizes(options);
    return options;
}

OptionsFlow::OptionsFlow(Prompts &prompts, MainHighlighters &highlighters, const ProgramFiles &files)
    : m_prompts(prompts), m_highlighters(highlighters), m_files(files)
{
}

bool OptionsFlow::Options1Click(SysOptions *options, const QStringList &keywords, const QStringList &functions)
{
    OptionsFields fields{*options,
                         QString::number(options->FontSize),
                         QString::number(options->TabWidth),
                         QString::number(options->RightEdge),
                         keywords,
                         functions};
    SyntaxColourItems colours(m_highlighters.xhPHP, m_highlighters.xhHTML);
    // Taken before the dialog opens, so that Cancel can undo colour changes the dialog made to the
    // highlighters.
    const SyntaxColourItems::Saved opened = colours.save();
    if (!m_prompts.options(&fields, colours)) {
        colours.restore(opened);
        return false;
    }
    *options = optionsFromFields(fields);
    // Tables left untouched are not rewritten.
    if (fields.tablesEdited) {
        writeWordList("phpkw.dat", KeywordsHeader, fields.keywords);
        writeWordList("phpfu.dat", FunctionsHeader, fields.functions);
    }
    saveColours();
    return true;
}

void OptionsFlow::writeWordList(const char *fileName, QStringView header, const QStringList &entries)
{
    const QString path = m_files.userDataFile(QString::fromLatin1(fileName));
    QString reason;
    // The path and the reason fill message 41, and the command goes on after showing it.
    if (!replaceDiskFile(path, wordListFileBytes(header, entries), &reason))
        m_prompts.error(message(41).arg(path, reason));
}

void OptionsFlow::saveColours()
{
    // Each colour file is handled on its own: a failed load skips only that file with message 31,
    // and a failed save reports message 32.
    for (const auto &[highlighter, path] :
         {std::pair<const SynCustomHighlighter *, QString>{&m_highlighters.xhPHP, m_files.phpColourFile()},
          {&m_highlighters.xhHTML, m_files.htmlColourFile()}}) {
        IniFile file(path);
        if (!file.load()) {
            m_prompts.error(message(31).arg(path));
            continue;
        }
        highlighter->SaveColorsToIni(file);
        if (!file.save())
            m_prompts.error(message(32).arg(path));
    }
}
