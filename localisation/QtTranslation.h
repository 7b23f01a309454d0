#pragma once

// Qt's own texts (the buttons of message boxes and standard dialogs, the print preview's
// tools) come from the translations Qt ships, not from our tables: this loads the one of
// language (a MultiLang::Language) in place of the one loaded before. English needs none.
void loadQtTranslation(int language);
