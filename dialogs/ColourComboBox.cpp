/*
 * Fills a combo box with the sixteen named colours, each carrying its SynColor as item data and a
 * small swatch icon. For WithNoneAndDefault, the None and Default entries follow them. A user pick
 * stores the value in m_colour and emits colourPicked. setColour selects the matching entry, or
 * none, without emitting anything.
 */
#include "ColourComboBox.h"

#include "SynColors.h"

#include <QPainter>
#include <QPixmap>

namespace {

struct NamedColour {
    const char *name;
    SynColor value;
};

// The values are in the form SynColor stores them and go straight into the item data that findData
// matches against.
constexpr NamedColour NamedColours[] = {
    {"Black", 0x000000},  {"Maroon", 0x000080}, {"Green", 0x008000}, {"Olive", 0x008080},
    {"Navy", 0x800000},   {"Purple", 0x800080}, {"Teal", 0x808000},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},    {"Lime", 0x00FF00},  {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00}, {"White", 0xFFFFFF},
};

constexpr NamedColour SpecialColours[] = {{"None", clNone}, {"Default", clDefault}};

// Draws a 16×12 swatch outlined in the palette's text colour. None and Default get only the
// outline, because neither names a single colour to fill with.
QIcon sample(SynColor value, const QPalette &palette)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(palette.color(QPalette::WindowText));
    const bool plain = value != clNone && value != clDefault;
    painter.setBrush(plain ? QBrush(colorFromSyn(value, palette)) : QBrush(Qt::NoBrush));
    painter.drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}

} // namespace

ColourComboBox::ColourComboBox(Entries entries, QWidget *parent) : QComboBox(parent)
{
    const auto add = [this](const NamedColour &colour) {
        addItem(sample(colour.value, palette()), QString::fromLatin1(colour.name), QVariant::fromValue(colour.value));
    };
    for (const NamedColour &colour : NamedColours)
        add(colour);
    if (entries == Entries::WithNoneAndDefault)
        for (const NamedColour &colour : SpecialColours)
            add(colour);
    // Starts with no entry selected, so the box stays blank until setColour is called or the user
    // picks an entry.
    setCurrentIndex(-1);
    connect(this, &QComboBox::activated, this, [this](int index) {
        // activated fires only on a user choice and not on setCurrentIndex, which is why setColour
        // never emits colourPicked.
        m_colour = itemData(index).value<SynColor>();
        emit colourPicked(m_colour);
    });
}

void ColourComboBox::setColour(SynColor colour)
{
    m_colour = colour;
    // findData returns -1 for a value not in the list. That clears the shown entry while m_colour
    // still keeps the value.
    setCurrentIndex(findData(QVariant::fromValue(colour)));
}
