#pragma once

#include "SynHighlighterAttributes.h"

#include <QComboBox>

// A list of the sixteen named colours (optionally followed by "None" and "Default"), each with a
// sample. A value that is none of them shows no entry and stays the value until one is picked.
class ColourComboBox : public QComboBox
{
    Q_OBJECT

public:
    enum class Entries { Named, WithNoneAndDefault };
    explicit ColourComboBox(Entries entries, QWidget *parent = nullptr);

    SynColor colour() const { return m_colour; }
    // Shows the value's entry, or none; no signal, as the user picked nothing.
    void setColour(SynColor colour);

signals:
    // The user picked an entry.
    void colourPicked(SynColor colour);

private:
    SynColor m_colour = clNone;
};
