#include "zephon_widgets/colour/ColourSwatch.h"

#include "os/DebugOutput.h"

#include <algorithm>

namespace {
ColourSwatch *s_activeSwatch = nullptr;
} // namespace

ColourSwatch::ColourSwatch(QObject *parent)
    : QObject(parent)
    , m_colours(kDefaultSize, RGBData{})
{
}

ColourSwatch::~ColourSwatch()
{
    deactivate(this);
}

void ColourSwatch::addColour(const RGBData &colour)
{
    const qsizetype equal = m_colours.indexOf(colour);
    if (equal == 0)
        return;
    if (equal > 0)
        m_colours.removeAt(equal);
    m_colours.prepend(colour);
    if (m_colours.size() > m_size)
        m_colours.resize(m_size);
    Q_EMIT swatchChanged();
}

void ColourSwatch::setSize(int size)
{
    size = std::max(size, 0);
    if (size == m_size)
        return;
    m_size = size;
    m_colours.resize(size, RGBData{});
    Q_EMIT swatchChanged();
}

void ColourSwatch::setActiveSwatch(ColourSwatch *swatch)
{
    QB_SOFT_ASSERT(swatch);
    if (!swatch || swatch == s_activeSwatch)
        return;
    s_activeSwatch = swatch;
    Q_EMIT swatch->activeSwatchChanged();
}

void ColourSwatch::deactivate(ColourSwatch *swatch)
{
    if (!swatch || swatch != s_activeSwatch)
        return;
    s_activeSwatch = nullptr;
    Q_EMIT swatch->activeSwatchChanged();
}

ColourSwatch *ColourSwatch::activeSwatch()
{
    return s_activeSwatch;
}
