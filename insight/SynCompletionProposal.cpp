/*
 * Pops up a filtered word list beside an editor's caret and replaces the word before the caret
 * with the chosen row's insert text. The proposal watches the attached editor and its viewport
 * with an event filter. Keys, input-method commits, wheel turns, clicks and focus loss therefore
 * all arrive in eventFilter, which routes them to editorKey, listKey, typedWhileClosed or
 * committedWhileOpen. Each change to m_filter runs refilter, which hands ProposalListModel the
 * matching row numbers and selects the first. A single-shot timer, started by the trigger
 * character, opens the list later only if something matches, and accepting edits the EditorModel
 * through AcceptCompletion.
 */
#include "SynCompletionProposal.h"

#include "CompletionData.h"
#include "EditorModel.h"
#include "EditorWidget.h"

#include <QAbstractListModel>
#include <QFrame>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

// The shown entries: rows of the full item list, which is never copied.
class ProposalListModel : public QAbstractListModel
{
public:
    // The model holds a reference, so the list must outlive it. Here it is the proposal's own
    // m_itemList, which setLists reassigns in place, so the reference stays valid.
    explicit ProposalListModel(const QStringList &items) : m_items(items) { }

    // The rows are indices into the item list. A reset tells the view that everything changed and
    // drops its current index, which refilter sets again through selectRow.
    void show(QList<int> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    const QList<int> &rows() const { return m_rows; }
    void setRowHeight(int height) { m_rowHeight = height; }

    // A flat list: only the invisible root has children.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Display text is looked up through m_rows: rows {4, 9} show items 4 and 9 as view rows 0
        // and 1.
        if (role == Qt::DisplayRole)
            return m_items[m_rows[index.row()]];
        // Every row gets the same height, taken from the list's font in the constructor; width 0
        // leaves the width to the view.
        if (role == Qt::SizeHintRole)
            return QSize(0, m_rowHeight);
        return {};
    }

private:
    const QStringList &m_items;
    QList<int> m_rows;
    // Used only until the constructor calls setRowHeight.
    int m_rowHeight = 16;
};

void AcceptCompletion(EditorModel &editor, qsizetype filterLength, const std::optional<QString> &entry)
{
    // An existing selection is taken as the word to replace. Otherwise the filterLength characters
    // left of the caret are selected, never starting left of column 1: a caret at char 3 with a
    // filter of 5 selects from 1 to 3.
    if (!editor.SelAvail()) {
        const BufferCoord caret = editor.CaretXY();
        editor.SetSelection({std::max(1, caret.Char - int(filterLength)), caret.Line}, caret);
    }
    // Nothing is written when there is no entry (no row selected, or accept(false)) or when the
    // entry already equals the selected text.
    if (entry && *entry != editor.SelText())
        editor.SetSelText(*entry);
    // This also runs when SetSelText was skipped, so the selection made above does not stay
    // behind.
    editor.SetCaretXY(editor.CaretXY());
}

// The frame has no parent and is a top-level tool-tip window owned by m_form; its children die
// with it.
SynCompletionProposal::SynCompletionProposal(QObject *parent)
    : QObject(parent),
      m_form(std::make_unique<QFrame>(nullptr, Qt::ToolTip | Qt::FramelessWindowHint))
{
    m_form->setObjectName(QStringLiteral("SynCP"));
    // Showing the frame must not take activation from the editor's window. If it did, the editor's
    // FocusOut would reach eventFilter and close the list at once.
    m_form->setAttribute(Qt::WA_ShowWithoutActivating);
    m_form->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_title = new QLabel(QStringLiteral("PHP Keywords and Functions"), m_form.get());
    m_title->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_title->setAutoFillBackground(true);
    m_title->setBackgroundRole(QPalette::Button);
    m_title->setForegroundRole(QPalette::ButtonText);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_title->setContentsMargins(3, 1, 3, 1);

    // The model reads m_itemList by reference. It is parented to the list view, which belongs to
    // the frame, so both go away with m_form.
    m_model = new ProposalListModel(m_itemList);
    m_list = new QListView(m_form.get());
    m_model->setParent(m_list);
    m_list->setModel(m_model);
    m_list->setObjectName(QStringLiteral("lbItems"));
    // Clicks on the list never take focus from the editor; keys reach the list only through the
    // editor's event filter.
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setUniformItemSizes(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setBackgroundRole(QPalette::Base);
    QFont itemFont = m_list->font();
    itemFont.setPointSize(8);
    m_list->setFont(itemFont);
    // The 8-point font's height plus 2 pixels serves both as each row's size hint and as the unit
    // of the list's fixed height.
    const int rowHeight = QFontMetrics(itemFont).height() + 2;
    m_model->setRowHeight(rowHeight);
    // A double click accepts the row it made current and inserts its entry.
    connect(m_list, &QListView::doubleClicked, this, [this] { accept(true); });

    auto *layout = new QVBoxLayout(m_form.get());
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(m_title);
    layout->addWidget(m_list);
    // With NoFrame the frame width is 0, so 10 rows of 16 pixels make a list 160 pixels tall.
    m_list->setFixedHeight(LinesShown * rowHeight + 2 * m_list->frameWidth());
    // The 2 covers the layout's 1-pixel margins above and below.
    m_form->setFixedSize(Width, m_title->sizeHint().height() + m_list->height() + 2);

    // A single pause after the trigger fires once; typing the trigger again restarts the count
    // through start().
    m_timer.setSingleShot(true);
    m_timer.setInterval(TimerInterval);
    connect(&m_timer, &QTimer::timeout, this, &SynCompletionProposal::timerFired);
    // The frame is a separate top-level window, so switching to another application would
    // otherwise leave it on screen.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            CancelCompletion();
    });
}

SynCompletionProposal::~SynCompletionProposal()
{
    // m_editor is a QPointer, so an editor already destroyed is null here and its filters are not
    // touched.
    detach();
}

void SynCompletionProposal::setLists(QStringList itemList, QStringList insertList)
{
    // The shown rows index the old list, so the list is closed and the rows cleared before any
    // stale index can be read.
    CancelCompletion();
    m_itemList = std::move(itemList);
    m_insertList = std::move(insertList);
    m_model->show({});
}

void SynCompletionProposal::attach(EditorWidget *editor)
{
    // Attaching the same editor again does nothing.
    if (editor == m_editor)
        return;
    detach();
    m_editor = editor;
    // Keys arrive at the editor itself, while mouse presses and wheel turns arrive at its
    // viewport, so both are watched.
    m_editor->installEventFilter(this);
    m_editor->viewport()->installEventFilter(this);
}

void SynCompletionProposal::detach()
{
    // With no editor attached, this only closes the list.
    CancelCompletion();
    if (m_editor) {
        m_editor->removeEventFilter(this);
        m_editor->viewport()->removeEventFilter(this);
    }
    m_editor = nullptr;
}

bool SynCompletionProposal::isOpen() const
{
    // Open is nothing more than the frame being visible; no separate flag is kept.
    return m_form->isVisible();
}

const QList<int> &SynCompletionProposal::shownItems() const
{
    return m_model->rows();
}

int SynCompletionProposal::selectedRow() const
{
    // Gives -1 when no row is current, as after a filter that matches nothing.
    return m_list->currentIndex().isValid() ? m_list->currentIndex().row() : -1;
}

void SynCompletionProposal::ActivateCompletion()
{
    // Does nothing without an attached editor.
    if (!m_editor)
        return;
    const EditorModel &editor = *m_editor->model();
    // The caret's pixel position in the viewport is mapped to screen coordinates. The start word
    // is the word before the caret column on the current line.
    const QPoint caret = m_editor->pixelOf(editor.CaretXY());
    Execute(WordBeforeCaret(editor.LineText(), editor.CaretX()), m_editor->viewport()->mapToGlobal(caret));
}

void SynCompletionProposal::Execute(const QString &startWord, QPoint caretLineTop)
{
    // Stops a pending trigger so it cannot fire again while the list is open.
    m_timer.stop();
    m_filter = startWord;
    refilter();
    // The screen under the caret gives the work area. When the point lies on no screen, the
    // editor's screen or else the primary one is used.
    const QScreen *screen = QGuiApplication::screenAt(caretLineTop);
    if (!screen)
        screen = m_editor ? m_editor->screen() : QGuiApplication::primaryScreen();
    // Without an editor the line height is 0.
    const int lineHeight = m_editor ? m_editor->lineHeight() : 0;
    m_form->move(proposalPosition(m_form->size(), caretLineTop, lineHeight, screen->availableGeometry()));
    m_form->show();
}

void SynCompletionProposal::setTitle(const QString &title)
{
    m_title->setText(title);
}

void SynCompletionProposal::CancelCompletion()
{
    // Stopping the timer keeps a pending trigger from reopening the list after it was closed.
    m_timer.stop();
    m_form->hide();
}

void SynCompletionProposal::refilter()
{
    // matchingItems gives the positions of the items that match the filter. When none match,
    // selectRow leaves nothing selected.
    m_model->show(matchingItems(m_itemList, m_filter));
    selectRow(0);
}

void SynCompletionProposal::selectRow(int row)
{
    const int rows = m_model->rowCount();
    if (rows == 0)
        return;
    // Out-of-range rows are clamped rather than refused: -1 from Up on the first row becomes 0,
    // and a step past the end becomes the last row.
    const QModelIndex index = m_model->index(std::clamp(row, 0, rows - 1));
    m_list->setCurrentIndex(index);
    m_list->scrollTo(index);
}

void SynCompletionProposal::accept(bool insertEntry)
{
    std::optional<QString> entry;
    // The shown row is mapped through m_model->rows() to its item's position. value() gives an
    // empty string when the insert list is shorter than that position.
    if (insertEntry && selectedRow() >= 0)
        entry = m_insertList.value(m_model->rows()[selectedRow()]);
    // The entry is read before closing, and the editor is checked after, so a detached proposal
    // still closes.
    CancelCompletion();
    if (!m_editor)
        return;
    // The filter's length is the length of the typed word that AcceptCompletion selects and
    // replaces.
    AcceptCompletion(*m_editor->model(), m_filter.size(), entry);
    m_editor->setFocus();
}

void SynCompletionProposal::timerFired()
{
    // Rather than open, the list closes when the editor has gone or another application is active.
    if (!m_editor || QGuiApplication::applicationState() != Qt::ApplicationActive) {
        CancelCompletion();
        return;
    }
    // In PHP "." mostly joins strings: a list that would open empty stays closed.
    const EditorModel &editor = *m_editor->model();
    if (!matchingItems(m_itemList, WordBeforeCaret(editor.LineText(), editor.CaretX())).isEmpty())
        ActivateCompletion();
}

namespace {

// The keys the open list takes before the window's shortcuts: those of its table without Ctrl
// or Alt, and Ctrl+Up and Ctrl+Down.
bool isListKey(const QKeyEvent &key)
{
    // Keys the table ignores are left to the window's shortcuts.
    if (proposalKeyAction(key.key(), key.modifiers(), key.text()).kind == ProposalKey::Ignore)
        return false;
    return !isCommandChord(key.modifiers()) || key.key() == Qt::Key_Up || key.key() == Qt::Key_Down;
}

} // namespace

bool SynCompletionProposal::eventFilter(QObject *watched, QEvent *event)
{
    // Without an editor every event passes untouched.
    if (!m_editor)
        return false;
    if (watched == m_editor->viewport()) {
        // A click in the text closes the list and still reaches the editor.
        if (event->type() == QEvent::MouseButtonPress)
            CancelCompletion();
        // The wheel scrolls the open list wherever the mouse is, as the keys do.
        if (event->type() == QEvent::Wheel && isOpen()) {
            // After being forwarded to the list, the wheel event is eaten so the editor's text
            // does not scroll as well.
            QCoreApplication::sendEvent(m_list->viewport(), event);
            return true;
        }
        return false;
    }
    if (watched != m_editor)
        return false;
    switch (event->type()) {
    // Returning true eats the key; false lets the editor handle it after the list has acted.
    case QEvent::KeyPress: return editorKey(*static_cast<QKeyEvent *>(event));
    case QEvent::ShortcutOverride: {
        // The list's own keys reach it even where the window has a shortcut on them.
        auto *key = static_cast<QKeyEvent *>(event);
        // Accepting ShortcutOverride makes Qt deliver the key as a KeyPress instead of firing the
        // shortcut; returning false lets it go on.
        if (isOpen() && isListKey(*key))
            key->accept();
        return false;
    }
    case QEvent::InputMethod: {
        const QString commit = static_cast<QInputMethodEvent *>(event)->commitString();
        // Input-method commits come as InputMethod events instead of KeyPress, so they are handled
        // here. While the list is open they extend the filter or close the list; while it is
        // closed they may start the trigger timer.
        return isOpen() ? committedWhileOpen(commit) : typedWhileClosed(commit, Qt::NoModifier);
    }
    case QEvent::FocusOut:
    // Losing focus or hiding the editor closes the list; the event still passes.
    case QEvent::Hide: CancelCompletion(); return false;
    default: return false;
    }
}

bool SynCompletionProposal::editorKey(const QKeyEvent &key)
{
    // While the list is open, listKey decides about every key.
    if (isOpen())
        return listKey(key);
    if (key.key() == Qt::Key_Space && key.modifiers() == Qt::ControlModifier) {
        // A read-only editor never opens the list, and Ctrl+Space then passes on.
        if (m_editor->model()->ReadOnly())
            return false;
        ActivateCompletion();
        return true;
    }
    // typedWhileClosed always returns false, so other keys always reach the editor.
    return typedWhileClosed(key.text(), key.modifiers());
}

// Typing the trigger starts the timer; typing anything else stops it.
bool SynCompletionProposal::typedWhileClosed(QStringView text, Qt::KeyboardModifiers modifiers)
{
    // Empty text, control characters such as Enter's carriage return, and command chords leave the
    // timer as it is.
    if (text.isEmpty() || text.front() < u' ' || isCommandChord(modifiers))
        return false;
    // Only the trigger character typed alone starts or restarts the timer; any other character
    // stops it.
    if (text == QStringView(&TriggerChar, 1) && !m_editor->model()->ReadOnly())
        m_timer.start();
    else
        m_timer.stop();
    return false;
}

// Text from an input method: characters the filter takes go on into the editor; any other
// closes the list, as its key would.
bool SynCompletionProposal::committedWhileOpen(QStringView text)
{
    if (text.isEmpty())
        return false;
    // Each character is classed with no key code. A single one that does not filter closes the
    // list, and the whole commit is eaten.
    for (QChar c : text)
        if (proposalKeyAction(0, Qt::NoModifier, QStringView(&c, 1)).kind != ProposalKey::Filter) {
            CancelCompletion();
            return true;
        }
    // The filter grows by the same text the editor then inserts, so it stays equal to the word
    // left of the caret.
    m_filter += text;
    refilter();
    return false;
}

bool SynCompletionProposal::listKey(const QKeyEvent &key)
{
    const ProposalKeyAction action = proposalKeyAction(key.key(), key.modifiers(), key.text());
    switch (action.kind) {
    case ProposalKey::Accept: accept(true); return true;
    // The entry is inserted first; then the key goes on and its character is typed after it.
    case ProposalKey::AcceptAndType: accept(true); return false;
    case ProposalKey::CloseAndType:
    case ProposalKey::CloseAndPass: CancelCompletion(); return false;
    case ProposalKey::Filter:
        // The character is added here and the editor inserts it too, which keeps the filter equal
        // to the typed word.
        m_filter += key.text();
        refilter();
        return false;
    case ProposalKey::Backspace:
        // With an empty filter, Backspace closes the list and still reaches the editor, which
        // deletes past the word's start.
        if (m_filter.isEmpty()) {
            CancelCompletion();
        } else {
            m_filter.chop(1);
            refilter();
        }
        return false;
    case ProposalKey::Select: {
        // FirstRow and LastRow are special values of action.rows, and any other value is a step
        // from the current row. With row 3 current, a step of -5 gives -2, which selectRow clamps
        // to 0; with no row current (-1), a step of 1 gives 0.
        const int row = action.rows == FirstRow ? 0
            : action.rows == LastRow            ? m_model->rowCount() - 1
                                                : selectedRow() + action.rows;
        selectRow(row);
        return true;
    }
    case ProposalKey::Close: CancelCompletion(); return true;
    // While the list is open, ignored keys are eaten too.
    case ProposalKey::Ignore: return true;
    }
    return true;
}
