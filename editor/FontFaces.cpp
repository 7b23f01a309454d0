#include "FontFaces.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>
#include <QtEndian>

#include <algorithm>

bool isFixedPitchFamily(const QString &family)
{
    if (QFontDatabase::isFixedPitch(family))
        return true;
    // The "post" table: version, italic angle, underline position and thickness, then isFixedPitch.
    constexpr qsizetype FixedPitchAt = 12;
    const QByteArray post = QRawFont::fromFont(QFont(family)).fontTable("post");
    return post.size() >= FixedPitchAt + 4 && qFromBigEndian<quint32>(post.constData() + FixedPitchAt) != 0;
}

bool hasBoldFace(const QFont &font)
{
    const QString family = QFontInfo(font).family();
    const QStringList styles = QFontDatabase::styles(family);
    return std::any_of(styles.begin(), styles.end(), [&family](const QString &style) {
        return QFontDatabase::weight(family, style) >= QFont::DemiBold;
    });
}
