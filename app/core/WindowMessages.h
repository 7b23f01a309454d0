#pragma once

#include <QList>
#include <QString>

#include <functional>

// The main window's messages, by number (there is no 7). The window keeps each in a hidden label
// lblMessage<number>, translated with it; these are the English texts the labels start with.
struct WindowMessage {
    int number;
    const char *text;
};

const QList<WindowMessage> &windowMessages();
// The English text of message number, empty for a number that has none.
QString windowMessage(int number);

// The text of a message number in the interface's language, as the window holds it.
using MessageText = std::function<QString(int number)>;

// A message that names one file (its argument %1), kept until it can be told in the interface's
// language.
struct FileMessage {
    int number;
    QString path;

    QString text(const MessageText &message) const { return message(number).arg(path); }
};
