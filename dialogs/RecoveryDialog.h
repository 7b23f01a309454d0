#pragma once

#include "DialogFields.h"

#include <QDialog>

// The files whose unsaved work an earlier run kept, with the kept text of the chosen one shown
// read-only below in the editor's font, and the three answers: restore, discard, decide later
// (also Escape).
class RecoveryDialog : public QDialog
{
    Q_OBJECT

public:
    RecoveryDialog(const QString &text, const QList<RecoveryRow> &rows, const QFont &codeFont,
                   QWidget *parent = nullptr);

    static RecoveryAnswer run(QWidget *parent, const QString &text, const QList<RecoveryRow> &rows,
                              const QFont &codeFont);

    RecoveryAnswer answer() const { return m_answer; }

private:
    RecoveryAnswer m_answer = RecoveryAnswer::Later;
};
