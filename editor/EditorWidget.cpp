/*
 * Shows an EditorModel in a scroll area and turns keys, input-method text, mouse actions and
 * drag-and-drop into model calls. Model signals drive the repaints: changed line ranges repaint
 * only those rows, scrolling updates the scroll bars, and caret moves restart the blink. In the
 * other direction, scroll bar moves reach the model through scrollContentsBy, and updateViewSize
 * tells the model how many whole lines and cells the viewport holds. Geometry maps buffer
 * coordinates to pixels through display columns (tabs expanded by TabWidth), the gutter width and
 * the model's TopLine and LeftChar. A paint draws the background, then the lines with their
 * selection, the right edge, the gutter and the caret, in that order.
 */
#include "EditorWidget.h"

#include "DisplayColumns.h"
#include "EditorModel.h"
#include "KeyBindings.h"
#include "LinePainter.h"
#include "SynColors.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QtMath>

#include <algorithm>
#include <climits>

namespace {

// Pixel spacing around the line numbers, the fewest digit cells the gutter reserves, and the gap
// between the gutter and the text.
constexpr int GutterLeftOffset = 2;
constexpr int GutterRightOffset = 2;
constexpr int GutterDigits = 3;
constexpr int TextLeftMargin = 2;

// The font the editor asks for first; setEditorFont replaces it with the system fixed font when
// font matching yields another family.
QFont designFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(13);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

// Characters a key press types: printable, and not a Ctrl combination (Ctrl+Alt is AltGr).
bool isTypedText(const QString &text, Qt::KeyboardModifiers modifiers)
{
    if (text.isEmpty())
        return false;
    // Ctrl or Alt alone make command keys (Alt+F opens the File menu); both together are AltGr
    // on some keyboards and type text.
    const Qt::KeyboardModifiers chord = modifiers & (Qt::ControlModifier | Qt::AltModifier);
    if (chord == Qt::ControlModifier || chord == Qt::AltModifier)
        return false;
    // Control characters below 32 and DEL never count as typed text, so they reach the model only
    // through key bindings.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 32 && c.unicode() != 127; });
}

// Counts the decimal digits of a non-negative number: 0 to 9 give 1, 1234 gives 4.
int digitsOf(int number)
{
    int digits = 1;
    while (number >= 10) {
        number /= 10;
        ++digits;
    }
    return digits;
}

} // namespace

// State that one paint event passes between its steps: the exposed rectangle, the x where text
// begins (gutter plus margin), the inclusive 1-based range of lines to paint, and the display
// columns drawn from firstColumn on.
struct EditorWidget::PaintContext {
    QPainter &painter;
    QRect exposed;
    int textLeft;
    int firstLine;
    int lastLine;
    int firstColumn;
    int columns;
};

EditorWidget::EditorWidget(QWidget *parent) : QAbstractScrollArea(parent), m_model(new EditorModel(this))
{
    setObjectName(QStringLiteral("mFile"));
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    m_gutterFont = QApplication::font();
    m_gutterFont.setPixelSize(11);
    m_model->SetOptions(DefaultEditorOptions);
    m_model->SetMaxUndo(EditorModel::DefaultMaxUndo);
    // The model's Cut, Copy and Paste go through the system clipboard.
    m_model->SetClipboard([] { return QGuiApplication::clipboard()->text(); },
                          [](const QString &text) { QGuiApplication::clipboard()->setText(text); });
    m_model->SetText(u"mFile");
    // setEditorFont creates m_painter, which charWidth and lineHeight dereference, so it has to
    // run before anything that measures the view.
    setEditorFont(designFont());
    connectModel();

    // The caret toggles every half flash period, but no faster than every 100 ms; each timeout
    // repaints only the caret's rectangle.
    m_caretTimer.setInterval(std::max(100, QApplication::cursorFlashTime() / 2));
    connect(&m_caretTimer, &QTimer::timeout, this, [this] {
        m_caretShown = !m_caretShown;
        viewport()->update(caretRect());
    });

    // While the vertical slider is dragged with eoShowScrollHint set, a tooltip left of the
    // pointer shows m_scrollHint for the slider's value; releasing the slider hides it.
    connect(verticalScrollBar(), &QScrollBar::sliderMoved, this, [this](int value) {
        if (m_model->HasOption(eoShowScrollHint))
            QToolTip::showText(QCursor::pos() + QPoint(-60, 0), m_scrollHint(value), this);
    });
    connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, [] { QToolTip::hideText(); });
}

EditorWidget::~EditorWidget() = default;

void EditorWidget::connectModel()
{
    connect(m_model, &EditorModel::LinesChanged, this, &EditorWidget::repaintLines);
    connect(m_model, &EditorModel::Changed, this, &EditorWidget::textChanged);
    connect(m_model, &EditorModel::ViewScrolled, this, [this] {
        updateScrollBars();
        viewport()->update();
    });
    connect(m_model, &EditorModel::CaretMoved, this, [this] {
        restartCaretBlink();
        viewport()->update();
    });
    connect(m_model, &EditorModel::SelectionChanged, viewport(), qOverload<>(&QWidget::update));
    connect(m_model, &EditorModel::StatusChanged, viewport(), qOverload<>(&QWidget::update));
}

// ---- Settings

void EditorWidget::setEditorFont(const QFont &font)
{
    m_font = font;
    // QFontInfo reports the family that was actually matched; when it differs from the requested
    // one, the system fixed font takes its place at the same size (pixel size when set, else point
    // size).
    if (QFontInfo(font).family().compare(font.family(), Qt::CaseInsensitive) != 0) {
        QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        if (font.pixelSize() > 0)
            fixed.setPixelSize(font.pixelSize());
        else
            fixed.setPointSizeF(font.pointSizeF());
        m_font = fixed;
    }
    rebuildPainter();
}

void EditorWidget::setGutterVisible(bool visible)
{
    // Showing or hiding the gutter changes the width of the text area, so the model is told its
    // column count again.
    m_gutterVisible = visible;
    updateViewSize();
    viewport()->update();
}

void EditorWidget::setBackgroundColor(SynColor colour)
{
    m_background = colour;
    viewport()->update();
}

void EditorWidget::setRightEdge(int column)
{
    m_rightEdge = column;
    viewport()->update();
}

void EditorWidget::rebuildPainter()
{
    // Rebuilt for every font, palette or style change; the view is then remeasured because the
    // character width and line height may differ.
    m_painter = std::make_unique<LinePainter>(m_font, palette());
    m_painter->setDefaultForeground(palette().color(QPalette::Text));
    updateViewSize();
    viewport()->update();
}

qreal EditorWidget::charWidth() const
{
    return m_painter->charWidth();
}

int EditorWidget::lineHeight() const
{
    return m_painter->lineHeight();
}

int EditorWidget::gutterWidth() const
{
    // A hidden gutter has width 0, which paintGutter takes as the sign to draw nothing.
    if (!m_gutterVisible)
        return 0;
    // Wide enough for the largest line number, so numbers of four or more digits are not cut.
    const int digits = std::max(GutterDigits, digitsOf(m_model->LineCount()));
    // For 12345 lines that is 5 digits; with a character width of 8 px the gutter is 2 + 40 + 2 =
    // 44 px.
    return GutterLeftOffset + qCeil(digits * charWidth()) + GutterRightOffset;
}

// ---- Geometry

QPoint EditorWidget::pixelOf(BufferCoord coord) const
{
    // Converts the character column to a display column (tabs expanded). The row counts from
    // TopLine, so lines above the view get a negative y.
    const int display = displayColumn(m_model->Line(coord.Line), coord.Char, m_model->TabWidth());
    return {xOfColumn(display), (coord.Line - m_model->TopLine()) * lineHeight()};
}

int EditorWidget::xOfColumn(int display) const
{
    // Display column LeftChar starts right after the gutter and margin: with a 40 px gutter, 8 px
    // cells and LeftChar 1, column 5 lies at 40 + 2 + 32 = 74.
    return gutterWidth() + TextLeftMargin + qRound((display - m_model->LeftChar()) * charWidth());
}

BufferCoord EditorWidget::coordAt(QPoint pos) const
{
    // Any point above the viewport counts as row -1; the line is then clamped to 1..LineCount, at
    // least 1 for an empty text.
    const int row = pos.y() >= 0 ? pos.y() / lineHeight() : -1;
    const int line = std::clamp(m_model->TopLine() + row, 1, std::max(1, m_model->LineCount()));
    // x is measured from the text's left edge. With 8 px cells and LeftChar 1, x = 13 gives
    // floor((13 + 4) / 8) = 2, which is display column 3.
    const int x = pos.x() - gutterWidth() - TextLeftMargin;
    // Round to the nearer cell boundary, as a caret is placed between characters.
    const int display = std::max(1, m_model->LeftChar() + qFloor((x + charWidth() / 2) / charWidth()));
    const QString &text = m_model->Line(line);
    const int column = charColumnAt(text, display, m_model->TabWidth());
    // The result may lie beyond the line's end (virtual space), up to MaxLeftChar or just past the
    // end of a longer line.
    return {std::clamp(column, 1, std::max<int>(EditorModel::MaxLeftChar, text.size() + 1)), line};
}

QRect EditorWidget::caretRect() const
{
    // Starts one pixel left of the caret and is one cell plus two pixels wide, so it covers both
    // the 2 px insert bar and the overwrite block that paintCaret draws.
    const QPoint at = pixelOf(m_model->CaretXY());
    return {at.x() - 1, at.y(), qCeil(charWidth()) + 2, lineHeight()};
}

void EditorWidget::updateViewSize()
{
    // The width in use is kept so that textChanged can tell when the line count gains or loses a
    // digit.
    m_shownGutterWidth = gutterWidth();
    // Only whole lines and whole cells count, with at least 1 of each, so a tiny viewport still
    // gives the model a non-zero window.
    m_model->SetLinesInWindow(std::max(1, viewport()->height() / lineHeight()));
    m_model->SetCharsInWindow(
        std::max(1, qFloor((viewport()->width() - gutterWidth() - TextLeftMargin) / charWidth())));
    updateScrollBars();
}

void EditorWidget::updateScrollBars()
{
    const int lines = m_model->LinesInWindow();
    // Without eoScrollPastEof the last line can only come up to the window's bottom: 100 lines in
    // a 30-line window allow a top line of at most 71.
    const int lastTop =
        m_model->HasOption(eoScrollPastEof) ? m_model->LineCount() : std::max(1, m_model->LineCount() - lines + 1);
    QScrollBar *vertical = verticalScrollBar();
    // Signals are blocked while the range and value are set, so the model's own scrolling does not
    // come back to it through scrollContentsBy.
    const QSignalBlocker blockVertical(vertical);
    vertical->setRange(1, lastTop);
    vertical->setPageStep(lines);
    vertical->setValue(m_model->TopLine());

    const int columns = m_model->CharsInWindow();
    QScrollBar *horizontal = horizontalScrollBar();
    const QSignalBlocker blockHorizontal(horizontal);
    // LeftChar can reach the scroll width minus the visible columns, plus one; the range never
    // goes below 1.
    horizontal->setRange(1, std::max(1, m_model->ScrollWidth() - columns + 1));
    horizontal->setPageStep(columns);
    horizontal->setValue(m_model->LeftChar());
}

void EditorWidget::scrollContentsBy(int, int)
{
    // The pixel deltas are ignored: the scroll bar values are line and column numbers, and they go
    // to the model as its top line and left column.
    m_model->SetTopLine(verticalScrollBar()->value());
    m_model->SetLeftChar(horizontalScrollBar()->value());
    viewport()->update();
}

void EditorWidget::repaintLines(int first, int last)
{
    const int top = (first - m_model->TopLine()) * lineHeight();
    const int bottom = last < 0 ? viewport()->height() : (last - m_model->TopLine() + 1) * lineHeight();
    if (bottom > 0 && top < viewport()->height())
        viewport()->update(0, std::max(0, top), viewport()->width(), bottom - std::max(0, top));
}

void EditorWidget::textChanged()
{
    // A line count that gains a digit widens the gutter and so narrows the text area.
    if (gutterWidth() != m_shownGutterWidth) {
        updateViewSize();
        viewport()->update();
    } else {
        // The gutter has kept its width, so only the scroll ranges need updating for a new line
        // count or ScrollWidth.
        updateScrollBars();
    }
}

void EditorWidget::restartCaretBlink()
{
    // The caret shows at once, and start() begins a new period, so the caret stays visible just
    // after a key or move; without focus the timer is not started.
    m_caretShown = true;
    if (hasFocus())
        m_caretTimer.start();
}

// ---- Painting

void EditorWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    m_painter->setTabWidth(m_model->TabWidth());
    // Only the lines that meet the exposed rectangle are painted; last is capped at LineCount, so
    // the empty rows below the text are not visited.
    const int first = m_model->TopLine() + event->rect().top() / lineHeight();
    const int last = std::min(m_model->LineCount(), m_model->TopLine() + event->rect().bottom() / lineHeight());
    // One column more than the window holds, so a partly visible cell at the right edge is still
    // drawn.
    PaintContext ctx{painter, event->rect(),       gutterWidth() + TextLeftMargin, first,
                     last,    m_model->LeftChar(), m_model->CharsInWindow() + 1};
    // A background colour that does not resolve falls back to the palette's Base colour.
    QColor background = colorFromSyn(m_background, palette());
    if (!background.isValid())
        background = palette().color(QPalette::Base);
    painter.fillRect(event->rect(), background);
    paintLines(ctx);
    paintRightEdge(ctx);
    paintGutter(ctx);
    paintCaret(ctx);
}

void EditorWidget::paintLines(PaintContext &ctx)
{
    ctx.painter.save();
    // The clip keeps text scrolled left of LeftChar out of the gutter.
    ctx.painter.setClipRect(QRect(ctx.textLeft, 0, viewport()->width(), viewport()->height()));
    SynCustomHighlighter *highlighter = m_model->Highlighter();
    for (int line = ctx.firstLine; line <= ctx.lastLine; ++line) {
        const int top = (line - m_model->TopLine()) * lineHeight();
        // Each line goes to the painter with its 0-based index and the highlighter's range state
        // at its start.
        const LinePainter::LineToPaint text{m_model->Line(line), line - 1, m_model->LineRange(line)};
        m_painter->paintLine(ctx.painter, ctx.textLeft, top, text, highlighter, ctx.firstColumn, ctx.columns);
        paintSelection(ctx, line, top);
    }
    ctx.painter.restore();
}

void EditorWidget::paintSelection(PaintContext &ctx, int line, int top)
{
    const auto selected = m_model->SelectedColumns(line);
    if (!selected)
        return;
    const QString &text = m_model->Line(line);
    const int tab = m_model->TabWidth();
    const int from = displayColumn(text, selected->first, tab);
    // INT_MAX marks a selected line end: the band then reaches one display cell past the text, so
    // the line break shows as selected.
    const int to = selected->second == INT_MAX ? displayColumn(text, static_cast<int>(text.size()) + 2, tab)
                                               : displayColumn(text, selected->second, tab);
    if (to <= from)
        return;
    const QRect cells(QPoint(xOfColumn(from), top), QPoint(xOfColumn(to) - 1, top + lineHeight() - 1));
    // Without focus the selection uses the palette's inactive highlight colour.
    const QColor highlight =
        hasFocus() ? palette().color(QPalette::Highlight) : palette().color(QPalette::Inactive, QPalette::Highlight);
    ctx.painter.save();
    ctx.painter.setClipRect(cells, Qt::IntersectClip);
    // The band is filled, then the line is drawn again in the highlighted-text colour, clipped to
    // the band, so only the selected characters change colour.
    ctx.painter.fillRect(cells, highlight);
    m_painter->paintPlain(ctx.painter, ctx.textLeft, top, text, ctx.firstColumn, ctx.columns,
                          palette().color(QPalette::HighlightedText));
    ctx.painter.restore();
}

void EditorWidget::paintRightEdge(PaintContext &ctx)
{
    // A right edge of 0 or less turns the line off.
    if (m_rightEdge <= 0)
        return;
    // Drawn at the left boundary of display column m_rightEdge + 1, that is, just after column
    // m_rightEdge; it is skipped once scrolled left out of the text area.
    const int x = xOfColumn(m_rightEdge + 1);
    if (x < ctx.textLeft)
        return;
    ctx.painter.setPen(colorFromSyn(DefaultRightEdgeColor, palette()));
    ctx.painter.drawLine(x, ctx.exposed.top(), x, ctx.exposed.bottom());
}

void EditorWidget::paintGutter(PaintContext &ctx)
{
    const int width = gutterWidth();
    if (width == 0)
        return;
    ctx.painter.fillRect(0, ctx.exposed.top(), width, ctx.exposed.height(),
                         colorFromSyn(DefaultGutterColor, palette()));
    ctx.painter.setFont(m_gutterFont);
    ctx.painter.setPen(palette().color(QPalette::WindowText));
    for (int line = ctx.firstLine; line <= ctx.lastLine; ++line) {
        // Numbers are right-aligned and end GutterRightOffset pixels before the text.
        const QRect cell(0, (line - m_model->TopLine()) * lineHeight(), width - GutterRightOffset, lineHeight());
        ctx.painter.drawText(cell, Qt::AlignRight | Qt::AlignVCenter, QString::number(line));
    }
}

void EditorWidget::paintCaret(PaintContext &ctx)
{
    // During a drag over the view, the drop position is shown in place of the caret.
    const QPoint at = pixelOf(m_dropCaret.value_or(m_model->CaretXY()));
    if (at.x() < ctx.textLeft)
        return;
    // Input-method composition text is drawn at the caret in place of the caret, over the
    // background and underlined.
    if (!m_preedit.isEmpty()) {
        ctx.painter.setFont(m_font);
        ctx.painter.setPen(palette().color(QPalette::Text));
        const QRect area(at.x(), at.y(), qCeil(m_preedit.size() * charWidth()), lineHeight());
        ctx.painter.fillRect(area, colorFromSyn(m_background, palette()));
        ctx.painter.drawText(at.x(), at.y() + m_painter->ascent(), m_preedit);
        ctx.painter.drawLine(area.bottomLeft(), area.bottomRight());
        return;
    }
    // The drop caret always shows; the normal caret shows only with focus and in the visible phase
    // of the blink.
    if (!m_dropCaret && (!hasFocus() || !m_caretShown))
        return;
    const QColor colour = palette().color(QPalette::Text);
    // Insert mode and a drop draw a 2 px bar; overwrite mode fills the lower half of a character
    // cell.
    if (m_model->InsertMode() || m_dropCaret)
        ctx.painter.fillRect(at.x(), at.y(), 2, lineHeight(), colour);
    else
        ctx.painter.fillRect(at.x(), at.y() + lineHeight() / 2, qCeil(charWidth()), lineHeight() - lineHeight() / 2,
                             colour);
}

// ---- Keys and input methods

bool EditorWidget::event(QEvent *event)
{
    // The Tab keys edit text here instead of moving the focus.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void EditorWidget::keyPressEvent(QKeyEvent *event)
{
    // Key bindings come first. Keys without a binding are typed when isTypedText accepts their
    // text; anything else goes to the scroll area and skips the blink restart.
    const EditorCommand command =
        CommandForKey(event->key(), event->modifiers(), NativeKeyOf(*event, QGuiApplication::platformName()));
    if (command != EditorCommand::None) {
        m_model->ExecuteCommand(command);
    } else if (isTypedText(event->text(), event->modifiers())) {
        m_model->TypeText(event->text());
    } else {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
    restartCaretBlink();
}

void EditorWidget::inputMethodEvent(QInputMethodEvent *event)
{
    // Committed text enters the model as typing. The preedit string is only kept for paintCaret,
    // and each event replaces it; an empty one ends the shown composition.
    if (!event->commitString().isEmpty())
        m_model->TypeText(event->commitString());
    m_preedit = event->preeditString();
    viewport()->update();
    event->accept();
}

QVariant EditorWidget::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled: return true;
    // The caret rectangle is mapped from the viewport into the widget's coordinates.
    case Qt::ImCursorRectangle: return QRect(viewport()->mapToParent(caretRect().topLeft()), caretRect().size());
    case Qt::ImFont: return m_font;
    case Qt::ImSurroundingText: return m_model->LineText();
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition:
        // The caret's 0-based position in the caret line, capped at the line's length because the
        // caret may lie in virtual space; the anchor is reported at the same place.
        return std::min<int>(m_model->CaretX() - 1, static_cast<int>(m_model->LineText().size()));
    default: return QAbstractScrollArea::inputMethodQuery(query);
    }
}

// ---- Mouse

bool EditorWidget::isInSelection(BufferCoord coord) const
{
    const auto selected = m_model->SelectedColumns(coord.Line);
    // The selected columns run [first, last); a selected line end (INT_MAX) makes every column
    // past the text count as selected too.
    return selected && coord.Char >= selected->first && coord.Char < selected->second;
}

void EditorWidget::mousePressEvent(QMouseEvent *event)
{
    const BufferCoord coord = coordAt(event->position().toPoint());
    if (event->button() == Qt::RightButton) {
        // A right click inside the selection leaves the caret and the selection as they are.
        if (m_model->HasOption(eoRightMouseMovesCursor) && !isInSelection(coord))
            m_model->SetCaretXY(coord);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // A press inside the selection without Shift only arms a drag; mouseMoveEvent or
    // mouseReleaseEvent later decides between a drag and a plain click.
    if (m_model->HasOption(eoDragDropEditing) && isInSelection(coord) && !(event->modifiers() & Qt::ShiftModifier)) {
        m_dragPending = true;
        m_dragStart = event->position().toPoint();
        return;
    }
    // Column mode that an earlier Alt click turned on ends with the next click; column mode set by
    // other means is left alone.
    if (m_altColumnMode) {
        m_model->SetSelectionMode(SelectionMode::Normal);
        m_altColumnMode = false;
    }
    if ((event->modifiers() & Qt::AltModifier) && m_model->HasOption(eoAltSetsColumnMode)) {
        m_model->SetSelectionMode(SelectionMode::Column);
        m_altColumnMode = true;
    }
    if (event->modifiers() & Qt::ShiftModifier) {
        // Shift extends from the existing anchor, or from the caret when nothing is selected.
        m_mouseAnchor = m_model->SelAvail() ? m_model->SelectionAnchor() : m_model->CaretXY();
        m_model->SetSelection(m_mouseAnchor, coord);
    } else {
        m_mouseAnchor = coord;
        m_model->SetCaretXY(coord);
    }
    m_mouseSelecting = true;
}

void EditorWidget::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (m_dragPending) {
        // The pending drag becomes a real one once the mouse has moved startDragDistance from the
        // press.
        if ((pos - m_dragStart).manhattanLength() >= QApplication::startDragDistance()) {
            m_dragPending = false;
            startTextDrag();
        }
        return;
    }
    if (!m_mouseSelecting || !(event->buttons() & Qt::LeftButton))
        return;
    // With the left button held, the selection runs from the press point to the mouse, and the
    // caret is kept in view.
    m_model->SetSelection(m_mouseAnchor, coordAt(pos));
    m_model->EnsureCursorPosVisible();
}

void EditorWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragPending) {
        // A click inside the selection that never became a drag just places the caret.
        m_dragPending = false;
        m_model->SetCaretXY(coordAt(event->position().toPoint()));
    }
    m_mouseSelecting = false;
}

void EditorWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        selectWordAt(coordAt(event->position().toPoint()));
}

void EditorWidget::selectWordAt(BufferCoord coord)
{
    const QString &line = m_model->Line(coord.Line);
    const CharSet word = m_model->IdentChars();
    const auto isWord = [&](int column) {
        // Columns outside the line are never word characters, which stops both scans at the line's
        // ends.
        return column >= 1 && column <= line.size() && word.contains(line[column - 1].unicode());
    };
    // A click past the line's end is taken as just after its last character.
    int start = std::min<int>(coord.Char, static_cast<int>(line.size()) + 1);
    int end = start;
    // From the column just after a word, the word before it is taken.
    if (!isWord(start) && isWord(start - 1))
        --start, --end;
    if (!isWord(start))
        return;
    while (isWord(start - 1))
        --start;
    while (isWord(end))
        ++end;
    m_model->SetSelection({start, coord.Line}, {end, coord.Line});
}

void EditorWidget::contextMenuEvent(QContextMenuEvent *event)
{
    // Nothing happens when no popup menu is set.
    if (m_popupMenu)
        m_popupMenu->exec(event->globalPos());
}

// ---- Dragging text, and drops

void EditorWidget::startTextDrag()
{
    auto *mime = new QMimeData;
    mime->setText(m_model->SelText());
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    // dropEvent sets m_droppedOnSelf when the drop lands in this widget, where DropText has
    // already moved the text; exec returns only when the drag is over.
    m_droppedOnSelf = false;
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    // Moved into another program: the text leaves this one.
    if (action == Qt::MoveAction && !m_droppedOnSelf)
        m_model->SetSelText(QString());
}

void EditorWidget::dragEnterEvent(QDragEnterEvent *event)
{
    // Accepts files and text; any other data is refused.
    if (event->mimeData()->hasUrls() || event->mimeData()->hasText())
        event->acceptProposedAction();
}

void EditorWidget::dragMoveEvent(QDragMoveEvent *event)
{
    // A drag of files only passes their paths on, so no drop caret is shown for it.
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
        return;
    }
    m_dropCaret = coordAt(event->position().toPoint());
    viewport()->update();
    // Text from elsewhere is always copied; text from this widget moves unless Ctrl is held.
    const bool copy = event->source() != this || (event->modifiers() & Qt::ControlModifier);
    event->setDropAction(copy ? Qt::CopyAction : Qt::MoveAction);
    event->accept();
}

void EditorWidget::dragLeaveEvent(QDragLeaveEvent *)
{
    m_dropCaret.reset();
    viewport()->update();
}

void EditorWidget::dropEvent(QDropEvent *event)
{
    m_dropCaret.reset();
    viewport()->update();
    const QMimeData *mime = event->mimeData();
    // Local files are reported through filesDropped; URLs that are not local files are skipped.
    if (mime->hasUrls()) {
        QStringList paths;
        for (const QUrl &url : mime->urls())
            if (url.isLocalFile())
                paths.append(url.toLocalFile());
        if (!paths.isEmpty())
            emit filesDropped(paths);
        event->acceptProposedAction();
        return;
    }
    const BufferCoord target = coordAt(event->position().toPoint());
    const bool fromSelf = event->source() == this;
    const bool move = fromSelf && !(event->modifiers() & Qt::ControlModifier);
    // The widget's own text dropped inside its selection is refused.
    if (fromSelf && isInSelection(target)) {
        event->ignore();
        return;
    }
    // startTextDrag reads this after exec returns, so text moved within this widget is not removed
    // a second time.
    m_droppedOnSelf = fromSelf;
    m_model->DropText(target, mime->text(), move);
    event->setDropAction(move ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
    // Focus comes to the editor, so typing goes on at the drop point.
    setFocus();
}

// ---- Focus and look

void EditorWidget::focusInEvent(QFocusEvent *event)
{
    restartCaretBlink();
    viewport()->update();
    QAbstractScrollArea::focusInEvent(event);
}

void EditorWidget::focusOutEvent(QFocusEvent *event)
{
    // Stopping the timer freezes the blink; without focus paintCaret hides the caret, and the
    // selection repaints in the inactive colour.
    m_caretTimer.stop();
    viewport()->update();
    QAbstractScrollArea::focusOutEvent(event);
}

void EditorWidget::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The model's line and column counts follow the new viewport size.
    updateViewSize();
}

void EditorWidget::changeEvent(QEvent *event)
{
    // A new palette or style rebuilds the line painter, which is built with the palette's colours.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        rebuildPainter();
    QAbstractScrollArea::changeEvent(event);
}
