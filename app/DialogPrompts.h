/*
 * Declares the desktop implementation of Prompts, which answers each question with a dialog. It
 * keeps the parent widget, the icon folder, references to the placement store and the main editor,
 * the preview highlighter and the message function, all fixed at construction. The objects held by
 * reference must outlive it.
 */
#pragma once

#include "Prompts.h"
#include "WindowMessages.h"

class EditorWidget;
class PlacementStore;
class SynCustomHighlighter;
class QWidget;

// The ordinary dialogs of the desktop.
class DialogPrompts : public Prompts
{
public:
    // iconFolder: where the Code Explorer's pictures are; placement: where it remembers its place;
    // mainEditor and preview: what the Options dialog's colour preview looks like and shows;
    // message: the window's messages in the interface's language.
    DialogPrompts(QWidget *parent, QString iconFolder, PlacementStore &placement, const EditorWidget &mainEditor,
                  SynCustomHighlighter *preview, MessageText message)
        : m_parent(parent),
          m_iconFolder(std::move(iconFolder)),
          m_placement(placement),
          m_mainEditor(mainEditor),
          m_preview(preview),
          m_message(std::move(message))
    { }

    QString openFile(const QString &title, const QString &folder, const QString &filter) override;
    QString saveFile(const QString &title, const QString &path, const QString &filter,
                     const QString &defaultSuffix) override;
    void error(const QString &text) override;
    void errorList(const QString &text, const QStringList &items) override;
    void information(const QString &text) override;
    bool confirm(const QString &text) override;
    int choose(const QString &text, const QStringList &buttons) override;
    RecoveryAnswer recoverFiles(const QString &text, const QList<RecoveryRow> &rows) override;
    std::optional<PropertiesFields> projectProperties(const PropertiesFields &fields) override;
    bool saveChangedFiles(const QList<SaveFileRow> &rows, const SaveRowFunction &save, bool *notAllSaved) override;
    std::optional<QString> askText(const QString &title, const QString &text) override;
    bool codeExplorer(const CodeExplorerModel &model, const QString &projectName, int focusRow,
                      ExplorerChoice *choice) override;
    SearchAnswer searchReplace(SearchForm form, SearchFields *fields) override;
    QString chooseVariable(const QStringList &names) override;
    bool options(OptionsFields *fields, SyntaxColourItems &colours) override;
    PrintAnswer printFile(PrintFields *fields) override;

private:
    // This is the parent of every dialog and box. Its screen sizes and centres the Code Explorer,
    // so it must not be null for that question.
    QWidget *m_parent;
    QString m_iconFolder;
    PlacementStore &m_placement;
    // The recovery dialog takes its font, and the Options dialog receives it for its colour
    // preview.
    const EditorWidget &m_mainEditor;
    SynCustomHighlighter *m_preview;
    // errorList uses it for message 70, which counts the items left out of the box.
    MessageText m_message;
};
