#include "FileChooserDialog.h"

#include "ComponentText.h"
#include "DiskFiles.h"
#include "FolderListing.h"
#include "MultiLang.h"
#include "Named.h"
#include "NativePath.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileIconProvider>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int NameRole = Qt::UserRole;
constexpr int FolderRole = Qt::UserRole + 1;

QString nameOf(const QString &path)
{
    return path.section(u'/', -1);
}

QLabel *fieldLabel(const char *name, const QString &caption, QWidget *field)
{
    auto *label = named(new QLabel(caption), name);
    label->setBuddy(field);
    return label;
}

// The texts the window writes itself, held for the translator: the action button's caption
// (every mode's, so that each name of the table is on the window) and the questions' texts.
void holdTexts(QDialog *window, QPushButton *ok, FileChooserDialog::Mode mode)
{
    static const char *const Actions[][2] = {{"msgOpen", "&Open"}, {"msgSave", "&Save"}, {"msgChoose", "&Choose"}};
    for (int action = 0; action < int(std::size(Actions)); ++action)
        columnTitle(window, Actions[action][0], QString::fromLatin1(Actions[action][1]),
                    [ok, shown = action == int(mode)](const QString &text) {
                        if (shown)
                            ok->setText(text);
                    });
    for (const auto &[name, text] : {std::pair{"msgNotFound", "%1\nFile not found.\nCheck the file name."},
                                     {"msgReplace", "%1 already exists.\nDo you want to replace it?"}})
        new ComponentText(window, name, ComponentText::Kind::Caption, QString::fromLatin1(text));
}

// The current text of a message the window holds for the translator, its line breaks (CR LF in
// the tables) as the message box shows them.
QString heldText(const QObject *window, const char *name)
{
    return window->findChild<ComponentText *>(QString::fromLatin1(name))
        ->caption()
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

FileChooserDialog::FileChooserDialog(Mode mode, const QString &title, const QString &start,
                                     const QList<FileFilter> &filters, const QString &defaultSuffix, QWidget *parent)
    : QDialog(parent),
      m_mode(mode),
      m_filters(filters.isEmpty() ? QList<FileFilter>{{QStringLiteral("All Files"), {QStringLiteral("*")}}} : filters),
      m_defaultSuffix(defaultSuffix),
      m_folderBox(new QLineEdit),
      m_list(new QTreeWidget),
      m_name(new QLineEdit),
      m_filterBox(new QComboBox)
{
    setObjectName(QStringLiteral("FileChooser"));
    setWindowTitle(title);
    resize(640, 420);

    auto *up = new QToolButton;
    up->setObjectName(QStringLiteral("btnUp"));
    up->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    up->setToolTip(QStringLiteral("Up One Level"));
    auto *lookIn = new QHBoxLayout;
    lookIn->addWidget(named(new QLabel(QStringLiteral("Look in:")), "lblLookIn"));
    lookIn->addWidget(m_folderBox, 1);
    lookIn->addWidget(up);

    m_list->setColumnCount(3);
    for (const auto &[column, name, title] :
         {std::tuple{0, "colName", "Name"}, {1, "colSize", "Size"}, {2, "colModified", "Date Modified"}})
        columnTitle(this, name, QString::fromLatin1(title),
                    [this, column](const QString &text) { m_list->headerItem()->setText(column, text); });
    m_list->setRootIsDecorated(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (const FileFilter &filter : std::as_const(m_filters))
        m_filterBox->addItem(filter.caption + QStringLiteral(" (") + filter.patterns.join(u' ') + u')');
    // Without filters of the caller's every file shows, under the table's caption.
    columnTitle(this, "msgAllFiles", QStringLiteral("All Files"),
                [this, allFiles = filters.isEmpty()](const QString &text) {
                    if (allFiles)
                        m_filterBox->setItemText(0, text + QStringLiteral(" (*)"));
                });

    auto *fields = new QFormLayout;
    fields->setContentsMargins({});
    fields->addRow(fieldLabel("lblFileName", QStringLiteral("File &name:"), m_name), m_name);
    fields->addRow(fieldLabel("lblFileType", QStringLiteral("Files of &type:"), m_filterBox), m_filterBox);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    QPushButton *ok = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lookIn);
    layout->addWidget(m_list, 1);
    auto *fieldRows = new QWidget;
    fieldRows->setLayout(fields);
    fieldRows->setVisible(mode != Mode::Folder);
    layout->addWidget(fieldRows);
    layout->addWidget(buttons);
    // Only a button already in the dialog becomes its default: set earlier, the dialog would make
    // the first button of its focus chain (Cancel) the default when it is shown.
    ok->setDefault(true);
    m_folderBox->installEventFilter(this);
    m_list->installEventFilter(this);

    connect(up, &QToolButton::clicked, this, [this] { setFolder(parentFolderOf(m_folder)); });
    connect(m_filterBox, &QComboBox::currentIndexChanged, this, &FileChooserDialog::refill);
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item && !item->data(0, FolderRole).toBool()) {
            m_listedName = item->data(0, NameRole).toString();
            m_name->setText(item->text(0));
        }
    });
    connect(m_list, &QTreeWidget::itemActivated, this, &FileChooserDialog::itemChosen);
    connect(buttons, &QDialogButtonBox::accepted, this, &FileChooserDialog::choose);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // A file of a project may be named relative to its folder, which is the current one.
    const QString path = start.isEmpty() ? currentFolder() : absolutePathOf(start);
    if (diskEntry(path).isFolder) {
        setFolder(path);
    } else {
        setFolder(path.left(path.lastIndexOf(u'/') + 1));
        m_listedName = nameOf(path);
        m_name->setText(displayPath(m_listedName));
    }
    if (m_folder.isEmpty()) // the start's folder is gone
        setFolder(currentFolder());
    m_name->setFocus();
    holdTexts(this, ok, mode);
    translateWindow(this, QStringLiteral("filechooser"));
}

void FileChooserDialog::setFolder(const QString &folder)
{
    if (!diskEntry(folder).isFolder)
        return;
    m_folder = withTrailingSlash(absolutePathOf(folder));
    m_folderBox->setText(displayPath(m_folder));
    refill();
}

// Enter in the folder box opens the folder typed there, and in the list the entry there; it goes
// no further, since passed on to the dialog it would press the default button as well.
bool FileChooserDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QDialog::eventFilter(watched, event);
    if (watched == m_folderBox) {
        setFolder(pathOfShownName(m_folderBox->text()));
        return true;
    }
    if (watched == m_list && m_list->currentItem()) {
        itemChosen(m_list->currentItem());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FileChooserDialog::refill()
{
    const int filter = std::max(0, m_filterBox->currentIndex());
    const QStringList patterns = m_mode == Mode::Folder ? QStringList() : m_filters[filter].patterns;
    const FolderContents contents = readFolder(m_folder, patterns, false);
    m_list->clear();
    const QFileIconProvider icons;
    const QIcon folderIcon = icons.icon(QFileIconProvider::Folder);
    const QIcon fileIcon = icons.icon(QFileIconProvider::File);
    const QLocale locale;
    for (const FolderEntry &entry : contents.entries) {
        auto *item = new QTreeWidgetItem(m_list);
        item->setText(0, displayPath(entry.name));
        item->setIcon(0, entry.isFolder ? folderIcon : fileIcon);
        item->setData(0, NameRole, entry.name);
        item->setData(0, FolderRole, entry.isFolder);
        if (!entry.isFolder)
            item->setText(1, locale.formattedDataSize(entry.size));
        item->setText(2, locale.toString(entry.modified, QLocale::ShortFormat));
    }
    if (!contents.error.isEmpty())
        new QTreeWidgetItem(m_list, {contents.error});
}

void FileChooserDialog::itemChosen(QTreeWidgetItem *item)
{
    const QString name = item->data(0, NameRole).toString();
    if (name.isEmpty())
        return;
    if (item->data(0, FolderRole).toBool()) {
        setFolder(name == u".." ? parentFolderOf(m_folder) : m_folder + name);
        return;
    }
    m_listedName = name;
    m_name->setText(item->text(0));
    choose();
}

// A name picked in the list keeps its exact bytes; a typed one is relative to the folder shown
// unless it starts with "/".
QString FileChooserDialog::typedPath() const
{
    const QString typed = m_name->text().trimmed();
    if (typed.isEmpty())
        return {};
    if (typed == displayPath(m_listedName))
        return m_folder + m_listedName;
    // A name typed as the list shows it (with U+FFFD) stands for the entry it shows.
    return pathOfShownName(typed.startsWith(u'/') ? typed : m_folder + typed);
}

void FileChooserDialog::choose()
{
    if (m_mode == Mode::Folder) {
        m_chosen = m_folder;
        accept();
        return;
    }
    QString path = typedPath();
    if (path.isEmpty())
        return;
    if (diskEntry(path).isFolder) {
        setFolder(path);
        m_name->clear();
        return;
    }
    if (m_mode == Mode::Open) {
        if (!isRegularFile(path)) {
            QMessageBox::warning(this, windowTitle(), heldText(this, "msgNotFound").arg(displayPath(nameOf(path))));
            return;
        }
    } else {
        if (!m_defaultSuffix.isEmpty() && !nameOf(path).contains(u'.'))
            path += u'.' + m_defaultSuffix;
        if (diskEntry(path).exists
            && QMessageBox::question(this, windowTitle(), heldText(this, "msgReplace").arg(displayPath(nameOf(path))))
                != QMessageBox::Yes)
            return;
    }
    m_chosen = path;
    accept();
}
