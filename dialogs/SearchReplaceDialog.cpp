/*
 * Builds one dialog for three forms of search, chosen by SearchForm: plain search, search and
 * replace, and search in project. Every control is created for every form and then hidden per
 * form. The replace text and Replace All show only for Replace, Entire Scope is hidden and Regular
 * Expression shown only for Project, and Confirm Replace never shows. The buttons record a
 * SearchAnswer before closing. run builds the dialog from SearchFields, executes it and writes
 * every control back into the fields, whichever button closed it.
 */
#include "SearchReplaceDialog.h"

#include "ComponentText.h"
#include "DialogPlacement.h"
#include "MultiLang.h"
#include "Named.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QCheckBox *optionBox(const char *name, const char *caption, bool checked)
{
    // Captions are decoded as UTF-8, and each box starts checked as the caller's field says.
    auto *box = named(new QCheckBox(QString::fromUtf8(caption)), name);
    box->setChecked(checked);
    return box;
}

} // namespace

SearchReplaceDialog::SearchReplaceDialog(SearchForm form, const SearchFields &fields, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      m_find(named(new QLineEdit(fields.find), "eFind")),
      m_replace(named(new QLineEdit(fields.replace), "eReplace")),
      m_matchCase(optionBox("cbxMatchCase", "Match Case", fields.matchCase)),
      m_wholeWord(optionBox("cbxWholeWord", "Whole Expression Only", fields.wholeWord)),
      m_entireScope(optionBox("cbxEntireScope", "Entire Scope", fields.entireScope)),
      m_confirm(optionBox("cbxConfirm", "Confirm Replace", fields.confirm)),
      m_regularExpression(optionBox("cbxRegularExpression", "Regular Expression", fields.regularExpression))
{
    const bool replace = form == SearchForm::Replace;
    // Any form other than Replace or Project gets the plain search layout.
    const bool project = form == SearchForm::Project;
    setObjectName(QStringLiteral("TForm_SearchReplace"));
    setWindowTitle(project ? QStringLiteral("Search in Project") : QStringLiteral("Search/Replace"));
    auto *texts = new QFormLayout;
    texts->addRow(named(new QLabel(QStringLiteral("Search for:")), "Label1"), m_find);
    auto *replaceLabel = named(new QLabel(QStringLiteral("Replace with:")), "Label2");
    texts->addRow(replaceLabel, m_replace);
    replaceLabel->setVisible(replace);
    // While hidden, the replace box still holds fields.replace and fields() returns it, so a value
    // typed in the Replace form survives a plain search.
    m_replace->setVisible(replace);

    auto *options = named(new QGroupBox(QStringLiteral("Search/Replace Options")), "GroupBox1");
    auto *optionRows = new QVBoxLayout(options);
    for (QCheckBox *box : {m_matchCase, m_wholeWord, m_entireScope, m_regularExpression, m_confirm})
        optionRows->addWidget(box);
    // Confirming each replacement was never offered: nothing asks.
    m_confirm->hide();
    // Every file is searched whole.
    m_entireScope->setVisible(!project);
    // Hidden options keep their stored state, and fields() passes that state back unchanged.
    m_regularExpression->setVisible(project);

    auto *ok = named(new QPushButton(QStringLiteral("OK")), "Button1");
    ok->setDefault(true);
    auto *replaceAll = named(new QPushButton(QStringLiteral("Replace &All")), "btnReplaceAll");
    replaceAll->setVisible(replace);
    auto *cancel = named(new QPushButton(QStringLiteral("Cancel")), "Button3");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {ok, replaceAll, cancel})
        buttons->addWidget(button);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(texts);
    layout->addWidget(options);
    layout->addLayout(buttons);
    // The fixed size follows the visible rows, so the forms without the replace row get a shorter
    // window.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Only Cancel rejects; OK and Replace All both accept and differ only in the answer they
    // record.
    const auto closeWith = [this](SearchAnswer answer) {
        m_answer = answer;
        answer == SearchAnswer::Cancel ? reject() : accept();
    };
    connect(ok, &QPushButton::clicked, this, [closeWith] { closeWith(SearchAnswer::Ok); });
    connect(replaceAll, &QPushButton::clicked, this, [closeWith] { closeWith(SearchAnswer::ReplaceAll); });
    connect(cancel, &QPushButton::clicked, this, [closeWith] { closeWith(SearchAnswer::Cancel); });
    // Selecting the carried-over search text lets typing replace it at once.
    m_find->selectAll();
    // The project form is ours alone: the table's title is the other two's.
    auto *projectTitle =
        new ComponentText(this, "msgProjectTitle", ComponentText::Kind::Caption, QStringLiteral("Search in Project"));
    translateWindow(this, QStringLiteral("searchreplace"));
    // The project title is read only after translateWindow has run, and only for the project form;
    // the other forms keep the title translateWindow leaves.
    if (project)
        setWindowTitle(projectTitle->caption());
}

void SearchReplaceDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(this);
}

SearchFields SearchReplaceDialog::fields() const
{
    SearchFields fields;
    fields.find = m_find->text();
    fields.replace = m_replace->text();
    fields.matchCase = m_matchCase->isChecked();
    fields.wholeWord = m_wholeWord->isChecked();
    fields.entireScope = m_entireScope->isChecked();
    fields.confirm = m_confirm->isChecked();
    fields.regularExpression = m_regularExpression->isChecked();
    return fields;
}

SearchAnswer SearchReplaceDialog::run(QWidget *parent, SearchForm form, SearchFields *fields)
{
    SearchReplaceDialog dialog(form, *fields, parent);
    dialog.exec();
    *fields = dialog.fields();
    return dialog.answer();
}
