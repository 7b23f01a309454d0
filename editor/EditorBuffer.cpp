// Edit scopes, the primitive mutators and the highlighter range rescan.
#include "EditorModelPrivate.h"

#include "DisplayColumns.h"

#include <algorithm>

namespace {

// An empty list joins to the empty string, which SplitJoined reads back as one empty line.
// insertLines and deleteLines return before they could record zero lines.
QString JoinLines(const std::vector<QString> &texts)
{
    // One extra character per line is reserved for the separator; the last one goes unused.
    qsizetype size = 0;
    for (const QString &t : texts)
        size += t.size() + 1;
    QString joined;
    joined.reserve(size);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0)
            joined += u'\n';
        joined += texts[i];
    }
    return joined;
}

std::vector<QString> SplitJoined(const QString &joined)
{
    std::vector<QString> texts;
    for (QStringView part : QStringView(joined).split(u'\n'))
        texts.push_back(part.toString());
    return texts;
}

} // namespace

EditorModel::Private::Private(EditorModel *owner) : q(owner), history(std::make_shared<UndoHistory>()) { }

// --- Edit scopes

void EditorModel::Private::begin(ChangeKind kind)
{
    // Scopes nest. Only the outermost begin sets the kind and the selection to restore on undo;
    // inner ones only count the depth.
    if (depth++ > 0)
        return;
    group.kind = kind;
    group.before = sel;
}

void EditorModel::Private::end()
{
    // Only closing the outermost scope commits the group and sends the signals.
    if (--depth == 0)
        finish();
}

void EditorModel::Private::finish()
{
    // A scope that changed no text adds nothing to the history, so caret or selection moves alone
    // are not undo steps.
    if (!group.records.empty()) {
        group.after = sel;
        history->add(std::move(group), maxUndo);
    }
    group = UndoGroup{};
    SelectionState clamped = sel;
    clamped.caret.Line = std::clamp(sel.caret.Line, 1, std::max(1, lines.count()));
    clamped.anchor.Line = std::clamp(sel.anchor.Line, 1, std::max(1, lines.count()));
    setSelectionState(clamped);
    if (textChanged)
        setModifiedInScope(true);
    if (linesMoved)
        setTopLineInScope(topLine);
    if (revealCaret)
        ensureCaretVisible();
    // dirtyLast is -1 when no line has been marked since the last rescan.
    if (dirtyLast >= 0)
        rescan();
    sendSignals();
}

void EditorModel::Private::sendSignals()
{
    // Reset first: the receivers may edit again.
    const Replaced replacedLines = std::exchange(replaced, {});
    const bool changed = std::exchange(textChanged, false);
    const bool moved = std::exchange(linesMoved, false);
    const int first = std::exchange(repaintFirst, INT_MAX);
    // last is the later end of the text-dirty and repaint-only ranges. When lines moved, -1 is
    // sent instead so that receivers repaint to the end.
    const int last = std::max(std::exchange(dirtyLast, -1), std::exchange(repaintLast, -1));
    dirtyFirst = INT_MAX;
    const bool caret = std::exchange(caretMoved, false);
    const bool selection = std::exchange(selectionChanged, false);
    const bool view = std::exchange(scrolled, false);
    const bool status = std::exchange(statusChanged, false);
    revealCaret = false;

    if (replacedLines.any)
        emit q->LinesReplaced(replacedLines.first, replacedLines.removed, replacedLines.inserted);
    if (changed)
        emit q->Changed();
    // INT_MAX means nothing needs repainting. The first line sent is held at 1 at least.
    if (first != INT_MAX)
        emit q->LinesChanged(std::max(first, 1), moved ? -1 : std::max(last, first));
    if (caret)
        emit q->CaretMoved();
    if (selection)
        emit q->SelectionChanged();
    if (view)
        emit q->ViewScrolled();
    if (status)
        emit q->StatusChanged();
}

void EditorModel::Private::repaint(int line)
{
    repaintFirst = std::min(repaintFirst, line);
    repaintLast = std::max(repaintLast, line);
}

// --- Primitives

void EditorModel::Private::record(EditRecord::Kind kind, int line, int col, QString text)
{
    // With recording off, the primitives change the text without adding records to the group.
    if (recording)
        group.records.push_back({kind, line, col, std::move(text)});
}

void EditorModel::Private::insertText(int line, int col, const QString &text)
{
    if (text.isEmpty())
        return;
    // Columns are 1-based and the string is 0-based: column 1 inserts before the first character.
    lines.mutableText(line).insert(col - 1, text);
    noteReplaced(line, 1, 1);
    noteWidth(line);
    markDirty(line, line);
    repaintFirst = std::min(repaintFirst, line);
    record(EditRecord::InsertText, line, col, text);
}

QString EditorModel::Private::deleteText(int line, int col, int count)
{
    QString &t = lines.mutableText(line);
    // The count is cut to what the line holds from col on, so INT_MAX deletes to the line end. A
    // col past the end gives a count of 0 or less and removes nothing.
    count = std::min<int>(count, t.size() - (col - 1));
    if (count <= 0)
        return {};
    QString removed = t.mid(col - 1, count);
    t.remove(col - 1, count);
    noteReplaced(line, 1, 1);
    markDirty(line, line);
    repaintFirst = std::min(repaintFirst, line);
    record(EditRecord::DeleteText, line, col, removed);
    return removed;
}

void EditorModel::Private::breakLine(int line, int col)
{
    QString &t = lines.mutableText(line);
    QString tail = t.mid(col - 1);
    t.truncate(col - 1);
    lines.insertOne(line + 1, std::move(tail));
    noteReplaced(line, 1, 2);
    // Bookmarks on later lines move down one. A mark on the broken line itself stays there, even
    // if its column now lies in the tail that moved.
    for (auto &mark : bookmarks)
        if (mark && mark->Line > line)
            ++mark->Line;
    linesInserted(line + 1, 1);
    markDirty(line, line + 1);
    repaintFirst = std::min(repaintFirst, line);
    record(EditRecord::BreakLine, line, col, {});
}

void EditorModel::Private::joinLine(int line)
{
    // col is where the next line's text will start. It is recorded so that the inverse breakLine
    // splits at the same point.
    const int col = lineLength(line) + 1;
    // Removing the line moves the store's gap: the line joined onto is reached after it.
    const QString next = lines.remove(line + 1, 1).front();
    lines.mutableText(line).append(next);
    noteReplaced(line, 2, 1);
    noteWidth(line);
    for (auto &mark : bookmarks) {
        if (mark && mark->Line == line + 1)
            *mark = {mark->Char + col - 1, line};
        else if (mark && mark->Line > line + 1)
            --mark->Line;
    }
    linesRemoved(line + 1, 1);
    markDirty(line, line);
    repaintFirst = std::min(repaintFirst, line);
    record(EditRecord::JoinLine, line, col, {});
}

void EditorModel::Private::insertLines(int before, std::vector<QString> texts)
{
    const int n = static_cast<int>(texts.size());
    if (n == 0)
        return;
    // The text is joined only when recording, since only the record uses it.
    QString joined = recording ? JoinLines(texts) : QString();
    lines.insert(before, std::move(texts));
    noteReplaced(before, 0, n);
    for (int line = before; line < before + n; ++line)
        noteWidth(line);
    // Marks at or after the insertion point move down by n.
    for (auto &mark : bookmarks)
        if (mark && mark->Line >= before)
            mark->Line += n;
    linesInserted(before, n);
    // The record keeps the line count in its col field; apply reads it back from there to delete
    // the lines on undo.
    record(EditRecord::InsertLines, before, n, std::move(joined));
}

void EditorModel::Private::deleteLines(int first, int n)
{
    if (n <= 0)
        return;
    std::vector<QString> removed = lines.remove(first, n);
    noteReplaced(first, n, 0);
    // Marks below the removed block move up by n; marks inside it are dropped.
    for (auto &mark : bookmarks) {
        if (mark && mark->Line >= first + n)
            mark->Line -= n;
        else if (mark && mark->Line >= first)
            mark.reset();
    }
    linesRemoved(first, n);
    record(EditRecord::DeleteLines, first, n, recording ? JoinLines(removed) : QString());
}

void EditorModel::Private::apply(const EditRecord &r, bool forward)
{
    switch (r.kind) {
    case EditRecord::InsertText:
    case EditRecord::DeleteText:
        // Each kind pairs with its inverse: forward repeats the record's own primitive, and
        // backward runs the opposite one. Those primitives record again if recording is on.
        if (forward == (r.kind == EditRecord::InsertText))
            insertText(r.line, r.col, r.text);
        else
            deleteText(r.line, r.col, r.text.size());
        break;
    case EditRecord::BreakLine:
    case EditRecord::JoinLine:
        if (forward == (r.kind == EditRecord::BreakLine))
            breakLine(r.line, r.col);
        else
            joinLine(r.line);
        break;
    case EditRecord::InsertLines:
    case EditRecord::DeleteLines:
        if (forward == (r.kind == EditRecord::InsertLines))
            insertLines(r.line, SplitJoined(r.text));
        else
            deleteLines(r.line, r.col);
        break;
    }
}

void EditorModel::Private::noteReplaced(int first, int removed, int inserted)
{
    if (!replaced.any) {
        replaced = {first, removed, inserted, true};
        return;
    }
    // The hull of the two, in the numbering after both: lines between them count as replaced by
    // themselves. Lines after the hull are as many lines after its end as before the edit.
    const int start = std::min(replaced.first, first);
    const int end = std::max(replaced.first + replaced.inserted, first + removed);
    replaced = {start, end - (replaced.inserted - replaced.removed) - start, end - removed + inserted - start, true};
}

// --- Range rescan

void EditorModel::Private::markDirty(int first, int last)
{
    // Any dirty line means the text changed. The range grows to cover every line marked until the
    // next rescan.
    textChanged = true;
    dirtyFirst = std::min(dirtyFirst, first);
    dirtyLast = std::max(dirtyLast, last);
}

void EditorModel::Private::linesInserted(int before, int n)
{
    linesMoved = true;
    // Dirty ends at or after the insertion point move down with their text. INT_MAX, meaning no
    // dirty start, stays as it is.
    if (dirtyFirst >= before && dirtyFirst != INT_MAX)
        dirtyFirst += n;
    if (dirtyLast >= before)
        dirtyLast += n;
    // The line above gives the inserted lines their start state; every inserted line is new.
    markDirty(std::max(before - 1, 1), before + n - 1);
    repaintFirst = std::min(repaintFirst, before);
}

void EditorModel::Private::linesRemoved(int first, int n)
{
    linesMoved = true;
    // Dirty ends inside the removed block fall to the line above it; ends after the block move up
    // by n.
    auto shift = [&](int &line) {
        if (line >= first + n && line != INT_MAX)
            line -= n;
        else if (line >= first && line != INT_MAX)
            line = first - 1;
    };
    shift(dirtyFirst);
    shift(dirtyLast);
    markDirty(std::max(first - 1, 1), first - 1);
    repaintFirst = std::min(repaintFirst, first);
}

void EditorModel::Private::rescan()
{
    const int count = lines.count();
    // Lines may have been removed after they were marked, so a dirty end past the text is pulled
    // back.
    dirtyLast = std::min(dirtyLast, count);
    if (!highlighter || count == 0)
        return;
    // The dirty start is clamped so that the scan begins on a line that exists.
    const int start = std::clamp(dirtyFirst, 1, count);
    // The scan may run past the marked range while stored states keep changing. dirtyLast grows to
    // the last line it rewrote, so the repaint covers lines whose colours changed.
    dirtyLast = std::max(dirtyLast, scanFrom(start, dirtyLast));
}

int EditorModel::Private::scanFrom(int start, int mustReach)
{
    // Line 1 always starts in the highlighter's initial state.
    if (start == 1) {
        highlighter->ClearRange();
        lines.setRange(1, highlighter->RangeState());
    } else {
        // Any other line resumes from the state an earlier scan stored for it.
        highlighter->RestoreRange(lines.range(start));
    }
    const int count = lines.count();
    int last = start;
    // Each line's end state is stored as the start of the next line. The loop stops before the
    // last line, since that line has no next line to store into.
    for (int line = start; line < count; ++line) {
        highlighter->BeginLine(lines.text(line), line - 1);
        highlighter->ScanToLineEnd();
        const SynRangeState next = highlighter->RangeState();
        if (line + 1 > mustReach && lines.range(line + 1) == next)
            break;
        lines.setRange(line + 1, next);
        last = line + 1;
    }
    // Returns the last line whose start state was rewritten, or start if none was.
    return last;
}

void EditorModel::Private::fullScan()
{
    if (highlighter && lines.count() > 0)
        scanFrom(1, lines.count());
}

// --- Width of the text

void EditorModel::Private::noteWidth(int line)
{
    const QString &text = lines.text(line);
    // No character is wider than a tab: most lines are known to fit without being measured, and
    // a line without tabs is as wide as it is long.
    if (qint64(text.size()) * std::max(tabWidth, 1) <= widest)
        return;
    // The display column after the last character, minus one, is the line's width in columns.
    const int width = text.contains(u'\t') ? displayColumn(text, int(text.size()) + 1, tabWidth) - 1 : int(text.size());
    widest = std::max(widest, width);
}

void EditorModel::Private::measureAllLines()
{
    // Starting again from 0 lets the widest width shrink, which noteWidth alone never does.
    widest = 0;
    for (int line = 1; line <= lines.count(); ++line)
        noteWidth(line);
}
