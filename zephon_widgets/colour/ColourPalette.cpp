#include "zephon_widgets/colour/ColourPalette.h"

#include "zephon_widgets/colour/ColourPaletteModel.h"

ColourPalette::ColourPalette(QObject *parent)
    : QObject(parent)
{
}

ColourPalette::~ColourPalette()
{
    ColourPaletteModel::withdrawFromExisting(this);
}

RGBData ColourPalette::colour(int index) const
{
    if (index < 0 || index >= count())
        return RGBData{};
    return m_colours.at(index);
}

void ColourPalette::appendColour(const RGBData &colour)
{
    m_colours.append(colour);
    Q_EMIT changed();
}

void ColourPalette::removeColour(int index)
{
    if (index < 0 || index >= count())
        return;
    m_colours.removeAt(index);
    Q_EMIT changed();
}

void ColourPalette::moveColour(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= count() || to >= count())
        return;
    m_colours.move(from, to);
    Q_EMIT changed();
}
