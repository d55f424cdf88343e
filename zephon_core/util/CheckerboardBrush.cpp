#include "zephon_core/util/CheckerboardBrush.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>

#include <algorithm>
#include <map>
#include <tuple>

namespace {

// Colours compare by their RGBA values, then the size decides.
using TextureKey = std::tuple<QRgb, QRgb, int>;

struct CachedTexture
{
    QPixmap pixmap;
    int useCount = 0;
};

// Process-wide; brushes that outlive it (destroyed during process exit after
// the cache) no longer touch it.
struct TextureCache
{
    std::map<TextureKey, CachedTexture> entries;
    static inline bool destroyed = false;
    ~TextureCache() { destroyed = true; }
};

TextureCache &cache()
{
    static TextureCache instance;
    return instance;
}

TextureKey keyOf(const QColor &dark, const QColor &light, int squareSize)
{
    return {dark.rgba(), light.rgba(), squareSize};
}

QPixmap makeTexture(const QColor &dark, const QColor &light, int squareSize)
{
    QPixmap pixmap(2 * squareSize, 2 * squareSize);
    pixmap.fill(dark);
    {
        QPainter painter(&pixmap);
        painter.fillRect(0, 0, squareSize, squareSize, light);
        painter.fillRect(squareSize, squareSize, squareSize, squareSize, light);
    }
    return pixmap;
}

} // namespace

CheckerboardBrush::CheckerboardBrush(int squareSize)
    : m_dark(128, 128, 128), m_light(192, 192, 192), m_squareSize(std::max(squareSize, 1))
{
    acquireTexture();
}

CheckerboardBrush::CheckerboardBrush(const CheckerboardBrush &other)
    : QBrush(other), m_dark(other.m_dark), m_light(other.m_light), m_squareSize(other.m_squareSize)
{
    acquireTexture();
}

CheckerboardBrush &CheckerboardBrush::operator=(const CheckerboardBrush &other)
{
    if (this == &other)
        return *this;
    releaseTexture();
    QBrush::operator=(other);
    m_dark = other.m_dark;
    m_light = other.m_light;
    m_squareSize = other.m_squareSize;
    acquireTexture();
    return *this;
}

CheckerboardBrush::~CheckerboardBrush()
{
    releaseTexture();
}

void CheckerboardBrush::acquireTexture()
{
    CachedTexture &entry = cache().entries[keyOf(m_dark, m_light, m_squareSize)];
    if (entry.useCount == 0)
        entry.pixmap = makeTexture(m_dark, m_light, m_squareSize);
    ++entry.useCount;
    setTexture(entry.pixmap);
}

void CheckerboardBrush::releaseTexture()
{
    if (TextureCache::destroyed)
        return;
    auto &entries = cache().entries;
    const auto it = entries.find(keyOf(m_dark, m_light, m_squareSize));
    if (it == entries.end())
        return;
    if (--it->second.useCount <= 0)
        entries.erase(it);
}

int CheckerboardBrush::textureUseCount(const QColor &dark, const QColor &light, int squareSize)
{
    if (TextureCache::destroyed)
        return 0;
    const auto &entries = cache().entries;
    const auto it = entries.find(keyOf(dark, light, squareSize));
    return it == entries.end() ? 0 : it->second.useCount;
}
