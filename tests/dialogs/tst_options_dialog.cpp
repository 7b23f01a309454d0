/*
 * Tests the Options dialog and two of its parts on their own: the word table model behind the
 * keyword and function lists, and the colour combo box. Each dialog test builds a fresh
 * OpenDialog, which owns the PHP and HTML highlighters, the colour items built over them and a
 * preview editor, and opens the dialog with someFields. The test then changes controls and reads
 * the settings back through fields(). The tests check round trips, which widgets are visible,
 * translated texts, edits to the colour items and the order of the font list.
 */
#include "ColourComboBox.h"
#include "EditorWidget.h"
#include "FileChooserDialog.h"
#include "FontFaces.h"
#include "MultiLang.h"
#include "OptionsDialog.h"
#include "SynHighlighterHtml.h"
#include "SynHighlighterPHP.h"
#include "SyntaxColourItems.h"
#include "WordTableModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

// The Options dialog's own rules: the word tables, the colour lists, visibility, and showing
// an item.
class TestOptionsDialog : public QObject
{
    Q_OBJECT

private slots:
    void wordTableKeepsEntriesOnOneLine();
    void colourListKeepsAValueItHasNoEntryFor();
    void fillsAndReadsBackEveryControl();
    void viewerBoxFollowsTheRadioButtons();
    void ownTextsFollowTheLanguage();
    void customTablesFollowTheirBox();
    void showingAnItemChangesNothing();
    void fontsListFixedPitchFirst();

private:
    // One fixed set of settings. It has an uninstalled font name, an external viewer path and
    // custom highlighting switched on, so the viewer box and the custom tables start out visible.
    OptionsFields someFields() const;
};

namespace {

// The dialog over highlighters of its own.
struct OpenDialog {
    SynPHPSyn php;
    SynHTMLSyn html;
    // Built over both highlighters, so it must be declared after them, because members are
    // constructed in declaration order.
    SyntaxColourItems colours{php, html};
    EditorWidget editor;
    // Declared last, so the dialog is destroyed first, before the colours, editor and highlighters
    // it was given.
    std::unique_ptr<OptionsDialog> dialog;

    // Each call replaces any earlier dialog. The returned reference stays valid until the next
    // call or until the struct goes out of scope.
    OptionsDialog &open(const OptionsFields &fields)
    {
        dialog = std::make_unique<OptionsDialog>(fields, colours, editor, nullptr);
        return *dialog;
    }
};

} // namespace

OptionsFields TestOptionsDialog::someFields() const
{
    OptionsFields fields;
    fields.options.FontName = QStringLiteral("Some Font");
    fields.options.BackGroundColor = 0xC0C0C0;
    fields.options.Gutter = false;
    fields.options.ExternalViewer = true;
    fields.options.ViewerName = QStringLiteral("/usr/bin/viewer");
    fields.options.PHPCustomHighlighting = true;
    fields.options.BuiltInServer = true;
    // These three are carried as strings and compared as strings on read-back, so "11" must come
    // back exactly as "11".
    fields.fontSize = QStringLiteral("11");
    fields.tabWidth = QStringLiteral("4");
    fields.rightEdge = QStringLiteral("80");
    fields.keywords = {"echo", "else"};
    fields.functions = {"strlen"};
    return fields;
}

void TestOptionsDialog::wordTableKeepsEntriesOnOneLine()
{
    // The width is 5, so longer entries are cut: "toolongword" is stored as "toolo".
    WordTableModel table(QStringLiteral("Keywords"), 5);
    table.fill({"a", "b"});
    QSignalSpy edited(&table, &WordTableModel::edited);
    QCOMPARE(table.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Keywords"));
    // A line break in the pasted text ends the entry, and only the text before "\r\n" is kept.
    QVERIFY(table.setData(table.index(0, 0), QStringLiteral("first\r\nsecond"), Qt::EditRole));
    QVERIFY(table.setData(table.index(1, 0), QStringLiteral("toolongword"), Qt::EditRole));
    QCOMPARE(table.entries(), (QStringList{"first", "toolo"}));
    QVERIFY(table.insertRows(1, 1));
    QCOMPARE(table.entries(), (QStringList{"first", "", "toolo"}));
    QVERIFY(table.removeRows(0, 1));
    // After the removal above only two rows remain, so removing row 5 fails and leaves the entries
    // as they were.
    QVERIFY(!table.removeRows(5, 1));
    QCOMPARE(table.entries(), (QStringList{"", "toolo"}));
    // Four edits: two setData calls, one insert and one removal that succeeded. The spy starts
    // after fill, and the failed removal emits nothing.
    QCOMPARE(edited.size(), 4);
}

void TestOptionsDialog::colourListKeepsAValueItHasNoEntryFor()
{
    // The named list has 16 colours. The full list adds None at index 16 and Default at index 17.
    ColourComboBox named(ColourComboBox::Entries::Named);
    ColourComboBox full(ColourComboBox::Entries::WithNoneAndDefault);
    QCOMPARE(named.count(), 16);
    QCOMPARE(full.count(), 18);
    QCOMPARE(full.itemText(16), QStringLiteral("None"));
    QSignalSpy picked(&full, &ColourComboBox::colourPicked);
    // A value with no entry leaves no current row (index -1), yet colour() still answers the value
    // that was set.
    named.setColour(0x123456);
    QCOMPARE(named.currentIndex(), -1);
    QCOMPARE(named.colour(), SynColor(0x123456));
    named.setColour(0x808000);
    QCOMPARE(named.currentText(), QStringLiteral("Teal"));
    full.setColour(0x808000);
    QCOMPARE(picked.size(), 0); // set by program: nothing picked
    // Emitted as a user choice of row 17, the Default entry. It must set clDefault and emit
    // colourPicked exactly once.
    emit full.activated(17);
    QCOMPARE(full.colour(), clDefault);
    QCOMPARE(picked.size(), 1);
}

void TestOptionsDialog::fillsAndReadsBackEveryControl()
{
    OpenDialog open;
    const OptionsFields fields = someFields();
    OptionsDialog &dialog = open.open(fields);
    // Reading back straight after opening must give the same settings. tablesEdited stays false
    // until a table is changed.
    const OptionsFields back = dialog.fields();
    QCOMPARE(back.options, fields.options);
    QCOMPARE(back.fontSize, fields.fontSize);
    QCOMPARE(back.tabWidth, fields.tabWidth);
    QCOMPARE(back.rightEdge, fields.rightEdge);
    QCOMPARE(back.keywords, fields.keywords);
    QVERIFY(!back.tablesEdited);
    // Each setting box is tied to a setting (the style boxes edit colours instead).
    const QStringList styleBoxes{"cBold", "cItalic", "cUnderline"};
    // Each other check box is toggled, must change options, then is toggled back, so the next box
    // is judged against the original settings. The failure message names the box.
    for (QCheckBox *box : dialog.findChildren<QCheckBox *>()) {
        if (styleBoxes.contains(box->objectName()))
            continue;
        box->toggle();
        QVERIFY2(!(dialog.fields().options == fields.options), qPrintable(box->objectName()));
        box->toggle();
    }
}

void TestOptionsDialog::viewerBoxFollowsTheRadioButtons()
{
    OpenDialog open;
    OptionsDialog &dialog = open.open(someFields());
    // someFields sets ExternalViewer, so the path box starts out visible. isVisibleTo is used
    // because the dialog is never shown.
    auto *viewer = dialog.findChild<QLineEdit *>("eViewer");
    QVERIFY(viewer->isVisibleTo(&dialog));
    dialog.findChild<QRadioButton *>("rbInternal")->setChecked(true);
    QVERIFY(!viewer->isVisibleTo(&dialog));
    QVERIFY(!dialog.fields().options.ExternalViewer);
}

// The texts the dialog shows beside its table's captions: the external viewer's chooser and the
// preview's scroll hint.
void TestOptionsDialog::ownTextsFollowTheLanguage()
{
    // Switched before the dialog is built. It is switched back to English after the texts are read
    // but before the comparisons, so a failing QCOMPARE cannot leave later tests in German.
    MultiLang::SwitchAllLanguages(MultiLang::German);
    OpenDialog open;
    OptionsDialog &dialog = open.open(someFields());
    QString title;
    QStringList filters;
    // The chooser runs modally inside click(). This zero-delay timer fires within that modal loop,
    // reads the title and the filter entries, and rejects the chooser so that click() returns.
    QTimer::singleShot(0, [&] {
        auto *chooser = qobject_cast<FileChooserDialog *>(QApplication::activeModalWidget());
        if (!chooser)
            return;
        title = chooser->windowTitle();
        const auto *box = chooser->findChild<QComboBox *>();
        for (int i = 0; i < box->count(); ++i)
            filters.append(box->itemText(i));
        chooser->reject();
    });
    dialog.findChild<QToolButton *>("btnViewer")->click();
    auto *preview = dialog.findChild<EditorWidget *>("SynEdit1");
    // Moving the slider to 2 must raise a tooltip naming 2 as the top line.
    emit preview->verticalScrollBar()->sliderMoved(2);
    const QString hint = QToolTip::text();
    MultiLang::SwitchAllLanguages(MultiLang::English);
    QCOMPARE(title, QStringLiteral("Externes Vorschau-Programm"));
    QCOMPARE(filters, QStringList{QStringLiteral("Alle Dateien (*)")});
    QCOMPARE(hint, QStringLiteral("Oberste Zeile: 2"));
}

void TestOptionsDialog::customTablesFollowTheirBox()
{
    OpenDialog open;
    OptionsDialog &dialog = open.open(someFields());
    QWidget *custom = dialog.findChild<QWidget *>("gbCustom");
    auto *box = dialog.findChild<QCheckBox *>("cbxCustomHighlighting");
    // (Its page is not the one shown, so only its own visibility tells.)
    QVERIFY(!custom->isHidden());
    // Deleting a row empties the one-entry functions table and marks the tables as edited.
    dialog.findChild<QToolButton *>("DBNavigator2_Delete")->click();
    QVERIFY(dialog.fields().tablesEdited);
    QVERIFY(dialog.fields().functions.isEmpty());
    // Unticking and ticking again discards the edits.
    box->setChecked(false);
    QVERIFY(custom->isHidden());
    box->setChecked(true);
    // Ticking the box again reloads the functions from the settings the dialog was opened with.
    QCOMPARE(dialog.fields().functions, QStringList{"strlen"});
    QVERIFY(!dialog.fields().tablesEdited);
}

void TestOptionsDialog::showingAnItemChangesNothing()
{
    OpenDialog open;
    SynPHPSyn &php = open.php;
    SynHTMLSyn &html = open.html;
    // Each comment attribute gets a distinct colour and style, so the test can tell which
    // highlighter item 0 is showing.
    php.CommentAttri()->SetForeground(0x808000);
    php.CommentAttri()->SetStyle(fsItalic);
    html.CommentAttri()->SetForeground(0x000080);
    html.CommentAttri()->SetStyle(fsBold);
    // A snapshot taken before opening. After every row has been visited, the colours must still
    // equal it, so merely selecting an item writes nothing back.
    const SyntaxColourItems::Saved before = open.colours.save();
    OptionsDialog &dialog = open.open(someFields());
    // Opening shows item 0 from the PHP comment; the HTML comment keeps its own values.
    QCOMPARE(dialog.findChild<ColourComboBox *>("cbForeColor")->currentText(), QStringLiteral("Teal"));
    QVERIFY(dialog.findChild<QCheckBox *>("cItalic")->isChecked());
    QVERIFY(!dialog.findChild<QCheckBox *>("cBold")->isChecked());
    auto *items = dialog.findChild<QListWidget *>("lbItems");
    for (int item = 0; item < items->count(); ++item)
        items->setCurrentRow(item);
    QVERIFY(open.colours.save() == before);
    // What the user changes acts on the item's attributes. Keyword: bold acts on the PHP keywords
    // and the HTML tag names, the colour on the PHP keywords only.
    items->setCurrentRow(3);
    auto *bold = dialog.findChild<QCheckBox *>("cBold");
    // The HTML attribute's other style bits must survive, because only fsBold is added or removed.
    const std::uint8_t htmlKeyStyle = html.KeyAttri()->Style();
    const SynColor htmlKeyColour = html.KeyAttri()->Foreground();
    bold->click();
    QCOMPARE(php.KeyAttri()->Style() & fsBold, bold->isChecked() ? fsBold : 0);
    QCOMPARE(html.KeyAttri()->Style(),
             std::uint8_t(bold->isChecked() ? htmlKeyStyle | fsBold : htmlKeyStyle & ~fsBold));
    auto *colour = dialog.findChild<ColourComboBox *>("cbForeColor");
    // In this list the Red entry is 0x0000FF. The PHP keyword colour must take it while the HTML
    // key colour stays untouched.
    colour->setCurrentIndex(colour->findText(QStringLiteral("Red")));
    emit colour->activated(colour->currentIndex());
    QCOMPARE(php.KeyAttri()->Foreground(), SynColor(0x0000FF));
    QCOMPARE(html.KeyAttri()->Foreground(), htmlKeyColour);
}

void TestOptionsDialog::fontsListFixedPitchFirst()
{
    OpenDialog open;
    OptionsDialog &dialog = open.open(someFields());
    // The loop below starts at index 1, past the entry holding the settings' font. Fixed-pitch
    // families come first, then an empty separator entry, then the rest.
    auto *fonts = dialog.findChild<QComboBox *>("FontComboBox1");
    QCOMPARE(fonts->currentText(), QStringLiteral("Some Font")); // kept although not installed
    QStringList fixed;
    bool pastFixed = false;
    for (int i = 1; i < fonts->count(); ++i) {
        const QString family = fonts->itemText(i);
        if (family.isEmpty())
            continue; // the separator
        // Once a proportional family has been seen, any later fixed-pitch family fails the test
        // with its name.
        if (!isFixedPitchFamily(family))
            pastFixed = true;
        else
            QVERIFY2(!pastFixed, qPrintable(family));
        if (!pastFixed)
            fixed.append(family);
    }
    // Fixed-pitch by their own mark, although the font database leaves the family unmarked.
    QVERIFY2(QFontDatabase::families().contains("Noto Sans Mono"), "scripts/deps test installs fonts-noto-mono");
    QVERIFY2(fixed.contains("Noto Sans Mono"), qPrintable(fixed.join(", ")));
    // A proportional family must not appear among the fixed-pitch ones.
    QVERIFY(!fixed.contains("DejaVu Sans"));
}

// Defines main() and creates the application object that the widgets and the modal loops need.
QTEST_MAIN(TestOptionsDialog)
#include "tst_options_dialog.moc"
