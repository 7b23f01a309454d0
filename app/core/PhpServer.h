#pragma once

#include <QString>

#include <memory>

class QProcess;

// PHP's built-in web server ("php -S 127.0.0.1:<port> -t <folder>") for previews when the user
// has no web server: started once for a folder, started again if it died, and stopped when the
// folder changes, the project closes or the program ends. It dies with the program, so it is
// never left behind.
class PhpServer
{
public:
    PhpServer();
    ~PhpServer();
    PhpServer(const PhpServer &) = delete;
    PhpServer &operator=(const PhpServer &) = delete;

    // "http://127.0.0.1:<port>/" serving folder; empty, with *error, when PHP is not installed
    // or its server does not start.
    QString urlFor(const QString &folder, QString *error);
    void stop();

    // The texts of the errors, %1 standing for what went wrong; the window gives them in the
    // interface's language.
    struct ErrorTexts {
        QString notFound =
            QStringLiteral("PHP was not found. Install the php-cli package to preview without a web server.");
        QString notStarted = QStringLiteral("PHP's web server could not be started: %1");
        QString notListening = QStringLiteral("PHP's web server did not start: %1");
    } Errors;

private:
    bool start(const QString &php, const QString &folder, QString *error);

    std::unique_ptr<QProcess> m_process;
    QString m_folder;
    QString m_url;
};
