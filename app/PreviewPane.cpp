/*
 * Builds the preview pane inside the main frame and runs a web view in it. The pane has a title
 * row with a Close button, a control bar drawn over a picture with Back, Forward, Refresh and
 * Stop, and an address box with Go!. The web view is made on the first load and then kept.
 * ShowPreview asks the preview flow what to show, and showPane remembers the active file and
 * stores the editor state before the work pane is hidden. ClosePreview undoes this and focuses the
 * remembered file's row. The previewing flag and the Esc key are switched on only through
 * enterPreview.
 */
#include "PreviewPane.h"

#include "DiskFiles.h"
#include "EditorWidget.h"
#include "JpegPicture.h"
#include "MainFrame.h"
#include "Named.h"
#include "ProjectController.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEngineView>

#include <functional>

namespace {

// A bar drawn over its background picture; without one (missing or broken) it is a plain bar.
class PictureBar : public QWidget
{
public:
    // The picture may be null when the file could not be read, and then paintEvent leaves the
    // bar's ordinary background.
    explicit PictureBar(QImage picture) : m_picture(std::move(picture)) { }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_picture.isNull())
            return;
        QPainter painter(this);
        // The picture is scaled to the whole bar, whatever the bar's size, rather than tiled.
        painter.drawImage(rect(), m_picture);
    }

private:
    QImage m_picture;
};

constexpr int MinimumAddressWidth = 80;

// An unreadable or missing file gives a null image, so the bar is drawn plain.
QImage barPicture(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? decodeJpeg(file.readAll()) : QImage();
}

// A local path (absolute, or a file: URL) is a local file; anything else a URL as typed.
QUrl addressUrl(const QString &text)
{
    // For example, "/srv/site/index.php" becomes a file URL, while a host name such as
    // "localhost/site" goes to fromUserInput, which adds a scheme.
    if (QFileInfo(text).isAbsolute())
        return QUrl::fromLocalFile(text);
    return QUrl::fromUserInput(text);
}

} // namespace

// The Esc shortcut belongs to the window, so it fires wherever the focus is in the window. The
// preview flow is handed the address of the built-in server.
PreviewPane::PreviewPane(const MainFrame &frame, ProjectController &projects, const SysOptions &options,
                         QString dataDir, QWidget *window)
    : QObject(window),
      m_frame(frame),
      m_dataDir(std::move(dataDir)),
      m_projects(projects),
      m_flow(projects, options, &m_server),
      m_closeKey(new QShortcut(QKeySequence(Qt::Key_Escape), window))
{
    // The window sees Esc before its controls, and only while the preview is shown.
    m_closeKey->setEnabled(false);
    connect(m_closeKey, &QShortcut::activated, this, &PreviewPane::ClosePreview);
    // The built-in server serves one project; it goes with it.
    connect(&projects, &ProjectController::projectClosed, this, [this] { m_server.stop(); });
    // The pane is built last, once every member it connects to has been set.
    buildPane();
}

// The layout holds the title row, the control bar, and then a stretch that keeps the place the
// browser will fill later.
void PreviewPane::buildPane()
{
    QWidget *pane = m_frame.pnlPreview;
    m_layout = new QVBoxLayout(pane);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    auto *titleBar = named(new QHBoxLayout, "Panel1");
    m_title = named(new QLabel(QStringLiteral("Preview")), "lblTitle");
    m_title->setStyleSheet(
        QStringLiteral("QLabel { background: navy; color: white; font-weight: bold; padding: 2px 4px; }"));
    titleBar->addWidget(m_title, 1);
    auto *close = named(new QToolButton, "SpeedButton1");
    close->setText(QStringLiteral("Close"));
    connect(close, &QToolButton::clicked, this, &PreviewPane::ClosePreview);
    titleBar->addWidget(close);
    m_layout->addLayout(titleBar);

    auto *controls = named(new PictureBar(barPicture(m_dataDir + QStringLiteral("preview-bar.jpg"))), "ControlBar1");
    auto *row = named(new QHBoxLayout(controls), "Panel2");
    row->setContentsMargins(0, 0, 0, 0);
    auto *buttons = named(new QToolBar, "ToolBar4");
    // The bar's picture shows through the buttons' row; it is light, so the captions are dark
    // whatever the desktop's colours.
    controls->setStyleSheet(QStringLiteral("QToolBar { background: transparent; border: none; }"
                                           "QToolButton { color: black; }"));
    // Buttons of the pane's own, not commands of the window: they act on the browser alone.
    const auto button = [this](const char *name, const char *text, const char *icon, std::function<void()> handler) {
        // Each button gets the same text as caption and tooltip, a theme icon, and its handler on
        // click.
        auto *tool = named(new QToolButton, name);
        tool->setText(QString::fromLatin1(text));
        tool->setToolTip(QString::fromLatin1(text));
        // The monochrome forms, as on the window's own bars.
        const QString iconName = QString::fromLatin1(icon);
        tool->setIcon(QIcon::fromTheme(iconName + QStringLiteral("-symbolic"), QIcon::fromTheme(iconName)));
        tool->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        tool->setAutoRaise(true);
        connect(tool, &QToolButton::clicked, this, std::move(handler));
        return tool;
    };
    buttons->addWidget(button("btnBack", "Back", "go-previous", [this] { btnBackClick(); }));
    buttons->addWidget(button("btnForward", "Forward", "go-next", [this] { btnForwardClick(); }));
    // Refresh and Stop do nothing until a first load has created the browser.
    buttons->addWidget(button("btnRefresh", "Refresh", "view-refresh", [this] {
        if (m_browser)
            m_browser->reload();
    }));
    buttons->addWidget(button("btnStop", "Stop", "process-stop", [this] {
        if (m_browser)
            m_browser->stop();
    }));
    row->addWidget(buttons);
    auto *addressRow = new QWidget;
    auto *addressLayout = new QHBoxLayout(addressRow);
    addressLayout->setContentsMargins(0, 0, 0, 0);
    addressLayout->addWidget(named(new QLabel(QStringLiteral("  Address:")), "pnlAddress"));
    m_address = named(new QLineEdit, "eAdresa");
    // The box gives way on a narrow window, so that Go! stays in sight.
    m_address->setMinimumWidth(MinimumAddressWidth);
    connect(m_address, &QLineEdit::returnPressed, this, &PreviewPane::eAdresaKeyPress);
    addressLayout->addWidget(m_address, 1);
    row->addWidget(addressRow, 1);
    row->addWidget(button("btnGo", "Go!", "go-jump", [this] { eAdresaKeyPress(); }));
    m_layout->addWidget(controls);
    // This stretch is the placeholder that createBrowser takes out.
    m_layout->addStretch(1);
}

QWebEngineView *PreviewPane::createBrowser()
{
    // Every later call returns the same view, so the browser's history lasts across previews.
    if (!m_browser) {
        m_browser = named(new QWebEngineView(m_frame.pnlPreview), "browser");
        // The last item is the placeholder stretch. The browser is added with stretch 1 so that it
        // fills the rest of the pane.
        m_layout->removeItem(m_layout->itemAt(m_layout->count() - 1)); // the stretch kept its place
        m_layout->addWidget(m_browser, 1);
        connect(m_browser, &QWebEngineView::loadFinished, this, &PreviewPane::browserDocumentComplete);
    }
    return m_browser;
}

bool PreviewPane::isShown() const
{
    return m_projects.previewing();
}

void PreviewPane::ShowPreview(bool asFile)
{
    // The file is remembered here, before the flow runs, because an external viewer ends in
    // ClosePreview without showPane being called.
    m_returnFile = m_projects.activeFile();
    const PreviewStart start = m_flow.ShowPreview(asFile);
    // With Nothing the pane is left as it was.
    if (start.show == PreviewStart::Nothing)
        return;
    if (start.show == PreviewStart::ExternalViewer) {
        // Going through ClosePreview means the work pane is shown, previewing is cleared and
        // closed is emitted, as after a preview shown in the pane.
        ClosePreview();
        return;
    }
    enterPreview();
    m_frame.statusText->setText(m_projects.message(11));
    showPage(start.title, start.address);
}

void PreviewPane::enterPreview()
{
    showPane();
    m_projects.setPreviewing(true);
    m_closeKey->setEnabled(true);
}

// The editor state is stored while the work pane is still shown, before it is hidden.
void PreviewPane::showPane()
{
    m_returnFile = m_projects.activeFile();
    m_projects.StoreEditorState();
    m_frame.pnlWork->hide();
    m_frame.pnlPreview->show();
}

void PreviewPane::showPage(const QString &title, const QString &address)
{
    m_title->setText(title);
    m_address->setText(address);
    // The page is loaded by the same path as Enter in the address box.
    eAdresaKeyPress();
}

void PreviewPane::DisplayHelp1Click(const QString &helpFile)
{
    // When the help file is missing, message 25 is shown and the pane stays hidden.
    if (!isRegularFile(helpFile)) {
        m_projects.prompts().error(m_projects.message(25));
        return;
    }
    // Help uses showPane without enterPreview, so isShown stays false and Esc stays off; only
    // Close leaves it.
    showPane();
    showPage(m_projects.message(24), helpFile);
}

void PreviewPane::ClosePreview()
{
    m_frame.pnlPreview->hide();
    m_frame.pnlWork->show();
    m_projects.setPreviewing(false);
    m_closeKey->setEnabled(false);
    // Rows count one ahead of files. With 3 files, a remembered file of 1 focuses row 2, and a
    // remembered file of 3 (past the end) becomes -1 and focuses row 0.
    const int file = m_returnFile < m_projects.project().Files.size() ? m_returnFile : -1;
    m_projects.focusRow(file + 1);
    // The editor gets the focus only when the focus goes back to a file.
    if (file >= 0)
        m_frame.mFile->setFocus();
    emit closed();
}

void PreviewPane::eAdresaKeyPress()
{
    QWebEngineView *view = createBrowser();
    view->load(addressUrl(m_address->text()));
    view->setFocus();
}

void PreviewPane::btnBackClick()
{
    // Before any page, or with no earlier page, message 21 is shown instead.
    if (!m_browser || !m_browser->history()->canGoBack()) {
        m_projects.prompts().information(m_projects.message(21));
        return;
    }
    m_browser->back();
}

void PreviewPane::btnForwardClick()
{
    if (!m_browser || !m_browser->history()->canGoForward()) {
        m_projects.prompts().information(m_projects.message(22));
        return;
    }
    m_browser->forward();
}

void PreviewPane::browserDocumentComplete(bool ok)
{
    // On a failed load the address box keeps what was typed.
    if (!ok)
        return; // navigation failures are the browser's to show
    // The box follows links and redirects, so it shows the address actually loaded.
    m_address->setText(m_browser->url().toString());
    m_browser->setFocus();
}
