/*
 * Keeps at most one Qt translator installed and replaces it on each call. The old one is removed
 * before the new load, so language 0, an unknown number or a failed load leaves Qt's texts
 * untranslated.
 */
#include "QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

// Qt's catalogues by our language numbers (English, Croatian, French, German).
constexpr const char *Catalogues[] = {nullptr, "qtbase_hr", "qtbase_fr", "qtbase_de"};

std::unique_ptr<QTranslator> &loaded()
{
    // The translator must live as long as it is installed, so it is held here until the next call
    // removes it.
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

void loadQtTranslation(int language)
{
    if (loaded()) {
        QCoreApplication::removeTranslator(loaded().get());
        loaded().reset();
    }
    if (language <= 0 || language >= int(std::size(Catalogues)))
        return;
    auto translator = std::make_unique<QTranslator>();
    // The catalogue is loaded from Qt's installed translations folder; when it is not found,
    // nothing is installed.
    if (!translator->load(QString::fromLatin1(Catalogues[language]),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(translator.get());
    loaded() = std::move(translator);
}
