/*
 * Builds the file browser pane: a caption, a bar with the drive box and the view and up buttons,
 * the FileExplorer list, a mask box, and a status line showing the folder. The pane keeps no
 * folder of its own: directory() and setDirectory() pass straight to the explorer. The model's
 * directoryChanged signal refreshes the status line, the up button and the drive box before the
 * pane re-emits it. When a listing finishes, MFileExplorerChange rebuilds the drive box if the
 * drives were listed and adds any read error to the status line. m_driveList stays index-aligned
 * with the drive box's items, so an item's index picks its entry.
 */
#include "FileBrowserPane.h"

#include "FileExplorer.h"
#include "Named.h"
#include "NativePath.h"
#include "PaneToolBar.h"

#include <QActionGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The theme's icon (or its symbolic form, all some themes have), else the style's.
QToolButton *paneButton(const char *name, const char *hint, const char *themeIcon, QStyle::StandardPixmap icon)
{
    auto *button = named(new QToolButton, name);
    button->setToolTip(QString::fromLatin1(hint));
    const QString theme = QString::fromLatin1(themeIcon);
    button->setIcon(QIcon::fromTheme(
        theme, QIcon::fromTheme(theme + QStringLiteral("-symbolic"), button->style()->standardIcon(icon))));
    return button;
}

// One entry of the view menu: the action's object name, its caption with the & mnemonic, and the
// style it switches the explorer to.
struct ViewItem {
    const char *name;
    const char *caption;
    FileExplorer::ViewStyle style;
};
// clang-format off
constexpr ViewItem ViewItems[] = {
    {"pmLarge", "&Large Icons", FileExplorer::ViewStyle::LargeIcons},
    {"pmSmall", "&Small Icons", FileExplorer::ViewStyle::SmallIcons},
    {"pmList", "L&ist", FileExplorer::ViewStyle::List},
    {"pmDetail", "&Detail", FileExplorer::ViewStyle::Detail},
};
// The mask box is filled from this before the currentTextChanged connection is made, so filling it
// sends no mask to the explorer; the first item, "*.*", matches the model's own starting mask.
constexpr const char *Masks[] = {"*.*", "*.css", "*.vlmp", "*.htm", "*.htm*", "*.inc", "*.js", "*.php*", ""};
// clang-format on

} // namespace

FileBrowserPane::FileBrowserPane(QWidget *parent)
    : QWidget(parent),
      m_drives(named(new QComboBox, "DriveComboBox1")),
      m_view(createViewButton()),
      m_up(paneButton("sbUp", "Up one level", "go-up", QStyle::SP_FileDialogToParent)),
      m_explorer(new FileExplorer),
      m_mask(named(new QComboBox, "cbMask")),
      m_directory(named(new QStatusBar, "sbDirectory"))
{
    setObjectName(QStringLiteral("pnlFiles"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *caption = named(new QLabel(QStringLiteral("File Browser")), "Label2");
    caption->setStyleSheet(
        QStringLiteral("QLabel { background: navy; color: white; font-weight: bold; padding: 2px 4px; }"));
    layout->addWidget(caption);

    QToolBar *driveBar = paneToolBar("ToolBar");
    m_drives->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_drives->setMinimumContentsLength(8);
    m_drives->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    driveBar->addWidget(m_drives);
    // The view and up buttons sit together at the bar's end.
    auto *buttons = named(new QWidget, "Panel5");
    auto *buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(0);
    buttonRow->addWidget(m_view);
    buttonRow->addWidget(m_up);
    driveBar->addWidget(buttons);
    layout->addWidget(driveBar);
    layout->addWidget(m_explorer, 1);

    QToolBar *maskBar = paneToolBar("ToolBar5");
    maskBar->addWidget(named(new QLabel(QStringLiteral("File mask ")), "Panel3"));
    m_mask->setEditable(true);
    m_mask->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (const char *mask : Masks)
        m_mask->addItem(QString::fromLatin1(mask));
    maskBar->addWidget(m_mask);
    layout->addWidget(maskBar);

    m_directory->setSizeGripEnabled(false);
    auto *directoryLine = named(new QWidget, "Panel6");
    auto *directoryRow = new QHBoxLayout(directoryLine);
    directoryRow->setContentsMargins(0, 0, 0, 0);
    directoryRow->addWidget(m_directory);
    layout->addWidget(directoryLine);
    // The drive box must be filled before showDriveOf runs at the end, or the starting folder's
    // drive could not be found in m_driveList.
    fillDrives(listDrives());

    ExplorerModel &model = m_explorer->model();
    // Runs on every folder change, including moves into and out of the drives listing; the pane's
    // own signal comes last, so listeners see the line and the drive box already updated.
    connect(&model, &ExplorerModel::directoryChanged, this, [this](const QString &dir) {
        showDirectoryLine();
        m_up->setEnabled(!m_explorer->model().showsDrives()); // nothing is above the drives
        showDriveOf(dir);
        emit directoryChanged(dir);
    });
    // Connected to filled rather than directoryChanged, because only a finished listing knows the
    // error and holds the fresh drive rows.
    connect(&model, &ExplorerModel::filled, this, &FileBrowserPane::MFileExplorerChange);
    connect(m_up, &QToolButton::clicked, m_explorer, &FileExplorer::up);
    connect(m_mask, &QComboBox::currentTextChanged, m_explorer, &FileExplorer::setMask);
    // activated fires only on a user's choice, not on setCurrentIndex, so showDriveOf moving the
    // box never calls setDirectory back.
    connect(m_drives, &QComboBox::activated, this, &FileBrowserPane::DriveComboBox1Change);
    // The explorer chose its starting folder in its own constructor, before these connections
    // existed, so the line and drive box are brought up to date here by hand.
    showDirectoryLine();
    showDriveOf(directory());
}

QToolButton *FileBrowserPane::createViewButton()
{
    QToolButton *button = paneButton("sbView", "View style", "view-list", QStyle::SP_FileDialogDetailedView);
    // InstantPopup opens the menu on any click, because the button has no action of its own.
    button->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(button);
    // The group makes the four actions exclusive, so exactly one style stays checked.
    auto *group = new QActionGroup(menu);
    for (const ViewItem &item : ViewItems) {
        QAction *action = named(menu->addAction(QString::fromLatin1(item.caption)), item.name);
        action->setCheckable(true);
        // List starts checked because FileExplorer's constructor starts in the List style.
        action->setChecked(item.style == FileExplorer::ViewStyle::List);
        group->addAction(action);
        // The style is captured by value, so each action keeps its own style after the loop moves
        // on.
        connect(action, &QAction::triggered, this, [this, style = item.style] { m_explorer->setViewStyle(style); });
    }
    button->setMenu(menu);
    return button;
}

void FileBrowserPane::fillDrives(const QList<ExplorerEntry> &drives)
{
    // The box's items are rebuilt in the same order as m_driveList, so an index means the same
    // drive in both.
    m_driveList = drives;
    m_drives->clear();
    for (const ExplorerEntry &drive : drives)
        m_drives->addItem(QIcon::fromTheme(QStringLiteral("drive-harddisk")), displayPath(drive.name));
}

void FileBrowserPane::MFileExplorerChange(const QString &error)
{
    // The drive list just read holds the disks mounted since the box was filled.
    const ExplorerModel &model = m_explorer->model();
    // Only in the drives listing are the model's rows drive entries; any other listing leaves the
    // box as it was.
    if (model.showsDrives()) {
        QList<ExplorerEntry> drives;
        for (int row = 0; row < model.rowCount(); ++row)
            drives.append(model.entry(row));
        fillDrives(drives);
    }
    // A folder that cannot be read lists nothing; the line below says why.
    m_directory->showMessage(displayPath(directory())
                             + (error.isEmpty() ? QString() : QStringLiteral(" (") + error + u')'));
}

void FileBrowserPane::showDriveOf(const QString &directory)
{
    // A negative result from driveOf leaves the box on whatever drive it already showed.
    if (const int drive = driveOf(m_driveList, directory); drive >= 0)
        m_drives->setCurrentIndex(drive);
}

void FileBrowserPane::DriveComboBox1Change(int index)
{
    // Choosing the drive the list is already on keeps the folder.
    if (index >= 0 && index < m_driveList.size() && driveOf(m_driveList, directory()) != index)
        setDirectory(m_driveList[index].path);
}

QString FileBrowserPane::directory() const
{
    return m_explorer->directory();
}

void FileBrowserPane::setDirectory(const QString &directory)
{
    m_explorer->setDirectory(directory);
}

void FileBrowserPane::showDirectoryLine()
{
    m_directory->showMessage(displayPath(directory()));
}

QString FileBrowserPane::mask() const
{
    return m_mask->currentText();
}

void FileBrowserPane::setMask(const QString &mask)
{
    // Only the box's text changes; whether the explorer receives it depends on the box emitting
    // currentTextChanged.
    m_mask->setEditText(mask);
}

void FileBrowserPane::applyMask()
{
    // Sends the box's text to the explorer directly, without waiting for a change signal from the
    // box.
    m_explorer->setMask(m_mask->currentText());
}
