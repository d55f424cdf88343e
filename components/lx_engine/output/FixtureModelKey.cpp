#include "components/lx_engine/output/FixtureModelKey.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QRegularExpression>

#include <stdexcept>

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{FixtureModelKey::kTypeCode, "FixtureModelKey"};

constexpr quint32 kWordMax = 0xFFFF;
// Mode words the sign-extending 16-bit form gives for modes 64 to 127.
constexpr quint32 kFirstSignExtendedMode = 0xFFC0;

struct TextPatterns
{
    QRegularExpression full{QStringLiteral("^fmk:(\\d+)/(\\d+)/(\\d+)$")};
    QRegularExpression prefixedLegacy{QStringLiteral("^fmk:(\\d+)/(\\d+)$")};
    QRegularExpression legacy{QStringLiteral("^(\\d+)/(\\d+)$")};
    QRegularExpression single{QStringLiteral("^(\\d+)$")};
};

const TextPatterns &textPatterns()
{
    static const TextPatterns s_patterns;
    return s_patterns;
}

// Matches the whole text: "$" alone would also accept a final line feed.
bool matchesWhole(const QRegularExpression &pattern, const QString &text, QRegularExpressionMatch &match)
{
    match = pattern.match(text);
    return match.hasMatch() && match.capturedEnd(0) == text.size();
}

// The pattern allows ASCII digits only (no sign, no blanks); fails beyond 32 bits.
bool capturedNumber(const QRegularExpressionMatch &match, int index, quint32 &out)
{
    bool ok = false;
    const uint value = match.capturedView(index).toUInt(&ok, 10);
    if (!ok)
        return false;
    out = value;
    return true;
}

[[noreturn]] void throwBadField()
{
    throw std::runtime_error("Invalid FixtureModelKey field");
}
} // namespace

std::optional<FixtureModelKey> FixtureModelKey::fromIds(quint32 manufacturerId, quint32 modelId, quint32 modeId)
{
    if (manufacturerId > kMaxManufacturerId || modelId > kMaxModelId || modeId > kMaxModeId)
        return std::nullopt;
    return FixtureModelKey(pack(manufacturerId, modelId, modeId));
}

std::optional<FixtureModelKey> FixtureModelKey::fromLegacyWords(quint32 manufacturer, quint32 modelWord)
{
    if (modelWord > kWordMax)
        return std::nullopt;
    if (manufacturer == kLegacyNoManufacturer)
        manufacturer = kNoManufacturerId;
    else if (manufacturer > kMaxManufacturerId)
        return std::nullopt;
    return FixtureModelKey(
        pack(manufacturer, modelWord / kLegacyModesPerModel, modelWord % kLegacyModesPerModel));
}

FixtureModelKey FixtureModelKey::newCustomKey()
{
    return FixtureModelKey(pack(kCustomManufacturerId, kNoModelId, kNoModeId));
}

bool FixtureModelKey::hasModelAndMode() const
{
    return modelId() != kNoModelId && modeId() != kNoModeId;
}

void FixtureModelKey::clearModelAndMode()
{
    m_value = pack(manufacturerId(), kNoModelId, kNoModeId);
}

bool FixtureModelKey::setModelAndMode(quint32 modelId, quint32 modeId)
{
    if (modelId > kMaxModelId || modeId > kMaxModeId)
        return false;
    m_value = pack(manufacturerId(), modelId, modeId);
    return true;
}

QString FixtureModelKey::toString() const
{
    return QStringLiteral("fmk:%1/%2/%3").arg(manufacturerId()).arg(modelId()).arg(modeId());
}

bool FixtureModelKey::fromString(const QString &text)
{
    const TextPatterns &patterns = textPatterns();
    QRegularExpressionMatch match;
    std::optional<FixtureModelKey> parsed;
    quint32 first = 0;
    quint32 second = 0;
    quint32 third = 0;
    // The first pattern that matches decides; a refused number does not fall
    // through to a later pattern.
    if (matchesWhole(patterns.full, text, match)) {
        if (capturedNumber(match, 1, first) && capturedNumber(match, 2, second) && capturedNumber(match, 3, third))
            parsed = fromIds(first, second, third);
    } else if (matchesWhole(patterns.prefixedLegacy, text, match) || matchesWhole(patterns.legacy, text, match)) {
        if (capturedNumber(match, 1, first) && capturedNumber(match, 2, second))
            parsed = fromLegacyWords(first, second);
    } else if (matchesWhole(patterns.single, text, match)) {
        if (capturedNumber(match, 1, first))
            parsed = fromLegacyWords(first >> 16, first & kWordMax);
    }
    if (!parsed)
        return false;
    *this = *parsed;
    return true;
}

bool FixtureModelKey::renumberedModeKey(const FixtureModelKey &key, FixtureModelKey &out)
{
    if (key.manufacturerId() != 0)
        return false;
    const quint32 model = key.modelId();
    const quint32 mode = key.modeId();
    quint32 newMode = 0;
    if ((model == 17 && (mode == 4 || mode == 5)) || ((model == 11 || model == 83) && (mode == 2 || mode == 3)))
        newMode = kFirstConvertedModeId + mode % 2;
    else if (model == 12 && mode >= 6 && mode <= 9)
        newMode = kFirstConvertedModeId + (mode - 6);
    else
        return false;
    out = FixtureModelKey(pack(0, model, newMode));
    return true;
}

void FixtureModelKey::read(InStream &stream)
{
    const quint16 version = stream.version();
    const bool tagged = version >= kElementVersion;
    if (tagged)
        stream.beginElement(kTypeCode);
    std::optional<FixtureModelKey> key;
    if (version >= kThreeWordVersion) {
        quint16 manufacturer = 0;
        quint16 model = 0;
        quint16 mode = 0;
        stream >> manufacturer >> model >> mode;
        quint32 modeId = mode;
        if (modeId >= kFirstSignExtendedMode)
            modeId &= kMaxModeId;
        key = fromIds(manufacturer, model, modeId);
    } else {
        quint16 manufacturer = 0;
        quint16 modelWord = 0;
        stream >> manufacturer >> modelWord;
        key = fromLegacyWords(manufacturer, modelWord);
    }
    if (!key)
        throwBadField();
    if (tagged)
        stream.endElement(kTypeCode);
    *this = *key;
}

void FixtureModelKey::write(OutStream &stream) const
{
    stream.beginElement(kTypeCode, true);
    stream << quint16(manufacturerId()) << quint16(modelId()) << quint16(modeId());
    stream.endElement(kTypeCode);
}
