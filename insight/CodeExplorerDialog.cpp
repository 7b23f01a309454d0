#include "CodeExplorerDialog.h"
#include "ComponentText.h"
#include "MultiLang.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QColor Navy(0x00, 0x00, 0x80);
const QColor Teal(0x00, 0x80, 0x80);
const QColor Maroon(0x80, 0x00, 0x00);
const QColor Azure(0xF0, 0xFF, 0xFF);
// Pale enough that every level's colour reads on it, and plainly apart from the azure.
const QColor SelectionBlue(0xB8, 0xD8, 0xF8);

// The colour and weight of each level, selected or not; the current source line stands out in
// maroon bold.
class ExplorerRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Measured as the current row, in bold where a line row is, so that no row is cut when it
    // becomes the current one.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem current(option);
        current.state |= QStyle::State_HasFocus;
        return QStyledItemDelegate::sizeHint(current, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const auto level = CodeExplorerTree::Level(index.data(CodeExplorerTree::LevelRole).toInt());
        const bool line = level == CodeExplorerTree::LineLevel;
        const bool current = line && (option->state & QStyle::State_HasFocus);
        static const QColor Colours[] = {Navy, Teal, Maroon, Navy, Qt::black};
        const QColor colour = current ? Maroon : Colours[level];
        option->font.setBold(level == CodeExplorerTree::ProjectLevel || level == CodeExplorerTree::FileLevel
                             || level == CodeExplorerTree::EntryLevel || current);
        option->palette.setColor(QPalette::Text, colour);
        option->palette.setColor(QPalette::HighlightedText, colour);
        // The selection's own colour shows the current row; no dotted frame besides.
        option->state &= ~QStyle::State_HasFocus;
    }
};

} // namespace

CodeExplorerDialog::CodeExplorerDialog(const CodeExplorerModel &model, const QString &projectName, int focusRow,
                                       const QString &iconFolder, QWidget *parent)
    : QDialog(parent),
      m_tree(new CodeExplorerTree(model, projectName, iconFolder, this)),
      m_view(new QTreeView(this))
{
    setObjectName(QStringLiteral("TForm_CodeExplorer"));
    auto *label =
        new QLabel(QStringLiteral("Double click on source line to go directly where it resides in source code"));
    label->setObjectName(QStringLiteral("Label1"));
    m_view->setObjectName(QStringLiteral("dxtlSource"));
    m_view->setModel(m_tree);
    m_view->setHeaderHidden(true);
    // The column is as wide as the rows in sight, so that a long one scrolls sideways; measuring
    // the rows out of sight would cost as much as making them.
    QHeaderView *header = m_view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header->setResizeContentsPrecision(0);
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, header,
            [header] { header->resizeSections(QHeaderView::ResizeToContents); });
    m_view->setUniformRowHeights(true);
    columnTitle(this, "dxcModelName", QStringLiteral("File Name"),
                [this](const QString &title) { m_tree->setTitle(title); });
    const std::pair<const char *, const char *> groupNames[] = {
        {"msgVariables", "Variables"}, {"msgFunctions", "Functions"}, {"msgClasses", "Classes"}};
    for (ExplorerGroup group : ExplorerGroups) {
        const auto &[key, name] = groupNames[int(group)];
        columnTitle(this, key, QString::fromLatin1(name),
                    [this, group](const QString &shown) { m_tree->setGroupName(group, shown); });
    }
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setItemDelegate(new ExplorerRowDelegate(m_view));
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Base, Azure);
    palette.setColor(QPalette::Highlight, SelectionBlue);
    m_view->setPalette(palette);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("Panel1"));
    layout->addWidget(label);
    layout->addWidget(m_view);
    connect(m_view, &QTreeView::doubleClicked, this, &CodeExplorerDialog::choose);
    // Before the title takes the project's name.
    translateWindow(this, QStringLiteral("codeexplorer"));
    this->focusRow(focusRow);
}

// The project shows its files; a file to focus shows its groups too.
void CodeExplorerDialog::focusRow(int row)
{
    const QModelIndex root = m_tree->index(0, 0);
    m_view->expand(root);
    const QModelIndex file = row > 0 ? m_tree->index(row - 1, 0, root) : QModelIndex();
    const QModelIndex focused = file.isValid() ? file : root;
    m_view->expand(focused);
    m_view->setCurrentIndex(focused);
}

void CodeExplorerDialog::choose(const QModelIndex &index)
{
    m_choice = m_tree->choiceAt(index);
    if (m_choice)
        accept();
}
