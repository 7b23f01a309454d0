/*
 * Checks the code explorer against a reference tree builder, against hand-written expected trees
 * and through a tree view adapter, and checks that scans kept from one opening are reused by the
 * next. Each tree is flattened to text by one of the render overloads, so the model, the adapter
 * and the reference can be compared line by line. firstDifference then reports the first node that
 * differs together with its ancestors. SourceFile rows come from QTest data functions; sourcesOf
 * turns them into the ExplorerSource list the model is built from.
 */
#include "CodeExplorerModel.h"
#include "CodeExplorerTree.h"
#include "ReferenceExplorer.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using reference::SourceFile;

// Lets SourceFile, and with it QList<SourceFile>, be stored in the QTest data columns used below.
Q_DECLARE_METATYPE(SourceFile)

namespace {

// The trees are compared as text, one node a line, indented two spaces a level below the file;
// entry names are quoted so that an empty one shows.
QString entryNode(const QString &name)
{
    // Four spaces, then the name in quotes: "a" gives the node text    "a", and an empty name
    // gives    "", as the "keyword at the end" row expects.
    return QStringLiteral("    \"") + name + u'"';
}

// Flattens the model by asking it directly for files, groups, entries and occurrence lines. File
// nodes have no indent, groups two spaces, entries four and occurrences six.
QStringList render(const CodeExplorerModel &model)
{
    QStringList nodes;
    for (qsizetype file = 0; file < model.fileCount(); ++file) {
        nodes.append(model.fileName(file) + QStringLiteral(" [") + model.fileType(file) + u']');
        // Groups come out in ExplorerGroups order; the expected trees list Variables, Functions,
        // Classes in that order.
        for (ExplorerGroup group : ExplorerGroups) {
            nodes.append(QStringLiteral("  ") + model.groupCaption(file, group));
            const ScanResults &entries = model.entries(file, group);
            for (qsizetype entry = 0; entry < entries.size(); ++entry) {
                nodes.append(entryNode(entries[entry]));
                // The group is passed along with the line number because each group may show a
                // line's text differently, as linesOfOneScanOnly checks.
                for (int line : model.occurrenceLines(file, group, entry))
                    nodes.append(QStringLiteral("      ") + model.occurrenceCaption(file, group, line));
            }
        }
    }
    return nodes;
}

// The same from the rows a view is given, every row opened; the type is the model's.
QStringList render(const CodeExplorerTree &tree, const CodeExplorerModel &model)
{
    // Walks only the rows and display data a view would see, starting under the single top row.
    // The tree's rows carry no file type, so it is read from the model by row number; this only
    // matches when the tree lists files in the model's order.
    QStringList nodes;
    const QModelIndex root = tree.index(0, 0);
    for (int file = 0; file < tree.rowCount(root); ++file) {
        const QModelIndex fileRow = tree.index(file, 0, root);
        nodes.append(fileRow.data().toString() + QStringLiteral(" [") + model.fileType(file) + u']');
        for (int group = 0; group < tree.rowCount(fileRow); ++group) {
            const QModelIndex groupRow = tree.index(group, 0, fileRow);
            nodes.append(QStringLiteral("  ") + groupRow.data().toString());
            for (int entry = 0; entry < tree.rowCount(groupRow); ++entry) {
                const QModelIndex entryRow = tree.index(entry, 0, groupRow);
                nodes.append(entryNode(entryRow.data().toString()));
                for (int line = 0; line < tree.rowCount(entryRow); ++line)
                    nodes.append(QStringLiteral("      ") + tree.index(line, 0, entryRow).data().toString());
            }
        }
    }
    return nodes;
}

// Flattens the reference builder's tree in the same format, so its output can be compared with the
// model's.
QStringList render(const QList<reference::FileNode> &tree)
{
    QStringList nodes;
    for (const reference::FileNode &file : tree) {
        nodes.append(file.name + QStringLiteral(" [") + file.type + u']');
        for (const reference::Group &group : file.groups) {
            nodes.append(QStringLiteral("  ") + group.caption);
            for (const reference::Entry &entry : group.entries) {
                nodes.append(entryNode(entry.name));
                for (const QString &line : entry.lines)
                    nodes.append(QStringLiteral("      ") + line);
            }
        }
    }
    return nodes;
}

// Copies name, type and text of each file into the model's input, keeping the files' order.
QList<ExplorerSource> sourcesOf(const QList<SourceFile> &files)
{
    QList<ExplorerSource> sources;
    for (const SourceFile &file : files)
        sources.append({file.name, file.type, file.text});
    return sources;
}

// Builds a model with no kept scans and flattens it.
QStringList renderModel(const QList<SourceFile> &files)
{
    return render(CodeExplorerModel(sourcesOf(files)));
}

QStringList renderReference(const QList<SourceFile> &files)
{
    return render(reference::BuildTree(files));
}

// Indent level from leading spaces, two per level: an occurrence node with six spaces is level 3
// and a file node is level 0. Entry names begin with a quote, so spaces inside a name are not
// counted.
qsizetype depth(const QString &node)
{
    qsizetype spaces = 0;
    while (spaces < node.size() && node[spaces] == u' ')
        ++spaces;
    return spaces / 2;
}

// Empty when the trees are equal; otherwise the first node that differs, with its ancestors.
QString firstDifference(const QStringList &expected, const QStringList &actual)
{
    // Skips the shared prefix; at becomes the index of the first differing node or the end of the
    // shorter list.
    qsizetype at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    // Both lists ran out together with no difference found, so the trees are equal.
    if (at == expected.size() && at == actual.size())
        return {};
    // Ancestors are taken from a list that still has a node at at; when both do, expected is used.
    const QStringList &longer = at < expected.size() ? expected : actual;
    QStringList ancestors;
    // Walks backward and keeps each node shallower than the last one kept. A difference on an
    // occurrence node (level 3) collects its entry, its group and its file, then stops at level 0.
    qsizetype level = depth(longer[at]);
    for (qsizetype i = at - 1; i >= 0 && level > 0; --i) {
        if (depth(longer[i]) < level) {
            ancestors.prepend(longer[i]);
            level = depth(longer[i]);
        }
    }
    // A list that ended early is shown as "(no more nodes)" instead of being indexed past its end.
    const auto node = [at](const QStringList &nodes) {
        return at < nodes.size() ? nodes[at] : QStringLiteral("(no more nodes)");
    };
    return QStringLiteral("first difference at node %1, under:\n%2\nexpected: %3\nactual:   %4\n")
        .arg(at)
        .arg(ancestors.isEmpty() ? QStringLiteral("(top level)") : ancestors.join(u'\n'), node(expected), node(actual));
}

// Joins the lines with CR LF and adds a final CR LF. The default name and the PHP type produce the
// head node used throughout knownTrees_data.
SourceFile phpFile(const QStringList &lines, const QString &name = QStringLiteral("/site/t.php"))
{
    return {name, QStringLiteral("PHP"), lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")};
}

SourceFile namedFile(const QString &name, const QString &type, const QStringList &lines)
{
    return {name, type, lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")};
}

// The three group captions of a file with nothing found, each with a count of 0.
QStringList emptyGroups()
{
    return {QStringLiteral("  Variables (0)"), QStringLiteral("  Functions (0)"), QStringLiteral("  Classes (0)")};
}

} // namespace

class TestExplorerModel : public QObject
{
    Q_OBJECT

private slots:
    void matchesReference_data();
    void matchesReference();
    void knownTrees_data();
    void knownTrees();
    void linesOfOneScanOnly();
    // Runs the adapter over every input used against the reference.
    void treeShowsTheModel_data() { matchesReference_data(); }
    void treeShowsTheModel();
    void treeChoices();
    void keptScans_data();
    void keptScans();
};

// Each row is a list of files that probes one edge of the scans; the model only has to agree with
// the reference, whatever the tree turns out to be.
void TestExplorerModel::matchesReference_data()
{
    QTest::addColumn<QList<SourceFile>>("files");

    QTest::addRow("tags on a code line") << QList<SourceFile>{
        phpFile({"<?php", "$a = 1; ?> text $b <?php $c", "$d ?> $e", "$f", "<? function f() { ?> function g() {",
                 "function h() {"})};
    QTest::addRow("arrows") << QList<SourceFile>{
        phpFile({"<?php", "$this->a->b = $x->y;", "$this->a;", "$a-1; $a->", "$->x; $- $-> $a-->b"})};
    QTest::addRow("arrow at the line's end") << QList<SourceFile>{phpFile({"<?php", "echo $obj->", "$obj->name;"})};
    QTest::addRow("lone dollar") << QList<SourceFile>{phpFile({"<?php", "echo '$' . $x;", "$x = 1;", "$"})};
    QTest::addRow("prefix of a longer name") << QList<SourceFile>{phpFile({"<?php", "$a = $ab;", "$ab++;", "$abc;"})};
    QTest::addRow("letter case") << QList<SourceFile>{
        phpFile({"<?php", "", "$Total = 0;", "", "$total += 1; $TOTAL;", "$toTal2"})};
    QTest::addRow("close mark alone") << QList<SourceFile>{
        phpFile({"<?php $a;", "?>", "Cost: $5", "<?php $b ?>", "Cost: $6", "?> $7", "$8"})};
    QTest::addRow("script tags in both cases") << QList<SourceFile>{
        namedFile("/site/page.html", "HTML",
                  {"<script>", "function lower() {", "</script>", "function between() {", "</SCRIPT>",
                   "<SCRIPT language=\"javascript\">", "function upper() { } </SCRIPT>", "function after() {",
                   "<ScRiPt>function mixed() {}</Script>", "class Thing {", "<p>upper lower after</p>"})};
    QTest::addRow("keyword at the line's end")
        << QList<SourceFile>{phpFile({"<?php", "// returns a function", "/* class", "function", "class", "function "})};
    QTest::addRow("default value") << QList<SourceFile>{
        phpFile({"<?php", "function add($a, $b = 0)", "function keep($a)", "add(1); keep(2);"})};
    QTest::addRow("class extends") << QList<SourceFile>{
        phpFile({"<?php", "class Cart extends Base {", "}", "new Cart();", "// cart EXTENDS base", "class Cart"})};
    QTest::addRow("two spaces") << QList<SourceFile>{phpFile({"<?php", "function  calc ($x)", "calc(1);"})};
    QTest::addRow("keyword inside longer words")
        << QList<SourceFile>{phpFile({"<?php", "MYFUNCTION go()", "if (function_exists('x')) {", "subclass Foo",
                                      "$classname = SUBCLASS;", "// this function returns x"})};
    QTest::addRow("same function twice") << QList<SourceFile>{
        phpFile({"<?php", "function f() {", "}", "function f() {", "}", "f();"})};
    QTest::addRow("keyword nested in a keyword")
        << QList<SourceFile>{phpFile({"<?php", "funcfunctiontion xy(", "clclassass Ab {", "xy(); new Ab;"})};
    QTest::addRow("keyword with no name") << QList<SourceFile>{
        phpFile({"<?php", "function{", "function(", "function   {", "class {", "function\t(", "class  "})};
    QTest::addRow("name found earlier in the line")
        << QList<SourceFile>{phpFile({"<?php", "// CALC: function calc()", "class Box // box"})};
    QTest::addRow("HTML file with a script element")
        << QList<SourceFile>{namedFile("/site/index.html", "HTML",
                                       {"<html><body>", "<script type=\"text/javascript\">",
                                        "function go() { return 1; }", "</script>", "<p>go</p>", "</body></html>"})};
    QTest::addRow("JavaScript without tags") << QList<SourceFile>{
        namedFile("/site/app.js", "JS", {"function go() {", "  var $x = 1;", "}", "class Widget {}"})};
    QTest::addRow("non-ASCII names") << QList<SourceFile>{
        phpFile({"<?php", "$caf\u00e9 = 1;", "$CAF\u00c9 = 2;", "$Caf\u00e9++;", "$\u00c4\u00d6 = $\u00e4\u00f6;",
                 "$\u00df $\u1e9e $\u03a3 $\u03c2", "$\U00010400 $\U00010428", "function gr\u00fc\u00dfe() {",
                 "class \u00dcnicode {", "GR\u00dc\u00dfE(); gr\u00fc\u00dfe();"})};
    QTest::addRow("blanks and control characters") << QList<SourceFile>{
        phpFile({"\t<?php\x0b", "\x01$a = 1;\x1f  ", "\u00a0$b\u00a0", "$c\x7f", "  function  f ( ) {\t"})};
    QTest::addRow("upper-case keywords") << QList<SourceFile>{
        phpFile({"<?PHP", "FUNCTION DoIt() {", "Class MyClass", "doit(); new MYCLASS;"})};

    // One text used with LF, CR LF and CR line ends, with and without a final line end, so the
    // line numbers in the three results can be compared.
    const QString text = QStringLiteral("<?php\n$a = $b;\nfunction f($x) {\n  return $x;\n}\n?>\nclass K {");
    QTest::addRow("LF line ends") << QList<SourceFile>{{"/site/lf.php", "PHP", text + u'\n'}};
    QTest::addRow("CR LF line ends") << QList<SourceFile>{
        {"/site/crlf.php", "PHP",
         QString(text).replace(QStringLiteral("\n"), QStringLiteral("\r\n")) + QStringLiteral("\r\n")}};
    QTest::addRow("CR line ends") << QList<SourceFile>{
        {"/site/cr.php", "PHP", QString(text).replace(u'\n', u'\r') + u'\r'}};
    QTest::addRow("mixed line ends and empty lines")
        << QList<SourceFile>{{"/site/mixed.php", "PHP", "<?php\r\n\r\n$a\n\n$b\r\r$a$b\n\r\nfunction f() {}\r\n\r\n"}};
    QTest::addRow("no final line end") << QList<SourceFile>{{"/site/last.php", "PHP", text}};
    // Empty text and text of only line ends are included to check files with no lines or only
    // blank ones.
    QTest::addRow("empty text") << QList<SourceFile>{{"/site/empty.php", "PHP", ""}};
    QTest::addRow("only line ends") << QList<SourceFile>{{"/site/blank.php", "PHP", "\r\n\r\n"}};
    QTest::addRow("no files") << QList<SourceFile>{};

    // 200 lines, each naming two variables and a function. Line i uses $v(i*7 % 200) as well, so i
    // = 3 gives "$v3 = $v21 + $V3; function f3() {}", and the $V spelling repeats a name in
    // another case.
    QStringList many{"<?php"};
    for (int i = 0; i < 200; ++i)
        many.append(QStringLiteral("$v%1 = $v%2 + $V%1; function f%1() {}").arg(i).arg(i * 7 % 200));
    QTest::addRow("many names") << QList<SourceFile>{phpFile(many)};

    // 100,000 filler lines put the last two lines at 100,003 and 100,004, past the five-digit
    // width of the captions.
    QString longFile = QStringLiteral("<?php\r\n$first = 1;\r\n");
    for (int i = 0; i < 100'000; ++i)
        longFile += QStringLiteral("x\r\n");
    longFile += QStringLiteral("$first = $last;\r\nfunction end() {}\r\n");
    QTest::addRow("six-digit line numbers") << QList<SourceFile>{{"/site/long.php", "PHP", longFile}};

    // Mixed types, a CSS file, and two files both named /site/a.php, so files cannot be told apart
    // by name alone.
    QTest::addRow("several files") << QList<SourceFile>{
        phpFile({"<?php", "$a = 1;", "function a() {}"}, "/site/a.php"),
        namedFile("/site/b.html", "HTML", {"<SCRIPT>", "function b() {}", "</SCRIPT>", "<?php $a ?>"}),
        namedFile("/site/c.js", "JS", {"function c() {}"}), namedFile("/site/d.css", "CSS", {"body { color: red; }"}),
        phpFile({"<?php", "class A {}", "$a->b;"}, "/site/a.php")};
}

void TestExplorerModel::matchesReference()
{
    QFETCH(QList<SourceFile>, files);
    // The reference's tree is the expected side and the model's the actual side of the report.
    const QString difference = firstDifference(renderReference(files), renderModel(files));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestExplorerModel::knownTrees_data()
{
    QTest::addColumn<QList<SourceFile>>("files");
    QTest::addColumn<QStringList>("expected");

    // File node that phpFile's default name and type produce.
    const QString head = QStringLiteral("/site/t.php [PHP]");
    QTest::addRow("two variables on a line")
        << QList<SourceFile>{phpFile({"<?php", "$a = $b;"})}
        << QStringList{head,        "  Variables (2)",         "    \"a\"",       "      [00002]: $a = $b;",
                       "    \"b\"", "      [00002]: $a = $b;", "  Functions (0)", "  Classes (0)"};
    // The expected tree shows one entry, spelled as first written, that holds the lines of both
    // case variants.
    QTest::addRow("first spelling, both lines")
        << QList<SourceFile>{phpFile({"<?php", "", "$Total = 0;", "", "$total += 2;"})}
        << QStringList{head,
                       "  Variables (1)",
                       "    \"Total\"",
                       "      [00003]: $Total = 0;",
                       "      [00005]: $total += 2;",
                       "  Functions (0)",
                       "  Classes (0)"};
    // The expected tree shows $ab yielding no entry of its own on a line where the shorter $a
    // comes first.
    QTest::addRow("prefix consumes the longer name")
        << QList<SourceFile>{phpFile({"<?php", "$a = $ab;"})}
        << QStringList{head,           "  Variables (1)", "    \"a\"", "      [00002]: $a = $ab;", "  Functions (0)",
                       "  Classes (0)"};
    QTest::addRow("lone dollar") << QList<SourceFile>{phpFile({"<?php", "echo '$' . $x;"})}
                                 << (QStringList{head} + emptyGroups());
    QTest::addRow("close mark alone")
        << QList<SourceFile>{phpFile({"<?php", "?>", "Cost: $5"})}
        << QStringList{head,           "  Variables (1)", "    \"5\"", "      [00003]: Cost: $5", "  Functions (0)",
                       "  Classes (0)"};
    QTest::addRow("close mark with a dollar")
        << QList<SourceFile>{phpFile({"<?php", "$a ?>", "Cost: $5"})}
        << QStringList{head,           "  Variables (1)", "    \"a\"", "      [00002]: $a ?>", "  Functions (0)",
                       "  Classes (0)"};
    QTest::addRow("arrows") << QList<SourceFile>{phpFile({"<?php $obj->items;", "$obj->"})}
                            << QStringList{head,
                                           "  Variables (2)",
                                           "    \"obj->items\"",
                                           "      [00001]: <?php $obj->items;",
                                           "    \"obj->\"",
                                           "      [00001]: <?php $obj->items;",
                                           "      [00002]: $obj->",
                                           "  Functions (0)",
                                           "  Classes (0)"};
    // The function group reads the lines with "<?" taken away.
    QTest::addRow("function") << QList<SourceFile>{phpFile({"<?php function f() {", "f();"})}
                              << QStringList{head,
                                             "  Variables (0)",
                                             "  Functions (1)",
                                             "    \"f\"",
                                             "      [00001]: php function f() {",
                                             "      [00002]: f();",
                                             "  Classes (0)"};
    QTest::addRow("two spaces") << QList<SourceFile>{phpFile({"<?php", "function  calc ($x)"})}
                                << QStringList{head,
                                               "  Variables (1)",
                                               "    \"x\"",
                                               "      [00002]: function  calc ($x)",
                                               "  Functions (1)",
                                               "    \"calc\"",
                                               "      [00002]: function  calc ($x)",
                                               "  Classes (0)"};
    QTest::addRow("class extends") << QList<SourceFile>{phpFile(
        {"<?php", "class Shop extends Base", "new Shop;", "// shop EXTENDS base"})}
                                   << QStringList{head,
                                                  "  Variables (0)",
                                                  "  Functions (0)",
                                                  "  Classes (1)",
                                                  "    \"Shop extends Base\"",
                                                  "      [00002]: class Shop extends Base",
                                                  "      [00004]: // shop EXTENDS base"};
    QTest::addRow("default value") << QList<SourceFile>{phpFile({"<?php", "function total($a = 0) {"})}
                                   << QStringList{head,
                                                  "  Variables (1)",
                                                  "    \"a\"",
                                                  "      [00002]: function total($a = 0) {",
                                                  "  Functions (0)",
                                                  "  Classes (0)"};
    QTest::addRow("script element") << QList<SourceFile>{namedFile(
        "/site/p.html", "HTML", {"<SCRIPT>", "function go() {", "}", "</SCRIPT>", "function later() {"})}
                                    << QStringList{"/site/p.html [HTML]",
                                                   "  Variables (0)",
                                                   "  Functions (2)",
                                                   "    \"go\"",
                                                   "      [00002]: function go() {",
                                                   "    \"later\"",
                                                   "      [00005]: function later() {",
                                                   "  Classes (0)"};
    QTest::addRow("script only") << QList<SourceFile>{namedFile("/site/app.js", "JS", {"function go() {", "}"})}
                                 << (QStringList{"/site/app.js [JS]"} + emptyGroups());
    // The expected tree shows a name declared twice as two entries, each listing both declaration
    // lines.
    QTest::addRow("declared twice") << QList<SourceFile>{phpFile({"<?php", "function f() {}", "function f() {}"})}
                                    << QStringList{head,
                                                   "  Variables (0)",
                                                   "  Functions (2)",
                                                   "    \"f\"",
                                                   "      [00002]: function f() {}",
                                                   "      [00003]: function f() {}",
                                                   "    \"f\"",
                                                   "      [00002]: function f() {}",
                                                   "      [00003]: function f() {}",
                                                   "  Classes (0)"};
    // The keyword ends the line, so the expected entry has an empty name and no occurrence lines.
    QTest::addRow("keyword at the end") << QList<SourceFile>{phpFile({"<?php", "// returns a function"})}
                                        << QStringList{head, "  Variables (0)", "  Functions (1)", "    \"\"",
                                                       "  Classes (0)"};
    QTest::addRow("six digits")
        << QList<SourceFile>{{"/site/t.php", "PHP", "<?php\r\n" + QString("\r\n").repeated(99'999) + "$z\r\n"}}
        << QStringList{head, "  Variables (1)", "    \"z\"", "      [100001]: $z", "  Functions (0)", "  Classes (0)"};
    // No files give no nodes at all, not even group captions.
    QTest::addRow("no files") << QList<SourceFile>{} << QStringList{};
}

void TestExplorerModel::knownTrees()
{
    QFETCH(QList<SourceFile>, files);
    QFETCH(QStringList, expected);
    // Both the reference and the model are checked against the hand-written tree, and the message
    // is prefixed with which one differed.
    const QString referenceDifference = firstDifference(expected, renderReference(files));
    QVERIFY2(referenceDifference.isEmpty(), qPrintable(QStringLiteral("reference: ") + referenceDifference));
    const QString modelDifference = firstDifference(expected, renderModel(files));
    QVERIFY2(modelDifference.isEmpty(), qPrintable(QStringLiteral("model: ") + modelDifference));
}

void TestExplorerModel::linesOfOneScanOnly()
{
    // The class scan closes PHP on its keyword line and the function scan does not see that line:
    // a model sharing one copy of the lines between the groups would show the same text in all.
    const CodeExplorerModel model({{"/site/t.php", "PHP", "<?php $v;\r\nclass C {} ?>\r\n"}});
    // Variables read each line exactly as written.
    QCOMPARE(model.occurrenceCaption(0, ExplorerGroup::Variables, 1), QStringLiteral("[00001]: <?php $v;"));
    QCOMPARE(model.occurrenceCaption(0, ExplorerGroup::Functions, 1), QStringLiteral("[00001]: php $v;"));
    QCOMPARE(model.occurrenceCaption(0, ExplorerGroup::Classes, 1), QStringLiteral("[00001]: php $v;"));
    QCOMPARE(model.occurrenceCaption(0, ExplorerGroup::Variables, 2), QStringLiteral("[00002]: class C {} ?>"));
    QCOMPARE(model.occurrenceCaption(0, ExplorerGroup::Functions, 2), QStringLiteral("[00002]: class C {} ?>"));
    QCOMPARE(model.occurrenceCaption(0, ExplorerGroup::Classes, 2), QStringLiteral("[00002]: class C {}"));
}

void TestExplorerModel::treeShowsTheModel()
{
    QFETCH(QList<SourceFile>, files);
    const CodeExplorerModel model(sourcesOf(files));
    // Built with "Site" as the caption of the single top row and an empty second argument.
    CodeExplorerTree tree(model, QStringLiteral("Site"), QString());
    // Indexes, parents and counts agree wherever a view may look.
    QAbstractItemModelTester tester(&tree, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Every file sits under one top row instead of at the top level.
    QCOMPARE(tree.rowCount(), 1);
    QCOMPARE(tree.index(0, 0).data().toString(), QStringLiteral("Site"));
    // The model, read directly, is the expected side.
    const QString difference = firstDifference(render(model), render(tree, model));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestExplorerModel::treeChoices()
{
    QString text = QStringLiteral("<?php\r\nfunction f() {}\r\n");
    for (int line = 3; line <= 120'000; ++line)
        text += line == 120'000 ? QStringLiteral("f();\r\n") : QStringLiteral("\r\n");
    // The long file is second, so its file row and its choices carry file number 1.
    const CodeExplorerModel model({{"/site/a.php", "PHP", "<?php $a;\r\n"}, {"/site/b.php", "PHP", text}});
    const CodeExplorerTree tree(model, QStringLiteral("Site"), QString());
    const QModelIndex root = tree.index(0, 0);
    const QModelIndex file = tree.index(1, 0, root);
    // Group row 1 of the file is taken to be Functions; its first entry is f.
    const QModelIndex function = tree.index(0, 0, tree.index(1, 0, file));
    QCOMPARE(function.data().toString(), QStringLiteral("f"));
    QCOMPARE(tree.rowCount(function), 2);
    const QModelIndex lastLine = tree.index(1, 0, function);
    QCOMPARE(lastLine.data().toString(), QStringLiteral("[120000]: f();"));
    QCOMPARE(CodeExplorerTree::levelOf(lastLine), CodeExplorerTree::LineLevel);
    // A line row's parent is its entry, and the entry's parent is the group row.
    QCOMPARE(tree.parent(tree.parent(lastLine)), tree.index(1, 0, file));

    // The top row stands for no file, so choosing it yields nothing.
    QCOMPARE(tree.choiceAt(root), std::nullopt);
    QCOMPARE(tree.choiceAt(file), (ExplorerChoice{1, 0}));
    QCOMPARE(tree.choiceAt(function), (ExplorerChoice{1, 0}));
    // The line's own number, beyond the five digits the caption is written with at least.
    QCOMPARE(tree.choiceAt(lastLine), (ExplorerChoice{1, 120'000}));
    QCOMPARE(tree.choiceAt(tree.index(0, 0, tree.index(0, 0, tree.index(0, 0, root)))), (ExplorerChoice{0, 0}));
}

void TestExplorerModel::keptScans_data()
{
    QTest::addColumn<QList<SourceFile>>("first");
    QTest::addColumn<QList<SourceFile>>("second");
    // How many files the second opening is expected to scan instead of taking a kept scan.
    QTest::addColumn<int>("scannedAgain");

    const SourceFile a = phpFile({"<?php", "$a = 1;", "function a() {}"}, "/site/a.php");
    const SourceFile b = phpFile({"<?php", "class B {}", "$b;"}, "/site/b.php");
    SourceFile editedA = a;
    editedA.text.replace(QStringLiteral("$a"), QStringLiteral("$changed"));
    SourceFile copiedA = a;
    // Builds the same characters into a separate string; the row expects them to be reused, so a
    // match goes by text content and not by which string holds it.
    copiedA.text = QString(a.text.constData(), a.text.size());
    const SourceFile otherA = phpFile({"<?php", "$other;"}, "/site/a.php");
    QTest::addRow("nothing changed") << QList{a, b} << QList{a, b} << 0;
    QTest::addRow("one file edited") << QList{a, b} << QList{editedA, b} << 1;
    QTest::addRow("the same text in another string") << QList{a, b} << QList{copiedA, b} << 0;
    QTest::addRow("a file added") << QList{a} << QList{a, b} << 1;
    QTest::addRow("files in another order") << QList{a, b} << QList{b, a} << 0;
    // Two files share a name; swapping them must still reuse both, so each is matched by its own
    // text too.
    QTest::addRow("one name twice") << QList{a, otherA} << QList{otherA, a} << 0;
    // Same text under a new name is scanned again, so the name is part of the match.
    QTest::addRow("a file's text under another name")
        << QList{a} << QList{SourceFile{"/site/c.php", a.type, a.text}} << 1;
    // Only the type changes and the row expects no new scan, so type does not force a rescan.
    QTest::addRow("another type") << QList{a} << QList{SourceFile{a.name, "HTML", a.text}} << 0;
}

// Scans kept from an opening serve the next where a file's text is the same, and only there.
void TestExplorerModel::keptScans()
{
    QFETCH(QList<SourceFile>, first);
    QFETCH(QList<SourceFile>, second);
    QFETCH(int, scannedAgain);
    CodeExplorerScans kept;
    // The first opening starts from an empty store, so every file it was given is scanned and
    // kept.
    render(CodeExplorerModel(sourcesOf(first), kept));
    QCOMPARE(kept.lastScanned(), first.size());
    const QStringList shown = render(CodeExplorerModel(sourcesOf(second), kept));
    QCOMPARE(kept.lastScanned(), scannedAgain);
    // What the reused scans show must equal a model built with no kept scans.
    const QString difference = firstDifference(renderModel(second), shown);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

QTEST_GUILESS_MAIN(TestExplorerModel)
#include "tst_explorer_model.moc"
