/*
 * Lays out text lines, optionally highlighted, numbered and wrapped, and prints them to a
 * QPrinter. SetLines stores the lines with tabs expanded and turns the pieces to print into spans
 * of display columns, or into one whole-line span per line when there are no pieces. layOut, run
 * by both PageCount and Print, computes the text frame from the margins, splits every span into
 * rows, fills pages row by row and scans highlighter states. printPage then paints one page's
 * rows. Failures leave their message in m_error, and SetLines must come first because the spans
 * index m_lines.
 */
#include "SynEditPrint.h"

#include "DisplayColumns.h"
#include "LinePainter.h"
#include "PrintRows.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace {

// Colours of the system roles as they print: dark text on a white page, whatever the screen's theme.
QPalette printPalette()
{
    QPalette palette;
    for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(role, Qt::black);
    for (const auto role : {QPalette::Base, QPalette::Window, QPalette::Button})
        palette.setColor(role, Qt::white);
    return palette;
}

// The font at its size in points: a size in pixels would print at the printer's tiny pixels.
QFont inPoints(QFont font)
{
    // Only a font sized in pixels is converted, at 96 pixels per inch: a 16-pixel font becomes 16
    // × 72 / 96 = 12 points.
    if (font.pointSizeF() <= 0 && font.pixelSize() > 0)
        font.setPointSizeF(font.pixelSize() * 72.0 / 96.0);
    return font;
}

QString numberText(int line)
{
    return QString::number(line + 1) + QStringLiteral(": ");
}

} // namespace

TSynEditPrint::TSynEditPrint() = default;
TSynEditPrint::~TSynEditPrint() = default;

void TSynEditPrint::SetLines(const QStringList &lines, const QList<Span> &pieces)
{
    m_lines.clear();
    m_spans.clear();
    m_pages.clear();
    m_ranges.clear();
    for (const QString &line : lines)
        m_lines.append(expandTabs(line, TabWidth));
    if (pieces.isEmpty()) {
        for (int i = 0; i < m_lines.size(); ++i)
            m_spans.append({i, 0, static_cast<int>(m_lines[i].size())});
        return;
    }
    for (const Span &piece : pieces) {
        // A piece naming a line outside the list is dropped.
        if (piece.line < 0 || piece.line >= lines.size())
            continue;
        const QString &line = lines[piece.line];
        // Clamping uses the unexpanded line because the pieces count its characters; to is kept at
        // or after from, so a reversed piece becomes empty.
        const int length = static_cast<int>(line.size());
        // Columns of the expanded line, so a piece stays under the text it was cut from.
        const int from = std::clamp(piece.from, 0, length);
        const int to = std::clamp(piece.to, from, length);
        m_spans.append(
            {piece.line, displayColumn(line, from + 1, TabWidth) - 1, displayColumn(line, to + 1, TabWidth) - 1});
    }
}

int TSynEditPrint::PageCount(QPrinter &printer)
{
    // Any layout failure counts as zero pages.
    return layOut(printer) ? static_cast<int>(m_pages.size()) : 0;
}

bool TSynEditPrint::Print(QPrinter &printer)
{
    if (!layOut(printer))
        return false;
    // DocTitle is used when set, and Title otherwise.
    printer.setDocName(DocTitle.isEmpty() ? Title : DocTitle);
    QPainter painter;
    if (!painter.begin(&printer)) {
        // With no output file the failure is reported as the printer not starting; with a file, as
        // that file not being writable.
        m_error = printer.outputFileName().isEmpty() ? Errors.printerNotStarted
                                                     : Errors.cannotWrite.arg(printer.outputFileName());
        return false;
    }
    for (qsizetype page = 0; page < m_pages.size(); ++page) {
        // newPage is called only between pages; if it fails, printing stops and reports the page
        // it failed before, counted from 1.
        if (page > 0 && !printer.newPage()) {
            m_error = Errors.stoppedBefore.arg(page + 1);
            return false;
        }
        printPage(painter, m_pages[page]);
    }
    return painter.end();
}

bool TSynEditPrint::layOut(QPrinter &printer)
{
    m_error.clear();
    m_pages.clear();
    // Margins count from the paper's edges; none reaches into the part the printer cannot print.
    printer.setFullPage(true);
    QPageLayout page = printer.pageLayout();
    page.setUnits(QPageLayout::Millimeter);
    const QMarginsF least = page.minimumMargins();
    // These are logical dots per millimetre: at 600 dpi, 600 / 25.4 ≈ 23.6, so a 10 mm margin
    // becomes 236 dots.
    const qreal perMmX = printer.logicalDpiX() / 25.4;
    const qreal perMmY = printer.logicalDpiY() / 25.4;
    const QRect paper(QPoint(0, 0), printer.paperRect(QPrinter::DevicePixel).size().toSize());
    // Each edge uses the larger of the requested margin and the printer's minimum for that edge,
    // shrinking the paper inward on all four sides.
    m_frame = paper.adjusted(qRound(std::max(Margins.Left, least.left()) * perMmX),
                             qRound(std::max(Margins.Top, least.top()) * perMmY),
                             -qRound(std::max(Margins.Right, least.right()) * perMmX),
                             -qRound(std::max(Margins.Bottom, least.bottom()) * perMmY));

    m_painter = std::make_unique<LinePainter>(inPoints(Font), printPalette(), &printer);
    m_painter->setTabWidth(TabWidth);
    m_painter->setDefaultForeground(Qt::black);
    m_textLeft = m_frame.left();
    if (LineNumbers)
        m_textLeft += qCeil(numberText(static_cast<int>(m_lines.size()) - 1).size() * m_painter->charWidth());
    m_maxColumns = maxColumns(m_frame.left() + m_frame.width() - m_textLeft);
    // Layout fails when not even one column fits beside the numbers, or when one row does not fit
    // the frame's height.
    if (m_maxColumns < 1 || m_painter->lineHeight() > m_frame.height()) {
        m_error = Errors.noRoom;
        return false;
    }

    QList<Row> rows;
    for (const Span &span : m_spans)
        addRows(span, rows);
    // Rows, not lines, fill the pages: a long wrapped line goes on over the page break.
    m_pages = QList<QList<Row>>(1);
    int y = m_frame.top();
    for (const Row &row : rows) {
        // A new page starts when the next row would cross the frame's bottom, but an empty page
        // always takes its first row, so no page is left empty.
        if (y + m_painter->lineHeight() > m_frame.top() + m_frame.height() && !m_pages.last().isEmpty()) {
            m_pages.emplace_back();
            y = m_frame.top();
        }
        m_pages.last().append(row);
        y += m_painter->lineHeight();
    }
    // Highlighter states are rescanned on every layout, so they match the lines as they now stand.
    scanRanges();
    return true;
}

int TSynEditPrint::maxColumns(qreal width) const
{
    // As many cells as stay narrower than the width.
    int columns = static_cast<int>(std::floor(width / m_painter->charWidth()));
    // floor can give a width that fits exactly, and that cell is dropped: a width of 100 with
    // cells of 10 gives 9 columns.
    if (columns * m_painter->charWidth() >= width)
        --columns;
    return columns;
}

void TSynEditPrint::addRows(const Span &span, QList<Row> &rows) const
{
    const QString &line = m_lines[span.line];
    const int length = static_cast<int>(line.size());
    // Without Wrap the line has a single row starting at 0, cut at m_maxColumns.
    const QList<int> starts = Wrap ? printRowStarts(line, m_maxColumns) : QList<int>{0};
    bool first = true;
    for (qsizetype i = 0; i < starts.size(); ++i) {
        // A row ends where the next one starts; the last row ends at the line's end or
        // m_maxColumns after its start, whichever comes first.
        const int rowEnd = i + 1 < starts.size() ? starts[i + 1] : std::min(length, starts[i] + m_maxColumns);
        // Each row is cut down to the part inside the span; rows wholly outside it add nothing,
        // and only the first row added is marked for a line number.
        const int from = std::max(starts[i], span.from);
        const int to = std::min(rowEnd, span.to);
        if (from < to) {
            rows.append({span.line, starts[i], from, to, first});
            first = false;
        }
    }
    if (first) // an empty line, or nothing of it to print: it still takes its row
        rows.append({span.line, span.from, span.from, span.from, true});
}

void TSynEditPrint::scanRanges()
{
    m_ranges.clear();
    // Without highlighting the ranges stay empty, and printPage does not read them.
    if (!Highlight || !Highlighter)
        return;
    // Every line starts in the state the lines above leave, as in the editor.
    Highlighter->ClearRange();
    for (int i = 0; i < m_lines.size(); ++i) {
        // The state is taken before the line is scanned, so m_ranges[i] is the state that line i
        // starts in.
        m_ranges.append(Highlighter->RangeState());
        Highlighter->BeginLine(m_lines[i], i);
        Highlighter->ScanToLineEnd();
    }
}

void TSynEditPrint::printPage(QPainter &painter, const QList<Row> &page) const
{
    // The frame is filled with Color before any text; the paper outside the frame is not painted.
    painter.fillRect(m_frame, Color);
    SynCustomHighlighter *highlighter = Highlight ? Highlighter : nullptr;
    const qreal cell = m_painter->charWidth();
    int y = m_frame.top();
    for (const Row &row : page) {
        if (LineNumbers && row.numbered) {
            const QString number = numberText(row.line);
            // Numbers end at the text's left edge, so they line up on the right.
            const int x = qRound(m_textLeft - number.size() * cell);
            m_painter->paintPlain(painter, x, y, number, 1, static_cast<int>(number.size()), Qt::black);
        }
        const LinePainter::LineToPaint text{m_lines[row.line], row.line,
                                            highlighter ? m_ranges[row.line] : SynRangeState(0)};
        // A row cut by the span starts further right by the cells it skips, so text keeps its
        // column: from 12 on a row starting at 8 draws 4 cells in.
        const int x = qRound(m_textLeft + (row.from - row.rowStart) * cell);
        // The start is passed 1-based, row.from + 1, the same convention as the 1 given for the
        // number above.
        m_painter->paintLine(painter, x, y, text, highlighter, row.from + 1, row.to - row.from);
        y += m_painter->lineHeight();
    }
}
