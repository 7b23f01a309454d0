// The main window's commands, one row each: where each shows, what it runs, and when it is
// enabled. Commands that arrive with later parts of the program are present and do nothing yet.
#include "Commands.h"

#include "AboutDialog.h"
#include "CodeInsight.h"
#include "DeclarationPanes.h"
#include "EditorModel.h"
#include "MainWindow.h"
#include "PreviewPane.h"
#include "PrintCommands.h"
#include "ProjectController.h"
#include "SearchCommands.h"

#include <QCoreApplication>
#include <QToolBar>
#include <QtGlobal>

namespace {

using C = Command;
using S = CommandState;

// ---- Enabling rules, as each menu opens and each refresh runs

// clang-format off
bool whileOpen(const S &s) { return s.open; }
// The project's own row is 0 and files follow from 1, so a row of 0 or more means some row of the
// project list has focus, and a negative row means none. This rule enables New, Add File, Project
// Properties and Search in Project on the menu, and runnable builds on it.
bool withRows(const S &s) { return s.open && s.focusedRow >= 0; }
// Only file rows count here: with the project row at 0 focused, Remove File and Preview Current
// File stay off on the menu. Their tool buttons use whileOpen and whileFileActive instead.
bool onFileRow(const S &s) { return s.open && s.focusedRow > 0; }
// This follows the active file alone and does not test the project's open flag. It governs the
// Format submenu, Save As, Print on the menu and the Preview button.
bool whileFileActive(const S &s) { return s.fileActive; }
// Each editor rule tests editorShown first. With no editor shown, Cut, Copy, Paste, Undo, Redo,
// Select All, Search, Replace and Goto Line are off, whatever selection, clipboard or undo state
// the CommandState carries.
bool whileShown(const S &s) { return s.editorShown; }
bool withSelection(const S &s) { return s.editorShown && s.selection; }
bool withPaste(const S &s) { return s.editorShown && s.canPaste; }
bool withUndo(const S &s) { return s.editorShown && s.canUndo; }
bool withRedo(const S &s) { return s.editorShown && s.canRedo; }
// Save All, on both the menu and the button, needs an open project where either the project itself
// has changed or at least one file is not saved.
bool withUnsavedWork(const S &s) { return s.open && (s.changed || !s.allFilesSaved); }
// The Save File button saves the project from its row, else the active file.
bool saveButton(const S &s) { return s.open && ((s.focusedRow == 0 && s.changed) || (s.fileActive && !s.activeSaved)); }
// The File menu's Save needs the active file to have a folder as well as changes. The popup's Save
// File needs the editor shown but no folder. The tool button, by saveButton, tests activeSaved
// rather than activeModified. All three run the same Save1Click.
bool saveMenu(const S &s) { return s.fileActive && s.activeHasFolder && s.activeModified; }
bool saveInEditor(const S &s) { return s.editorShown && s.fileActive && s.activeModified; }
// The first file cannot move up and the last cannot move down. The two buttons run
// btnFileUpDownClick with -1 and 1.
bool canMoveUp(const S &s) { return s.fileActive && !s.activeIsFirst; }
bool canMoveDown(const S &s) { return s.fileActive && !s.activeIsLast; }
// The Run menu item and Search in Project need a focused row and at least one file, while the Run
// button asks only whileOpen.
bool runnable(const S &s) { return withRows(s) && s.hasFiles; }
// Sort does not test the project's open flag and needs only files; its row is also marked hidden.
bool sortable(const S &s) { return s.hasFiles; }
// These give the check marks of the Format submenu. As they are exact opposites on activeUnix,
// exactly one of Windows and UNIX/Linux is checked at any time.
bool windowsFormat(const S &s) { return !s.activeUnix; }
bool unixFormat(const S &s) { return s.activeUnix; }
// clang-format on

// ---- Handlers

ProjectController &projects(MainWindow &w)
{
    // These accessors keep each row's lambda to a single call. Every handler takes the MainWindow
    // and reaches its part through it when the command runs.
    return w.projects();
}
EditorModel &editor(MainWindow &w)
{
    // editorModel() returns a pointer, which is dereferenced here for the Edit rows.
    return *w.editorModel();
}

void toggleView(MainWindow &w, Command command)
{
    // Each View row passes its own command, so MainWindow decides which bar or pane to show or
    // hide.
    w.toggleView(command);
}

CodeInsight &insight(MainWindow &w)
{
    return w.insight();
}

// The tool button the pane lines up with.
const QWidget *paneAnchor(MainWindow &w, Command list)
{
    // This finds the action of the list command in its Button slot and the widget ToolBar2 made
    // for it, at click time, so the Functions or Classes pane opens beside that button. QToolBar
    // gives null when the action is not on that bar.
    return w.frame().ToolBar2->widgetForAction(w.commands().action(list, Slot::Button));
}

// Submenu contents name commands that also have rows in Rows, with Separator drawn as a divider
// before Undefined. The parent row points .submenu at such a list and sets opensMenu.
constexpr Command NewItems[] = {C::NewPhp, C::NewHtml, C::NewJavaScript, C::Separator, C::NewUndefined};
// The two Format items share one submenu and run setLineFormat with Windows or Unix line ends.
// Which one is checked comes from windowsFormat and unixFormat.
constexpr Command FormatItems[] = {C::FormatWindows, C::FormatUnix};
// In this order, the language rows run English1Click with 0 for English, 1 for Croatian, 2 for
// French and 3 for German.
constexpr Command LanguageItems[] = {C::English, C::Croatian, C::French, C::German};
// Variable opens the variables picker, while Function and Class insert CodeInsight's
// FunctionTemplate and ClassTemplate.
constexpr Command InsertPhpItems[] = {C::InsertVariable, C::InsertFunction, C::InsertClass};
// The Functions and Classes popup submenu reuses the FunctionList and ClassList rows, which are
// also buttons on the editor's tool bar and open their panes beside those buttons.
constexpr Command DeclarationItems[] = {C::FunctionList, C::ClassList};

using QS = QStyle;

// clang-format off
const CommandRow Rows[] = {
    {.command = C::Separator},
    // File
    {.command = C::NewProject, .menu = {"NewProject1", "Ne&w Project"}, .button = {"btnNewProject", "New Project"},
     .run = [](MainWindow &w) { projects(w).NewProject1Click(); }, .icon = "folder-new", .fallback = QS::SP_FileDialogNewFolder},
    {.command = C::OpenProject, .menu = {"OpenProject1", "Open Pro&ject"}, .button = {"btnOpenProject", "Open Project"},
     .run = [](MainWindow &w) { projects(w).OpenProject1Click(); }, .icon = "document-open", .fallback = QS::SP_DialogOpenButton},
    {.command = C::CloseProject, .menu = {"CloseProject1", "&Close Project", whileOpen},
     .run = [](MainWindow &w) { projects(w).CloseProject1Click(); }},
    {.command = C::Reopen, .menu = {"Reopen1", "R&eopen"}, .opensMenu = true},
    {.command = C::New, .menu = {"New1", "&New", withRows, "", true}, .submenu = NewItems, .opensMenu = true},
    {.command = C::NewPhp, .menu = {"PHPFile1", "&PHP"}, .button = {"btnNewPHP", "New PHP File", whileOpen},
     .run = [](MainWindow &w) { projects(w).NewFile(NewFileKind::Php); }, .icon = "file-php", .fallback = QS::SP_FileIcon},
    {.command = C::NewHtml, .menu = {"HTMLFile1", "&HTML"}, .button = {"btnNewHTML", "New HTML File", whileOpen},
     .run = [](MainWindow &w) { projects(w).NewFile(NewFileKind::Html); }, .icon = "file-html", .fallback = QS::SP_FileIcon},
    {.command = C::NewJavaScript, .menu = {"JavaScript1", "&JavaScript"},
     .button = {"btnNewJS", "New JavaScript File", whileOpen},
     .run = [](MainWindow &w) { projects(w).NewFile(NewFileKind::JavaScript); }, .icon = "file-js",
     .fallback = QS::SP_FileIcon},
    {.command = C::NewUndefined, .menu = {"Neodreena1", "&Undefined"},
     .run = [](MainWindow &w) { projects(w).NewFile(NewFileKind::Undefined); }},
    {.command = C::AddFile, .menu = {"AddFiletoProject1", "&Add File To Project", withRows},
     .button = {"btnAddFile", "Add File(s) to Project", whileOpen},
     .run = [](MainWindow &w) { projects(w).btnAddFileClick(); }, .icon = "list-add", .fallback = QS::SP_FileDialogNewFolder},
    {.command = C::RemoveFile, .menu = {"RemoveFilefromProject1", "Re&move File From Project", onFileRow},
     .button = {"btnRemoveFile", "Remove File(s) from Project", whileOpen},
     .run = [](MainWindow &w) { projects(w).btnRemoveFileClick(); }, .icon = "list-remove", .fallback = QS::SP_TrashIcon},
    {.command = C::Format, .menu = {"Format1", "&Format", whileFileActive, "", true}, .submenu = FormatItems,
     .opensMenu = true},
    {.command = C::FormatWindows, .menu = {"mnuFmtWindows", "&Windows"},
     .run = [](MainWindow &w) { projects(w).setLineFormat(LineEnds::Windows); }, .checked = windowsFormat},
    {.command = C::FormatUnix, .menu = {"mnuFmtUnix", "&UNIX/Linux"},
     .run = [](MainWindow &w) { projects(w).setLineFormat(LineEnds::Unix); }, .checked = unixFormat},
    {.command = C::Save, .menu = {"Save1", "&Save", saveMenu}, .popup = {"SaveFile1", "&Save File", saveInEditor, "Ctrl+S"},
     .button = {"btnSaveFile", "Save File", saveButton}, .run = [](MainWindow &w) { projects(w).Save1Click(); },
     .icon = "document-save", .fallback = QS::SP_DialogSaveButton},
    {.command = C::SaveAs, .menu = {"SaveAs1", "Sa&ve As", whileFileActive},
     .run = [](MainWindow &w) { projects(w).SaveAs1Click(); }},
    {.command = C::SaveProjectAs, .menu = {"SaveProjectAs1", "Save Projec&t As", whileOpen},
     .run = [](MainWindow &w) { projects(w).SaveProjectAs1Click(); }},
    {.command = C::SaveAll, .menu = {"SaveAll1", "Save A&ll", withUnsavedWork},
     .button = {"btnSaveAll", "Save All Files in Project", withUnsavedWork},
     .run = [](MainWindow &w) { projects(w).btnSaveAllClick(); }, .icon = "save-all", .fallback = QS::SP_DriveFDIcon},
    {.command = C::Print, .menu = {"Print1", "&Print", whileFileActive}, .popup = {"Print2", "Pri&nt"},
     .button = {"btnPrint", "Print", whileShown}, .run = [](MainWindow &w) { w.printing().Print1Click(); },
     .icon = "document-print"},
    {.command = C::ProjectProperties, .menu = {"ProjectProperties1", "Project Propert&ies", withRows},
     .button = {"btnProperties", "Project Properties", whileOpen},
     .run = [](MainWindow &w) { projects(w).ProjectProperties1Click(); }, .icon = "document-properties",
     .fallback = QS::SP_FileDialogInfoView},
    {.command = C::Exit, .menu = {"Exit1", "E&xit"}, .button = {"btnExit", "Exit"}, .run = [](MainWindow &w) { w.close(); },
     .icon = "application-exit", .fallback = QS::SP_DialogCloseButton},
    // Edit
    {.command = C::Undo, .menu = {"Undo1", "&Undo", withUndo, "Alt+Backspace", true},
     .popup = {"Undo2", "&Undo", withUndo, "Alt+Backspace"}, .button = {"btnUndo", "Undo", withUndo},
     .run = [](MainWindow &w) { editor(w).Undo(); }, .icon = "edit-undo", .fallback = QS::SP_ArrowBack},
    {.command = C::Redo, .menu = {"Redo1", "&Redo", withRedo, "Shift+Alt+Backspace", true},
     .popup = {"Redo2", "&Redo", withRedo, "Shift+Alt+Backspace"}, .button = {"btnRedo", "Redo", withRedo},
     .run = [](MainWindow &w) { editor(w).Redo(); }, .icon = "edit-redo", .fallback = QS::SP_ArrowForward},
    {.command = C::Cut, .menu = {"Cut1", "Cu&t", withSelection, "", true}, .popup = {"Cut2", "Cu&t", withSelection},
     .button = {"btnCut", "Cut", withSelection}, .run = [](MainWindow &w) { editor(w).ExecuteCommand(EditorCommand::Cut); },
     .icon = "edit-cut"},
    {.command = C::Copy, .menu = {"Copy1", "&Copy", withSelection, "", true}, .popup = {"Copy2", "&Copy", withSelection},
     .button = {"btnCopy", "Copy", withSelection},
     .run = [](MainWindow &w) { editor(w).ExecuteCommand(EditorCommand::Copy); }, .icon = "edit-copy"},
    {.command = C::Paste, .menu = {"Paste1", "&Paste", withPaste, "", true}, .popup = {"Paste2", "&Paste", withPaste},
     .button = {"btnPaste", "Paste", withPaste},
     .run = [](MainWindow &w) { editor(w).ExecuteCommand(EditorCommand::Paste); }, .icon = "edit-paste"},
    {.command = C::SelectAll, .menu = {"SelectAll1", "Select &All", whileShown, "Ctrl+A", true},
     .popup = {"SelectAll2", "Select &All", whileShown, "Ctrl+A"}, .run = [](MainWindow &w) { editor(w).SelectAll(); }},
    {.command = C::Search, .menu = {"Search1", "&Search", whileShown, "Ctrl+F"},
     .popup = {"Search2", "S&earch", whileShown, "Ctrl+F"}, .button = {"btnFind", "Search", whileShown},
     .run = [](MainWindow &w) { w.search().btnFindClick(); }, .icon = "edit-find"},
    {.command = C::Replace, .menu = {"Replace1", "R&eplace", whileShown, "Ctrl+R"},
     .popup = {"Replace2", "Rep&lace", whileShown, "Ctrl+R"}, .button = {"btnReplace", "Replace", whileShown},
     .run = [](MainWindow &w) { w.search().btnReplaceClick(); }, .icon = "edit-find-replace"},
    {.command = C::SearchInProject, .menu = {"SearchInProject1", "Search in Pro&ject...", runnable, "Ctrl+Shift+F", true},
     .run = [](MainWindow &w) { w.search().SearchInProject1Click(); }},
    {.command = C::GotoLine, .menu = {"GotoLine1", "&Goto Line", whileShown, "Ctrl+G"},
     .popup = {"GotoLine2", "&Goto Line", nullptr, "Ctrl+G"}, .run = [](MainWindow &w) { insight(w).GotoLine1Click(); }},
    // View
    {.command = C::CodeExplorer, .menu = {"CodeExplorer2", "&Code Explorer"},
     .popup = {"CodeExplorer1", "Code E&xplorer", nullptr, "Ctrl+E"}, .button = {"btnCodeExplorer", "Code Explorer"},
     .run = [](MainWindow &w) { insight(w).CodeExplorer2Click(); }, .icon = "system-search", .fallback = QS::SP_FileDialogContentsView},
    {.command = C::ViewToolbar, .menu = {"Toolbar6", "&Toolbar"}, .run = [](MainWindow &w) { toggleView(w, C::ViewToolbar); }},
    {.command = C::ViewEditorToolbar, .menu = {"EditorToolbar1", "&Editor Toolbar"},
     .run = [](MainWindow &w) { toggleView(w, C::ViewEditorToolbar); }},
    {.command = C::ViewLeftPane, .menu = {"LeftPane1", "&Left Pane"},
     .run = [](MainWindow &w) { toggleView(w, C::ViewLeftPane); }},
    {.command = C::ViewFileBrowser, .menu = {"FileBrowser1", "File &Browser"},
     .run = [](MainWindow &w) { toggleView(w, C::ViewFileBrowser); }},
    {.command = C::ViewProjectFileList, .menu = {"ProjectFileList1", "Project File L&ist"},
     .run = [](MainWindow &w) { toggleView(w, C::ViewProjectFileList); }},
    {.command = C::ViewStatusBar, .menu = {"StatusBar2", "&Status Bar"},
     .run = [](MainWindow &w) { toggleView(w, C::ViewStatusBar); }},
    {.command = C::ProjectFiles, .menu = {"ProjectFiles1", "&Project Files"}, .button = {"btnProjectFiles", "Files in Project"},
     .fallback = QS::SP_FileDialogListView, .opensMenu = true},
    // Run, Tools, Help
    {.command = C::Run, .menu = {"Run1", "&Run", runnable, "F9", true}, .button = {"btnRun", "Run Project", whileOpen},
     .run = [](MainWindow &w) { w.preview().ShowPreview(false); }, .icon = "media-playback-start",
     .fallback = QS::SP_MediaPlay},
    {.command = C::Preview, .menu = {"Preview1", "&Preview Current File", onFileRow, "Ctrl+F9", true},
     .button = {"btnPreview", "Preview Current File", whileFileActive},
     .run = [](MainWindow &w) { w.preview().ShowPreview(true); }, .icon = "document-print-preview",
     .fallback = QS::SP_FileDialogContentsView},
    {.command = C::Options, .menu = {"Options1", "&Options"}, .run = [](MainWindow &w) { w.Options1Click(); }},
    {.command = C::Language, .menu = {"Language1", "&Language"}, .submenu = LanguageItems, .opensMenu = true},
    {.command = C::English, .menu = {"English1", "&English"}, .run = [](MainWindow &w) { w.English1Click(0); }},
    {.command = C::Croatian, .menu = {"Croatian1", "&Hrvatski"}, .run = [](MainWindow &w) { w.English1Click(1); }},
    {.command = C::French, .menu = {"French1", "&Francais"}, .run = [](MainWindow &w) { w.English1Click(2); }},
    {.command = C::German, .menu = {"German1", "&Deutsch"}, .run = [](MainWindow &w) { w.English1Click(3); }},
    {.command = C::DisplayHelp, .menu = {"DisplayHelp1", "&Display Help"},
     .run = [](MainWindow &w) { w.preview().DisplayHelp1Click(w.helpFile()); }},
    {.command = C::About, .menu = {"About1", "&About"},
     .run = [](MainWindow &w) { AboutDialog::run(&w, QString::fromLatin1(MainWindow::Title), QCoreApplication::applicationVersion()); }},
    // The editor's context menu and tool bar
    {.command = C::InsertPhp, .popup = {"Insert1", "&Insert (PHP)"}, .submenu = InsertPhpItems, .opensMenu = true},
    {.command = C::InsertVariable, .popup = {"PHPVariable1", "&Variable", nullptr, "Ctrl+P"},
     .run = [](MainWindow &w) { insight(w).PHPVariable1Click(); }},
    {.command = C::InsertFunction, .popup = {"PHPFunction1", "&Function"},
     .run = [](MainWindow &w) { insight(w).InsertTemplateLine(CodeInsight::FunctionTemplate); }},
    {.command = C::InsertClass, .popup = {"PHPClass1", "&Class"},
     .run = [](MainWindow &w) { insight(w).InsertTemplateLine(CodeInsight::ClassTemplate); }},
    {.command = C::InsertHtml, .popup = {"InsertHTML1", "Insert (&HTML)"}, .opensMenu = true, .hidden = true},
    {.command = C::FunctionsAndClasses, .popup = {"FunctionsandClasses1", "&Functions and Classes"},
     .submenu = DeclarationItems, .opensMenu = true},
    {.command = C::Insert, .button = {"btnInsert", "Insert..."}, .icon = "insert-text"},
    {.command = C::HtmlTag, .button = {"btnHtmlTag", "Insert HTML tag"}, .icon = "insert-link", .hidden = true},
    {.command = C::FunctionList, .popup = {"Functions1", "&Functions"}, .button = {"btnFunctionList", "Functions"},
     .run = [](MainWindow &w) { w.declarationPanes().btnFunctionListClick(paneAnchor(w, C::FunctionList)); },
     .icon = "functions",
     .fallback = QS::SP_FileDialogListView},
    {.command = C::ClassList, .popup = {"Classes1", "&Classes"}, .button = {"btnClassList", "Classes"},
     .run = [](MainWindow &w) { w.declarationPanes().btnClassListClick(paneAnchor(w, C::ClassList)); },
     .icon = "classes",
     .fallback = QS::SP_FileDialogDetailedView},
    // The project list's tool bar
    {.command = C::FileUp, .button = {"btnFileUp", "Move File UP", canMoveUp},
     .run = [](MainWindow &w) { projects(w).btnFileUpDownClick(-1); }, .icon = "go-up", .fallback = QS::SP_ArrowUp},
    {.command = C::FileDown, .button = {"btnFileDown", "Move File DOWN", canMoveDown},
     .run = [](MainWindow &w) { projects(w).btnFileUpDownClick(1); }, .icon = "go-down", .fallback = QS::SP_ArrowDown},
    {.command = C::Sort, .button = {"btnSort", "Sort Files", sortable}, .icon = "view-sort-ascending",
     .fallback = QS::SP_FileDialogDetailedView, .hidden = true},
};
// clang-format on

static_assert(std::size(Rows) == CommandCount, "one row per command");

// clang-format off
constexpr Command FileMenuLayout[] = {
    C::NewProject, C::OpenProject, C::CloseProject, C::Reopen, C::Separator, C::New, C::AddFile, C::RemoveFile,
    C::Separator, C::Format, C::Save, C::SaveAs, C::SaveProjectAs, C::SaveAll, C::Separator, C::Print, C::Separator,
    C::ProjectProperties, C::Separator, C::Exit,
};
// clang-format on
// clang-format off
constexpr Command EditMenuLayout[] = {
    C::Undo, C::Redo, C::Separator, C::Cut, C::Copy, C::Paste, C::Separator, C::SelectAll, C::Separator,
    C::Search, C::Replace, C::SearchInProject, C::Separator, C::GotoLine,
};
// clang-format on
// clang-format off
constexpr Command ViewMenuLayout[] = {
    C::CodeExplorer, C::Separator, C::ViewToolbar, C::ViewEditorToolbar, C::ViewLeftPane, C::ViewFileBrowser,
    C::ViewProjectFileList, C::ViewStatusBar, C::Separator, C::ProjectFiles,
};
// clang-format on
constexpr Command RunMenuLayout[] = {C::Run, C::Preview};
// Layouts list commands in display order, with Separator for dividers. A command may appear in
// several layouts, such as Save in the File menu, the editor popup and the main bar. Each place
// reads its own text, rule and shortcut from the row's CommandPlace for that slot.
constexpr Command ToolsMenuLayout[] = {C::Options, C::Separator, C::Language};
// Help holds the help viewer and the About box. About shows MainWindow::Title and the version set
// on QCoreApplication.
constexpr Command HelpMenuLayout[] = {C::DisplayHelp, C::Separator, C::About};
// clang-format off
constexpr Command EditorPopupLayout[] = {
    C::CodeExplorer, C::InsertPhp, C::InsertHtml, C::FunctionsAndClasses, C::Separator, C::Save, C::Print,
    C::Separator, C::Undo, C::Redo, C::Separator, C::Cut, C::Copy, C::Paste, C::Separator, C::SelectAll,
    C::Separator, C::Search, C::Replace, C::Separator, C::GotoLine,
};
// clang-format on
// clang-format off
constexpr Command MainBarLayout[] = {
    C::ProjectFiles, C::Separator, C::NewProject, C::OpenProject, C::Separator, C::NewPhp, C::NewHtml,
    C::NewJavaScript, C::Separator, C::Save, C::SaveAll, C::Separator, C::Run, C::Preview, C::Separator, C::Exit,
};
// clang-format on
// clang-format off
constexpr Command ProjectBarLayout[] = {
    C::AddFile, C::RemoveFile, C::ProjectProperties, C::CodeExplorer, C::FileUp, C::FileDown, C::Sort,
};
// clang-format on
// clang-format off
constexpr Command EditorBarLayout[] = {
    C::Cut, C::Copy, C::Paste, C::Undo, C::Redo, C::Search, C::Replace, C::Insert, C::HtmlTag,
    C::FunctionList, C::ClassList, C::Print,
};
// clang-format on

} // namespace

// A row has three places: menu, popup and button. Menu and Popup return their own field, and
// Button, like any value outside the three cases, falls through to button.
const CommandPlace &CommandRow::place(Slot slot) const
{
    switch (slot) {
    case Slot::Menu: return menu;
    case Slot::Popup: return popup;
    case Slot::Button: break;
    }
    return button;
}

std::span<const CommandRow> commandRows()
{
    // The span views the static Rows array, so it stays valid for the whole run. Its order is the
    // order of Command values, beginning with the Separator row.
    return Rows;
}

const CommandRow &commandRow(Command command)
{
    // Rows is indexed by the command's value, so each row must sit at its Command's position;
    // Rows[0] is the Separator row for that reason. The static_assert checks only the count, while
    // this Q_ASSERT, which is active in debug builds only, checks the position.
    const CommandRow &row = Rows[int(command)];
    Q_ASSERT(row.command == command);
    return row;
}

namespace Layout {
// These spans expose the arrays from the anonymous namespace to other files. Each span covers its
// whole array, so a command added to a layout array needs no other change. The menu spans cover
// the six menus and the editor's context menu.
const std::span<const Command> FileMenu = FileMenuLayout, EditMenu = EditMenuLayout, ViewMenu = ViewMenuLayout,
                               RunMenu = RunMenuLayout, ToolsMenu = ToolsMenuLayout, HelpMenu = HelpMenuLayout,
                               EditorPopup = EditorPopupLayout;
// MainBar is the main tool bar, ProjectBar is the project list's tool bar with the file up, down
// and sort buttons, and EditorBar is the editor's tool bar with the Insert, HTML tag and list
// buttons.
const std::span<const Command> MainBar = MainBarLayout, ProjectBar = ProjectBarLayout, EditorBar = EditorBarLayout;
} // namespace Layout
