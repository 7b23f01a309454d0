/*
 * Tests TypingAids, which reads keyword, function and template files through ProgramFiles, fills
 * the completion proposal (SynCP) and auto-complete (SynAC) lists, attaches them to the editor and
 * passes the words to the custom highlighter. Each test gets a fresh ProgramFiles over a settings
 * and a shipped subfolder of one temporary folder, a new editor and TypingAids, and three small
 * shipped files. The tests call ReloadCompletionData before reading any list. They then rewrite or
 * delete files, or flip options, and reload again to see what is taken up.
 */
#include "EditorModel.h"
#include "EditorWidget.h"
#include "ProgramFiles.h"
#include "SysOptions.h"
#include "SynHighlighterGeneral.h"
#include "TypingAids.h"

#include <QTemporaryDir>
#include <QtTest>

// The typing aids as the main window feeds them: from the data files, and switched by the settings.
class TestTypingAids : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void settingsFolderCopyWins();
    void changedFilesTakeEffectAtTheNextReload();
    void missingFileKeepsItsList();
    void settingsAttachAndDetach();
    void shippedListsAreComplete();

private:
    void write(const QString &folder, const char *name, const QByteArray &bytes);

    // One temporary folder for the whole run; init makes its two subfolders and cleanup empties
    // them, so each test starts with no files left by the one before.
    QTemporaryDir m_dir;
    std::unique_ptr<ProgramFiles> m_files;
    std::unique_ptr<EditorWidget> m_editor;
    // Declared before m_aids, so it is destroyed after the TypingAids that was handed a reference
    // to it.
    SynGeneralSyn m_custom;
    std::unique_ptr<TypingAids> m_aids;
    // Reset to defaults in init; settingsAttachAndDetach relies on the defaults switching both
    // aids on.
    SysOptions m_options;
};

void TestTypingAids::init()
{
    QVERIFY(QDir(m_dir.path()).mkpath("settings") && QDir(m_dir.path()).mkpath("shipped"));
    m_files = std::make_unique<ProgramFiles>(m_dir.filePath("settings/"), m_dir.filePath("shipped/"));
    m_editor = std::make_unique<EditorWidget>();
    m_aids = std::make_unique<TypingAids>(*m_files, *m_editor, m_custom);
    m_options = SysOptions{};
    // The data files as the code reads them: CRLF line ends, a header line that never reaches the
    // lists, then one word per line; in phpac.dat a key line is followed by its template lines,
    // each starting with '='.
    write("shipped", "phpkw.dat", "Keywords\r\necho\r\n");
    write("shipped", "phpfu.dat", "Functions\r\nstrlen\r\n");
    write("shipped", "phpac.dat", "if\r\n=if (|)\r\n");
}

void TestTypingAids::cleanup()
{
    // The aids go first because their completion objects point at the editor, as SynCP().editor()
    // shows.
    m_aids.reset();
    m_editor.reset();
    for (const char *folder : {"settings", "shipped"})
        QDir(m_dir.filePath(folder)).removeRecursively();
}

void TestTypingAids::write(const QString &folder, const char *name, const QByteArray &bytes)
{
    QFile file(m_dir.filePath(folder + '/' + name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // Every write counts as a change, even within the file system's time resolution.
    static int tick = 0;
    // tick is static, so stamps keep rising across tests: the first write lands one second ahead,
    // the second two seconds ahead, and so on.
    file.setFileTime(QDateTime::currentDateTime().addSecs(++tick), QFileDevice::FileModificationTime);
}

void TestTypingAids::settingsFolderCopyWins()
{
    write("settings", "phpkw.dat", "Keywords\r\nmatch\r\n");
    m_aids->ReloadCompletionData(m_options);
    // The settings copy replaces the shipped keyword file, so echo is gone while the shipped
    // strlen stays; itemList adds the kind of each word.
    QCOMPARE(m_aids->SynCP().insertList(), (QStringList{"match", "strlen"}));
    QCOMPARE(m_aids->SynCP().itemList(), (QStringList{"match (PHP keyword)", "strlen (PHP function)"}));
    QCOMPARE(m_aids->SynAC().autoCompleteList(), (QStringList{"if", "=if (|)"}));
    // The custom highlighting colours the same words.
    QCOMPARE(m_custom.KeyWords(), (QStringList{"match", "strlen"}));
}

void TestTypingAids::changedFilesTakeEffectAtTheNextReload()
{
    m_aids->ReloadCompletionData(m_options);
    write("shipped", "phpfu.dat", "Functions\r\nstrlen\r\nstrpos\r\n");
    write("shipped", "phpac.dat", "fn\r\n=fn() => |\r\n");
    // Files rewritten after a reload change nothing until the next ReloadCompletionData.
    QCOMPARE(m_aids->SynCP().insertList(), (QStringList{"echo", "strlen"}));
    m_aids->ReloadCompletionData(m_options);
    QCOMPARE(m_aids->SynCP().insertList(), (QStringList{"echo", "strlen", "strpos"}));
    QCOMPARE(m_aids->SynAC().autoCompleteList(), (QStringList{"fn", "=fn() => |"}));
    // The Options dialog writes its copy into the settings folder: that one is read next.
    write("settings", "phpfu.dat", "Functions\r\nabs\r\n");
    m_aids->ReloadCompletionData(m_options);
    QCOMPARE(m_aids->functions(), QStringList{"abs"});
}

void TestTypingAids::missingFileKeepsItsList()
{
    m_aids->ReloadCompletionData(m_options);
    // With both files gone, the reload keeps the keywords and templates read before instead of
    // emptying them.
    QVERIFY(QFile::remove(m_dir.filePath("shipped/phpkw.dat")));
    QVERIFY(QFile::remove(m_dir.filePath("shipped/phpac.dat")));
    m_aids->ReloadCompletionData(m_options);
    QCOMPARE(m_aids->keywords(), QStringList{"echo"});
    QCOMPARE(m_aids->SynAC().autoCompleteList(), (QStringList{"if", "=if (|)"}));
}

void TestTypingAids::settingsAttachAndDetach()
{
    m_aids->ReloadCompletionData(m_options);
    QCOMPARE(m_aids->SynCP().editor(), m_editor.get());
    QCOMPARE(m_aids->SynAC().editor(), m_editor.get());
    m_options.CompletionProposal = false;
    m_options.AutoComplete = false;
    m_aids->ReloadCompletionData(m_options);
    // Switched off, the proposal is detached and its shown items emptied; the auto-complete is
    // only detached.
    QCOMPARE(m_aids->SynCP().editor(), nullptr);
    QVERIFY(m_aids->SynCP().itemList().isEmpty());
    QCOMPARE(m_aids->SynAC().editor(), nullptr);
    // Switched on again, the lists are filled from what was read before.
    m_options.CompletionProposal = true;
    // AutoComplete stays off; only the proposal is attached again.
    m_aids->ReloadCompletionData(m_options);
    QCOMPARE(m_aids->SynCP().itemList(), (QStringList{"echo (PHP keyword)", "strlen (PHP function)"}));
    QCOMPARE(m_aids->SynCP().editor(), m_editor.get());
}

void TestTypingAids::shippedListsAreComplete()
{
    // The project's real data files serve as the shipped folder; the settings folder is empty
    // here, since init writes only into shipped, so nothing overrides them.
    const ProgramFiles shipped(m_dir.filePath("settings/"), QStringLiteral(VELMORA_SOURCE_DATA_DIR));
    SynGeneralSyn custom;
    TypingAids aids(shipped, *m_editor, custom);
    aids.ReloadCompletionData(m_options);
    for (const char *keyword : {"match", "enum", "readonly", "fn", "yield", "from", "__CLASS__", "echo", "namespace"})
        QVERIFY2(aids.keywords().contains(QLatin1String(keyword)), keyword);
    QVERIFY(aids.functions().size() >= 1400);
    // std::is_sorted uses QString's operator<, a case-sensitive code-unit order, so the shipped
    // function list must be sorted that way.
    QVERIFY(std::is_sorted(aids.functions().begin(), aids.functions().end()));
    // The language's own, and those of the extensions sites load (mbstring, curl, mysqli, intl,
    // gd, xml, zip, bcmath).
    for (const char *function : {"strlen", "str_contains", "array_map", "preg_match", "json_encode", "iconv",
                                 "mb_strlen", "mb_substr", "curl_init", "mysqli_query", "intl_get_error_code",
                                 "imagecreatetruecolor", "simplexml_load_string", "dom_import_simplexml",
                                 "xml_parser_create", "zip_open", "bcadd"})
        QVERIFY2(aids.functions().contains(QLatin1String(function)), function);
    const QStringList &templates = aids.SynAC().autoCompleteList();
    for (const char *key : {"if", "ifelse", "for", "foreach", "foreachk", "while", "do", "switch", "match", "function",
                            "fn", "class", "interface", "trait", "enum", "try", "pubf", "ctor", "html"}) {
        // findTemplate gives the index of the key line, or a negative value when the key is
        // missing.
        const qsizetype at = findTemplate(templates, QString::fromLatin1(key));
        QVERIFY2(at >= 0, key);
        QString body;
        // The body is every following line that starts with '=', up to the next key or the end of
        // the list; for "if" in init's file that is "=if (|)".
        for (qsizetype line = at + 1; line < templates.size() && templates[line].startsWith('='); ++line)
            body += templates[line];
        QVERIFY2(body.contains('|'), key);
    }
}

QTEST_MAIN(TestTypingAids)
#include "tst_typing_aids.moc"
