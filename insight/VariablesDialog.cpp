/*
 * Lets the user pick a variable name from a case-insensitively sorted list, or type one; result()
 * returns the search box's text when accepted. The search box and the grid work as a pair. Typing
 * in the box makes the first name starting with the text current in the grid, moving within the
 * grid copies its current name into the box, and name characters typed in the grid go on in the
 * box. An event filter on both widgets hands the focus back and forth.
 */
#include "VariablesDialog.h"

#include "CharClasses.h"
#include "ComponentText.h"
#include "MultiLang.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Longer names are cut when the rows are built, so the grid shows, and copies into the box, at
// most 255 characters.
constexpr qsizetype MaxNameLength = 255;

} // namespace

VariablesDialog::VariablesDialog(const ScanResults &names, QWidget *parent)
    : QDialog(parent, Qt::Tool),
      m_search(new QLineEdit),
      m_grid(new QTreeWidget)
{
    setObjectName(QStringLiteral("TForm_Variables"));
    setWindowTitle(QStringLiteral("PHP Variables"));
    resize(421, 302);
    auto *label = new QLabel(QStringLiteral("Search For:"));
    label->setObjectName(QStringLiteral("Label1"));
    m_search->setObjectName(QStringLiteral("eVarname"));
    m_grid->setObjectName(QStringLiteral("Grid"));
    columnTitle(this, "GridName", QStringLiteral("Existing Variables"),
                [this](const QString &title) { m_grid->setHeaderLabels({title}); });
    // The grid's hidden record number and the field behind its one column.
    new ComponentText(this, "GridRecId", ComponentText::Kind::Caption, QStringLiteral("RecId"));
    new ComponentText(this, "mtVarsName", ComponentText::Kind::Caption, QStringLiteral("Name"));
    m_grid->setRootIsDecorated(false);
    // Every row is one line: the rows of a large file's many names are laid out at once.
    m_grid->setUniformRowHeights(true);

    // Added in one go: the grid lays itself out once, not once per name.
    QList<QTreeWidgetItem *> rows;
    // Names are sorted without case, so the first prefix match that locate finds is also the first
    // in alphabetical order.
    for (const QString &name : sortedWithoutCase(names))
        rows.append(new QTreeWidgetItem({name.left(MaxNameLength)}));
    m_grid->addTopLevelItems(rows);
    // The first row becomes current while the box has focus. The currentItemChanged handler copies
    // only while the grid has focus, so the box stays empty.
    if (m_grid->topLevelItemCount() > 0)
        m_grid->setCurrentItem(m_grid->topLevelItem(0));

    auto *buttons = new QDialogButtonBox;
    QPushButton *insert = buttons->addButton(QStringLiteral("Insert"), QDialogButtonBox::AcceptRole);
    insert->setObjectName(QStringLiteral("Button1"));
    // As the default button, Insert accepts when Enter is pressed in the search box.
    insert->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("Button2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *searchRow = new QHBoxLayout;
    searchRow->setObjectName(QStringLiteral("Panel1"));
    searchRow->addWidget(label);
    searchRow->addWidget(m_search);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(m_grid);
    layout->addWidget(buttons);
    buttons->setObjectName(QStringLiteral("Panel2"));

    connect(m_search, &QLineEdit::textEdited, this, &VariablesDialog::locate);
    connect(m_grid, &QTreeWidget::currentItemChanged, this, [this] {
        // Without this check, locate's setCurrentItem would overwrite the text being typed with a
        // full name.
        if (m_grid->hasFocus())
            copyCurrentName();
    });
    m_search->installEventFilter(this);
    m_grid->installEventFilter(this);
    m_search->setFocus();
    // Runs last, once every named child exists, because translation finds components by object
    // name.
    translateWindow(this, QStringLiteral("variables"));
}

QString VariablesDialog::result() const
{
    // The box's text is returned rather than the grid's row, so a typed name that is not in the
    // list is returned too; on Cancel the result is empty.
    return QDialog::result() == Accepted ? m_search->text() : QString();
}

bool VariablesDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Entering the grid copies its current name, so the box shows what Insert will return.
    if (watched == m_grid && event->type() == QEvent::FocusIn)
        copyCurrentName();
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Up and Down only move focus to the grid; the current row stays.
    if (watched == m_search && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
        m_grid->setFocus();
        return true;
    }
    // Typing in the list goes on with the name in the search box.
    if (watched == m_grid && key->text().size() == 1 && isNameChar(key->text().front().unicode())) {
        m_search->setFocus();
        // The caret goes to the end of the box, and locate is called directly because setText does
        // not emit textEdited.
        m_search->setText(m_search->text() + key->text());
        m_search->end(false);
        locate(m_search->text());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void VariablesDialog::locate(const QString &prefix)
{
    // A linear search in list order. An empty prefix matches the first row; no match leaves the
    // current row as it was.
    for (int i = 0; i < m_grid->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = m_grid->topLevelItem(i);
        if (row->text(0).startsWith(prefix, Qt::CaseInsensitive)) {
            m_grid->setCurrentItem(row);
            return;
        }
    }
}

void VariablesDialog::copyCurrentName()
{
    if (const QTreeWidgetItem *row = m_grid->currentItem())
        m_search->setText(row->text(0));
}
