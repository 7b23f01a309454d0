/*
 * Tests the TSynEditSearch engine on single lines, then EditorModel::SearchReplace on whole texts.
 * The engine tests set a pattern and the case and whole-word flags, then read back the 1-based
 * start columns of matches. The model tests load text in which '|' marks the caret, run
 * SearchReplace with ssoXXX option bits, and compare its returned count and the marked text that
 * results. Further tests check the selection and scrolling left by a match, replacements that
 * insert line breaks, a search that finds nothing, and undo of a replace-all.
 */
#include "EditorModel.h"
#include "ModelTestSupport.h"
#include "RaisedErrors.h"
#include "SynEditSearch.h"

#include <QtTest>

// The search engine and the editor's search and replace.
class TestEditorSearch : public QObject
{
    Q_OBJECT

private slots:
    void engine_data();
    void engine();
    void shiftTableRebuildRule();
    void shiftResultsAndCount();
    void searchReplace_data();
    void searchReplace();
    void matchIsSelectedAndBroughtIntoView();
    void replaceAllWithLineBreaksInASelection();
    void nothingFoundChangesNothing();
    void replaceAllIsOneUndoStep();
    void replacementIsReselectedBackwards();
};

using Columns = QList<int>;

// Each row gives a pattern, a line, the case-sensitive flag, the whole-word flag and the columns
// the engine must report.
void TestEditorSearch::engine_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("sensitive");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<Columns>("columns");
    // Columns are 1-based: "abc" starts at the second character of "xabcx".
    QTest::addRow("case ignored") << "ABC"
                                  << "xabcx" << false << false << Columns{2};
    QTest::addRow("case matched") << "ABC"
                                  << "xabcx ABC" << true << false << Columns{7};
    // Whole-word matching is off, so the "ab" inside "xab" at column 8 also counts.
    QTest::addRow("several") << "ab"
                             << "ab ab xab" << false << false << Columns{1, 4, 8};
    // An underscore counts as a word character, so "count" at column 1 of "count_all" is rejected,
    // while column 11 is accepted because ';' follows it.
    QTest::addRow("whole word inside a name") << "count"
                                              << "count_all count;" << false << true << Columns{11};
    QTest::addRow("whole word beside delimiters") << "count"
                                                  << "x.count(" << false << true << Columns{3};
    QTest::addRow("whole word at both ends") << "count"
                                             << "count" << false << true << Columns{1};
    // Matches do not overlap: after the match at 1 the scan resumes at column 4, where only "aa"
    // is left.
    QTest::addRow("no overlap") << "aaa"
                                << "aaaaa" << false << false << Columns{1};
    // Matches at columns 1 and 3; the single 'a' at column 5 is too short to match.
    QTest::addRow("no overlap, twice") << "aa"
                                       << "aaaaa" << false << false << Columns{1, 3};
    QTest::addRow("longer than the line") << "abcdef"
                                          << "abc" << false << false << Columns{};
    // Case folding also covers accented Latin-1 letters: É matches é at column 5.
    QTest::addRow("Latin-1 letters fold") << "\u00c9COLE"
                                          << "une \u00e9cole" << false << false << Columns{5};
    QTest::addRow("beyond Latin-1") << "\u03a3\u0399\u0393\u039c\u0391"
                                    << "\u03c3\u03b9\u03b3\u03bc\u03b1!" << false << false << Columns{1};
    QTest::addRow("beyond Latin-1, case matched") << "\u03a3"
                                                  << "\u03c3\u03a3" << true << false << Columns{2};
    // The Cyrillic letter before the first "ab" joins it into one word, so only the "ab" at column
    // 5 stands as a whole word.
    QTest::addRow("letters beyond Latin-1 are no delimiters") << "ab"
                                                              << "\u0436ab ab" << false << true << Columns{5};
    // The match at 3 to 5 ends on an 'a'. The scan resumes at 6, skips the overlapping "aba" at 5
    // and finds the next one at 7.
    QTest::addRow("last character repeated") << "aba"
                                             << "xxabababa" << false << false << Columns{3, 7};
}

// FindAllInLine returns the number of matches and stores their columns, which Result(i) reads for
// i from 0 to ResultCount() - 1.
void TestEditorSearch::engine()
{
    QFETCH(QString, pattern);
    QFETCH(QString, line);
    QFETCH(bool, sensitive);
    QFETCH(bool, whole);
    QFETCH(Columns, columns);
    TSynEditSearch search;
    search.SetPattern(pattern);
    search.SetSensitive(sensitive);
    search.SetWhole(whole);
    QCOMPARE(search.FindAllInLine(line), columns.size());
    Columns found;
    for (int i = 0; i < search.ResultCount(); ++i)
        found.append(search.Result(i));
    QCOMPARE(found, columns);
    // An index one past the last result reads as 0.
    QCOMPARE(search.Result(search.ResultCount()), 0);
}

void TestEditorSearch::shiftTableRebuildRule()
{
    // The table stays valid unless the pattern's last character occurs earlier in it as well.
    TSynEditSearch search;
    search.SetPattern(QStringLiteral("abc"));
    // A search with "abc" builds the table; its last character does not occur earlier, so the
    // table stays valid.
    search.FindFirstMatch(u"xabc");
    QVERIFY(search.ShiftTableValid());
    search.SetPattern(QStringLiteral("aba"));
    QVERIFY(!search.ShiftTableValid());
    // The search still finds column 2. The table stays invalid after it, because 'a' also occurs
    // at the start of "aba".
    QCOMPARE(search.FindFirstMatch(u"xaba"), 2);
    QVERIFY(!search.ShiftTableValid());
    // A change of the case setting makes the table stale as well.
    search.SetPattern(QStringLiteral("xyz"));
    search.FindFirstMatch(u"xyz");
    QVERIFY(search.ShiftTableValid());
    search.SetSensitive(true);
    QVERIFY(!search.ShiftTableValid());
}

void TestEditorSearch::shiftResultsAndCount()
{
    TSynEditSearch search;
    search.SetPattern(QStringLiteral("a"));
    QCOMPARE(search.FindAllInLine(u"a a a"), 3);
    QCOMPARE(search.Count(), 3);
    // The results start as 1, 3, 5. ShiftResults(1, -1) adds 1 to every result after column 1,
    // giving 1, 4, 6. ShiftResults(4, 2) then subtracts 2 only from the 6, because 4 is not after
    // column 4, giving 1, 4, 4.
    search.ShiftResults(1, -1);
    QCOMPARE((Columns{search.Result(0), search.Result(1), search.Result(2)}), (Columns{1, 4, 6}));
    search.ShiftResults(4, 2);
    QCOMPARE((Columns{search.Result(0), search.Result(1), search.Result(2)}), (Columns{1, 4, 4}));
    // Setting a pattern clears the stored results, even when it is the same pattern.
    search.SetPattern(QStringLiteral("a"));
    QCOMPARE(search.Count(), 0);

    // No pattern is an error, and finds nothing.
    const RaisedErrors errors;
    search.SetPattern({});
    QCOMPARE(search.FindAllInLine(u"abc"), 0);
    // Exactly one error is recorded for the empty pattern, carrying both a message and a kind.
    QCOMPARE(errors.messages, QStringList{QStringLiteral("Pattern is empty")});
    QCOMPARE(errors.kinds, QList<SynErrorKind>{SynErrorKind::EmptyPattern}); // the window words it
}

// Options 0 means a forward search from the caret that only selects the match. In "after", the
// caret sits where the model leaves it, normally at the end of the match or of the replacement.
void TestEditorSearch::searchReplace_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<unsigned>("options");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("count");
    // A match that starts exactly at the caret column is found.
    QTest::addRow("from the caret: a match at the caret counts") << "ab |ab ab"
                                                                 << "ab"
                                                                 << "" << 0u << "ab ab| ab" << 1;
    QTest::addRow("from the caret: one left of it does not") << "ab a|b ab"
                                                             << "ab"
                                                             << "" << 0u << "ab ab ab|" << 1;
    // ssoEntireScope searches from the top even though the caret is at the end.
    QTest::addRow("entire scope") << "ab ab ab|"
                                  << "ab"
                                  << "" << unsigned(ssoEntireScope) << "ab| ab ab" << 1;
    QTest::addRow("on a later line") << "x|\ny\nab"
                                     << "ab"
                                     << "" << 0u << "x\ny\nab|" << 1;
    QTest::addRow("replace the first") << "|x x x"
                                       << "x"
                                       << "yy" << unsigned(ssoReplace) << "yy| x x" << 1;
    // Nothing follows the caret, so the count is 0 and the text is unchanged.
    QTest::addRow("replace after the last replaces nothing") << "x x x|"
                                                             << "x"
                                                             << "yy" << unsigned(ssoReplace) << "x x x|" << 0;
    // Inserted text is not searched again: three a's become six, with a count of 3 and no endless
    // loop.
    QTest::addRow("replace all, longer") << "|aaa"
                                         << "a"
                                         << "aa" << unsigned(ssoReplaceAll) << "aaaaaa|" << 3;
    QTest::addRow("replace all, shorter") << "|abc abc\nabc"
                                          << "abc"
                                          << "z" << unsigned(ssoReplaceAll) << "z z\nz|" << 3;
    QTest::addRow("replace all on the last line") << "|1\nx x x"
                                                  << "x"
                                                  << "yy" << unsigned(ssoReplaceAll) << "1\nyy yy yy|" << 3;
    QTest::addRow("replace all whole words") << "|count count_all count"
                                             << "count"
                                             << "n" << unsigned(ssoReplaceAll | ssoWholeWord) << "n count_all n|" << 2;
    QTest::addRow("replace all matching case") << "|Ab ab AB"
                                               << "ab"
                                               << "x" << unsigned(ssoReplaceAll | ssoMatchCase) << "Ab x| AB" << 1;
    // Only the two x's after the caret at column 4 are replaced.
    QTest::addRow("replace all from the caret") << "x x| x x"
                                                << "x"
                                                << "y" << unsigned(ssoReplaceAll) << "x x y y|" << 2;
    // The "\r\n" in the replacement splits the line; Marked shows line breaks as "\n".
    QTest::addRow("replace with a line break") << "|a a"
                                               << "a"
                                               << "X\r\nY" << unsigned(ssoReplace) << "X\nY| a" << 1;
    QTest::addRow("replace all with a line break") << "|a za\nb a"
                                                   << "a"
                                                   << "X\r\nY" << unsigned(ssoReplaceAll) << "X\nY zX\nY\nb X\nY|" << 3;
    // The caret at column 3 excludes the first 'a'. Each replacement adds two line breaks, and the
    // search continues on the remainder of the broken line and then on later lines.
    QTest::addRow("replace all with line breaks from the caret")
        << "a |a a\na"
        << "a"
        << "X\r\n\r\nY" << unsigned(ssoReplaceAll) << "a X\n\nY X\n\nY\nX\n\nY|" << 3;
    // A backwards replace walks from the caret toward the start. The caret ends after the last
    // replacement made, which is the one at the start of the line.
    QTest::addRow("replace all backwards with a line break")
        << "a a|"
        << "a"
        << "X\r\nY" << unsigned(ssoReplaceAll | ssoBackwards) << "X\nY| X\nY" << 2;
    // A backwards search takes the match that ends at the caret and leaves the caret at its start.
    QTest::addRow("backwards ends at the caret") << "ab ab| ab"
                                                 << "ab"
                                                 << "" << unsigned(ssoBackwards) << "ab |ab ab" << 1;
}

// SearchReplace returns the number of matches found or replaced.
void TestEditorSearch::searchReplace()
{
    QFETCH(QString, before);
    QFETCH(QString, search);
    QFETCH(QString, replace);
    QFETCH(unsigned, options);
    QFETCH(QString, after);
    QFETCH(int, count);
    EditorModel model;
    LoadMarked(model, before);
    QCOMPARE(model.SearchReplace(search, replace, options), count);
    QCOMPARE(Marked(model), after);
}

void TestEditorSearch::matchIsSelectedAndBroughtIntoView()
{
    EditorModel model;
    QString text;
    for (int line = 1; line <= 200; ++line)
        text += line == 150 ? QStringLiteral("  the needle here\r\n") : QStringLiteral("hay\r\n");
    model.SetText(text);
    model.SetLinesInWindow(20);
    // Options 0 ignore case, so "NEEDLE" finds "needle".
    QCOMPARE(model.SearchReplace(QStringLiteral("NEEDLE"), {}, 0), 1);
    QCOMPARE(model.BlockBegin(), (BufferCoord{7, 150}));
    QCOMPARE(model.BlockEnd(), (BufferCoord{13, 150}));
    QCOMPARE(model.CaretXY(), (BufferCoord{13, 150}));
    QCOMPARE(model.TopLine(), 140);
    QCOMPARE(model.LeftChar(), 1);
}

// The rest of a line a replacement broke is searched where it went, and no further than the
// selection reached.
void TestEditorSearch::replaceAllWithLineBreaksInASelection()
{
    EditorModel model;
    model.SetText(u"a a a\r\na");
    // The selection covers columns 1 to 3, "a a". The third 'a', at column 5, lies outside it and
    // stays.
    model.SetSelection({1, 1}, {4, 1});
    QCOMPARE(model.SearchReplace(QStringLiteral("a"), QStringLiteral("X\r\nY"), ssoReplaceAll | ssoSelectedOnly), 2);
    // Text() ends every line with "\r\n", the last line included.
    QCOMPARE(model.Text(), QStringLiteral("X\r\nY X\r\nY a\r\na\r\n"));
    // A single Undo takes back both replacements.
    model.Undo();
    QCOMPARE(model.Text(), QStringLiteral("a a a\r\na\r\n"));
}

void TestEditorSearch::nothingFoundChangesNothing()
{
    EditorModel model;
    LoadMarked(model, QStringLiteral("abc |def"));
    model.SetSelection({2, 1}, {5, 1});
    QCOMPARE(model.SearchReplace(QStringLiteral("zzz"), QStringLiteral("y"), ssoReplaceAll), 0);
    // An empty pattern also returns 0, and neither search touches the selection.
    QCOMPARE(model.SearchReplace(QString(), QStringLiteral("y"), ssoReplaceAll), 0);
    QCOMPARE(model.SelectionAnchor(), (BufferCoord{2, 1}));
    QCOMPARE(model.CaretXY(), (BufferCoord{5, 1}));
    // A search that finds nothing adds no undo step.
    QVERIFY(!model.CanUndo());
}

void TestEditorSearch::replaceAllIsOneUndoStep()
{
    EditorModel model;
    const QString text = QStringLiteral("a-b-c\r\n-\r\nend-\r\n");
    model.SetText(text);
    // Four dashes across three lines; ssoEntireScope starts the search at the top regardless of
    // the caret.
    QCOMPARE(model.SearchReplace(QStringLiteral("-"), QStringLiteral("=>"), ssoReplaceAll | ssoEntireScope), 4);
    QCOMPARE(model.Text(), QStringLiteral("a=>b=>c\r\n=>\r\nend=>\r\n"));
    model.Undo();
    QCOMPARE(model.Text(), text);
    QVERIFY(!model.CanUndo());

    // Even when it holds more changes than the undo limit keeps.
    const QString many = QString(QStringLiteral("x-\r\n")).repeated(50);
    model.SetText(many);
    // A limit of 10 is below the 50 replacements, yet the one Undo below restores every line.
    model.SetMaxUndo(10);
    QCOMPARE(model.SearchReplace(QStringLiteral("-"), QStringLiteral("+"), ssoReplaceAll), 50);
    model.Undo();
    QCOMPARE(model.Text(), many);
}

void TestEditorSearch::replacementIsReselectedBackwards()
{
    // After a replace the window selects the text just put in: the nearest occurrence that ends
    // at or before the caret, with the caret at its start.
    EditorModel model;
    LoadMarked(model, QStringLiteral("|one two one"));
    model.SearchReplace(QStringLiteral("two"), QStringLiteral("2"), ssoReplace);
    QCOMPARE(model.SearchReplace(QStringLiteral("2"), {}, ssoBackwards), 1);
    QCOMPARE(model.SelText(), QStringLiteral("2"));
    // "one " is four characters long, so the "2" starts at column 5, where the caret is left.
    QCOMPARE(model.CaretXY(), (BufferCoord{5, 1}));
}

// QTEST_GUILESS_MAIN runs the tests without a GUI application. The moc include is needed because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestEditorSearch)
#include "tst_editor_search.moc"
