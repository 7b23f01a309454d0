/*
 * Checks searchProject, which searches each file's whole text in one pass, against lineByLine,
 * which splits every text with forEachLine and searches each line on its own: TSynEditSearch for
 * plain text and QRegularExpression for expressions. Both sides turn each match into a string of
 * the form "file:line:column+length [matched text]", so one comparison of two lists checks
 * positions, lengths and order together. Further tests check the excerpt shown for a match, which
 * is unindented with tabs shown as spaces, and that matches come back in file order however many
 * files are searched.
 */
#include "ProjectSearch.h"
#include "SynEditSearch.h"
#include "TextEncoding.h"

#include <QRegularExpression>
#include <QtTest>

// Search in Project runs over each file's whole text at once: what it finds must be what a search
// of each line alone finds, whatever the pattern, the line ends or the options.
class TestProjectSearch : public QObject
{
    Q_OBJECT

private slots:
    void sameAsLineByLine_data();
    void sameAsLineByLine();
    void excerptShowsTheLineUnindented_data();
    void excerptShowsTheLineUnindented();
    void filesKeepTheirOrder();
};

namespace {

// Every line end the editor knows, blanks before and after, words split over lines, letters
// outside Latin-1.
const QStringList Texts = {
    QStringLiteral("$a = 1;\r\n  b = $a\tb;\r\n\r\n\tfoo bar\r\nBAR foo\r\n"),
    QStringLiteral("a\nb\rc\r\n\nfoo\n  bar  \r\r\nžaba a\r\nend"),
    QStringLiteral("aaa\r\n\r\na\tb\r\nb a\r\n a \r\n"),
};

// Cuts the matched text out of the excerpt with excerptStart, so a wrong offset into the excerpt
// shows up as wrong text in the brackets.
QString describe(const ProjectMatch &match)
{
    return QStringLiteral("%1:%2:%3+%4 [%5]")
        .arg(match.file)
        .arg(match.line)
        .arg(match.column)
        .arg(match.length)
        .arg(match.excerpt.mid(match.excerptStart, match.length));
}

// The search as it ran before: each line of each file alone, matches in their order.
QStringList lineByLine(const QStringList &texts, const ProjectQuery &query)
{
    QStringList found;
    const auto add = [&](int file, int line, QStringView text, qsizetype start, qsizetype length) {
        // start is 0-based, so +1 gives the 1-based column that ProjectMatch reports. Tabs become
        // spaces because the excerpt shows them that way.
        found.append(QStringLiteral("%1:%2:%3+%4 [%5]")
                         .arg(file)
                         .arg(line)
                         .arg(start + 1)
                         .arg(length)
                         .arg(text.mid(start, length).toString().replace(u'\t', u' ')));
    };
    QString pattern = query.text;
    // Whole words are checked by lookaround: no letter, digit or underscore may sit just before or
    // after the match. The pattern is wrapped in a non-capturing group so that an alternation such
    // as "a|b" is bounded as a whole.
    if (query.wholeWord)
        pattern = QStringLiteral("(?<![\\p{L}\\p{N}_])(?:") + pattern + QStringLiteral(")(?![\\p{L}\\p{N}_])");
    // Unicode properties make \w, \s, \b and [[:space:]] cover letters such as "ž" in the second
    // text, the same classes the word bounds use.
    const QRegularExpression expression(pattern,
                                        query.matchCase ? QRegularExpression::UseUnicodePropertiesOption
                                                        : QRegularExpression::UseUnicodePropertiesOption
                                                | QRegularExpression::CaseInsensitiveOption);
    // For plain search, Result(i) is 1-based, hence the -1, and every match has the pattern's
    // length.
    TSynEditSearch engine;
    engine.SetSensitive(query.matchCase);
    engine.SetWhole(query.wholeWord);
    engine.SetPattern(query.text);
    for (int file = 0; file < texts.size(); ++file) {
        // Lines are counted from 1, as ProjectMatch.line is.
        int line = 0;
        forEachLine(texts[file], [&](QStringView text) {
            ++line;
            if (!query.regularExpression) {
                for (int i = 0, n = engine.FindAllInLine(text); i < n; ++i)
                    add(file, line, text, engine.Result(i) - 1, query.text.size());
                return;
            }
            for (auto it = expression.globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                // Empty matches are dropped, so "^$", ".*" and "x?(?=\s)" report only non-empty
                // hits, and the whole-text search must drop the same ones.
                if (match.capturedLength() > 0)
                    add(file, line, text, match.capturedStart(), match.capturedLength());
            }
        });
    }
    return found;
}

// Only Text is set on each entry.
FileTable tableOf(const QStringList &texts)
{
    FileTable files;
    for (const QString &text : texts) {
        ProjectFile file;
        file.Text = text;
        files.append(std::move(file));
    }
    return files;
}

} // namespace

// 36 patterns, each with case and whole words both off and on, make 144 rows. The expressions
// probe where one whole text and single lines could differ: anchors (^, $, \A, \z, \Z), line ends
// inside the pattern (\R, \n, (?s)), patterns that could run past a line end (\s+, .*, [^x]+,
// \N+), and lookarounds, \K, backreferences and verbs at a line's edge. Plain "a\r\nb" can match
// no single line, so neither search may report it.
void TestProjectSearch::sameAsLineByLine_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("expression");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWord");
    // clang-format off
    const struct { const char *pattern; bool expression; } patterns[] = {
        {"a", false}, {"foo", false}, {"a b", false}, {"\tb", false}, {"aa", false}, {"a\r\nb", false},
        {"a", true}, {"^a", true}, {"a$", true}, {"^$", true}, {"^\\s*\\w+", true}, {"\\w+\\s*$", true},
        {"a\\s*", true}, {"\\s+b", true}, {"\\s+", true}, {".*", true}, {"[^x]+", true}, {"[^x]*?b", true},
        {"\\bfoo\\b", true}, {"o\\R?b", true}, {"a\\nb", true}, {"(?s)a.+", true}, {"\\N+", true},
        {"(?m)^b", true}, {"(?>a\\s*)$", true}, {"a\\s*+$", true}, {"x?(?=\\s)", true},
        {"(?<=\\s)b", true}, {"\\Ab", true}, {"a\\z", true}, {"a\\Z", true}, {"\\s\\Kb", true},
        {"a$(*COMMIT)", true}, {"(a|\\s)\\1", true}, {"\\p{L}+", true}, {"[[:space:]]b", true},
    };
    // clang-format on
    for (const auto &[pattern, expression] : patterns)
        for (const bool matchCase : {false, true})
            for (const bool wholeWord : {false, true})
                QTest::addRow("%s %s%s%s", pattern, expression ? "expression" : "plain", matchCase ? ", case" : "",
                              wholeWord ? ", whole words" : "")
                    << QString::fromUtf8(pattern) << expression << matchCase << wholeWord;
}

void TestProjectSearch::sameAsLineByLine()
{
    QFETCH(QString, pattern);
    QFETCH(bool, expression);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWord);
    // The brace order is text, matchCase, wholeWord, regularExpression.
    const ProjectQuery query{pattern, matchCase, wholeWord, expression};
    const ProjectSearchResult result = searchProject(tableOf(Texts), query);
    // A pattern the search rejects fails here with its message, not as an empty list.
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    QStringList found;
    for (const ProjectMatch &match : result.matches)
        found.append(describe(match));
    QCOMPARE(found, lineByLine(Texts, query));
}

// column counts in the file's line, with a tab as one character: "\t\tif" puts "if" at column 3.
// The excerpt drops leading blanks and tabs and shows inner tabs as spaces, but it keeps the match
// whole: in "\t  x" the search for "  x" starts at column 2, and the excerpt keeps "  x". In the
// long line, 10 tabs and 100 "y"s put "needle" at column 111, and the excerpt keeps only the 60
// characters before it.
void TestProjectSearch::excerptShowsTheLineUnindented_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("excerpt");
    QTest::addColumn<int>("column"); // in the file's line, from 1
    QTest::addRow("tabs before") << "\t\tif ($x) {"
                                 << "if"
                                 << "if ($x) {" << 3;
    QTest::addRow("blanks before") << "        return $x;"
                                   << "$x"
                                   << "return $x;" << 16;
    QTest::addRow("mixed blanks, tabs inside") << " \t $a\t= 1;\t// z"
                                               << "a"
                                               << "$a = 1; // z" << 5;
    QTest::addRow("match among the blanks") << "\t  x"
                                            << "  x"
                                            << "  x" << 2;
    QTest::addRow("not indented") << "x = 1;"
                                  << "1"
                                  << "x = 1;" << 5;
    QTest::addRow("long indented line") << QString(QStringLiteral("\t")).repeated(10) + QString(u'y').repeated(100)
            + QStringLiteral("needle") << "needle"
                                        << QString(u'y').repeated(60) + QStringLiteral("needle") << 111;
}

void TestProjectSearch::excerptShowsTheLineUnindented()
{
    QFETCH(QString, line);
    QFETCH(QString, pattern);
    QFETCH(QString, excerpt);
    QFETCH(int, column);
    for (const bool expression : {false, true}) {
        // Escaping makes the expression search for the same literal text, so both modes must agree
        // on line, column and excerpt.
        const ProjectQuery query{expression ? QRegularExpression::escape(pattern) : pattern, true, false, expression};
        // The tested line is the file's second, after "first", so line must be 2.
        const ProjectSearchResult result = searchProject(tableOf({QStringLiteral("first\r\n") + line + "\r\n"}), query);
        QCOMPARE(result.matches.size(), 1);
        const ProjectMatch &match = result.matches.first();
        QCOMPARE(match.line, 2);
        QCOMPARE(match.column, column);
        QCOMPARE(match.excerpt, excerpt);
        // excerptStart and length pick out the pattern inside the excerpt, with tabs shown as
        // spaces.
        QCOMPARE(match.excerpt.mid(match.excerptStart, match.length), QString(pattern).replace(u'\t', u' '));
    }
}

void TestProjectSearch::filesKeepTheirOrder()
{
    // Enough files, of such different lengths, that they are searched on several threads.
    QStringList texts;
    for (int i = 0; i < 400; ++i)
        texts.append(QStringLiteral("x\r\n").repeated(i % 37 * 50) + QStringLiteral("needle %1\r\n").arg(i));
    // A plain whole-word search; each file holds one "needle", so there is one match per file.
    const ProjectSearchResult result = searchProject(tableOf(texts), {QStringLiteral("needle"), false, false, true});
    QCOMPARE(result.matches.size(), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        // The i-th match must belong to file i, whatever order the files are finished in.
        QCOMPARE(result.matches[i].file, i);
        QCOMPARE(result.matches[i].line, i % 37 * 50 + 1);
        QCOMPARE(result.matches[i].excerpt, QStringLiteral("needle %1").arg(i));
    }
}

// The Qt Test main macro that makes no GUI application, since these tests create no widgets.
QTEST_GUILESS_MAIN(TestProjectSearch)
#include "tst_project_search.moc"
