/*
 * Drives a shown EditorWidget with synthetic key, mouse and input-method events and checks the
 * text, caret and selection that end up in its EditorModel. It also renders the viewport to an
 * image and reads pixels to check how the gutter, selection, right edge, control characters and
 * bold text are painted. init builds a new 400x300 widget for every test, empties its model, and
 * waits until the widget is exposed and focused. render and inked find cells through pixelOf and
 * lineHeight. Buffer coordinates are column, line pairs counted from 1.
 */
#include "EditorModel.h"
#include "EditorWidget.h"
#include "SynHighlighterHtml.h"
#include "SynHighlighterPHP.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QImage>
#include <QMimeData>
#include <QScrollBar>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestEditorWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void typingEditsTheText();
    void keysRunCommands_data();
    void keysRunCommands();
    void tabStaysInTheEditor();
    void clipboardRoundTrip();
    void pasteOfNonTextKeepsSelection();
    void mouseMovesAndSelects();
    void paintsGutterSelectionAndRightEdge();
    void paintsTextAfterNul_data();
    void paintsTextAfterNul();
    void gutterWidensForLongTexts();
    void scrollBarFollowsTopLine();
    void horizontalScrollReachesLongLines();
    void inputMethodCommitsText();
    void paintsBoldInEveryFixedFont_data();
    void paintsBoldInEveryFixedFont();

private:
    // Paints only the viewport, so its pixels share the coordinates that pixelOf returns and that
    // mouse events on the viewport use.
    QImage render() const;
    // Whether anything but the background is drawn inside the cells of columns first..last of the line.
    bool inked(const QImage &image, int line, int first, int last) const;
    // Replaced in every init, so settings a test changes never reach the next test: right edge,
    // gutter, font and highlighter.
    std::unique_ptr<EditorWidget> m_editor;
    // Borrowed from m_editor through model(), and valid only while that widget lives.
    EditorModel *m_model = nullptr;
};

void TestEditorWidget::init()
{
    m_editor = std::make_unique<EditorWidget>();
    m_editor->resize(400, 300);
    m_model = m_editor->model();
    // Empties the text so every test starts from the same empty buffer; typingEditsTheText relies
    // on this when it undoes back to an empty Text().
    m_model->SetText(u"");
    m_editor->show();
    // Key clicks and rendering need a window that is really on screen; a failed QVERIFY here fails
    // the test before it runs.
    QVERIFY(QTest::qWaitForWindowExposed(m_editor.get()));
    // tabStaysInTheEditor checks that focus is still here after Tab, which only means something if
    // the editor has focus to begin with.
    m_editor->setFocus();
}

QImage TestEditorWidget::render() const
{
    QImage image(m_editor->viewport()->size(), QImage::Format_RGB32);
    m_editor->viewport()->render(&image);
    return image;
}

bool TestEditorWidget::inked(const QImage &image, int line, int first, int last) const
{
    // Moves one pixel inward on each side, so ink from a neighbouring cell at the shared edge is
    // not counted. For first = last = 3, x runs from pixelOf(3).x + 1 up to, but not including,
    // pixelOf(4).x - 1.
    const int left = m_editor->pixelOf({first, line}).x() + 1;
    const int right = m_editor->pixelOf({last + 1, line}).x() - 1;
    const int top = m_editor->pixelOf({first, line}).y();
    // The background is the top-left scanned pixel, so inside a selected cell ink is measured
    // against the highlight colour rather than white.
    const QRgb background = image.pixel(left, top);
    for (int y = top; y < top + m_editor->lineHeight(); ++y)
        for (int x = left; x < right; ++x)
            if (image.pixel(x, y) != background)
                return true;
    return false;
}

void TestEditorWidget::typingEditsTheText()
{
    QTest::keyClicks(m_editor.get(), "if ($a) {");
    QTest::keyClick(m_editor.get(), Qt::Key_Return);
    QTest::keyClicks(m_editor.get(), "x");
    QCOMPARE(m_model->Text(), QStringLiteral("if ($a) {\r\nx\r\n"));
    QCOMPARE(m_model->CaretXY(), (BufferCoord{2, 2}));
    QVERIFY(m_model->Modified());

    // Letters with Alt or Ctrl held are commands or menu keys, never text; with both (AltGr) they type.
    QTest::keyClick(m_editor.get(), Qt::Key_F, Qt::AltModifier);
    QTest::keyClick(m_editor.get(), Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(m_model->Text(), QStringLiteral("if ($a) {\r\nx\r\n"));
    // Ctrl and Alt held together type the key's character, so "@" is appended after the "x".
    QTest::keyClick(m_editor.get(), Qt::Key_At, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(m_model->LineText(), QStringLiteral("x@"));
    // Removes the "@" again, so the buffer holds only the two typed lines before the Alt+Backspace
    // step.
    QTest::keyClick(m_editor.get(), Qt::Key_Backspace);

    // Alt+Backspace must change the text. The loop that follows presses Ctrl+Z until CanUndo is
    // false, which must lead back to the empty buffer set in init.
    QTest::keyClick(m_editor.get(), Qt::Key_Backspace, Qt::AltModifier);
    QVERIFY(m_model->Text() != QStringLiteral("if ($a) {\r\nx\r\n"));
    while (m_model->CanUndo())
        QTest::keyClick(m_editor.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_model->Text(), QString());
    // Ctrl+Shift+Z must redo at least one step, so the text is not empty afterwards.
    QTest::keyClick(m_editor.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!m_model->Text().isEmpty());
}

void TestEditorWidget::keysRunCommands_data()
{
    // Key and modifier values are stored as int and cast back in keysRunCommands.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("line");
    // The text is "    foo bar" over "baz", caret at 9,1 (before "bar").
    QTest::addRow("Home goes to the first non-blank") << int(Qt::Key_Home) << 0 << 5 << 1;
    QTest::addRow("End") << int(Qt::Key_End) << 0 << 12 << 1;
    QTest::addRow("Ctrl+Left word") << int(Qt::Key_Left) << int(Qt::ControlModifier) << 5 << 1;
    // Down keeps column 9 even though "baz" ends at column 4, so the caret may sit past the end of
    // a line.
    QTest::addRow("Down") << int(Qt::Key_Down) << 0 << 9 << 2;
    // Ctrl+End stops right after "baz": column 4 of the last line.
    QTest::addRow("Ctrl+End") << int(Qt::Key_End) << int(Qt::ControlModifier) << 4 << 2;
    QTest::addRow("Right past the end stays on the line") << int(Qt::Key_Right) << 0 << 10 << 1;
}

void TestEditorWidget::keysRunCommands()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, column);
    QFETCH(int, line);
    // Text and caret are set through the model rather than with keys, so only the key under test
    // moves the caret.
    m_model->SetText(u"    foo bar\r\nbaz");
    m_model->SetCaretXY({9, 1});
    QTest::keyClick(m_editor.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(m_model->CaretXY(), (BufferCoord{column, line}));
}

void TestEditorWidget::tabStaysInTheEditor()
{
    // Tab must insert TabWidth spaces into the empty line rather than move focus to another
    // widget.
    QTest::keyClick(m_editor.get(), Qt::Key_Tab);
    QVERIFY(m_editor->hasFocus());
    QCOMPARE(m_model->LineText(), QString(m_model->TabWidth(), u' '));
}

void TestEditorWidget::clipboardRoundTrip()
{
    m_model->SetText(u"alpha beta");
    // The end of the selection is exclusive: columns 1 to 5 hold "alpha".
    m_model->SetSelection({1, 1}, {6, 1});
    QTest::keyClick(m_editor.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("alpha"));
    // Column 11 is one past "alpha beta" (10 characters), so the paste appends to the line.
    m_model->SetCaretXY({11, 1});
    QTest::keyClick(m_editor.get(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_model->LineText(), QStringLiteral("alpha betaalpha"));
}

void TestEditorWidget::pasteOfNonTextKeepsSelection()
{
    // The clipboard takes ownership of this QMimeData. The data offers only an image format and no
    // text.
    auto *image = new QMimeData;
    image->setData(u"image/png"_s, QByteArray("\x89PNG", 4));
    QGuiApplication::clipboard()->setMimeData(image);
    m_model->SetText(u"alpha beta");
    m_model->SetSelection({1, 1}, {6, 1});
    // Neither Ctrl+V nor Shift+Insert may replace the selection when the clipboard holds no text.
    QTest::keyClick(m_editor.get(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(m_editor.get(), Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(m_model->LineText(), QStringLiteral("alpha beta"));
    QCOMPARE(m_model->SelText(), QStringLiteral("alpha"));
}

void TestEditorWidget::mouseMovesAndSelects()
{
    m_model->SetText(u"first line\r\nsecond line");
    const QPoint second = m_editor->pixelOf({3, 2}) + QPoint(1, m_editor->lineHeight() / 2);
    QTest::mouseClick(m_editor->viewport(), Qt::LeftButton, {}, second);
    QCOMPARE(m_model->CaretXY(), (BufferCoord{3, 2}));

    const QPoint start = m_editor->pixelOf({1, 1}) + QPoint(1, 2);
    QTest::mousePress(m_editor->viewport(), Qt::LeftButton, {}, start);
    // The move reports LeftButton as held, which makes it a drag from the press point rather than
    // a hover.
    QMouseEvent move(QEvent::MouseMove, QPointF(second), m_editor->viewport()->mapToGlobal(QPointF(second)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_editor->viewport(), &move);
    QTest::mouseRelease(m_editor->viewport(), Qt::LeftButton, {}, second);
    // The end of the selection is exclusive: the drag ends before column 3, so only "se" of the
    // second line is selected.
    QCOMPARE(m_model->SelText(), QStringLiteral("first line\r\nse"));

    // Column 9 of "second line" lies inside the word "line" (columns 8 to 11), so the double-click
    // selects that word.
    QTest::mouseDClick(m_editor->viewport(), Qt::LeftButton, {}, m_editor->pixelOf({9, 2}) + QPoint(1, 2));
    QCOMPARE(m_model->SelText(), QStringLiteral("line"));
}

void TestEditorWidget::paintsGutterSelectionAndRightEdge()
{
    m_editor->setRightEdge(10);
    m_model->SetText(u"0123456789abcdef\r\nxyz");
    m_model->SetSelection({2, 1}, {5, 1});
    const QImage image = render();
    const int mid = m_editor->lineHeight() / 2;

    // x = 1 in the middle of the first line falls inside the gutter.
    QCOMPARE(QColor(image.pixel(1, mid)), QColor(0xC0, 0xC0, 0xC0)); // gutter
    // Column 3 lies inside the selection of columns 2 to 4.
    const QPoint selected = m_editor->pixelOf({3, 1});
    QCOMPARE(QColor(image.pixel(selected.x() + 1, selected.y() + 1)), m_editor->palette().color(QPalette::Highlight));
    const QPoint edge = m_editor->pixelOf({11, 2});
    QCOMPARE(QColor(image.pixel(edge.x(), edge.y() + mid)), QColor(0xC0, 0xC0, 0xC0));
    // Column 20 is past both the text and the right edge, so only the white background shows
    // there.
    const QPoint blank = m_editor->pixelOf({20, 2});
    QCOMPARE(QColor(image.pixel(blank.x() + 2, blank.y() + mid)), QColor(Qt::white));

    m_editor->setGutterVisible(false);
    QCOMPARE(m_editor->gutterWidth(), 0);
    // With the gutter hidden, x = 1 is text area and shows the background.
    QCOMPARE(QColor(render().pixel(1, mid)), QColor(Qt::white));
}

void TestEditorWidget::paintsTextAfterNul_data()
{
    QTest::addColumn<QString>("highlighter");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // Each row holds a highlighter name (empty for none) and the text placed before and after the
    // control character. The rows put the NUL into different highlighter states: plain text, PHP
    // code, an open PHP string and HTML text.
    QTest::addRow("plain") << QString() << u"ab"_s << u"echo"_s;
    QTest::addRow("PHP code") << u"php"_s << u"$a"_s << u"echo"_s;
    QTest::addRow("PHP string") << u"php"_s << u"'a"_s << u"xyz'"_s;
    QTest::addRow("HTML text") << u"html"_s << u"<b>"_s << u"mmmm"_s;
}

// A NUL ends the line for the highlighters; what follows it is still text the user edits.
void TestEditorWidget::paintsTextAfterNul()
{
    QFETCH(QString, highlighter);
    QFETCH(QString, before);
    QFETCH(QString, after);
    SynPHPSyn php;
    SynHTMLSyn html;
    m_model->SetHighlighter(highlighter == u"php"        ? static_cast<SynCustomHighlighter *>(&php)
                                : highlighter == u"html" ? &html
                                                         : nullptr);
    const QString line = before + QChar(0) + after;
    m_model->SetText(line + u"\r\n"_s + before + QChar(1) + after);
    m_model->SetCaretXY({1, 3});
    const QImage image = render();
    const int nul = int(before.size()) + 1;
    for (int row = 1; row <= 2; ++row) {
        QVERIFY2(inked(image, row, nul, nul), "the control character shows");
        for (int column = nul + 1; column <= line.size(); ++column)
            QVERIFY2(inked(image, row, column, column), qPrintable(u"column %1 of line %2"_s.arg(column).arg(row)));
        // Nothing is drawn past the line's end: the text keeps its cells.
        QVERIFY(!inked(image, row, int(line.size()) + 1, int(line.size()) + 3));
    }
    // Selected text after the NUL keeps its cells too.
    m_model->SetSelection({1, 1}, {int(line.size()) + 1, 1});
    const QImage selected = render();
    // The selection ends at line.size() + 1, which is exclusive, so the last character at column
    // line.size() must be highlighted.
    const QPoint last = m_editor->pixelOf({int(line.size()), 1});
    QCOMPARE(QColor(selected.pixel(last.x() + 1, last.y() + 1)), m_editor->palette().color(QPalette::Highlight));
    for (int column = nul; column <= line.size(); ++column)
        QVERIFY2(inked(selected, 1, column, column), qPrintable(u"selected column %1"_s.arg(column)));
    // php and html are destroyed when this function returns, so the model is given null before
    // that happens.
    m_model->SetHighlighter(nullptr);
}

void TestEditorWidget::gutterWidensForLongTexts()
{
    const int narrow = m_editor->gutterWidth();
    // An empty text already gets room for three digits, plus a 2-pixel margin on each side.
    QCOMPARE(narrow, 2 + qCeil(3 * m_editor->charWidth()) + 2);
    // 12000 lines need five digits, so the gutter grows from 3 to 5 character widths.
    m_model->SetText(QStringLiteral("x\r\n").repeated(12000));
    QCOMPARE(m_editor->gutterWidth(), 2 + qCeil(5 * m_editor->charWidth()) + 2);
}

void TestEditorWidget::scrollBarFollowsTopLine()
{
    m_model->SetText(QStringLiteral("line\r\n").repeated(500));
    m_model->SetCaretXY({1, 300});
    QScrollBar *bar = m_editor->verticalScrollBar();
    QCOMPARE(bar->value(), m_model->TopLine());
    QVERIFY(m_model->TopLine() > 200);
    bar->setValue(10);
    QCOMPARE(m_model->TopLine(), 10);
}

void TestEditorWidget::horizontalScrollReachesLongLines()
{
    m_model->SetText(QString(100'000, u'a') + u"\r\nshort"_s);
    QScrollBar *bar = m_editor->horizontalScrollBar();
    // The caret can stand at column 100001, one past the last 'a', so the maximum must let that
    // column scroll into view. For example, if CharsInWindow is 40, the maximum must be at least
    // 99962.
    QVERIFY2(bar->maximum() >= 100'001 - m_model->CharsInWindow() + 1, qPrintable(QString::number(bar->maximum())));

    bar->setValue(90'000);
    QCOMPARE(m_model->LeftChar(), 90'000);
    // LeftChar is 90000, so column 90010 lies ten cells into the visible text and can be clicked.
    const QPoint cell = m_editor->pixelOf({90'010, 1}) + QPoint(1, m_editor->lineHeight() / 2);
    QTest::mouseClick(m_editor->viewport(), Qt::LeftButton, {}, cell);
    QCOMPARE(m_model->CaretXY(), (BufferCoord{90'010, 1}));

    QTest::keyClick(m_editor.get(), Qt::Key_End);
    QCOMPARE(m_model->CaretXY(), (BufferCoord{100'001, 1}));
    QTest::keyClicks(m_editor.get(), "xy");
    QCOMPARE(m_model->Line(1).right(3), QStringLiteral("axy"));
    // After End and typing, the scroll bar must still match LeftChar, and the caret must be drawn
    // between the gutter and the right side of the viewport.
    QCOMPARE(bar->value(), m_model->LeftChar());
    QVERIFY(bar->maximum() >= m_model->LeftChar());
    const QPoint caret = m_editor->pixelOf(m_model->CaretXY());
    QVERIFY2(caret.x() > m_editor->gutterWidth() && caret.x() < m_editor->viewport()->width(),
             qPrintable(QString::number(caret.x())));
}

void TestEditorWidget::inputMethodCommitsText()
{
    QInputMethodEvent preedit(QStringLiteral("ñ"), {});
    // Pre-edit text is only being composed, so the model stays empty.
    QApplication::sendEvent(m_editor.get(), &preedit);
    QCOMPARE(m_model->Text(), QString());
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("añb"));
    QApplication::sendEvent(m_editor.get(), &commit);
    QCOMPARE(m_model->LineText(), QStringLiteral("añb"));
    // Three committed characters leave the caret at column 4.
    QCOMPARE(m_model->CaretX(), 4);
}

void TestEditorWidget::paintsBoldInEveryFixedFont_data()
{
    QTest::addColumn<QString>("family");
    // The row names tell the two fonts apart. Both rows must show bold text as clearly heavier.
    QTest::addRow("without a bold face") << "Noto Mono";
    QTest::addRow("with a bold face") << "DejaVu Sans Mono";
}

void TestEditorWidget::paintsBoldInEveryFixedFont()
{
    QFETCH(QString, family);
    // Fails the row with this message when the family is not installed.
    QVERIFY2(QFontDatabase::families().contains(family), "scripts/deps test installs it");
    SynPHPSyn php;
    m_model->SetHighlighter(&php);
    m_model->SetText(u"echo echo echo echo echo echo;");
    m_editor->setEditorFont(QFont(family, 12));
    // Adds up darkness (255 minus the grey level) over the first line's height, to the right of
    // the gutter. Bolder glyphs give a larger sum.
    const auto ink = [this] {
        const QImage image = render().convertToFormat(QImage::Format_Grayscale8);
        qint64 sum = 0;
        for (int y = 0; y < m_editor->lineHeight(); ++y)
            for (int x = m_editor->gutterWidth(); x < image.width(); ++x)
                sum += 255 - qGray(image.pixel(x, y));
        return sum;
    };
    // The text repeats "echo", whose cells are expected to follow the keyword attribute, so
    // switching its style between 0 and fsBold changes most of the ink.
    php.KeyAttri()->SetStyle(0);
    const qint64 regular = ink();
    php.KeyAttri()->SetStyle(fsBold);
    const qint64 bold = ink();
    // Bold must carry more than 20% more ink; for example, regular = 10000 requires bold > 12000.
    QVERIFY2(bold > regular * 6 / 5, qPrintable(QStringLiteral("%1 against %2").arg(bold).arg(regular)));
}

// QTEST_MAIN creates the QApplication that widgets need.
QTEST_MAIN(TestEditorWidget)
#include "tst_editor_widget.moc"
