#include "EditorLines.h"
#include "EditorModel.h"
#include "EditorScans.h"
#include "LineRuns.h"
#include "Scanners.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <memory>
#include <numeric>
#include <vector>

using namespace Qt::StringLiterals;

class TestEditorScans : public QObject
{
    Q_OBJECT

private slots:
    void runsFollowRandomEdits();
    void onlyEditedRunsAreScanned();
    void scansFollowEdits_data();
    void scansFollowEdits();
    void scansFollowRandomEdits();
    void idleTimeScansAhead();
};

namespace {

// Each line stands for a stamp, new whenever the line changes; a run's part is the stamps of its
// lines when it was scanned.
using Stamps = std::vector<int>;
using StampRuns = LineRuns<std::shared_ptr<const Stamps>>;

// scans, when given, counts the runs scanned (on either thread).
Stamps joinedParts(StampRuns &runs, const Stamps &lines, std::atomic<int> *scans = nullptr)
{
    const std::vector<std::shared_ptr<const Stamps>> parts = runs.parts([&](qsizetype first, qsizetype last) {
        if (scans)
            ++*scans;
        return std::make_shared<const Stamps>(lines.begin() + first, lines.begin() + last);
    });
    Stamps joined;
    for (const auto &part : parts)
        joined.insert(joined.end(), part->begin(), part->end());
    return joined;
}

// A text of count lines that gives every scan something to do: PHP and SCRIPT regions opened
// and closed, variables, declarations, and plain lines.
QString phpText(int count)
{
    static const QStringList kinds = {
        u"<?php $a = $b->c;"_s,
        u"function first($x) {"_s,
        u"echo $Total . $total;"_s,
        u"?>"_s,
        u"<p>$notPhp</p>"_s,
        u"class Cart extends Base {"_s,
        u"$x = $x . ' ?> ';"_s,
        u"<SCRIPT>"_s,
        u"function inScript() {"_s,
        u"</script>"_s,
        u"plain text"_s,
    };
    QString text;
    for (int line = 0; line < count; ++line)
        text += kinds[(line * 7 + line / 13) % kinds.size()] + u"\r\n"_s;
    return text;
}

// Every scan the editor keeps, against a scan of the text as it stands.
void compareWithFreshScans(EditorScans &scans, const EditorModel &editor)
{
    const LineSource lines = editorLines(editor);
    QCOMPARE(scans.variables(), ScanVariables(lines));
    QCOMPARE(scans.declarations(u"function"), DeclaredNames(lines, u"function"));
    QCOMPARE(scans.declarations(u"class"), DeclaredNames(lines, u"class"));
}

} // namespace

// Whatever the edits, every run's part is made from the lines as they are now.
void TestEditorScans::runsFollowRandomEdits()
{
    QRandomGenerator random(7);
    Stamps lines(150'000);
    int stamp = 0;
    for (int &line : lines)
        line = stamp++;
    // Many runs, so that edits often meet their ends.
    StampRuns runs(1000);
    runs.replace(0, 0, qsizetype(lines.size()));
    for (int edit = 0; edit < 300; ++edit) {
        const auto first = qsizetype(random.bounded(int(lines.size()) + 1));
        // Mostly small edits, now and then one across several runs.
        const int reach = edit % 10 == 0 ? 80'000 : 3;
        const auto removed = qsizetype(random.bounded(std::min<int>(reach, int(lines.size() - first)) + 1));
        const auto inserted = qsizetype(random.bounded(edit % 10 == 5 ? 70'000 : 3));
        lines.erase(lines.begin() + first, lines.begin() + first + removed);
        lines.insert(lines.begin() + first, std::size_t(inserted), 0);
        std::generate_n(lines.begin() + first, inserted, [&] { return stamp++; });
        runs.replace(first, removed, inserted);
        if (edit % 3 == 0)
            QCOMPARE(joinedParts(runs, lines), lines);
        else if (edit % 3 == 1)
            runs.refreshOne([&](qsizetype from, qsizetype to) {
                return std::make_shared<const Stamps>(lines.begin() + from, lines.begin() + to);
            });
    }
    QCOMPARE(joinedParts(runs, lines), lines);
}

void TestEditorScans::onlyEditedRunsAreScanned()
{
    constexpr qsizetype Lines = 10 * StampRuns::DefaultRunLines;
    Stamps lines(Lines);
    std::iota(lines.begin(), lines.end(), 0);
    StampRuns runs;
    runs.replace(0, 0, Lines);
    std::atomic<int> scans = 0;
    QCOMPARE(joinedParts(runs, lines, &scans), lines);
    QCOMPARE(scans.load(), 10);

    // A changed line: its run alone.
    scans = 0;
    lines[Lines / 2] = -1;
    runs.replace(Lines / 2, 1, 1);
    QCOMPARE(joinedParts(runs, lines, &scans), lines);
    QCOMPARE(scans.load(), 1);

    // Nothing changed: nothing scanned.
    scans = 0;
    QCOMPARE(joinedParts(runs, lines, &scans), lines);
    QCOMPARE(scans.load(), 0);

    // Lines removed across three runs: one run takes their place.
    scans = 0;
    lines.erase(lines.begin() + 100, lines.begin() + 100 + 2 * StampRuns::DefaultRunLines);
    runs.replace(100, 2 * StampRuns::DefaultRunLines, 0);
    QCOMPARE(joinedParts(runs, lines, &scans), lines);
    QCOMPARE(scans.load(), 1);

    // Repeated edits at one place do not cut its run into ever smaller ones.
    for (int edit = 0; edit < 50; ++edit) {
        lines.insert(lines.begin() + 200'000, -2);
        runs.replace(200'000, 0, 1);
        scans = 0;
        QCOMPARE(joinedParts(runs, lines, &scans), lines);
        QVERIFY(scans.load() <= 2);
    }
}

void TestEditorScans::scansFollowEdits_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("linesDeleted");
    QTest::addRow("an open mark typed") << 5'000 << u"<?php "_s << 0;
    QTest::addRow("a close mark typed") << 40'000 << u"?>"_s << 0;
    QTest::addRow("a variable typed") << 70'000 << u"$fresh = 1;"_s << 0;
    // The text's 120,000 lines are cut into four runs of 30,000.
    QTest::addRow("the last line of a run") << 30'000 << u"<?php $edge; function edge() {"_s << 0;
    QTest::addRow("the first line of a run") << 60'001 << u"<?php $edge; function edge() {"_s << 0;
    QTest::addRow("a function typed") << 90'000 << u"function typed() {"_s << 0;
    QTest::addRow("a SCRIPT element opened") << 100 << u"<SCRIPT>"_s << 0;
    QTest::addRow("lines typed") << 33'000 << u"<?php\n$one\nfunction two() {\n?>\n"_s << 0;
    QTest::addRow("lines deleted across runs") << 20'000 << QString() << 50'000;
    QTest::addRow("the first line deleted") << 1 << QString() << 1;
    QTest::addRow("the last lines deleted") << 119'990 << QString() << 20;
}

// Each kept scan, taken before the edit and after it, equals a scan of the whole text afresh.
void TestEditorScans::scansFollowEdits()
{
    QFETCH(int, line);
    QFETCH(QString, typed);
    QFETCH(int, linesDeleted);
    EditorModel editor;
    editor.SetText(phpText(120'000));
    EditorScans scans(editor);
    compareWithFreshScans(scans, editor);
    editor.SetCaretXY({1, line});
    for (int deleted = 0; deleted < linesDeleted; ++deleted)
        editor.ExecuteCommand(EditorCommand::DeleteLine);
    editor.TypeText(typed);
    compareWithFreshScans(scans, editor);
    editor.Undo();
    compareWithFreshScans(scans, editor);
    // Another file shown in the editor.
    editor.SetText(phpText(60'000).replace(u"Total"_s, u"Sum"_s));
    compareWithFreshScans(scans, editor);
}

void TestEditorScans::scansFollowRandomEdits()
{
    QRandomGenerator random(11);
    // Names of their own, so that a line the scans missed shows.
    const QStringList typed = {u"<?php"_s,    u"?>"_s,        u"$v%1"_s, u"function f%1() {"_s, u"class K%1 {"_s,
                               u"<SCRIPT>"_s, u"</SCRIPT>"_s, u"\n"_s,   u"$V%1 ?>"_s};
    EditorModel editor;
    editor.SetText(phpText(5'000));
    // Many runs, so that edits often meet their ends.
    EditorScans scans(editor, 50);
    for (int edit = 0; edit < 300; ++edit) {
        editor.SetCaretXY({random.bounded(40) + 1, random.bounded(editor.LineCount()) + 1});
        switch (random.bounded(4)) {
        case 0: editor.ExecuteCommand(EditorCommand::DeleteLine); break;
        case 1: editor.ExecuteCommand(EditorCommand::DeleteChar); break;
        default: editor.TypeText(typed[random.bounded(int(typed.size()))].arg(edit));
        }
        compareWithFreshScans(scans, editor);
    }
}

// Once the editor is left alone, the kept scans are brought up to date without being asked.
void TestEditorScans::idleTimeScansAhead()
{
    EditorModel editor;
    editor.SetText(phpText(200'000));
    EditorScans scans(editor);
    QVERIFY(!scans.isUpToDate());
    QTRY_VERIFY(scans.isUpToDate());
    compareWithFreshScans(scans, editor);

    editor.SetCaretXY({1, 150'000});
    editor.TypeText(u"<?php $late"_s);
    QVERIFY(!scans.isUpToDate());
    QTRY_VERIFY(scans.isUpToDate());
    compareWithFreshScans(scans, editor);
}

QTEST_GUILESS_MAIN(TestEditorScans)
#include "tst_editor_scans.moc"
