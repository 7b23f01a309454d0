/*
 * Implements the undo and highlighter-range slots of TestEditorModel. Most tests load text with
 * LoadMarked, run a list of EditorCommand values through Run, and then compare one of several
 * results. These are the marked text after each Undo or Redo, the per-line range states against
 * FreshScan, or the arguments of the LinesReplaced and LinesChanged signals. The highlighter tests
 * also compare the zero-based line indices that TestHighlighter records in scannedLines, which
 * show how far an edit made the model rescan. A test that attaches a stack highlighter sets
 * nullptr again before it returns.
 */
#include "tst_editor_model.h"

#include "ModelTestSupport.h"
#include "TestHighlighter.h"
#include "UndoHistory.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

using C = EditorCommand;
// Named so that rows can clear a single flag, for example Defaults & ~eoGroupUndo.
constexpr EditorOptions Defaults = DefaultEditorOptions;

// A model holding the same text, scanned from scratch by the same kind of highlighter.
QList<std::pair<QString, SynRangeState>> FreshScan(const EditorModel &model)
{
    TestHighlighter highlighter;
    EditorModel fresh;
    fresh.SetText(model.Text());
    fresh.SetHighlighter(&highlighter);
    // The incremental ranges of the edited model must equal these from-scratch ranges.
    auto result = LinesWithRanges(fresh);
    fresh.SetHighlighter(nullptr);
    return result;
}

QString PlainLines(int count, int openerLine)
{
    QString text;
    for (int line = 1; line <= count; ++line)
        text += (line == openerLine ? u"/*"_s : u"x"_s) + u"\r\n"_s;
    return text;
}

} // namespace

// --- Undo and redo

void TestEditorModel::undoGrouping_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<Commands>("commands");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<EditorOptions>("options");
    // afterEachUndo holds the marked text after each successive Undo; its length is the expected
    // number of undo steps.
    QTest::addColumn<QStringList>("afterEachUndo");
    const Commands three{C::Char, C::Char, C::Char};
    // With eoGroupUndo, the three typed characters form a single step.
    QTest::newRow("a typed run goes back at once") << u"|"_s << three << u"abc"_s << Defaults << QStringList{u"|"_s};
    QTest::newRow("without group undo one by one")
        << u"|"_s << three << u"abc"_s << (Defaults & ~eoGroupUndo) << QStringList{u"ab|"_s, u"a|"_s, u"|"_s};
    // The steps are undone as "cd", then the line break, then "ab".
    QTest::newRow("a line break ends a run") << u"|"_s << Commands{C::Char, C::Char, C::LineBreak, C::Char, C::Char}
                                             << u"abcd"_s << Defaults << QStringList{u"ab\n|"_s, u"ab|"_s, u"|"_s};
    QTest::newRow("a run of deletions goes back at once")
        << u"abcd|"_s << Commands{C::DeleteLastChar, C::DeleteLastChar, C::DeleteLastChar} << QString() << Defaults
        << QStringList{u"abcd|"_s};
    QTest::newRow("typing and deleting are two steps") << u"|"_s << Commands{C::Char, C::Char, C::DeleteLastChar}
                                                       << u"ab"_s << Defaults << QStringList{u"ab|"_s, u"|"_s};
    // A backspace followed by a delete is one deletion run, so a single step restores "ab|cd".
    QTest::newRow("backspace and delete run together")
        << u"ab|cd"_s << Commands{C::DeleteLastChar, C::DeleteChar} << QString() << Defaults << QStringList{u"ab|cd"_s};
    // Typing 'y' over the selected 'x' is a separate step. Undoing it restores the 'x', and the
    // next Undo removes the 'x'.
    QTest::newRow("a replaced selection does not join the run")
        << u"ab|"_s << Commands{C::Char, C::SelLeft, C::Char} << u"xy"_s << Defaults
        << QStringList{u"ab|x"_s, u"ab|"_s};
}

void TestEditorModel::undoGrouping()
{
    QFETCH(QString, before);
    QFETCH(Commands, commands);
    QFETCH(QString, typed);
    QFETCH(EditorOptions, options);
    QFETCH(QStringList, afterEachUndo);
    EditorModel model;
    model.SetOptions(options);
    LoadMarked(model, before);
    Run(model, commands, typed);
    for (const QString &expected : afterEachUndo) {
        QVERIFY(model.CanUndo());
        model.ExecuteCommand(C::Undo);
        QCOMPARE(Marked(model), expected);
    }
    // No undo step is left beyond those listed.
    QVERIFY(!model.CanUndo());
}

void TestEditorModel::undoRestoresCaretAndRedoMirrors()
{
    EditorModel model;
    model.SetText(u"abc");
    model.SetCaretXY({2, 1});
    model.TypeText(u"xy"_s);
    model.SetCaretXY({1, 1});
    QVERIFY(!model.CanRedo());
    model.Undo();
    // Undo puts the caret back at column 2, where the typing happened, not at column 1, where it
    // was moved afterwards.
    QCOMPARE(Marked(model), u"a|bc"_s);
    QVERIFY(model.CanRedo());
    model.Redo();
    QCOMPARE(Marked(model), u"axy|bc"_s);
    QVERIFY(!model.CanRedo());

    model.Undo();
    model.TypeText(u"z"_s);
    // Typing after an Undo discards the redo step.
    QVERIFY(!model.CanRedo());
    QCOMPARE(Marked(model), u"az|bc"_s);
    model.SetModified(false);
    // SetModified(false) marks the current state as unmodified; undoing past that state makes the
    // model modified again.
    model.Undo();
    QVERIFY(model.Modified());
}

void TestEditorModel::undoRedoRoundTrip_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<Commands>("commands");
    QTest::addColumn<QString>("typed");
    QTest::newRow("split, join, tab and lines")
        << u"  foo|bar\nbaz /* q\nend */"_s
        << Commands{C::LineBreak, C::DeleteLastChar, C::LineBreak, C::Tab, C::DeleteLine, C::InsertLine} << u"x/*y"_s;
    QTest::newRow("selection to the end deleted")
        << u"a|bc\ndef\n/*\nghi"_s << Commands{C::SelEditorBottom, C::DeleteChar, C::Char} << u"z"_s;
    QTest::newRow("block indent and word deletions")
        << u"|foo bar\n  baz qux\nend"_s << Commands{C::SelectAll,      C::BlockIndent, C::EditorTop,    C::DeleteWord,
                                                     C::DeleteLastWord, C::DeleteEOL,   C::BlockUnindent}
        << QString();
    QTest::newRow("line selection deleted")
        << u"a\n|b\nc\nd"_s << Commands{C::SelDown, C::LineSelect, C::DeleteChar} << u"*/"_s;
    QTest::newRow("column selection replaced")
        << u"ab|cd\nef\nghij"_s << Commands{C::SelDown, C::SelDown, C::SelRight, C::ColumnSelect, C::Char} << u"Z"_s;
    QTest::newRow("case changes") << u"fo|o Bar"_s << Commands{C::UpperCase, C::ToggleCase, C::WordRight, C::LowerCase}
                                  << QString();
    QTest::newRow("typing in virtual space, then joins")
        << u"ab|\n\ncd"_s << Commands{C::Right, C::Right, C::Char, C::Down, C::DeleteChar, C::DeleteLastChar} << u"x"_s;
}

void TestEditorModel::undoRedoRoundTrip()
{
    QFETCH(QString, before);
    QFETCH(Commands, commands);
    QFETCH(QString, typed);
    TestHighlighter highlighter;
    EditorModel model;
    // With grouping off, each command is its own step, so the loops below step through every
    // command.
    model.SetOptions(Defaults & ~eoGroupUndo);
    LoadMarked(model, before);
    model.SetHighlighter(&highlighter);
    const QString original = model.Text();
    Run(model, commands, typed);
    const QString edited = model.Text();
    QVERIFY(edited != original);
    // The ranges are checked three times: after the edits, after undoing everything and after
    // redoing everything.
    QCOMPARE(LinesWithRanges(model), FreshScan(model));

    while (model.CanUndo())
        model.Undo();
    QCOMPARE(model.Text(), original);
    QCOMPARE(LinesWithRanges(model), FreshScan(model));
    while (model.CanRedo())
        model.Redo();
    QCOMPARE(model.Text(), edited);
    QCOMPARE(LinesWithRanges(model), FreshScan(model));
    model.SetHighlighter(nullptr);
}

void TestEditorModel::maxUndoDropsOldest()
{
    EditorModel model;
    model.SetOptions(Defaults & ~eoGroupUndo);
    model.SetMaxUndo(3);
    model.SetText(u"");
    // With grouping off, each of the five characters is a step. The limit of 3 keeps only the last
    // three, so undoing stops at "ab|".
    model.TypeText(u"abcde"_s);
    for (int i = 0; i < 3; ++i)
        model.Undo();
    QCOMPARE(Marked(model), u"ab|"_s);
    QVERIFY(!model.CanUndo());

    // Lowering the limit drops from a list that is already there.
    model.SetMaxUndo(EditorModel::DefaultMaxUndo);
    model.SetText(u"");
    model.TypeText(u"abcde"_s);
    // Lowering the limit trims the existing five steps to the newest two, so two undos reach
    // "abc|".
    model.SetMaxUndo(2);
    model.Undo();
    model.Undo();
    QCOMPARE(Marked(model), u"abc|"_s);
    QVERIFY(!model.CanUndo());
}

void TestEditorModel::undoHistorySwap()
{
    EditorModel model;
    model.SetText(u"one");
    model.TypeText(u"x"_s);
    // TakeUndoHistory detaches the history and leaves the model with none.
    std::shared_ptr<UndoHistory> first = model.TakeUndoHistory();
    QVERIFY(!model.CanUndo());

    model.SetText(u"two");
    model.TypeText(u"y"_s);
    std::shared_ptr<UndoHistory> second = model.TakeUndoHistory();

    // The text is set to "xone", where the first history ended, so that undoing its insertion of
    // 'x' at column 1 yields "one".
    model.SetText(u"xone");
    model.SetUndoHistory(std::move(first));
    QVERIFY(model.CanUndo());
    model.Undo();
    QCOMPARE(model.Text(), u"one\r\n"_s);

    // With nullptr attached, there is nothing to undo.
    model.SetUndoHistory(nullptr);
    QVERIFY(!model.CanUndo());
    model.SetText(u"ytwo");
    model.SetUndoHistory(std::move(second));
    model.Undo();
    QCOMPARE(model.Text(), u"two\r\n"_s);
}

// --- Highlighter ranges

void TestEditorModel::rangesMatchFullScan_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<Commands>("commands");
    QTest::addColumn<QString>("typed");
    const Commands two{C::Char, C::Char};
    QTest::newRow("open a comment") << u"a\n|b\nc\nd"_s << two << u"/*"_s;
    QTest::newRow("close a comment") << u"/*a\n|b\nc\nd"_s << two << u"*/"_s;
    QTest::newRow("open on the first line") << u"|a\nb"_s << two << u"/*"_s;
    QTest::newRow("enter inside a comment") << u"/*a\nb|c\n*/\nd"_s << Commands{C::LineBreak} << QString();
    QTest::newRow("delete the opener's line") << u"x\n/*|a\nb\nc"_s << Commands{C::DeleteLine} << QString();
    QTest::newRow("delete the first line") << u"/*|\na\nb"_s << Commands{C::DeleteLine} << QString();
    QTest::newRow("join onto an opener") << u"/*|\nb*/\nc"_s << Commands{C::DeleteChar} << QString();
    QTest::newRow("typed lines with an opener") << u"a|\nb\nc"_s << Commands{} << u"x\n/*y\nz"_s;
    // Undo and Redo run as commands inside the list, so they go through the same incremental
    // rescan.
    QTest::newRow("undo an opener") << u"a\n|b\nc"_s << Commands{C::Char, C::Char, C::Undo} << u"/*"_s;
    QTest::newRow("redo an opener") << u"a\n|b\nc"_s << Commands{C::Char, C::Char, C::Undo, C::Redo} << u"/*"_s;
    QTest::newRow("line selection takes the closer")
        << u"/*\na\n|*/\nb\nc"_s << Commands{C::SelDown, C::LineSelect, C::DeleteChar} << QString();
    QTest::newRow("block indent inside a comment")
        << u"/*\n|a\n*/"_s << Commands{C::SelectAll, C::BlockIndent} << QString();
}

void TestEditorModel::rangesMatchFullScan()
{
    QFETCH(QString, before);
    QFETCH(Commands, commands);
    QFETCH(QString, typed);
    TestHighlighter highlighter;
    EditorModel model;
    LoadMarked(model, before);
    // The highlighter is attached after loading, so the commands exercise the incremental updates
    // rather than the initial scan.
    model.SetHighlighter(&highlighter);
    Run(model, commands, typed);
    QCOMPARE(LinesWithRanges(model), FreshScan(model));
    model.SetHighlighter(nullptr);
}

void TestEditorModel::replacedLinesFollowEdits_data()
{
    // All rows of rangesMatchFullScan_data come first, followed by rows that change the number of
    // lines.
    rangesMatchFullScan_data();
    const Commands none;
    QTest::newRow("lines typed over a selection") << u"a|b\nc\nd"_s << Commands{C::SelDown} << u"x\ny\nz"_s;
    QTest::newRow("a line removed from the middle") << u"a\nb\n|c\nd"_s << Commands{C::DeleteLine} << QString();
    QTest::newRow("every line removed") << u"|a\nb"_s << Commands{C::SelectAll, C::DeleteChar} << QString();
    QTest::newRow("backspace joins lines") << u"a\n|b\nc"_s << Commands{C::DeleteLastChar} << QString();
    QTest::newRow("undo and redo of lines")
        << u"a|\nb"_s << Commands{C::LineBreak, C::LineBreak, C::Undo, C::Undo, C::Redo} << QString();
    QTest::newRow("text typed at the end") << u"a\nb|"_s << none << u"c\nd"_s;
}

// The changes of one edit come as one, over the lines from the first change to the last.
void TestEditorModel::replacedLinesOfOneEditComeAsOne()
{
    EditorModel model;
    model.SetText(u"x\r\na\r\nx\r\nx\r\na a\r\nx"_s);
    QSignalSpy replaced(&model, &EditorModel::LinesReplaced);
    QCOMPARE(model.SearchReplace(u"a"_s, u"bb"_s, ssoReplaceAll), 3);
    QCOMPARE(replaced.count(), 1);
    QCOMPARE(replaced.first(), (QList<QVariant>{2, 4, 4}));

    // Lines broken and joined again in one edit: the hull of both.
    model.SetCaretXY({2, 2});
    model.BeginUndoBlock();
    model.ExecuteCommand(EditorCommand::LineBreak);
    model.SetCaretXY({1, 6});
    model.ExecuteCommand(EditorCommand::DeleteLastChar);
    model.EndUndoBlock();
    QCOMPARE(replaced.count(), 2);
    QCOMPARE(replaced.last(), (QList<QVariant>{2, 4, 4}));
    QCOMPARE(model.Line(2), u"b"_s);
    QCOMPARE(model.Line(5), u"xbb bb"_s);

    model.SetText(u"one"_s);
    QCOMPARE(replaced.count(), 3);
    // SetText reports all six old lines removed and one line inserted.
    QCOMPARE(replaced.last(), (QList<QVariant>{1, 6, 1}));
}

// A copy of the lines kept up to date from the signal alone ends equal to the text: every change
// is reported where it was made, as it was made.
void TestEditorModel::replacedLinesFollowEdits()
{
    QFETCH(QString, before);
    QFETCH(Commands, commands);
    QFETCH(QString, typed);
    EditorModel model;
    LoadMarked(model, before);
    QStringList copy;
    for (int line = 1; line <= model.LineCount(); ++line)
        copy << model.Line(line);
    // The arguments are (first, removed, inserted), 1-based. The lambda removes the removed lines
    // at first, then copies the inserted lines from the model.
    connect(&model, &EditorModel::LinesReplaced, this, [&](int first, int removed, int inserted) {
        QVERIFY(first >= 1 && first - 1 + removed <= copy.size());
        copy.remove(first - 1, removed);
        for (int line = first; line < first + inserted; ++line)
            copy.insert(line - 1, model.Line(line));
    });
    Run(model, commands, typed);
    // The final SetText removes as many lines as the model had, so a copy whose line count has
    // drifted either keeps leftover lines or fails the range check.
    model.SetText(model.Text() + u"more\r\n"_s);
    QStringList lines;
    for (int line = 1; line <= model.LineCount(); ++line)
        lines << model.Line(line);
    QCOMPARE(copy, lines);
}

void TestEditorModel::rescanStopsAtAgreeingLine()
{
    TestHighlighter highlighter;
    EditorModel model;
    model.SetText(PlainLines(1000, 800));
    model.SetHighlighter(&highlighter);
    // Every line but the last gives the next its start state.
    QCOMPARE(highlighter.scannedLines.size(), std::size_t(999));
    QCOMPARE(model.LineRange(801), TestHighlighter::InComment);
    QSignalSpy repaint(&model, &EditorModel::LinesChanged);

    // A change that leaves the next line's start state alone costs one line.
    model.SetCaretXY({2, 500});
    highlighter.scannedLines.clear();
    model.TypeText(u"y/"_s);
    QCOMPARE(highlighter.scannedLines, (std::vector<int>{499, 499}));
    QCOMPARE(repaint.last(), (QList<QVariant>{500, 500}));

    // Opening a comment runs on until the line whose stored state already agrees.
    highlighter.scannedLines.clear();
    model.TypeText(u"*"_s);
    QCOMPARE(highlighter.scannedLines.size(), std::size_t(301));
    QCOMPARE(highlighter.scannedLines.front(), 499);
    QCOMPARE(highlighter.scannedLines.back(), 799);
    QCOMPARE(repaint.last(), (QList<QVariant>{500, 800}));
    QCOMPARE(model.LineRange(500), SynRangeState(0));
    QCOMPARE(model.LineRange(501), TestHighlighter::InComment);
    QCOMPARE(model.LineRange(800), TestHighlighter::InComment);

    // Undo rescans the same way.
    highlighter.scannedLines.clear();
    model.Undo();
    QCOMPARE(model.Line(500), u"x"_s);
    QCOMPARE(highlighter.scannedLines.size(), std::size_t(301));
    QCOMPARE(repaint.last(), (QList<QVariant>{500, 800}));
    QCOMPARE(model.LineRange(501), SynRangeState(0));
    QCOMPARE(LinesWithRanges(model), FreshScan(model));
    model.SetHighlighter(nullptr);
}

void TestEditorModel::insertedLinesReportRepaintToEnd()
{
    TestHighlighter highlighter;
    EditorModel model;
    model.SetText(u"a\r\nb\r\nc");
    model.SetHighlighter(&highlighter);
    QSignalSpy repaint(&model, &EditorModel::LinesChanged);

    model.SetCaretXY({2, 2});
    model.ExecuteCommand(C::LineBreak);
    // A last line of -1 means repaint to the end of the text, which is what each line-count change
    // here reports.
    QCOMPARE(repaint.last(), (QList<QVariant>{2, -1}));
    model.ExecuteCommand(C::DeleteLine);
    QCOMPARE(repaint.last(), (QList<QVariant>{3, -1}));

    // Inserted lines are scanned even where their (new) stored state happens to agree.
    model.SetCaretXY({2, 1});
    model.SetSelText(u"p\n/*q\nr"_s);
    QCOMPARE(repaint.last(), (QList<QVariant>{1, -1}));
    QCOMPARE(model.LineRange(3), TestHighlighter::InComment);
    QCOMPARE(LinesWithRanges(model), FreshScan(model));
    model.SetHighlighter(nullptr);
}

void TestEditorModel::highlighterAssignment()
{
    TestHighlighter first;
    TestHighlighter second;
    EditorModel model;
    model.SetText(u"a\r\n/*b\r\nc");
    QSignalSpy repaint(&model, &EditorModel::LinesChanged);

    model.SetHighlighter(&first);
    // The initial scan covers only indices 0 and 1, because the last line gives no next line a
    // start state; it produces one repaint of the whole text.
    QCOMPARE(first.scannedLines, (std::vector<int>{0, 1}));
    QCOMPARE(repaint.count(), 1);
    QCOMPARE(repaint.last(), (QList<QVariant>{1, -1}));
    QCOMPARE(model.LineRange(3), TestHighlighter::InComment);

    first.scannedLines.clear();
    // Attaching the same highlighter again neither rescans nor repaints.
    model.SetHighlighter(&first);
    QVERIFY(first.scannedLines.empty());
    QCOMPARE(repaint.count(), 1);

    // A colour change repaints without rescanning.
    first.StandardAttri(SynCustomHighlighter::siComment)->SetForeground(0x0000FF);
    // A colour change repaints the whole text without rescanning.
    QCOMPARE(repaint.count(), 2);
    QCOMPARE(repaint.last(), (QList<QVariant>{1, -1}));
    QVERIFY(first.scannedLines.empty());

    model.SetHighlighter(&second);
    QCOMPARE(second.scannedLines.size(), std::size_t(2));
    const int afterSwitch = repaint.count();
    first.StandardAttri(SynCustomHighlighter::siComment)->SetForeground(0x00FF00);
    // Once the second highlighter is attached, the first one's colour changes no longer repaint
    // the model.
    QCOMPARE(repaint.count(), afterSwitch);

    model.SetHighlighter(nullptr);
    second.scannedLines.clear();
    model.TypeText(u"x"_s);
    // After the highlighter is detached, typing scans nothing.
    QVERIFY(second.scannedLines.empty());
    QCOMPARE(model.Highlighter(), nullptr);
}

void TestEditorModel::destroyedHighlighterIsForgotten()
{
    EditorModel model;
    model.SetText(u"a\r\n/*b"_s);
    {
        TestHighlighter shortLived;
        model.SetHighlighter(&shortLived);
        QCOMPARE(model.Highlighter(), &shortLived);
    }
    // The highlighter was destroyed at the closing brace above, and the model then reports none.
    QCOMPARE(model.Highlighter(), nullptr);
    // Editing and attaching another one work without touching the one that is gone.
    model.TypeText(u"x"_s);
    TestHighlighter next;
    model.SetHighlighter(&next);
    QVERIFY(!next.scannedLines.empty());
}

void TestEditorModel::hugeTabWidthIsClamped()
{
    EditorModel model;
    model.SetText(u"\ta\t\tb"_s);
    // INT_MAX is clamped to MaxTabWidth; the -4 below is raised to 1.
    model.SetTabWidth(2147483647);
    QCOMPARE(model.TabWidth(), EditorModel::MaxTabWidth);
    // Three tabs at most 64 columns each: the widest line stays within reach.
    QCOMPARE(model.ScrollWidth(), std::max(EditorModel::MaxLeftChar, 3 * 64 + 2 + 1));
    model.SetTabWidth(-4);
    QCOMPARE(model.TabWidth(), 1);
}

void TestEditorModel::bracketsInCommentsAndStrings_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // The caret moves from before the '(' to before its matching ')'. The ')' inside the comment
    // is skipped.
    QTest::newRow("skips a bracket in a comment") << u"|(a /* ) */ b)"_s << u"(a /* ) */ b|)"_s;
    QTest::newRow("skips a bracket in a string") << u"|(a \")\" b)"_s << u"(a \")\" b|)"_s;
    QTest::newRow("skips a comment over lines") << u"|{\n/* }\n*/ }"_s << u"{\n/* }\n*/ |}"_s;
    // From the final ')' the match runs backward to the '(', skipping the quoted ')'.
    QTest::newRow("backward over a string") << u"(x ')' |)"_s << u"|(x ')' )"_s;
    // The inner pair is counted, so the caret lands on the outer ')'.
    QTest::newRow("counts nested brackets") << u"|((a))"_s << u"((a)|)"_s;
}

void TestEditorModel::bracketsInCommentsAndStrings()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    TestHighlighter highlighter;
    EditorModel model;
    LoadMarked(model, before);
    // MatchBracket runs with the highlighter attached, which is what lets it tell comments and
    // strings from code.
    model.SetHighlighter(&highlighter);
    model.ExecuteCommand(C::MatchBracket);
    QCOMPARE(Marked(model), after);
    model.SetHighlighter(nullptr);
}
