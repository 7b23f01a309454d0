/*
 * Shows a modal choice over recovered files: a message, a list of the rows' names, and a read-only
 * view of the selected row's text, with Restore, Discard and Decide Later buttons. Each button
 * stores its RecoveryAnswer and accepts. run builds the dialog, executes it and returns that
 * answer, which stays Later when the dialog closes any other way.
 */
#include "RecoveryDialog.h"

#include "MultiLang.h"
#include "Named.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

RecoveryDialog::RecoveryDialog(const QString &text, const QList<RecoveryRow> &rows, const QFont &codeFont,
                               QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Recovery"));
    setWindowTitle(tr("Recover Unsaved Work"));
    auto *message = named(new QLabel(text, this), "lblRecovery");
    message->setWordWrap(true);
    auto *files = named(new QListWidget(this), "lstRecovered");
    for (const RecoveryRow &row : rows)
        files->addItem(row.name);
    auto *shown = named(new QPlainTextEdit(this), "memRecovered");
    shown->setReadOnly(true);
    shown->setFont(codeFont);
    shown->setLineWrapMode(QPlainTextEdit::NoWrap);
    connect(files, &QListWidget::currentRowChanged, shown,
            [shown, rows](int row) { shown->setPlainText(row >= 0 ? rows[row].text : QString()); });
    // Selecting the first row after connecting fills the view at once; with no rows nothing is
    // selected and the view stays empty.
    files->setCurrentRow(0);

    auto *buttons = named(new QDialogButtonBox(this), "pnlRecoveryButtons");
    const auto add = [&](const QString &caption, const char *name, QDialogButtonBox::ButtonRole role,
                         RecoveryAnswer answer) {
        QPushButton *button = named(buttons->addButton(caption, role), name);
        connect(button, &QPushButton::clicked, this, [this, answer] {
            m_answer = answer;
            // All three buttons accept, Decide Later included, so exec's result says nothing; only
            // m_answer does.
            accept();
        });
        return button;
    };
    add(tr("Restore"), "btnRestore", QDialogButtonBox::AcceptRole, RecoveryAnswer::Restore)->setDefault(true);
    add(tr("Discard"), "btnDiscard", QDialogButtonBox::DestructiveRole, RecoveryAnswer::Discard);
    add(tr("Decide Later"), "btnLater", QDialogButtonBox::RejectRole, RecoveryAnswer::Later);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(message);
    layout->addWidget(files, 1);
    layout->addWidget(shown, 3);
    layout->addWidget(buttons);
    resize(640, 480);
    translateWindow(this, QStringLiteral("recovery"));
}

RecoveryAnswer RecoveryDialog::run(QWidget *parent, const QString &text, const QList<RecoveryRow> &rows,
                                   const QFont &codeFont)
{
    RecoveryDialog dialog(text, rows, codeFont, parent);
    dialog.exec();
    return dialog.answer();
}
