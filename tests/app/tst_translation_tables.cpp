// The translation tables of the windows as compiled in: their sizes, their component names
// against the windows, and every caption of every window in the four languages.
#include "AboutDialog.h"
#include "CodeExplorerDialog.h"
#include "CodeExplorerModel.h"
#include "ComponentText.h"
#include "EditorWidget.h"
#include "FileChooserDialog.h"
#include "FileExplorer.h"
#include "IniFile.h"
#include "MainWindow.h"
#include "MultiLang.h"
#include "OptionsDialog.h"
#include "PrintFileDialog.h"
#include "PropertiesDialog.h"
#include "RecoveryDialog.h"
#include "SaveFilesDialog.h"
#include "SearchReplaceDialog.h"
#include "SyntaxColourItems.h"
#include "SysOptions.h"
#include "VariablesDialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// What the windows need to be built in a test.
struct Owners {
    QTemporaryDir dir;
    SynPHPSyn php;
    SynHTMLSyn html;
    SyntaxColourItems colours{php, html};
    EditorWidget editor;
    CodeExplorerModel model{{}};
};

using WindowMaker = std::function<std::unique_ptr<QWidget>(Owners &)>;

struct WindowTable {
    const char *table;
    int records;
    WindowMaker make;
    QStringList ownTexts = {}; // what the window writes after the table, in every language
};

const QList<WindowTable> &windowTables()
{
    static const QList<WindowTable> tables{
        // The original counted 263 records: one group its lists never name, as there is no
        // message 7; the later commands, panes and messages bring 88 more.
        {"main", 350,
         [](Owners &o) {
             return std::make_unique<MainWindow>(ProgramFiles(o.dir.path(), QStringLiteral(VELMORA_SOURCE_DATA_DIR)),
                                                 QStringList{});
         }},
        {"options", 133,
         [](Owners &o) { return std::make_unique<OptionsDialog>(OptionsFields{}, o.colours, o.editor, nullptr); }},
        {"savefiles", 14,
         [](Owners &) { return std::make_unique<SaveFilesDialog>(QList<SaveFileRow>{}, SaveRowFunction{}); }},
        {"searchreplace", 13,
         [](Owners &) { return std::make_unique<SearchReplaceDialog>(SearchForm::Replace, SearchFields{}); }},
        {"properties", 9, [](Owners &) { return std::make_unique<PropertiesDialog>(PropertiesFields{}); }},
        {"variables", 9, [](Owners &) { return std::make_unique<VariablesDialog>(ScanResults{}); }},
        {"codeexplorer", 7,
         [](Owners &o) { return std::make_unique<CodeExplorerDialog>(o.model, QStringLiteral("demo"), 0, QString()); }},
        {"print", 19, [](Owners &) { return std::make_unique<PrintFileDialog>(PrintFields{}); }},
        {"about",
         9,
         [](Owners &) {
             return std::make_unique<AboutDialog>(QStringLiteral("Velmora PHP Editor"), QStringLiteral("1.0"));
         },
         {QStringLiteral("lblTitle"), QStringLiteral("lblVersion")}},
        // The chooser's title is its caller's.
        {"filechooser", 15,
         [](Owners &o) {
             return std::make_unique<FileChooserDialog>(FileChooserDialog::Mode::Save, QString(), o.dir.path(),
                                                        QList<FileFilter>{});
         }},
        {"recovery", 4,
         [](Owners &) { return std::make_unique<RecoveryDialog>(QString(), QList<RecoveryRow>{}, QFont()); }},
    };
    return tables;
}

bool isContinuation(const QString &key)
{
    return key == u"\"" || key.compare(u"\".Hint", Qt::CaseInsensitive) == 0;
}

// Separators show no text; the window's separators are laid out by its command table.
bool isSeparator(const QString &key)
{
    static const QRegularExpression separator(QStringLiteral("^(N|ToolButton)\\d+$"));
    return separator.match(key).hasMatch();
}

// The text a single-record caption shows, for the kinds whose caption is plain to read.
std::optional<QString> captionOf(QObject *component)
{
    if (auto *label = qobject_cast<QLabel *>(component))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(component))
        return button->text();
    if (auto *group = qobject_cast<QGroupBox *>(component))
        return group->title();
    if (auto *menu = qobject_cast<QMenu *>(component))
        return menu->title();
    if (auto *action = qobject_cast<QAction *>(component))
        return action->text();
    // A text the window writes itself from what the translator left there.
    if (auto *held = qobject_cast<ComponentText *>(component); held && held->kind() == ComponentText::Kind::Caption)
        return held->caption();
    return std::nullopt;
}

// The access keys a caption marks: each "&" before a character ("&&" is an ampersand shown).
QList<QChar> accessKeys(const QString &caption)
{
    QList<QChar> keys;
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[++i] != u'&')
            keys.append(caption[i].toLower());
    }
    return keys;
}

// What is wrong with the access keys of items: one without a key, one with several, or a key
// that two items share.
QStringList accessKeyFaults(const QString &where, const QList<QAction *> &items)
{
    QStringList faults;
    QHash<QChar, QString> taken;
    for (const QAction *item : items) {
        if (item->isSeparator())
            continue;
        const QList<QChar> keys = accessKeys(item->text());
        if (keys.size() != 1) {
            faults.append(QStringLiteral("%1: \"%2\" has %3 access keys").arg(where, item->text()).arg(keys.size()));
            continue;
        }
        if (taken.contains(keys[0]))
            faults.append(
                QStringLiteral("%1: \"%2\" and \"%3\" share %4").arg(where, taken[keys[0]], item->text(), keys[0]));
        taken.insert(keys[0], item->text());
    }
    return faults;
}

// A menu caption as a tooltip shows it: without its access key and trailing dots.
QString plainCaption(QString caption)
{
    caption.remove(u'&');
    if (caption.endsWith(QStringLiteral("...")))
        caption.chop(3);
    return caption;
}

// A file type's caption as the tables hold it, without the patterns shown after it.
QString withoutFilePatterns(QString item)
{
    static const QRegularExpression patterns(QStringLiteral(" \\([^()]*\\*[^()]*\\)$"));
    return item.remove(patterns);
}

// Lists whose items are names this machine has (fonts, mounted folders), not texts of ours.
const QStringList NamesOfTheMachine{QStringLiteral("FontComboBox1"), QStringLiteral("DriveComboBox1")};

// Every text a person can see on the window and its parts, with where it shows: captions, titles,
// tooltips, menu items, list items, tabs and column titles. Components the window writes itself are left out.
QList<std::pair<QString, QString>> shownTexts(QWidget *window, const QStringList &leftOut)
{
    QList<std::pair<QString, QString>> shown{{QStringLiteral("window title"), window->windowTitle()}};
    const auto add = [&](const QObject *component, const QString &what, const QString &text) {
        if (!leftOut.contains(component->objectName(), Qt::CaseInsensitive))
            shown.append({component->objectName() + u' ' + what, text});
    };
    for (QObject *component : window->findChildren<QObject *>()) {
        if (auto *widget = qobject_cast<QWidget *>(component))
            add(widget, QStringLiteral("tooltip"), widget->toolTip());
        if (auto *button = qobject_cast<QAbstractButton *>(component))
            add(button, QStringLiteral("caption"), button->text());
        else if (auto *label = qobject_cast<QLabel *>(component))
            add(label, QStringLiteral("caption"), label->text());
        else if (auto *group = qobject_cast<QGroupBox *>(component))
            add(group, QStringLiteral("title"), group->title());
        else if (auto *tabs = qobject_cast<QTabWidget *>(component))
            for (int tab = 0; tab < tabs->count(); ++tab)
                add(tabs, QStringLiteral("tab"), tabs->tabText(tab));
        else if (auto *box = qobject_cast<QComboBox *>(component);
                 box && !NamesOfTheMachine.contains(box->objectName()))
            for (int item = 0; item < box->count(); ++item)
                add(box, QStringLiteral("item"), withoutFilePatterns(box->itemText(item)));
        else if (auto *tree = qobject_cast<QTreeWidget *>(component); tree && !tree->isHeaderHidden())
            for (int column = 0; column < tree->columnCount(); ++column)
                add(tree, QStringLiteral("column"), tree->headerItem()->text(column));
        if (auto *action = qobject_cast<QAction *>(component); action && !action->isSeparator()) {
            add(action, QStringLiteral("item"), action->text());
            // A tooltip of its own, not the one made from the item's text.
            if (action->toolTip() != plainCaption(action->text()))
                add(action, QStringLiteral("tooltip"), action->toolTip());
        }
    }
    return shown;
}

// The texts the tables give in language, an empty cell standing for the English one.
QSet<QString> tableTexts(int language)
{
    QSet<QString> texts;
    for (const WindowTable &window : windowTables()) {
        const QStringList words = windowTable(QString::fromLatin1(window.table)).Words;
        for (qsizetype i = 0; i + TranslationTable::Languages < words.size(); i += TranslationTable::Languages + 1) {
            const QString &cell = words[i + 1 + language];
            texts.insert(cell.isEmpty() ? words[i + 1] : cell);
        }
    }
    return texts;
}

bool hasLetters(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

QObject *componentNamed(QWidget *window, const QString &name)
{
    for (QObject *child : window->findChildren<QObject *>())
        if (child->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return child;
    return nullptr;
}

} // namespace

class TestTranslationTables : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void tableSizes_data();
    void tableSizes();
    void everyNameIsOnItsWindow_data();
    void everyNameIsOnItsWindow();
    void captionsInEveryLanguage_data();
    void captionsInEveryLanguage();
    void menusHaveAccessKeys_data();
    void menusHaveAccessKeys();
    void shownTextsComeFromTables_data();
    void shownTextsComeFromTables();
    void fileBrowserTextsFollowTheLanguage();
    void qtButtonsFollowTheLanguage_data();
    void qtButtonsFollowTheLanguage();
    void dialogsOpenInTheCurrentLanguage();
    void languageMenuSwitchesAndIsRemembered();
    void storedNumberThatIsNoLanguageGivesEnglish();
};

void TestTranslationTables::init()
{
    MultiLang::refusal() = [](QWidget *, const QString &message) { QFAIL(qPrintable(message)); };
}

void TestTranslationTables::cleanup()
{
    MultiLang::SwitchAllLanguages(MultiLang::English);
}

void TestTranslationTables::tableSizes_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("records");
    for (const WindowTable &window : windowTables())
        QTest::addRow("%s", window.table) << QString::fromLatin1(window.table) << window.records;
}

void TestTranslationTables::tableSizes()
{
    QFETCH(QString, table);
    QFETCH(int, records);
    const TranslationTable words = windowTable(table);
    QCOMPARE(words.Words.size(), records * (TranslationTable::Languages + 1));
    QCOMPARE(words.CharSets.size(), TranslationTable::Languages);
    const QString german =
        table == u"searchreplace" ? QStringLiteral("MS Sans Serif,238") : QStringLiteral("MS Sans Serif,1");
    QCOMPARE(words.CharSets.last(), german);
    const QStringList doNot = table == u"main" ? QStringList{QStringLiteral("cbHighlighter")}
        : table == u"recovery"                 ? QStringList{QStringLiteral("lblRecovery")}
                                               : QStringList{};
    QCOMPARE(words.DoNot, doNot);
}

void TestTranslationTables::everyNameIsOnItsWindow_data()
{
    QTest::addColumn<int>("window");
    for (int i = 0; i < windowTables().size(); ++i)
        QTest::addRow("%s", windowTables()[i].table) << i;
}

void TestTranslationTables::everyNameIsOnItsWindow()
{
    QFETCH(int, window);
    Owners owners;
    const std::unique_ptr<QWidget> shown = windowTables()[window].make(owners);
    const TranslationTable table = windowTable(QString::fromLatin1(windowTables()[window].table));
    QStringList missing;
    for (qsizetype i = 0; i < table.Words.size(); i += TranslationTable::Languages + 1) {
        const QString &key = table.Words[i];
        if (key != u"%Form%" && !isContinuation(key) && !isSeparator(key) && !componentNamed(shown.get(), key))
            missing.append(key);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", ")));
}

void TestTranslationTables::captionsInEveryLanguage_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("language");
    const char *languages[] = {"English", "Croatian", "French", "German"};
    for (int i = 0; i < windowTables().size(); ++i)
        for (int language = 0; language < TranslationTable::Languages; ++language)
            QTest::addRow("%s %s", windowTables()[i].table, languages[language]) << i << language;
}

// Every caption, list item and tooltip the table gives a control of a plain kind, read back from
// the control: what a person sees in each language, the English cell standing in for an empty one.
void TestTranslationTables::captionsInEveryLanguage()
{
    QFETCH(int, window);
    QFETCH(int, language);
    Owners owners;
    const std::unique_ptr<QWidget> shown = windowTables()[window].make(owners);
    MultiLang::SwitchAllLanguages(language);
    const TranslationTable table = windowTable(QString::fromLatin1(windowTables()[window].table));
    constexpr int Record = TranslationTable::Languages + 1;
    const auto text = [&](qsizetype record) {
        const QString cell = table.Words[record + 1 + language];
        return cell.isEmpty() ? table.Words[record + 1] : cell;
    };
    QStringList wrong;
    const auto check = [&](const QString &what, const QString &seen, const QString &expected) {
        if (seen != expected)
            wrong.append(QStringLiteral("%1: \"%2\" instead of \"%3\"").arg(what, seen, expected));
    };
    for (qsizetype i = 0; i < table.Words.size(); i += Record) {
        const QString &key = table.Words[i];
        QObject *component = key == u"%Form%" || isContinuation(key) ? nullptr : componentNamed(shown.get(), key);
        if (!component || isSeparator(key) || windowTables()[window].ownTexts.contains(key))
            continue;
        QStringList values{text(i)};
        qsizetype next = i + Record;
        for (; next < table.Words.size() && table.Words[next] == u"\""; next += Record)
            values.append(text(next));
        if (next < table.Words.size() && isContinuation(table.Words[next]) && !text(next).isEmpty()) {
            const QString tip = qobject_cast<QAction *>(component) ? qobject_cast<QAction *>(component)->toolTip()
                                                                   : qobject_cast<QWidget *>(component)->toolTip();
            check(key + QStringLiteral(" hint"), tip, text(next));
        }
        if (auto *list = qobject_cast<QListWidget *>(component))
            for (int item = 0; item < list->count(); ++item)
                check(key, list->item(item)->text(), values.value(item));
        else if (auto *box = qobject_cast<QComboBox *>(component))
            for (int item = 0; item < box->count(); ++item)
                check(key, box->itemText(item), values.value(item));
        else if (const std::optional<QString> caption = captionOf(component); caption && values.size() == 1)
            check(key, *caption, values.first());
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u"; ")));
    // The main window's title adds the project's name; a table without a title leaves it to the caller.
    if (window != 0 && table.Words.first() == u"%Form%")
        QCOMPARE(shown->windowTitle(), text(0));
}

void TestTranslationTables::menusHaveAccessKeys_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("English") << int(MultiLang::English);
    QTest::newRow("Croatian") << int(MultiLang::Croatian);
    QTest::newRow("French") << int(MultiLang::French);
    QTest::newRow("German") << int(MultiLang::German);
}

// The menu bar, every menu and submenu, and the context menus of the panes: each item has one
// access key, and no two items of a menu share one.
void TestTranslationTables::menusHaveAccessKeys()
{
    QFETCH(int, language);
    Owners owners;
    const ProgramFiles files(owners.dir.path(), QStringLiteral(VELMORA_SOURCE_DATA_DIR));
    // Recent projects fill the Reopen menu; the names are of no account, the items are.
    QFile history(files.historyFile());
    QVERIFY(history.open(QIODevice::WriteOnly));
    history.write("/tmp/R&D/one.vlmp\r\n/tmp/two.vlmp\r\n");
    history.close();
    MainWindow window(files, {});
    MultiLang::SwitchAllLanguages(language);
    QCOMPARE(window.findChild<QMenu *>(QStringLiteral("Reopen1"))->actions().size(), 2);
    QStringList faults = accessKeyFaults(QStringLiteral("menu bar"), window.menuBar()->actions());
    const QList<QMenu *> menus = window.findChildren<QMenu *>();
    for (const QMenu *menu : menus)
        faults += accessKeyFaults(menu->objectName(), menu->actions());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    // The walk reached the menus of the bar, the editor and the file browser.
    const auto named = [&menus](const char *name) {
        return std::any_of(menus.begin(), menus.end(),
                           [name](QMenu *m) { return m->objectName() == QLatin1String(name); });
    };
    QVERIFY(named("File1") && named("Insert1") && named("PopupMenu1") && named("PopupPHP") && named("pmEntry"));
}

void TestTranslationTables::shownTextsComeFromTables_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("language");
    const char *languages[] = {"English", "Croatian", "French", "German"};
    for (int i = 0; i < windowTables().size(); ++i)
        for (int language = MultiLang::Croatian; language < TranslationTable::Languages; ++language)
            QTest::addRow("%s %s", windowTables()[i].table, languages[language]) << i << language;
}

// In another language no English text a table does not hold is left on a window: each text shown
// is the language's cell (or the English one standing for an empty cell) of some table.
void TestTranslationTables::shownTextsComeFromTables()
{
    QFETCH(int, window);
    QFETCH(int, language);
    Owners owners;
    const std::unique_ptr<QWidget> shown = windowTables()[window].make(owners);
    MultiLang::SwitchAllLanguages(language);
    const QSet<QString> known = tableTexts(language);
    const TranslationTable table = windowTable(QString::fromLatin1(windowTables()[window].table));
    QStringList foreign;
    for (const auto &[where, text] : shownTexts(shown.get(), windowTables()[window].ownTexts + table.DoNot))
        if (hasLetters(text) && !known.contains(text))
            foreign.append(QStringLiteral("%1: \"%2\"").arg(where, text));
    QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join(u'\n')));
}

// The file browser's list is a model the translator cannot reach: the window passes the words on.
void TestTranslationTables::fileBrowserTextsFollowTheLanguage()
{
    Owners owners;
    MainWindow window(ProgramFiles(owners.dir.path(), QStringLiteral(VELMORA_SOURCE_DATA_DIR)), {});
    MultiLang::SwitchAllLanguages(MultiLang::German);
    const ExplorerModel &model = window.findChild<FileExplorer *>()->model();
    QStringList titles;
    for (int column = 0; column < ExplorerModel::ColumnCount; ++column)
        titles.append(model.headerData(column, Qt::Horizontal).toString());
    const QStringList expected = model.showsDrives()
        ? QStringList{"Name", "Typ", "Datenträgergröße", "Freier Speicher", "Attribute"}
        : QStringList{"Name", "Größe", "Typ", "Geändert", "Attribute"};
    QCOMPARE(titles, expected);
}

void TestTranslationTables::qtButtonsFollowTheLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("yes");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("German") << int(MultiLang::German) << QStringLiteral("&Ja") << QStringLiteral("Abbrechen");
    QTest::newRow("French") << int(MultiLang::French) << QStringLiteral("&Oui") << QStringLiteral("Annuler");
    QTest::newRow("Croatian") << int(MultiLang::Croatian) << QStringLiteral("&Da") << QStringLiteral("Odustani");
    // After the others: switching back leaves no other language's buttons.
    QTest::newRow("English") << int(MultiLang::English) << QStringLiteral("&Yes") << QStringLiteral("Cancel");
}

// The buttons of message boxes and Qt's own dialogs are Qt's texts: they come in the language
// the interface was switched to.
void TestTranslationTables::qtButtonsFollowTheLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, yes);
    QFETCH(QString, cancel);
    MultiLang::SwitchAllLanguages(language);
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Yes)->text(), yes);
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), cancel);
}

void TestTranslationTables::dialogsOpenInTheCurrentLanguage()
{
    MultiLang::SwitchAllLanguages(MultiLang::German);
    PropertiesDialog dialog{PropertiesFields{}};
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Projekteigenschaften"));
}

void TestTranslationTables::languageMenuSwitchesAndIsRemembered()
{
    QTemporaryDir dir;
    const ProgramFiles files(dir.path(), QStringLiteral(VELMORA_SOURCE_DATA_DIR));
    {
        MainWindow window(files, {});
        const auto *status = window.findChild<QStatusBar *>(QStringLiteral("sbDirectory"));
        window.findChild<QAction *>(QStringLiteral("German1"))->trigger();
        QCOMPARE(window.findChild<QMenu *>(QStringLiteral("File1"))->title(), QStringLiteral("&Datei"));
        QCOMPARE(window.findChild<QAction *>(QStringLiteral("btnRun"))->toolTip(), QStringLiteral("Projekt laufen"));
        // The switch blanks the folder line; the window writes it again at once.
        QVERIFY(!status->currentMessage().isEmpty());
        IniFile settings(files.settingsFile());
        QVERIFY(settings.load());
        QCOMPARE(readLanguageIndex(settings), int(MultiLang::German));
    }
    MultiLang::SwitchAllLanguages(MultiLang::English);
    MainWindow again(files, {});
    QCOMPARE(again.findChild<QMenu *>(QStringLiteral("File1"))->title(), QStringLiteral("&Datei"));
    QCOMPARE(MultiLang::currentLanguage(), int(MultiLang::German));
}

void TestTranslationTables::storedNumberThatIsNoLanguageGivesEnglish()
{
    QTemporaryDir dir;
    const ProgramFiles files(dir.path(), QStringLiteral(VELMORA_SOURCE_DATA_DIR));
    IniFile settings(files.settingsFile());
    writeLanguageIndex(settings, 7);
    QVERIFY(settings.save());
    MainWindow window(files, {});
    QCOMPARE(window.findChild<QMenu *>(QStringLiteral("File1"))->title(), QStringLiteral("&File"));
    QCOMPARE(MultiLang::currentLanguage(), int(MultiLang::English));
    // A dialog opened now shows its texts without a refusal (init() fails the test on one).
    PropertiesDialog dialog{PropertiesFields{}};
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Project Properties"));
}

QTEST_MAIN(TestTranslationTables)
#include "tst_translation_tables.moc"
