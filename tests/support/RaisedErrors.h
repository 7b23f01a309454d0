#pragma once

#include "SynCustomHighlighter.h"

#include <QStringList>

// Collects the errors the highlighters raise while it lives, in place of the program's handler.
struct RaisedErrors {
    RaisedErrors()
        : previous(SetSynErrorHandler([this](SynErrorKind kind, const QString &message) {
              kinds.append(kind);
              messages.append(message);
          }))
    { }
    ~RaisedErrors() { SetSynErrorHandler(std::move(previous)); }
    RaisedErrors(const RaisedErrors &) = delete;
    RaisedErrors &operator=(const RaisedErrors &) = delete;

    QList<SynErrorKind> kinds;
    QStringList messages;
    SynErrorHandler previous;
};
