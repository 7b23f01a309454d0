// Code insight on a real site (the PHP files of the installed WordPress package): the Code
// Explorer model against the plain transcription the tests compare it with, Ctrl+E in the window
// up to the Code Explorer's first painting, and opening the
// function and class panes and the variables picker on 50 MB of PHP: each as its scan alone, and
// as the whole opening (the scans the editor keeps brought up to date, the sorting and the filled
// list shown) after an edit and on a text nothing of which is scanned yet; and the memory the
// kept scans take.
#include "CodeExplorerModel.h"
#include "EditorLines.h"
#include "EditorModel.h"
#include "EditorScans.h"
#include "OffscreenBenchmarks.h"
#include "Project.h"
#include "ReferenceExplorer.h"
#include "ResidentMemory.h"
#include "Scanners.h"
#include "SiteWindow.h"
#include "TextEncoding.h"
#include "VariablesDialog.h"

#include <QDialog>
#include <QFile>
#include <QListWidget>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include <malloc.h>

namespace {

// The site as the Code Explorer takes it.
struct Site {
    QString error;
    QList<ExplorerSource> files;
    qint64 textBytes = 0;
};

const Site &site()
{
    static const Site sources = [] {
        const WordpressSite &wordpress = wordpressSite();
        Site site{wordpress.error, {}, wordpress.textBytes};
        for (const ProjectFile &file : wordpress.files)
            site.files.append({file.FileName, file.FileType, file.Text});
        return site;
    }();
    return sources;
}

bool skipWithoutSite(benchmark::State &state)
{
    if (site().error.isEmpty())
        return false;
    state.SkipWithError(qPrintable(site().error));
    return true;
}

void siteCounters(benchmark::State &state)
{
    state.counters["files"] = double(site().files.size());
    state.counters["text_MB"] = double(site().textBytes) / 1e6;
}

qsizetype entryCount(const CodeExplorerModel &model)
{
    qsizetype entries = 0;
    for (qsizetype file = 0; file < model.fileCount(); ++file)
        for (ExplorerGroup group : ExplorerGroups)
            entries += model.entries(file, group).size();
    return entries;
}

// Every node the tree shows once all of it is open: what the plain transcription builds.
QStringList wholeTree(const CodeExplorerModel &model)
{
    QStringList nodes;
    for (qsizetype file = 0; file < model.fileCount(); ++file) {
        nodes.append(model.fileName(file));
        for (ExplorerGroup group : ExplorerGroups) {
            nodes.append(model.groupCaption(file, group));
            const ScanResults &entries = model.entries(file, group);
            for (qsizetype entry = 0; entry < entries.size(); ++entry) {
                nodes.append(entries[entry]);
                for (int line : model.occurrenceLines(file, group, entry))
                    nodes.append(model.occurrenceCaption(file, group, line));
            }
        }
    }
    return nodes;
}

QStringList wholeTree(const QList<reference::FileNode> &tree)
{
    QStringList nodes;
    for (const reference::FileNode &file : tree) {
        nodes.append(file.name);
        for (const reference::Group &group : file.groups) {
            nodes.append(group.caption);
            for (const reference::Entry &entry : group.entries) {
                nodes.append(entry.name);
                nodes.append(entry.lines);
            }
        }
    }
    return nodes;
}

void BM_CodeExplorerModel(benchmark::State &state)
{
    if (skipWithoutSite(state))
        return;
    // Measured once: freed memory that the allocator keeps would hide a second model.
    malloc_trim(0);
    const qint64 before = residentBytes();
    qsizetype entries = 0;
    {
        const CodeExplorerModel model(site().files);
        entries = entryCount(model);
        state.counters["memory_ratio"] = double(residentBytes() - before) / double(site().textBytes);
    }
    for (auto _ : state) {
        const CodeExplorerModel model(site().files);
        benchmark::DoNotOptimize(&model);
    }
    siteCounters(state);
    state.counters["entries"] = double(entries);
}

// The model and every entry's lines, as the tree needs them with every node open.
void BM_CodeExplorerModelWholeTree(benchmark::State &state)
{
    if (skipWithoutSite(state))
        return;
    qsizetype nodes = 0;
    for (auto _ : state) {
        const CodeExplorerModel model(site().files);
        nodes = wholeTree(model).size();
    }
    siteCounters(state);
    state.counters["nodes"] = double(nodes);
}

void BM_ReferenceExplorer(benchmark::State &state)
{
    if (skipWithoutSite(state))
        return;
    QList<reference::SourceFile> files;
    for (const ExplorerSource &file : site().files)
        files.append({file.FileName, file.FileType, file.Text});
    QList<reference::FileNode> tree;
    for (auto _ : state)
        tree = reference::BuildTree(files);
    siteCounters(state);

    // The two must agree on every node of the real files too.
    int differing = 0;
    for (qsizetype file = 0; file < tree.size(); ++file) {
        const QStringList modelNodes = wholeTree(CodeExplorerModel({site().files[file]}));
        const QStringList referenceNodes = wholeTree(QList<reference::FileNode>{tree[file]});
        if (modelNodes != referenceNodes) {
            if (++differing <= 5)
                std::fprintf(stderr, "the model differs from the reference in %s\n", qPrintable(tree[file].name));
        }
    }
    state.counters["nodes"] = double(wholeTree(tree).size());
    state.counters["differing_files"] = differing;
}

// Seconds from Ctrl+E to the tree on the screen; the dialog closes once it is painted.
double openExplorer(MainWindow &window)
{
    FirstPaint painted(QStringLiteral("dxtlSource"),
                       [](QWidget *view) { qobject_cast<QDialog *>(view->window())->reject(); });
    const auto start = std::chrono::steady_clock::now();
    window.run(Command::CodeExplorer);
    return std::chrono::duration<double>(painted.at - start).count();
}

// The first opening after the project was opened: every file is scanned.
void BM_CodeExplorerOpening(benchmark::State &state)
{
    if (skipWithoutWindow(state))
        return;
    MainWindow &window = *siteWindow().window;
    for (auto _ : state) {
        window.projects().LoadProject(siteWindow().project);
        QApplication::processEvents();
        state.SetIterationTime(openExplorer(window));
    }
    state.counters["files"] = window.projects().project().Files.size();
}

// Another opening with nothing edited since the last.
void BM_CodeExplorerReopening(benchmark::State &state)
{
    if (skipWithoutWindow(state))
        return;
    MainWindow &window = *siteWindow().window;
    openExplorer(window);
    for (auto _ : state)
        state.SetIterationTime(openExplorer(window));
    state.counters["files"] = window.projects().project().Files.size();
}

// 50 MB of PHP: the site's files one after another, as often as it takes.
const QStringList &lines50MB()
{
    static const QStringList lines = [] {
        QString text;
        for (qsizetype i = 0; text.size() < 50'000'000; i = (i + 1) % site().files.size())
            text += site().files[i].Text;
        return splitLines(text);
    }();
    return lines;
}

// The characters of the 50 MB, with CR LF line ends.
qint64 characters50MB()
{
    qint64 characters = 0;
    for (const QString &line : lines50MB())
        characters += line.size() + 2;
    return characters;
}

void scanCounters(benchmark::State &state, qsizetype names)
{
    state.SetBytesProcessed(state.iterations() * characters50MB());
    state.counters["lines"] = double(lines50MB().size());
    state.counters["names"] = double(names);
}

// The 50 MB in an editor, whose lines the panes and the picker read in place.
EditorModel &editor50MB()
{
    static EditorModel *editor = [] {
        auto *model = new EditorModel;
        model->SetText(lines50MB().join(QStringLiteral("\r\n")));
        return model;
    }();
    return *editor;
}

void declarationScan(benchmark::State &state, QStringView keyword)
{
    if (skipWithoutSite(state))
        return;
    const EditorModel &editor = editor50MB();
    qsizetype names = 0;
    for (auto _ : state)
        names = DeclaredNames(editorLines(editor), keyword).size();
    scanCounters(state, names);
}

// Between two openings the user edits: a character typed at a line somewhere, or taken away
// again, so that the text stays as it was over two openings. Not timed.
void editSomewhere(benchmark::State &state, EditorModel &editor, qsizetype opening)
{
    state.PauseTiming();
    const int line = int((opening / 2 * 104'729) % editor.LineCount()) + 1;
    editor.SetCaretXY({1, line});
    if (opening % 2 == 0)
        editor.TypeText(QStringLiteral("x"));
    else
        editor.ExecuteCommand(EditorCommand::DeleteChar);
    state.ResumeTiming();
}

// How an opening finds the editor's text: edited since the last opening, whose scans the editor
// keeps, or just loaded, with nothing scanned yet (before idle time has scanned it).
enum class Opening { AfterAnEdit, Unscanned };

// The scans as an opening finds them; each opening edits first, or starts from nothing. An
// opening shows its window with the events it posted: the slices of idle time the kept scans
// take meanwhile (a few milliseconds each, between the window's own events) are not part of it.
template <typename Open>
void openings(benchmark::State &state, Opening opening, Open open)
{
    EditorModel &editor = editor50MB();
    auto scans = std::make_unique<EditorScans>(editor);
    open(*scans);
    qsizetype count = 0;
    for (auto _ : state) {
        if (opening == Opening::AfterAnEdit) {
            editSomewhere(state, editor, count);
        } else {
            state.PauseTiming();
            scans = std::make_unique<EditorScans>(editor);
            state.ResumeTiming();
        }
        open(*scans);
        ++count;
    }
}

// As the pane opens, up to its first painting: the list of the last opening is cleared, filled
// and shown. The list is made as the main window makes the panes' lists.
void declarationPane(benchmark::State &state, QStringView keyword, Opening opening)
{
    if (skipWithoutSite(state))
        return;
    QListWidget list;
    list.setStyleSheet(QStringLiteral("QListWidget { color: navy; font-weight: bold; }"));
    list.setUniformItemSizes(true);
    list.resize(250, 300);
    openings(state, opening, [&](EditorScans &scans) {
        list.hide();
        list.clear();
        list.addItems(sortedWithoutCase(scans.declarations(keyword)));
        list.show();
        QApplication::processEvents(QEventLoop::X11ExcludeTimers);
    });
    scanCounters(state, list.count());
}

void BM_FunctionScan_50MB(benchmark::State &state)
{
    declarationScan(state, u"function");
}

void BM_FunctionPane_50MB(benchmark::State &state)
{
    declarationPane(state, u"function", Opening::AfterAnEdit);
}

void BM_FunctionPaneUnscanned_50MB(benchmark::State &state)
{
    declarationPane(state, u"function", Opening::Unscanned);
}

void BM_ClassScan_50MB(benchmark::State &state)
{
    declarationScan(state, u"class");
}

void BM_ClassPane_50MB(benchmark::State &state)
{
    declarationPane(state, u"class", Opening::AfterAnEdit);
}

void BM_ClassPaneUnscanned_50MB(benchmark::State &state)
{
    declarationPane(state, u"class", Opening::Unscanned);
}

void BM_VariablesScan_50MB(benchmark::State &state)
{
    if (skipWithoutSite(state))
        return;
    const EditorModel &editor = editor50MB();
    qsizetype names = 0;
    for (auto _ : state)
        names = ScanVariables(editorLines(editor)).size();
    scanCounters(state, names);
}

void variablesPicker(benchmark::State &state, Opening opening)
{
    if (skipWithoutSite(state))
        return;
    qsizetype names = 0;
    openings(state, opening, [&](EditorScans &scans) {
        VariablesDialog picker(scans.variables());
        picker.show();
        QApplication::processEvents(QEventLoop::X11ExcludeTimers);
        names = picker.grid()->topLevelItemCount();
    });
    scanCounters(state, names);
}

void BM_VariablesPicker_50MB(benchmark::State &state)
{
    variablesPicker(state, Opening::AfterAnEdit);
}

void BM_VariablesPickerUnscanned_50MB(benchmark::State &state)
{
    variablesPicker(state, Opening::Unscanned);
}

// The memory the scans the editor keeps take on 50 MB, beside the text's own size.
void BM_KeptScansMemory_50MB(benchmark::State &state)
{
    if (skipWithoutSite(state))
        return;
    EditorModel &editor = editor50MB();
    for (auto _ : state) {
        malloc_trim(0);
        const qint64 before = residentBytes();
        EditorScans scans(editor);
        scans.variables();
        scans.declarations(u"function");
        scans.declarations(u"class");
        malloc_trim(0);
        state.counters["kept_MB"] = double(residentBytes() - before) / 1e6;
    }
    state.counters["text_MB"] = double(characters50MB()) / 1e6;
}

} // namespace

BENCHMARK(BM_CodeExplorerModel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodeExplorerModelWholeTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodeExplorerOpening)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_CodeExplorerReopening)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_ReferenceExplorer)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FunctionScan_50MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FunctionPane_50MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FunctionPaneUnscanned_50MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassScan_50MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassPane_50MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassPaneUnscanned_50MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VariablesScan_50MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VariablesPicker_50MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VariablesPickerUnscanned_50MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeptScansMemory_50MB)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
