#include "FontFaces.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QRawFont>
#include <QtEndian>

#include <algorithm>

namespace {

bool markedFixedPitch(const QString &family)
{
    // The "post" table: version, italic angle, underline position and thickness, then isFixedPitch.
    constexpr qsizetype FixedPitchAt = 12;
    const QByteArray post = QRawFont::fromFont(QFont(family)).fontTable("post");
    return post.size() >= FixedPitchAt + 4 && qFromBigEndian<quint32>(post.constData() + FixedPitchAt) != 0;
}

} // namespace

bool isFixedPitchFamily(const QString &family)
{
    if (QFontDatabase::isFixedPitch(family))
        return true;
    // Reading the table loads the font (a millisecond or two): each family is read once a run.
    static QHash<QString, bool> marked;
    const auto known = marked.constFind(family);
    return known != marked.cend() ? *known : *marked.insert(family, markedFixedPitch(family));
}

bool hasBoldFace(const QFont &font)
{
    const QString family = QFontInfo(font).family();
    const QStringList styles = QFontDatabase::styles(family);
    return std::any_of(styles.begin(), styles.end(), [&family](const QString &style) {
        return QFontDatabase::weight(family, style) >= QFont::DemiBold;
    });
}
