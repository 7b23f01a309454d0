// The preview pane with the real browser: Preview shows the page, Esc comes back to the file.
#include "EditorModel.h"
#include "EditorWidget.h"
#include "MainWindow.h"
#include "MultiLang.h"
#include "PreviewPane.h"
#include "ScriptedPrompts.h"
#include "TestFiles.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWebEngineView>
#include <QtTest>

namespace {

// The window on the project file in dir, with its settings in dir/settings and a script answering.
std::pair<std::unique_ptr<MainWindow>, ScriptedPrompts *> openWindow(const QTemporaryDir &dir, const QString &project)
{
    // Settings live in dir/settings; the project file is the only file passed to open.
    auto window =
        std::make_unique<MainWindow>(ProgramFiles(dir.filePath("settings"), QStringLiteral(VELMORA_SOURCE_DATA_DIR)),
                                     QStringList{dir.filePath(project)});
    // The window takes ownership of the prompts; the raw pointer stays valid only as long as the
    // returned window.
    auto prompts = std::make_unique<ScriptedPrompts>();
    ScriptedPrompts *answers = prompts.get();
    window->setPrompts(std::move(prompts));
    window->show();
    return {std::move(window), answers};
}

} // namespace

class TestPreviewPane : public QObject
{
    Q_OBJECT

private slots:
    void previewShowsThePageAndEscComesBack();
    void builtInServerRunsTheDemo();
    void browserButtonsShowCaptionAndIcon_data();
    void browserButtonsShowCaptionAndIcon();
};

void TestPreviewPane::browserButtonsShowCaptionAndIcon_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("captions");
    // The German captions are longer than the English ones, so the 785-pixel German row checks
    // that the longer words still fit.
    const QStringList english{"Back", "Forward", "Refresh", "Stop", "Go!"};
    const QStringList german{"Zur\u00fcck", "Vorw\u00e4rts", "Aktualisieren", "Stopp", "Los!"};
    QTest::newRow("English, 785 px") << int(MultiLang::English) << 785 << english;
    QTest::newRow("German, 785 px") << int(MultiLang::German) << 785 << german;
    QTest::newRow("German, 1280 px") << int(MultiLang::German) << 1280 << german;
}

// Each browser button shows its caption beside an icon, whole, inside the window.
void TestPreviewPane::browserButtonsShowCaptionAndIcon()
{
    QFETCH(int, language);
    QFETCH(int, width);
    QFETCH(QStringList, captions);
    QTemporaryDir dir;
    MainWindow window(ProgramFiles(dir.path(), QStringLiteral(VELMORA_SOURCE_DATA_DIR)), {});
    window.setPrompts(std::make_unique<ScriptedPrompts>());
    // Switches the language for every translated object; it is set back to English at the end so
    // later tests see English.
    MultiLang::SwitchAllLanguages(language);
    window.resize(width, 542);
    // Shows the preview panel directly, without running Preview, so no page has to load.
    window.frame().pnlWork->hide();
    window.frame().pnlPreview->show();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const char *names[] = {"btnBack", "btnForward", "btnRefresh", "btnStop", "btnGo"};
    for (int i = 0; i < captions.size(); ++i) {
        const auto *button = window.findChild<QToolButton *>(QString::fromLatin1(names[i]));
        QCOMPARE(button->text(), captions[i]);
        QCOMPARE(button->toolTip(), captions[i]);
        QVERIFY2(!button->icon().isNull(), names[i]);
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        QVERIFY2(button->isVisible(), names[i]);
        // A button at least as wide as its size hint shows its caption uncut.
        QVERIFY2(button->width() >= button->sizeHint().width(), names[i]);
        // The button's rectangle, mapped into window coordinates, must lie wholly inside the
        // window.
        const QRect shown(button->mapTo(&window, QPoint(0, 0)), button->size());
        QVERIFY2(window.rect().contains(shown), names[i]);
    }
    MultiLang::SwitchAllLanguages(MultiLang::English);
}

void TestPreviewPane::previewShowsThePageAndEscComesBack()
{
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath("settings")));
    // Written before the window opens, so the window reads these values when it starts.
    writeAll(dir.filePath("settings/velmora.ini"), "[General]\r\nPreviewAsFileName=1\r\nWarnAboutSave=0\r\n");
    writeAll(dir.filePath("page.html"), "<html><head><title>Fresh today</title></head><body>bread</body></html>\n");
    writeAll(dir.filePath("site.vlmp"),
             "Name=Site\r\nDescription=\r\nServerURL=\r\nLastFile=1\r\nProjectFile=page.html;HTML;3,1:1\r\n");
    auto [owned, answers] = openWindow(dir, QStringLiteral("site.vlmp"));
    MainWindow &window = *owned;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The project's only file is the active one.
    QCOMPARE(window.projects().activeFile(), 0);
    EditorModel *editor = window.editorModel();
    // Moves the caret away from the start, so its return after Esc shows the editor was kept as it
    // was.
    editor->SetCaretXY({5, 1});

    window.run(Command::Preview);
    const MainFrame &frame = window.frame();
    QVERIFY(frame.pnlWork->isHidden());
    QVERIFY(!frame.pnlPreview->isHidden());
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("lblTitle"))->text(), QStringLiteral("Preview - page.html"));
    QCOMPARE(frame.statusText->text(), QStringLiteral("Previewing Project"));
    // The bar behind the browser buttons shows its picture: lighter at the left than the right.
    const QImage bar = window.findChild<QWidget *>(QStringLiteral("ControlBar1"))->grab().toImage();
    // Samples one pixel in from opposite corners, avoiding the outermost border row and column.
    QVERIFY(bar.pixelColor(1, 1).lightness() > bar.pixelColor(bar.width() - 2, bar.height() - 2).lightness());
    QWebEngineView *browser = window.preview().browser();
    QVERIFY(browser);
    // Loading a page in the browser can take long, so this polls for up to 20 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(browser->title(), QStringLiteral("Fresh today"), 20000);
    const auto *address = window.findChild<QLineEdit *>(QStringLiteral("eAdresa"));
    // The address is the page's local file URL, so the file was loaded straight from disk.
    QTRY_COMPARE_WITH_TIMEOUT(address->text(), QUrl::fromLocalFile(dir.filePath("page.html")).toString(), 5000);

    // Back on the first page.
    window.preview().btnBackClick();
    // With no earlier page there is nothing to go back to. The message goes through the scripted
    // prompts and is recorded, not shown.
    QCOMPARE(answers->texts(ScriptedPrompts::Box::Information), QStringList{"Can not go back!"});

    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!frame.pnlWork->isHidden());
    QVERIFY(frame.pnlPreview->isHidden());
    QCOMPARE(window.projects().activeFile(), 0);
    // The caret is where it was set before the preview.
    QCOMPARE(editor->CaretXY(), (BufferCoord{5, 1}));
    QVERIFY(answers->texts(ScriptedPrompts::Box::Error).isEmpty());
}

void TestPreviewPane::builtInServerRunsTheDemo()
{
    // The demo site as shipped, without a server URL of its own.
    QTemporaryDir dir;
    // The demo site is found relative to the source data folder.
    const QDir demo(QStringLiteral(VELMORA_SOURCE_DATA_DIR "/../examples/demo"));
    for (const char *name :
         {"index.php", "contact.php", "inc/functions.inc", "inc/header.inc", "css/style.css", "js/site.js"}) {
        QVERIFY(QDir().mkpath(QFileInfo(dir.filePath(name)).path()));
        QVERIFY(QFile::copy(demo.filePath(name), dir.filePath(name)));
    }
    QByteArray project = readAll(demo.filePath("demo.vlmp"));
    // With the server URL blanked, the project has no server of its own.
    project.replace("ServerURL=http://localhost/demo/", "ServerURL=");
    writeAll(dir.filePath("demo.vlmp"), project);
    QVERIFY(QDir().mkpath(dir.filePath("settings")));
    writeAll(dir.filePath("settings/velmora.ini"), "[General]\r\nBuiltInServer=1\r\n");

    auto [owned, answers] = openWindow(dir, QStringLiteral("demo.vlmp"));
    MainWindow &window = *owned;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.run(Command::Preview);
    // On failure, the first message's text is printed; value(0) gives a default entry when the
    // list is empty.
    QVERIFY2(answers->messages.isEmpty(), qPrintable(answers->messages.value(0).text));
    QWebEngineView *browser = window.preview().browser();
    QVERIFY(browser);
    // The title comes from PHP: the page ran.
    QTRY_COMPARE_WITH_TIMEOUT(browser->title(), QStringLiteral("Velmora Bakery"), 20000);
    const QString address = window.findChild<QLineEdit *>(QStringLiteral("eAdresa"))->text();
    // The built-in server listens on the loopback address at a port it chose, and the preview
    // opens index.php.
    QVERIFY2(address.startsWith(u"http://127.0.0.1:") && address.endsWith(u"/index.php"), qPrintable(address));

    // Closing the project stops its server.
    QTest::keyClick(&window, Qt::Key_Escape);
    // The scripted answers are set before the close, which may consult them.
    answers->saveFiles = {{true, {false, false}}};
    window.projects().CloseProject1Click();
    QTcpSocket probe;
    // The same port must refuse a connection within 2 seconds, which shows the server stopped
    // listening.
    probe.connectToHost(QStringLiteral("127.0.0.1"), QUrl(address).port());
    QVERIFY(!probe.waitForConnected(2000));
}

int main(int argc, char **argv)
{
    // The browser shares its drawing context with the window; it must be said first.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestPreviewPane test;
    // main is written by hand because the attribute above must be set before QApplication is
    // constructed, which QTEST_MAIN would do first.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_preview_pane.moc"
