/*
 * Tests the completion list and the template expander attached to a shown EditorWidget by sending
 * it real key, mouse and input-method events, then checking whether the list is open, its filter,
 * its shown rows and the editor's marked text. init builds a fresh editor for each test, waits
 * until it is exposed and active, and attaches a six-entry list and one "if" template; cleanup
 * destroys them in reverse order. load fills the model from marked text, where '|' is the caret as
 * Marked prints it, and clears undo, so an Undo inside a test reverts only the step under test.
 */
#include "EditorModel.h"
#include "EditorWidget.h"
#include "ModelTestSupport.h"
#include "SynAutoComplete.h"
#include "SynCompletionProposal.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QScreen>
#include <QtTest>

// The completion list and the template expander on a real editor, driven by its keys.
class TestCompletionPopup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void ctrlSpaceOpensAtTheCaret();
    void onlyCtrlSpaceOpensIt();
    void typedCharactersFilterAndReachTheEditor();
    void backspaceShortensTheFilterThenCloses();
    void enterAcceptsAsOneUndoStep();
    void spaceAcceptsThenTypes();
    void keysThatCloseTheList_data();
    void keysThatCloseTheList();
    void selectionKeys();
    void doubleClickAccepts();
    void inputMethodTextFilters();
    void openListStaysOnTheScreen();
    void triggerOpensAfterAPause_data();
    void triggerOpensAfterAPause();
    void typingOnCancelsTheTrigger();
    void detachedListReactsToNothing();
    void readOnlyEditorGetsNoList();
    void focusLossClosesTheList();
    void shiftSpaceExpandsATemplate();

private:
    void load(const QString &marked);
    QStringList shownTexts() const;
    QString selectedText() const;

    std::unique_ptr<EditorWidget> m_editor;
    std::unique_ptr<SynCompletionProposal> m_list;
    std::unique_ptr<SynAutoComplete> m_templates;
};

void TestCompletionPopup::init()
{
    m_editor = std::make_unique<EditorWidget>();
    m_editor->resize(500, 300);
    m_editor->move(50, 50);
    m_editor->show();
    // focusLossClosesTheList relies on an active window and ctrlSpaceOpensAtTheCaret checks
    // hasFocus, so both waits come before setFocus.
    QVERIFY(QTest::qWaitForWindowExposed(m_editor.get()));
    m_editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_editor.get()));
    m_editor->setFocus();
    m_list = std::make_unique<SynCompletionProposal>();
    // The first list holds the display texts and the second the inserted words, matched by index;
    // "Strtr" is capitalised to test case-insensitive filtering and that the entry's case is
    // inserted.
    m_list->setLists({"echo (PHP keyword)", "else (PHP keyword)", "str_repeat (PHP function)", "strlen (PHP function)",
                      "strpos (PHP function)", "Strtr (PHP function)"},
                     {"echo", "else", "str_repeat", "strlen", "strpos", "Strtr"});
    m_list->attach(m_editor.get());
    m_templates = std::make_unique<SynAutoComplete>();
    // "if" names the template and each "=" entry is one body line, with '|' marking where the
    // caret goes; shiftSpaceExpandsATemplate traces the result.
    m_templates->setAutoCompleteList({"if", "=if (|) {", "=\t", "=}"});
    m_templates->attach(m_editor.get());
}

void TestCompletionPopup::cleanup()
{
    // Reverse order of creation, so the editor outlives the helpers attached to it.
    m_templates.reset();
    m_list.reset();
    m_editor.reset();
}

void TestCompletionPopup::load(const QString &marked)
{
    LoadMarked(*m_editor->model(), marked);
    m_editor->model()->ClearUndo();
}

QStringList TestCompletionPopup::shownTexts() const
{
    QStringList texts;
    // shownItems gives row indices into itemList, so the texts come back in the order shown.
    for (int row : m_list->shownItems())
        texts.append(m_list->itemList()[row]);
    return texts;
}

QString TestCompletionPopup::selectedText() const
{
    // Reads the display text of the view's current row.
    return m_list->listView()->currentIndex().data().toString();
}

void TestCompletionPopup::ctrlSpaceOpensAtTheCaret()
{
    load("$n = st|");
    QTest::keyClick(m_editor.get(), Qt::Key_Space, Qt::ControlModifier);
    QVERIFY(m_list->isOpen());
    // The filter is the word before the caret, so "$n = " is left out; case-insensitive matching
    // lets "Strtr" pass the filter "st".
    QCOMPARE(m_list->filter(), QStringLiteral("st"));
    QCOMPARE(shownTexts(),
             (QStringList{"str_repeat (PHP function)", "strlen (PHP function)", "strpos (PHP function)",
                          "Strtr (PHP function)"}));
    QCOMPARE(selectedText(), QStringLiteral("str_repeat (PHP function)"));
    // The key typed no space, and the editor keeps the focus.
    QCOMPARE(Marked(*m_editor->model()), QStringLiteral("$n = st|"));
    QVERIFY(m_editor->hasFocus());
    const QPoint caret = m_editor->viewport()->mapToGlobal(m_editor->pixelOf(m_editor->model()->CaretXY()));
    // The list is placed one line height below the caret's pixel, in global coordinates.
    QCOMPARE(m_list->form()->pos(), caret + QPoint(0, m_editor->lineHeight()));
    QCOMPARE(m_list->form()->width(), SynCompletionProposal::Width);
    // Integer division of the view height by one row's height gives the number of whole rows
    // shown.
    QCOMPARE(m_list->listView()->height() / m_list->listView()->sizeHintForRow(0), SynCompletionProposal::LinesShown);
    QCOMPARE(m_list->form()->findChild<QLabel *>()->text(), QStringLiteral("PHP Keywords and Functions"));
}

void TestCompletionPopup::onlyCtrlSpaceOpensIt()
{
    load("st|");
    // Ctrl+Space with Shift or Alt added must not count as the open key.
    QTest::keyClick(m_editor.get(), Qt::Key_Space, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!m_list->isOpen());
    QTest::keyClick(m_editor.get(), Qt::Key_Space, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(!m_list->isOpen());
}

void TestCompletionPopup::typedCharactersFilterAndReachTheEditor()
{
    load("echo st|;");
    QTest::keyClick(m_editor.get(), Qt::Key_Space, Qt::ControlModifier);
    // Typed characters go into the editor and extend the filter; "stRP" matches only strpos,
    // case-insensitively.
    QTest::keyClicks(m_editor.get(), "RP");
    QCOMPARE(m_list->filter(), QStringLiteral("stRP"));
    QCOMPARE(shownTexts(), QStringList{"strpos (PHP function)"});
    QCOMPARE(Marked(*m_editor->model()), QStringLiteral("echo stRP|;"));
    // keyClick without Shift types a lowercase 'x', which matches nothing.
    QTest::keyClick(m_editor.get(), Qt::Key_X);
    QVERIFY(m_list->isOpen()); // an empty list stays open
    QVERIFY(shownTexts().isEmpty());
    // Accepting from an empty list changes nothing.
    QTest::keyClick(m_editor.get(), Qt::Key_Return);
    QVERIFY(!m_list->isOpen());
    // Return closes the empty list without reaching the editor, so no line break is inserted.
    QCOMPARE(Marked(*m_editor->model()), QStringLiteral("echo stRPx|;"));
}

void TestCompletionPopup::backspaceShortensTheFilterThenCloses()
{
    load("e|");
    QTest::keyClick(m_editor.get(), Qt::Key_Space, Qt::ControlModifier);
    QTest::keyClick(m_editor.get(), Qt::Key_L);
    QCOMPARE(shownTexts(), QStringList{"else (PHP keyword)"});
    // Each Backspace deletes in the editor and shortens the filter; at the empty filter all 6
    // entries show and the list stays open.
    QTest::keyClick(m_editor.get(), Qt::Key_Backspace);
    QCOMPARE(m_list->filter(), QStringLiteral("e"));
    QCOMPARE(shownTexts().size(), 2);
    QCOMPARE(Marked(*m_editor->model()), QStringLiteral("e|"));
    QTest::keyClick(m_editor.get(), Qt::Key_Backspace);
    QVERIFY(m_list->isOpen());
    QCOMPARE(shownTexts().size(), 6);
    QCOMPARE(Marked(*m_editor->model()), QStringLiteral("|"));
    // With an empty filter it closes, and the editor still deletes.
    load("ab|");
    QTest::keyClick(m_editor.get(), Qt::Key_Space, Qt::ControlModifier);
    // Execute reopens the list with an empty filter, so the next Backspace meets an empty filter
    // and closes the list while still deleting 'b'.
    m_list->Execute({}, m_list->form()->pos());
    QTest::keyClick(m_editor.get(), Qt::Key_Backspace);
    QVERIFY(!m_list->isOpen());
    QCOMPARE(Marked(*m_editor->model()), QStringLiteral("a|"));
}

void TestCompletionPopup::enterAcceptsAsOneUndoStep()
{
    load("$n = str|;");
    QTest::keyClick(m_editor.get(), Qt::Key_Space, Qt::ControlModifier);
    QTest::keyClick(m_editor.get(), Qt::Key_L);
    QCOMPARE(selectedText(), QStringLiteral("strlen (PHP function)"));
    QTest::keyClick(m_editor.get(), Qt::Key_Return);
    QVERIFY(!m_list->isOpen());
    EditorModel &model = *m_editor->model();
    // Accepting replaces the typed "strl" with "strlen", puts the caret after it and leaves no
    // selection.
    QCOMPARE(Marked(model), QStringLiteral("$n = strlen|;"));
    QVERIFY(!model.SelAvail());
    model.Undo();
    // A single Undo restores "strl"; the model ends its line with "\r\n".
    QCOMPARE(model.Text(), QStringLiteral("$n = strl;\r\n"));
    // Tab accepts too, and the case of the entry wins.
    load("STRT|");
    QTest::keyClick(m_editor.get(), Qt::Key_Space, Qt::ControlModifier);
    QTest::keyClick(m_editor.get(), Qt::Key_Tab);
    // "STRT" matches Strtr regardless of case, and the text inserted takes the entry's case.
    QCOMPARE(Marked(model), QStringLiteral("Strtr|"));
}

void TestCompletionPopup::spaceAcceptsThenTypes()
{
    load("ech|");
    QTest::keyClick(m_editor.get(), Qt::Key_Space, Qt::ControlModifier);
    // Space accepts "echo" first and is then typed as well.
    QTest::keyClick(m_editor.get(), Qt::Key_Space);
    QVERIFY(!m_list->isOpen());
    QCOMPARE(Marked(*m_editor->model()), QStringLiteral("echo |"));
}

void TestCompletionPopup::keysThatCloseTheList_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    // Rows give the key, its text and the marked text expected after: '(' and ']' close the list
    // and are typed; '{', a non-ASCII letter (key 0) and Esc close it without typing; Left closes
    // it and moves the caret.
    QTest::addRow("end of token is typed") << int(Qt::Key_ParenLeft) << "("
                                           << "x = str(|";
    QTest::addRow("bracket is typed") << int(Qt::Key_BracketRight) << "]"
                                      << "x = str]|";
    QTest::addRow("brace is not typed") << int(Qt::Key_BraceLeft) << "{"
                                        << "x = str|";
    QTest::addRow("letter beyond ASCII is not typed") << 0 << "\u017E"
                                                      << "x = str|";
    QTest::addRow("Esc") << int(Qt::Key_Escape) << "\x1b"
                         << "x = str|";
    QTest::addRow("Left moves the caret") << int(Qt::Key_Left) << ""
                                          << "x = st|r";
}

void TestCompletionPopup::keysThatCloseTheList()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, after);
    load("x = str|");
    QTest::keyClick(m_editor.get(), Qt::Key_Space, Qt::ControlModifier);
    QVERIFY(m_list->isOpen());
    // The event is built by hand so that a text can be sent with key 0.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(m_editor.get(), &press);
    QVERIFY(!m_list->isOpen());
    QCOMPARE(Marked(*m_editor->model()), after);
}

void TestCompletionPopup::selectionKeys()
{
    load("|");
    QTest::keyClick(m_editor.get(), Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(m_list->selectedRow(), 0);
    // With six entries, PageDown from row 1 stops at the last row, 5, and PageUp from there
    // reaches 0.
    const QList<std::pair<Qt::Key, int>> moves{{Qt::Key_Down, 1},     {Qt::Key_Down, 2},   {Qt::Key_Up, 1},
                                               {Qt::Key_PageDown, 5}, {Qt::Key_PageUp, 0}, {Qt::Key_End, 5},
                                               {Qt::Key_Home, 0}};
    for (const auto &[key, row] : moves) {
        QTest::keyClick(m_editor.get(), key);
        QCOMPARE(m_list->selectedRow(), row);
    }
    QTest::keyClick(m_editor.get(), Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(m_list->selectedRow(), 5);
    QTest::keyClick(m_editor.get(), Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(m_list->selectedRow(), 0);
    QVERIFY(m_list->isOpen());
    // Navigation keys never reach the editor, so the text stays one empty line.
    QCOMPARE(m_editor->model()->Text(), QStringLiteral("\r\n"));
}

void TestCompletionPopup::doubleClickAccepts()
{
    load("$x = |");
    QTest::keyClick(m_editor.get(), Qt::Key_Space, Qt::ControlModifier);
    QVERIFY(QTest::qWaitForWindowExposed(m_list->form()));
    QListView *view = m_list->listView();
    // With an empty filter the entries keep their given order, so row 1 is "else".
    const QRect row = view->visualRect(view->model()->index(1, 0));
    // Straight to the list: the offscreen platform hands no mouse events to a tooltip window.
    const QPointF at = row.center();
    const QPointF global = view->viewport()->mapToGlobal(at);
    // Press, release, press, double click, release is the order a real double click delivers.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, global, Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, {});
        QApplication::sendEvent(view->viewport(), &event);
    }
    QVERIFY(!m_list->isOpen());
    QCOMPARE(Marked(*m_editor->model()), QStringLiteral("$x = else|"));
}

void TestCompletionPopup::inputMethodTextFilters()
{
    load("s|");
    QTest::keyClick(m_editor.get(), Qt::Key_Space, Qt::ControlModifier);
    QInputMethodEvent commit;
    // Committed text is inserted and extends the filter from "s" to "str".
    commit.setCommitString(QStringLiteral("tr"));
    QApplication::sendEvent(m_editor.get(), &commit);
    QCOMPARE(m_list->filter(), QStringLiteral("str"));
    QCOMPARE(Marked(*m_editor->model()), QStringLiteral("str|"));
    QInputMethodEvent beyond;
    // A committed non-ASCII letter closes the list and is not inserted.
    beyond.setCommitString(QStringLiteral("\u0161"));
    QApplication::sendEvent(m_editor.get(), &beyond);
    QVERIFY(!m_list->isOpen());
    QCOMPARE(Marked(*m_editor->model()), QStringLiteral("str|"));
}

void TestCompletionPopup::openListStaysOnTheScreen()
{
    const QRect area = m_editor->screen()->availableGeometry();
    const QSize size = m_list->form()->size();
    // Opening the list at 10 pixels inside the bottom-right corner forces it to be moved to stay
    // on the screen.
    m_list->Execute(QStringLiteral("e"), area.bottomRight() - QPoint(10, 10));
    const QRect shown = m_list->form()->geometry();
    QVERIFY2(
        area.contains(shown),
        qPrintable(QStringLiteral("%1,%2 %3x%4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
    QCOMPARE(shown.size(), size);
    // QRect::bottom is top + height - 1, so bottom = area.bottom() - 11 = point.y - 1: the list is
    // placed just above the requested point, at its full size.
    QCOMPARE(shown.bottom(), area.bottom() - 10 - 1);
}

void TestCompletionPopup::triggerOpensAfterAPause_data()
{
    QTest::addColumn<QString>("typed");
    // Each row gives the text before the typed '.', with '|' as the caret, and the entries
    // expected to show.
    QTest::addColumn<QStringList>("shown"); // none: the list stays closed
    QTest::newRow("an entry matches") << "Math|" << QStringList{"Math.max (JavaScript)"};
    // In PHP "." joins strings: after most dots no entry matches.
    QTest::newRow("no entry matches") << "$obj|" << QStringList();
    QTest::newRow("string joined") << "'a'|" << QStringList();
}

void TestCompletionPopup::triggerOpensAfterAPause()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);
    // Replaces the lists so that one entry contains a dot.
    m_list->setLists({"echo (PHP keyword)", "Math.max (JavaScript)"}, {"echo", "Math.max"});
    load(typed);
    QTest::keyClick(m_editor.get(), Qt::Key_Period);
    // The period starts the timer; the list opens only when the timer fires.
    QVERIFY(m_list->timerPending());
    QVERIFY(!m_list->isOpen());
    QTRY_VERIFY_WITH_TIMEOUT(!m_list->timerPending(), 2000);
    QCOMPARE(m_list->isOpen(), !shown.isEmpty());
    QCOMPARE(shownTexts(), shown);
    // The dot lands before the caret mark: "Math|" becomes "Math.|".
    QCOMPARE(Marked(*m_editor->model()), QString(typed).insert(typed.size() - 1, u'.'));
    // Ctrl+Space opens it whatever it holds.
    m_list->CancelCompletion();
    QTest::keyClick(m_editor.get(), Qt::Key_Space, Qt::ControlModifier);
    QVERIFY(m_list->isOpen());
    // The filter includes the dot and any characters before it: "$obj|" gives "$obj." and "'a'|"
    // gives "'a'.".
    QCOMPARE(m_list->filter(), typed.chopped(1) + u'.');
}

void TestCompletionPopup::typingOnCancelsTheTrigger()
{
    load("$obj|");
    QTest::keyClick(m_editor.get(), Qt::Key_Period);
    QTest::keyClick(m_editor.get(), Qt::Key_N);
    // A letter typed after the dot stops the timer.
    QVERIFY(!m_list->timerPending());
    // Waiting past the interval shows the trigger does not fire late.
    QTest::qWait(SynCompletionProposal::TimerInterval + 100);
    QVERIFY(!m_list->isOpen());
    QCOMPARE(Marked(*m_editor->model()), QStringLiteral("$obj.n|"));
}

void TestCompletionPopup::detachedListReactsToNothing()
{
    m_list->detach();
    load("st|");
    QTest::keyClick(m_editor.get(), Qt::Key_Space, Qt::ControlModifier);
    QTest::keyClick(m_editor.get(), Qt::Key_Period);
    QVERIFY(!m_list->isOpen());
    QVERIFY(!m_list->timerPending());
    // After detach, Ctrl+Space types nothing and only the dot reaches the text.
    QCOMPARE(Marked(*m_editor->model()), QStringLiteral("st.|"));
}

void TestCompletionPopup::readOnlyEditorGetsNoList()
{
    load("st|");
    m_editor->model()->SetReadOnly(true);
    QTest::keyClick(m_editor.get(), Qt::Key_Space, Qt::ControlModifier);
    QVERIFY(!m_list->isOpen());
    // On a read-only editor, Shift+Space neither expands a template nor types a space.
    QTest::keyClick(m_editor.get(), Qt::Key_Space, Qt::ShiftModifier);
    QCOMPARE(Marked(*m_editor->model()), QStringLiteral("st|"));
}

void TestCompletionPopup::focusLossClosesTheList()
{
    QWidget other;
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    m_editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_editor.get()));
    load("st|");
    QTest::keyClick(m_editor.get(), Qt::Key_Space, Qt::ControlModifier);
    QVERIFY(m_list->isOpen());
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    // Deactivation arrives asynchronously, so the check is retried until the list closes.
    QTRY_VERIFY(!m_list->isOpen());
}

void TestCompletionPopup::shiftSpaceExpandsATemplate()
{
    load("  if|");
    QTest::keyClick(m_editor.get(), Qt::Key_Space, Qt::ShiftModifier);
    EditorModel &model = *m_editor->model();
    QCOMPARE(model.LineCount(), 3);
    // Expanding "  if" gives three lines with the two-space indent, and the caret lands after "("
    // at {7, 1}.
    QCOMPARE(model.Line(1), QStringLiteral("  if () {"));
    QCOMPARE(model.CaretXY(), (BufferCoord{7, 1}));
    // The whole expansion is one undo step.
    model.Undo();
    QCOMPARE(Marked(model), QStringLiteral("  if|"));
    // A word without a template: the key still types nothing.
    load("else|");
    QTest::keyClick(m_editor.get(), Qt::Key_Space, Qt::ShiftModifier);
    // A word with no template leaves Shift+Space doing nothing.
    QCOMPARE(Marked(model), QStringLiteral("else|"));
    // Detached, Shift+Space is a space again.
    m_templates->detach();
    QTest::keyClick(m_editor.get(), Qt::Key_Space, Qt::ShiftModifier);
    // Once the expander is detached, the editor handles Shift+Space itself and types a space.
    QCOMPARE(Marked(model), QStringLiteral("else |"));
}

QTEST_MAIN(TestCompletionPopup)
#include "tst_completion_popup.moc"
