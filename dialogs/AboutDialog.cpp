/*
 * Builds the fixed-size About box: a panel with the title, version and info lines, a sunken
 * credits panel, and an OK button that accepts. After the widgets exist, translateWindow applies
 * the "about" texts. Only then are the title and version labels written, so those two show the
 * caller's values whatever the translation holds. run shows the dialog modally, and showEvent
 * centres it on its screen each time it appears.
 */
#include "AboutDialog.h"

#include "ComponentText.h"
#include "DialogPlacement.h"
#include "MultiLang.h"
#include "Named.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtGlobal>

#include <algorithm>

namespace {

// Plain text format makes a title or version containing angle brackets show literally instead of
// being read as rich text.
QLabel *centred(const QString &text, const char *name)
{
    auto *label = named(new QLabel(text), name);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

AboutDialog::AboutDialog(const QString &title, const QString &version, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("TForm_about"));
    setWindowTitle(QStringLiteral("About Velmora PHP Editor"));

    auto *panel = named(new QFrame, "Panel1");
    auto *titleLabel = centred({}, "lblTitle");
    QFont large = titleLabel->font();
    // Scales the title to 1.8 times the font's point size, but never starting from less than 9
    // points. A 12-point font gives 21.6; a 6-point font is raised to 9 and gives 16.2.
    large.setPointSizeF(std::max(large.pointSizeF(), 9.0) * 1.8);
    large.setBold(true);
    titleLabel->setFont(large);
    auto *versionLabel = centred({}, "lblVersion");
    auto *info = centred(QStringLiteral("Powered by the Velmora editor component\n(built on Qt 6)"), "lblInfo");
    auto *panelRows = new QVBoxLayout(panel);
    panelRows->addWidget(titleLabel);
    panelRows->addWidget(versionLabel);
    panelRows->addWidget(info);

    auto *credits = named(new QFrame, "Panel2");
    credits->setFrameShape(QFrame::StyledPanel);
    credits->setFrameShadow(QFrame::Sunken);
    auto *creditRows = new QVBoxLayout(credits);
    creditRows->addWidget(centred(QStringLiteral("Written by the Velmora developers.\n"
                                                 "Syntax highlighting, printing and the editor itself\n"
                                                 "are this program's own work."),
                                  "Label1"));

    auto *ok = named(new QPushButton(QStringLiteral("OK")), "btnOK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(credits);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // SetFixedSize holds the dialog at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Both captions are held for the translator and read only after translateWindow, so the
    // version line uses the translated wording.
    auto *known = new ComponentText(this, "msgVersion", ComponentText::Kind::Caption, QStringLiteral("Version %1"));
    auto *unknown =
        new ComponentText(this, "msgNoVersion", ComponentText::Kind::Caption, QStringLiteral("Version unknown"));
    // The title is the program's own, in every language.
    translateWindow(this, QStringLiteral("about"));
    // Written after translateWindow so that no translated caption of lblTitle can replace the
    // caller's title.
    titleLabel->setText(title);
    // A build without a version says so rather than showing a made-up number.
    versionLabel->setText(version.isEmpty() ? unknown->caption() : known->caption().arg(version));
}

// Blocks until the dialog closes. The dialog lives on the stack and is destroyed when run returns.
void AboutDialog::run(QWidget *parent, const QString &title, const QString &version)
{
    AboutDialog dialog(title, version, parent);
    dialog.exec();
}

void AboutDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs after the base handler on every show, so the window is placed with its frame geometry
    // as it is at that point.
    centreOnScreen(this);
}
