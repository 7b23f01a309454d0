/*
 * Tests the PHP text scanners: ReplaceAll's literal replacement, variable and declaration scanning
 * over regions opened and closed by marks, the ASCII-only case helpers, and the case-blind sort.
 * Most tests are data-driven, with a _data slot filling rows that the slot of the same name
 * fetches one at a time. Variable and declaration rows are checked twice: once over the whole
 * text, and once through LineRuns in short runs whose merged parts must match. Texts of 120,000
 * lines check that the region state reaches a run starting at the half.
 */
#include "LineRuns.h"
#include "Scanners.h"

#include <QtTest>

// Qt Test runs each private slot as a test, and a slot with the suffix _data supplies the rows for
// the slot without it.
class TestScanners : public QObject
{
    Q_OBJECT

private slots:
    void replaceAll_data();
    void replaceAll();
    void variables_data();
    void variables();
    void variablesOfLargeTexts_data();
    void variablesOfLargeTexts();
    void declarationsOfLargeTexts();
    void declarations_data();
    void declarations();
    void declarationsRemoveTagMarks();
    void asciiCaseOnly();
    void sortedWithoutCaseOrdersAsTheComparison();
    void asciiCaseSearchAtEveryPlace();
};

namespace {

// Whether the lines scanned in runs of one, two and three lines, their parts merged, give what the
// whole text gives. Each run holds whatever the lines before it are.
bool sameInShortRuns(const QStringList &lines, const ScanResults &variables)
{
    // The source is built once and captured by reference in each run length's lambda, so every run
    // reads the same lines.
    const LineSource source = linesOf(lines);
    // Runs of one, two and three lines put open marks, close marks and names on run borders in
    // every arrangement these short tables allow; six lines in two-line runs, for example, make
    // three runs.
    for (qsizetype runLines = 1; runLines <= 3; ++runLines) {
        const auto scan = [&](qsizetype first, qsizetype last) { return variablesOfRun(source, first, last); };
        // Any difference in the merged list, order and spelling included, fails that run length at
        // once.
        if (mergeVariables(LineRuns<VariablesPart>::wholeText(lines.size(), scan, runLines)) != variables)
            return false;
    }
    return true;
}

// Same check as above, with the keyword passed to every run.
bool sameInShortRuns(const QStringList &lines, QStringView keyword, const ScanResults &declared)
{
    const LineSource source = linesOf(lines);
    for (qsizetype runLines = 1; runLines <= 3; ++runLines) {
        const auto scan = [&](qsizetype first, qsizetype last) {
            return declarationsOfRun(source, first, last, keyword);
        };
        if (mergeDeclarations(LineRuns<DeclarationsPart>::wholeText(lines.size(), scan, runLines)) != declared)
            return false;
    }
    return true;
}

} // namespace

void TestScanners::replaceAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");
    // Every "$a" goes, including the one inside "$ab", which leaves a bare "b".
    QTest::addRow("every occurrence") << "$a = $ab + $a;"
                                      << "$a"
                                      << ""
                                      << " = b + ;";
    // Matches are taken left to right without overlap: places 0 and 2 match, place 1 is skipped,
    // so two replacements give "bb".
    QTest::addRow("no overlap") << "aaaa"
                                << "aa"
                                << "b"
                                << "bb";
    // Only the upper-case mark matches; removing "<SCRIPT" from "<script><SCRIPT>" leaves
    // "<script>>".
    QTest::addRow("case-sensitive") << "<script><SCRIPT>"
                                    << "<SCRIPT"
                                    << ""
                                    << "<script>>";
    QTest::addRow("not found") << "abc"
                               << "x"
                               << "y"
                               << "abc";
    // An empty pattern leaves the text as it is instead of matching at every place.
    QTest::addRow("empty pattern") << "abc"
                                   << ""
                                   << "y"
                                   << "abc";
    QTest::addRow("empty text") << ""
                                << "a"
                                << "y"
                                << "";
    QTest::addRow("longer replacement") << "a.b"
                                        << "."
                                        << "::"
                                        << "a::b";
    // Long texts are searched eight places at a time; matches on every side of those steps.
    const QString x7 = QString(7, u'x');
    // Matches start at 7, 19 and 30, crossing the steps at 8 and 32 and lying past the one at 16;
    // "$a" at 17 is a near miss that stays.
    QTest::addRow("long text") << x7 + "$ab" + x7 + "$a$ab" + x7 + "x$ab"
                               << "$ab"
                               << "" << x7 + x7 + "$a" + x7 + "x";
    // The 19-character text has its only match starting exactly on the step at 16 and ending the
    // text.
    QTest::addRow("match at the very end") << QString(16, u'-') + "$ab"
                                           << "$ab"
                                           << "#" << QString(16, u'-') + "#";
}

// QFETCH takes each column by the name and type given to addColumn, so the two must agree.
void TestScanners::replaceAll()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    QCOMPARE(ReplaceAll(text, pattern, replacement), expected);
}

void TestScanners::variables_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected");
    QTest::addRow("two on a line") << QStringList{"<?php", "$a = $b;"} << QStringList{"a", "b"};
    // Names are compared without case, so "$total" adds nothing and the first spelling, "Total",
    // is kept.
    QTest::addRow("first spelling wins") << QStringList{"<?", "$Total = 1;", "$total++;"} << QStringList{"Total"};
    // Once "a" is found, every "$a" is removed, so "$ab" becomes "b" with no dollar left to start
    // a name.
    QTest::addRow("a prefix consumes the longer name") << QStringList{"<?php $a = $ab;"} << QStringList{"a"};
    // Removing "$a" turns " $x$ay;" into " $xy;", so the joined "xy" is found next.
    QTest::addRow("a removal joins text into a new name") << QStringList{"<?php $a $x$ay;"} << QStringList{"a", "xy"};
    QTest::addRow("later names after a removal") << QStringList{"<?php $a.$a.$b;"} << QStringList{"a", "b"};
    // A name of just "$" removes every dollar, so no names remain.
    QTest::addRow("lone dollar takes every dollar") << QStringList{"<?php", "echo '$' . $x;"} << QStringList{};
    QTest::addRow("outside PHP") << QStringList{"$a", "<?php $b ?>", "$c"} << QStringList{"b"};
    // The whole line holding the open mark is scanned, even left of the mark.
    QTest::addRow("left of the open mark counts") << QStringList{"$a <?php"} << QStringList{"a"};
    QTest::addRow("right of the close mark counts") << QStringList{"<?php ?> $a"} << QStringList{"a"};
    // "?>" alone on a line keeps PHP open, so "$5" on the next line is still found.
    QTest::addRow("a close mark alone does not end PHP")
        << QStringList{"<?php $a;", "?>", "Cost: $5"} << QStringList{"a", "5"};
    // Here the close mark shares a line with a dollar, so PHP ends and "$5" is not scanned.
    QTest::addRow("a close mark with a dollar ends PHP")
        << QStringList{"<?php", "$a ?>", "Cost: $5"} << QStringList{"a"};
    QTest::addRow("arrows") << QStringList{"<?php $this->name; $a->b->c;"} << QStringList{"this->name", "a->b->c"};
    QTest::addRow("arrow at the line's end") << QStringList{"<?php $obj->"} << QStringList{"obj->"};
    // A minus not followed by ">" ends the name.
    QTest::addRow("minus is not an arrow") << QStringList{"<?php $a-1;"} << QStringList{"a"};
    QTest::addRow("digits and non-ASCII")
        << QStringList{"<?php $5; $caf\u00e9; $_x;"} << QStringList{"5", "caf\u00e9", "_x"};
    QTest::addRow("long names and arrows") << QStringList{"<?php $a_very_long_name9->with_arrow->and_more; "
                                                          "$\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9x;"}
                                           << QStringList{"a_very_long_name9->with_arrow->and_more",
                                                          "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9x"};
    QTest::addRow("a long name ends the line")
        << QStringList{"<?php $abcdefghijklmnop"} << QStringList{"abcdefghijklmnop"};
    // Each end character sits just outside an ASCII letter or digit range: "[" after Z, "@" before
    // A, "`" before a, "{" after z, "/" before 0.
    QTest::addRow("names end at any punctuation")
        << QStringList{"<?php $abcdefgh[0]; $abcdefg@h; $ABCDEFX`x; $bcdefghi{x; $Z0123456789/"}
        << QStringList{"abcdefgh", "abcdefg", "ABCDEFX", "bcdefghi", "Z0123456789"};
    // Folding covers non-ASCII letters too, so the lower-case name matches the first and is
    // dropped.
    QTest::addRow("case folding beyond ASCII") << QStringList{"<?php $\u00c4; $\u00e4;"} << QStringList{"\u00c4"};
    QTest::addRow("case folding ASCII, first spelling kept")
        << QStringList{"<?php $Name; $NAME;", "$name; $Name2;"} << QStringList{"Name", "Name2"};
    QTest::addRow("PHP runs on over lines")
        << QStringList{"<?php", "x", "$a", "?>", "y", "$b"} << QStringList{"a", "b"};
    QTest::addRow("PHP ends and opens again")
        << QStringList{"<?php $a ?>", "z", "z", "$b", "<?", "$c"} << QStringList{"a", "c"};
    QTest::addRow("the first spelling over lines")
        << QStringList{"<?php", "$Total", "?> $x", "$y", "<?php $total $z"} << QStringList{"Total", "x", "z"};
    QTest::addRow("case folding of mixed letters") << QStringList{"<?php $\u00c4rger; $\u00e4RGER; $\u00e4rgerlich;"}
                                                   << QStringList{"\u00c4rger", "\u00e4rgerlich"};
}

void TestScanners::variables()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    // The copy checks that ScanVariables leaves the caller's lines as they were.
    const QStringList before = lines;
    QCOMPARE(ScanVariables(lines), expected);
    QCOMPARE(lines, before);
    // The short-run check comes last, on the unchanged lines.
    QVERIFY(sameInShortRuns(lines, expected));
}

// A large text is scanned in runs, two at a time; whether a run starts inside PHP is known only
// once the runs before it are merged.
void TestScanners::variablesOfLargeTexts_data()
{
    QTest::addColumn<QStringList>("atStart");
    QTest::addColumn<QStringList>("atHalf");
    QTest::addColumn<QStringList>("expected");
    QTest::addRow("the half starts inside PHP")
        << QStringList{"<?php"} << QStringList{"$a;", "?> $b", "$c"} << QStringList{"a", "b"};
    QTest::addRow("the half starts outside PHP")
        << QStringList{"<?php $x ?>"} << QStringList{"$a;", "<?php $b"} << QStringList{"x", "b"};
    // The lone "?>" at the half keeps PHP open, the next line's "$a ?>" closes it, and "$b" falls
    // outside.
    QTest::addRow("a close mark without a dollar at the half")
        << QStringList{"<?php"} << QStringList{"?>", "$a ?>", "$b"} << QStringList{"a"};
    QTest::addRow("the first half's spelling wins")
        << QStringList{"<?php $Total"} << QStringList{"$total; $z"} << QStringList{"Total", "z"};
}

void TestScanners::variablesOfLargeTexts()
{
    QFETCH(QStringList, atStart);
    QFETCH(QStringList, atHalf);
    QFETCH(QStringList, expected);
    // The filler has no dollar and no marks, so only the copied lines matter.
    constexpr qsizetype Lines = 120'000;
    QStringList lines(Lines, QStringLiteral("echo 1;"));
    std::copy(atStart.begin(), atStart.end(), lines.begin());
    std::copy(atHalf.begin(), atHalf.end(), lines.begin() + Lines / 2);
    QCOMPARE(ScanVariables(lines), expected);
}

// The lines of a large text are sifted in runs, two at a time, and the runs merged in order.
void TestScanners::declarationsOfLargeTexts()
{
    constexpr qsizetype Lines = 120'000;
    // The list holds views into the four strings declared below; they must live until the scan
    // ends.
    QList<QStringView> lines;
    const QString filler = QStringLiteral("echo 1;");
    const QString open = QStringLiteral("<?php function first() {");
    const QString later = QStringLiteral("function second() {");
    const QString last = QStringLiteral("function third() {");
    // The second half is inside PHP from the first half's open mark on.
    for (qsizetype i = 0; i < Lines; ++i)
        lines.append(i == 10 ? open : i == Lines / 2 + 1 ? later : i == Lines - 2 ? last : filler);
    // Names come out in line order, the second-half names only because the first half left PHP
    // open.
    QCOMPARE(DeclaredNames(lines, u"function"), (QStringList{"first", "second", "third"}));
}

void TestScanners::declarations_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("expected");
    const QString f = QStringLiteral("function");
    const QString c = QStringLiteral("class");
    QTest::addRow("function") << QStringList{"<?php", "function getName($id) {"} << f << QStringList{"getName"};
    // For a class, the rest of the line up to the brace is kept, so "extends Base" stays in the
    // name.
    QTest::addRow("class extends") << QStringList{"<?php class Cart extends Base {"} << c
                                   << QStringList{"Cart extends Base"};
    QTest::addRow("class alone") << QStringList{"<?", "class Cart"} << c << QStringList{"Cart"};
    // The row expects no name at all for a parameter list with a default value.
    QTest::addRow("default value") << QStringList{"<?", "function add($a, $b = 0)"} << f << QStringList{};
    QTest::addRow("comment") << QStringList{"<?", "// this function returns x"} << f << QStringList{"returns x"};
    QTest::addRow("two spaces") << QStringList{"<?", "function  calc ($x)"} << f << QStringList{"calc"};
    // The keyword is found inside longer words and in any case; the row expects "exists" from
    // "function_exists", dropping the character right after the keyword.
    QTest::addRow("inside longer words") << QStringList{"<?", "MYFUNCTION go()", "if (function_exists('x'))"} << f
                                         << QStringList{"go", "exists"};
    QTest::addRow("twice") << QStringList{"<?", "function f() {", "function f() {"} << f << QStringList{"f", "f"};
    // A keyword at the very end gives an empty name rather than no entry.
    QTest::addRow("keyword at the end") << QStringList{"<?", "// ends with function"} << f << QStringList{""};
    QTest::addRow("keyword any case") << QStringList{"<?", "CLASS Big"} << QStringLiteral("ClAsS")
                                      << QStringList{"Big"};
    QTest::addRow("outside tags") << QStringList{"function go() {"} << f << QStringList{};
    // A "</SCRIPT>" line without the keyword does not end the script region, so "after" is still
    // found.
    QTest::addRow("script element") << QStringList{"<SCRIPT>", "function go() {", "</SCRIPT>", "function after() {"}
                                    << f << QStringList{"go", "after"};
    // A close mark on a keyword line does end the region, so "after" is not found.
    QTest::addRow("script closed on a keyword line")
        << QStringList{"<script>", "function go() {} </SCRIPT>", "function after() {"} << f << QStringList{"go"};
    QTest::addRow("PHP closed on a keyword line")
        << QStringList{"<?php function a() { ?>", "function b() {"} << f << QStringList{"a"};
    // Marks and keywords well inside long lines as well as in their last few characters.
    QTest::addRow("marks far into a line")
        << QStringList{"<p>some text first</p>            <script type=\"text/javascript\">",
                       "    var x; function go() {", "plain text ................... <?php",
                       "abcdefghijklmnopqrstuvw function late() {"}
        << f << QStringList{"go", "late"};
    // After "Function" is removed, "func" and "tion" join into a second keyword; the first name
    // starts after the character following "Function", giving "ion go".
    QTest::addRow("a removal joins the keyword again")
        << QStringList{"<?", "funcFunctiontion go()"} << f << QStringList{"ion go", "go"};
    QTest::addRow("regions run on over lines")
        << QStringList{"<?php", "", "function a() {", "?>", "function b() {", "<SCRIPT>", "", "function c() {"} << f
        << QStringList{"a", "b", "c"};
    // Only the first keyword on a line counts.
    QTest::addRow("first keyword only") << QStringList{"<?php function a() {} function b() {}"} << f
                                        << QStringList{"a"};
}

void TestScanners::declarations()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, keyword);
    QFETCH(QStringList, expected);
    // The run check comes first because ScanDeclarations removes marks from lines in place, as the
    // next test shows.
    QVERIFY(sameInShortRuns(lines, keyword, expected));
    QCOMPARE(ScanDeclarations(lines, keyword), expected);
}

void TestScanners::declarationsRemoveTagMarks()
{
    QStringList lines{"<?php function a() { ?>", "<SCRIPT>x</SCRIPT> <script>", "function go() {}", "</script>"};
    ScanDeclarations(lines, u"function");
    // The SCRIPT marks are removed only in upper case; the closing mark only on keyword lines.
    QCOMPARE(lines, (QStringList{"php function a() { ", ">x</SCRIPT> <script>", "function go() {}", "</script>"}));
}

void TestScanners::asciiCaseOnly()
{
    // Only a to z are raised; the accented letter stays as it is.
    QCOMPARE(asciiUpper(u"abc\u00e9z"), QStringLiteral("ABC\u00e9Z"));
    QCOMPARE(indexOfAsciiNoCase(u"a Function b", u"FUNCTION"), 2);
    // A needle cut off by the end of the text gives -1.
    QCOMPARE(indexOfAsciiNoCase(u"fun FUNC", u"FUNCTION"), -1);
    QCOMPARE(indexOfAsciiNoCase(u"xx$aB", u"$AB"), 2);
    // Non-ASCII letters are not folded, so the two accented capitals differ.
    QCOMPARE(indexOfAsciiNoCase(u"caf\u00c9", u"CAF\u00e9"), -1);
    // An empty needle finds nothing.
    QCOMPARE(indexOfAsciiNoCase(u"abc", u""), -1);
}

// The search sifts eight places at a time: the needle at every place of a line longer than that,
// in either case, after a near miss, and from a later start.
void TestScanners::asciiCaseSearchAtEveryPlace()
{
    for (const QString &written : {QStringLiteral("Function"), QStringLiteral("<sCrIpT")}) {
        const QString upper = asciiUpper(written);
        for (int at = 0; at <= 24; ++at) {
            // The prefix holds near misses ("<scrip", "funcTIO") and characters next to the letter
            // ranges; its first 0 to 24 characters put the needle at each place across three
            // eight-place steps.
            QString line =
                QStringLiteral("x<scrip funcTIO @`=-xxxxxxxxxxxxxxxxxx").left(at) + written + QStringLiteral(" tail");
            QCOMPARE(indexOfAsciiNoCase(line, upper), at);
            // Starting one place past the match must skip it.
            QCOMPARE(indexOfAsciiNoCase(line, upper, at + 1), -1);
            line += written.toLower();
            // A lower-case copy added at the end is found from the later start, at the text's
            // length less the needle's.
            QCOMPARE(indexOfAsciiNoCase(line, upper, at + 1), line.size() - written.size());
        }
    }
}

// The lists of names are ordered as QString's comparison without regard to case orders them, and
// names it finds equal keep their order. Random names over letters whose folding is special:
// sharp s, long s, Kelvin sign, dotted and dotless I, the three sigmas, a letter beyond the Basic
// Multilingual Plane in both cases, and lone halves of surrogate pairs.
void TestScanners::sortedWithoutCaseOrdersAsTheComparison()
{
    // "_" comes before letters, and "A" stays ahead of "a" and "b" ahead of "B", as in the input,
    // because equal names keep their order.
    QCOMPARE(sortedWithoutCase({"b", "A", "a", "B", "_x", "a1"}), (QStringList{"_x", "A", "a", "a1", "b", "B"}));
    QStringList alphabet =
        QStringLiteral("a A z Z _ 1 \u00df \u1e9e \u017f s S \u212a k \u0130 \u0131 i I \u03a3 \u03c3 "
                       "\u03c2 \U00010400 \U00010428 \u00e9 \u00c9")
            .split(u' ');
    // Lone surrogate halves are added as single QChars after the split.
    alphabet << QString(QChar(0xd801)) << QString(QChar(0xdc00));
    // A fixed seed gives the same 3000 names on every run.
    unsigned seed = 11;
    const auto next = [&seed](int bound) {
        seed = seed * 1103515245u + 12345u;
        // The shift drops the low bits, which repeat with short periods in this kind of generator.
        return int((seed >> 8) % unsigned(bound));
    };
    QStringList names;
    for (int n = 0; n < 3000; ++n) {
        QString name;
        // Lengths run from 0 to 5, so empty names are included.
        for (int length = next(6); length > 0; --length)
            name += alphabet[next(int(alphabet.size()))];
        names.append(name);
    }
    QStringList expected = names;
    // std::stable_sort with the case-insensitive compare gives the reference order, keeping equal
    // names in input order.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QCOMPARE(sortedWithoutCase(names), expected);
}

// QTEST_GUILESS_MAIN supplies main with a QCoreApplication; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestScanners)
#include "tst_scanners.moc"
