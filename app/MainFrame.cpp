/*
 * Builds the main window's widget tree into a MainFrame value and lets later code size its panes.
 * build adds the menus, a hidden block of message labels, three file-dialog texts and the work
 * area: a toolbar above a horizontal splitter. The splitter holds the project column (a vertical
 * splitter of the project tree above the file browser) and the editor area. Most widgets get an
 * object name through named(), and message() finds its texts by label name, so whatever changes
 * those labels' text changes what message() returns. Each pane size has a getter and a setter, and
 * the setter records the size so the getter can still report it while that pane is hidden.
 */
#include "MainFrame.h"

#include "ComponentText.h"
#include "EditorWidget.h"
#include "FileBrowserPane.h"
#include "Named.h"
#include "PaneToolBar.h"
#include "ProjectController.h"
#include "ProjectListDelegate.h"
#include "WindowMessages.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QVBoxLayout *stack(QWidget *parent)
{
    // No margins and no spacing, so stacked strips, toolbars and lists sit flush against each
    // other.
    auto *layout = new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// A coloured caption strip at the top of a pane.
QLabel *captionBar(const QString &text, const char *background)
{
    auto *label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; font-weight: bold; padding: 2px 4px; }")
                             .arg(QLatin1String(background)));
    return label;
}

QLabel *nameBarLabel(const char *name, const char *colour)
{
    auto *label = named(new QLabel, name);
    // A fixed 16-pixel strip, so the name bar's height never changes with its text.
    label->setFixedHeight(16);
    label->setStyleSheet(
        QStringLiteral("QLabel { background: purple; color: %1; font-weight: bold; padding-left: 4px; }")
            .arg(QLatin1String(colour)));
    return label;
}

void buildProjectFiles(MainFrame &f)
{
    f.pnlProjectFiles = named(new QWidget, "pnlProjectFiles");
    QVBoxLayout *layout = stack(f.pnlProjectFiles);
    layout->addWidget(named(captionBar(QStringLiteral("Project Files"), "teal"), "Label1"));
    f.dxtlProject = named(new QTreeWidget, "dxtlProject");
    f.dxtlProject->setHeaderHidden(true);
    f.dxtlProject->setColumnCount(1);
    QTreeWidget *list = f.dxtlProject;
    // The tree's header is hidden, but the title still arrives through columnTitle and is kept as
    // the single header label.
    columnTitle(list, "dxcModelName", QStringLiteral("Model"),
                [list](const QString &title) { list->setHeaderLabels({title}); });
    f.dxtlProject->setItemDelegate(new ProjectListDelegate(f.dxtlProject));
    f.dxtlProject->setStyleSheet(QStringLiteral("QTreeWidget { background: #F0F0FF; }"));
    // Stretch 1 gives the tree all extra height, while the caption and the toolbar keep their own
    // height.
    layout->addWidget(f.dxtlProject, 1);
    f.ToolBar3 = paneToolBar("ToolBar3");
    layout->addWidget(f.ToolBar3);
}

// A list of the file's functions or classes that floats over the editor pane, hidden at first.
std::pair<QWidget *, QListWidget *> declarationPane(QWidget *editorPane, const char *name, const char *title,
                                                    const char *titleName, const char *listName, const char *hint)
{
    // Parented to the editor pane but placed in no layout, so it floats above the editor at the
    // fixed declaration-pane size instead of taking space from it.
    auto *pane = named(new QFrame(editorPane), name);
    pane->setFrameShape(QFrame::Box);
    pane->resize(MainFrame::DeclarationPaneSize);
    QVBoxLayout *layout = stack(pane);
    layout->addWidget(named(captionBar(QString::fromUtf8(title), "purple"), titleName));
    auto *list = named(new QListWidget, listName);
    list->setToolTip(QString::fromUtf8(hint));
    list->setStyleSheet(QStringLiteral("QListWidget { color: navy; font-weight: bold; }"));
    // Every row is one line in one font: a list of a large file's tens of thousands of names is
    // laid out at once instead of measuring each name.
    list->setUniformItemSizes(true);
    layout->addWidget(list, 1);
    pane->hide();
    return {pane, list};
}

void buildEditorPane(MainFrame &f)
{
    f.pnlEditor = named(new QWidget, "pnlEditor");
    QVBoxLayout *layout = stack(f.pnlEditor);
    auto *nameBar = new QHBoxLayout;
    nameBar->setSpacing(0);
    f.lblFileNameYellow = nameBarLabel("lblFileNameYellow", "yellow");
    // A fixed width, so the file name stays in the same place whatever length the full path has.
    f.lblFileNameYellow->setFixedWidth(119);
    nameBar->addWidget(f.lblFileNameYellow);
    f.lblFileName = nameBarLabel("lblFileName", "white");
    nameBar->addWidget(f.lblFileName, 1);
    layout->addLayout(nameBar);
    f.ToolBar2 = paneToolBar("ToolBar2");
    f.ToolBar2->addWidget(named(new QLabel(QStringLiteral("Syntax Highlighting:")), "Panel7"));
    f.cbHighlighter = named(new QComboBox, "cbHighlighter");
    // The row order must match FileEditor's HighlighterItem values, because the row index is
    // passed on as that item.
    f.cbHighlighter->addItems({QStringLiteral("<none>"), QStringLiteral("PHP"), QStringLiteral("HTML"),
                               QStringLiteral("JavaScript"), QStringLiteral("CSS"), QStringLiteral("SQL"),
                               QStringLiteral("<custom>")});
    f.ToolBar2->addWidget(f.cbHighlighter);
    layout->addWidget(f.ToolBar2);
    f.mFile = new EditorWidget;
    layout->addWidget(f.mFile, 1);
    f.sbEditor = named(new QStatusBar, "sbEditor");
    f.sbEditor->setSizeGripEnabled(false);
    layout->addWidget(f.sbEditor);
    // Hidden until a file is shown; the two declaration panes created next are its children and
    // are hidden along with it.
    f.pnlEditor->hide();
    std::tie(f.pnlFunctions, f.lbFunctions) =
        declarationPane(f.pnlEditor, "pnlFunctions", "Functions in Current File", "Label3", "lbFunctions",
                        "Double-click Function to Locate");
    std::tie(f.pnlClasses, f.lbClasses) = declarationPane(f.pnlEditor, "pnlClasses", "Classes in Current File",
                                                          "Label4", "lbClasses", "Double-click Class to Locate");
}

QWidget *buildMessages()
{
    auto *panel = named(new QWidget, "pnlMessages");
    // One label per window message, named lblMessage followed by its number; they sit in no layout
    // and the panel stays hidden, so they serve only as a text store for message().
    for (const WindowMessage &message : windowMessages()) {
        auto *label = new QLabel(QString::fromUtf8(message.text), panel);
        label->setObjectName(QStringLiteral("lblMessage%1").arg(message.number));
    }
    panel->hide();
    return panel;
}

void buildMenus(MainFrame &f, QMainWindow *window)
{
    QMenuBar *bar = window->menuBar();
    const auto menu = [&](const QString &title, const char *name) {
        // Each top-level menu gets its object name through named() and is kept in a MainFrame
        // field.
        QMenu *m = named(bar->addMenu(title), name);
        return m;
    };
    f.File1 = menu(QStringLiteral("&File"), "File1");
    f.Edit1 = menu(QStringLiteral("&Edit"), "Edit1");
    f.View1 = menu(QStringLiteral("&View"), "View1");
    f.Project1 = menu(QStringLiteral("&Run"), "Project1");
    f.Tools1 = menu(QStringLiteral("&Tools"), "Tools1");
    f.Help1 = menu(QStringLiteral("&Help"), "Help1");
}

} // namespace

MainFrame MainFrame::build(QMainWindow *window)
{
    MainFrame f;
    buildMenus(f, window);

    auto *central = new QWidget;
    QVBoxLayout *centralLayout = stack(central);
    f.pnlWork = named(new QWidget, "pnlWork");
    centralLayout->addWidget(f.pnlWork, 1);
    f.pnlPreview = named(new QWidget, "pnlPreview");
    f.pnlPreview->hide();
    centralLayout->addWidget(f.pnlPreview, 1);
    // A hidden line edit that holds the project path; it is never shown.
    f.eProjectPath = named(new QLineEdit(central), "eProjectPath");
    f.eProjectPath->hide();
    f.pnlMessages = buildMessages();
    using Kind = ComponentText::Kind;
    f.OpenProjectDialog =
        new ComponentText(window, "OpenProjectDialog", Kind::FileDialog, {}, ProjectFilters{}.project);
    f.OpenFileDialog = new ComponentText(window, "OpenFileDialog", Kind::FileDialog, {}, ProjectFilters{}.open);
    f.SaveDialog1 = new ComponentText(window, "SaveDialog1", Kind::FileDialog, {}, ProjectFilters{}.save);
    // The message panel is moved under the central widget, so it is destroyed with the window's
    // widgets.
    f.pnlMessages->setParent(central);

    QVBoxLayout *work = stack(f.pnlWork);
    f.ToolBar1 = paneToolBar("ToolBar1");
    f.ToolBar1->setIconSize(QSize(22, 22));
    work->addWidget(f.ToolBar1);

    f.Splitter1 = named(new QSplitter(Qt::Horizontal), "Splitter1");
    f.Splitter1->setChildrenCollapsible(false);
    work->addWidget(f.Splitter1, 1);

    f.pnlProject = named(new QSplitter(Qt::Vertical), "pnlProject");
    f.pnlProject->setHandleWidth(4);
    f.pnlProject->setChildrenCollapsible(false);
    f.pnlProject->setMinimumWidth(MinimumPaneSize);
    buildProjectFiles(f);
    f.pnlFiles = new FileBrowserPane;
    f.pnlProject->addWidget(f.pnlProjectFiles);
    f.pnlProject->addWidget(f.pnlFiles);
    // handle(1) is the handle between the first and second child, so it can be named only after
    // both panes have been added.
    f.pnlProject->handle(1)->setObjectName(QStringLiteral("Splitter2"));
    // When the column is resized, the project tree takes the change and the file browser keeps its
    // height.
    f.pnlProject->setStretchFactor(0, 1);
    f.pnlProject->setStretchFactor(1, 0);
    f.Splitter1->addWidget(f.pnlProject);

    // The editor pane is hidden while no file is active; its place stays empty.
    auto *editorArea = new QWidget;
    editorArea->setMinimumWidth(MinimumPaneSize);
    buildEditorPane(f);
    stack(editorArea)->addWidget(f.pnlEditor);
    f.Splitter1->addWidget(editorArea);
    // When the window is resized, the left column keeps its width and the editor area takes the
    // change.
    f.Splitter1->setStretchFactor(0, 0);
    f.Splitter1->setStretchFactor(1, 1);

    f.StatusBar1 = named(new QStatusBar, "StatusBar1");
    f.statusText = new QLabel;
    f.StatusBar1->addWidget(f.statusText, 1);
    window->setStatusBar(f.StatusBar1);
    window->setCentralWidget(central);

    // Called before the window is shown, when the splitters may report zero sizes; the setters
    // then fall back to the requested size plus MinimumPaneSize as the total.
    f.setLeftPaneWidth(LeftPaneWidth);
    f.setFileBrowserHeight(FileBrowserHeight);
    return f;
}

QString MainFrame::message(int number) const
{
    // An unknown number finds no label and gives an empty string.
    const auto *label = pnlMessages->findChild<QLabel *>(QStringLiteral("lblMessage%1").arg(number));
    return label ? label->text() : QString();
}

// A hidden pane has no place in its splitter, so the frame keeps the size it last had.

int MainFrame::leftPaneWidth() const
{
    // sizes().value(0) gives 0 if the splitter has no sizes yet.
    return pnlProject->isHidden() ? keptLeftPaneWidth : Splitter1->sizes().value(0);
}

void MainFrame::setLeftPaneWidth(int width)
{
    const QList<int> sizes = Splitter1->sizes();
    // The total is the splitter's current width, but never less than the requested width plus
    // MinimumPaneSize. With sizes {300, 700} and width 250, the total is 1000 and the new sizes
    // are {250, 750}.
    const int total = std::max(sizes.value(0) + sizes.value(1), width + MinimumPaneSize);
    Splitter1->setSizes({width, total - width});
    // Recorded only here, so while the pane is hidden the getter returns the last width set
    // through this method; a width dragged by hand is not recorded.
    keptLeftPaneWidth = width;
}

int MainFrame::fileBrowserHeight() const
{
    return pnlFiles->isHidden() ? keptFileBrowserHeight : pnlProject->sizes().value(1);
}

void MainFrame::setFileBrowserHeight(int height)
{
    const QList<int> sizes = pnlProject->sizes();
    // The same rule as the left pane: with sizes {400, 200} and height 150, the total stays 600
    // and the new sizes are {450, 150}.
    const int total = std::max(sizes.value(0) + sizes.value(1), height + MinimumPaneSize);
    // The file browser is the second child, so it gets the requested height and the project tree
    // gets the rest.
    pnlProject->setSizes({total - height, height});
    keptFileBrowserHeight = height;
}
