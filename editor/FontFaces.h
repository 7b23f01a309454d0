#pragma once

#include <QFont>
#include <QString>

// What an installed font offers, where the font database's answer falls short.

// Whether every glyph of the family has one width: the database's flag, or else the flag the font
// itself carries in its "post" table. The database leaves the family unflagged when one of its
// faces lacks the mark (Noto Sans Mono's bold).
bool isFixedPitchFamily(const QString &family);

// Whether the family the font resolves to has a bold face of its own. Without one, asking for bold
// draws the regular face: the toolkit emboldens no fixed-pitch face, as that would change its width.
bool hasBoldFace(const QFont &font);
