/*
 * Shows project search matches in a three-column tree and opens the match the user activates.
 * showResults keeps its own copy of the matches and adds one row per match in the same order. A
 * row's top-level index is therefore the index of its match. Each row stores the match's start and
 * length within the excerpt, and the delegate reads them to paint that stretch of the text column
 * in highlight colours. The pane starts hidden, shows itself with each new result and hides when
 * its close button is clicked.
 */
#include "ProjectSearchPane.h"

#include "ComponentText.h"
#include "Named.h"
#include "NativePath.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int MatchRole = Qt::UserRole; // [start, length] of the match in the text shown
constexpr int TextColumn = 2;

// Paints the text column with the match on the highlight colour.
class MatchDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The style draws the background, selection and focus with the text removed, so the text
        // can then be drawn again with the match marked.
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        const QString text = plain.text;
        plain.text.clear();
        plain.widget->style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);
        const QList<QVariant> match = index.data(MatchRole).toList();
        QTextLayout layout(text, plain.font);
        QTextCharFormat marked;
        marked.setBackground(option.palette.highlight());
        marked.setForeground(option.palette.highlightedText());
        // One format range covers the match; a missing start or length reads as 0.
        layout.setFormats({{int(match.value(0).toInt()), int(match.value(1).toInt()), marked}});
        layout.beginLayout();
        QTextLine line = layout.createLine();
        // A single line far wider than any column keeps the text from wrapping; the clip rect then
        // cuts off whatever overflows.
        line.setLineWidth(1e6);
        layout.endLayout();
        painter->save();
        painter->setClipRect(option.rect);
        const QRect area = option.rect.adjusted(3, 0, 0, 0);
        // Drawn 3 pixels in from the left and centred vertically: in a 20-pixel row a 14-pixel
        // line starts 3 pixels down.
        layout.draw(painter, QPointF(area.left(), area.top() + (area.height() - line.height()) / 2));
        painter->restore();
    }
};

} // namespace

ProjectSearchPane::ProjectSearchPane(std::function<QString(int)> fileName, OpenMatch open, QWidget *parent)
    : QWidget(parent),
      m_fileName(std::move(fileName)),
      m_open(std::move(open)),
      m_title(new QLabel),
      m_list(new QTreeWidget)
{
    setObjectName(QStringLiteral("pnlSearchResults"));
    auto *close = named(new QToolButton, "btnCloseResults");
    close->setText(QStringLiteral("\u00d7"));
    close->setToolTip(QStringLiteral("Close"));
    close->setAutoRaise(true);
    auto *titleBar = new QHBoxLayout;
    titleBar->setContentsMargins(4, 0, 0, 0);
    titleBar->addWidget(m_title, 1);
    titleBar->addWidget(close);
    m_list->setObjectName(QStringLiteral("lvSearchResults"));
    m_list->setColumnCount(TextColumn + 1);
    int column = 0;
    // Each pair names a header section; column is captured as 0, 1 and 2 in turn, so each callback
    // given to columnTitle writes its own header section.
    for (const auto &[name, title] :
         {std::pair{"lvSearchResultsFile", "File"}, {"lvSearchResultsLine", "Line"}, {"lvSearchResultsText", "Text"}})
        columnTitle(this, name, QString::fromLatin1(title),
                    [this, column = column++](const QString &text) { m_list->headerItem()->setText(column, text); });
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setItemDelegateForColumn(TextColumn, new MatchDelegate(m_list));
    m_list->header()->setStretchLastSection(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(titleBar);
    layout->addWidget(m_list);
    setMinimumHeight(120);
    connect(close, &QToolButton::clicked, this, &QWidget::hide);
    connect(m_list, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        // A row's position is its match's index; the range check skips any item outside the stored
        // matches.
        const int index = m_list->indexOfTopLevelItem(item);
        if (index >= 0 && index < m_matches.size())
            m_open(m_matches[index]);
    });
    hide();
}

void ProjectSearchPane::showResults(const QString &title, const ProjectSearchResult &result)
{
    // The matches are copied so that activating a row still finds them after the result passed in
    // is gone.
    m_matches = result.matches;
    m_list->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(m_matches.size());
    // std::as_const keeps the loop from detaching the shared list.
    for (const ProjectMatch &match : std::as_const(m_matches)) {
        auto *item =
            new QTreeWidgetItem({displayPath(m_fileName(match.file)), QString::number(match.line), match.excerpt});
        item->setData(TextColumn, MatchRole, QVariantList{match.excerptStart, match.length});
        items.append(item);
    }
    m_list->addTopLevelItems(items);
    // Only the file and line columns are sized to fit; the text column stretches over the rest.
    m_list->resizeColumnToContents(0);
    m_list->resizeColumnToContents(1);
    m_title->setText(title);
    show();
}
