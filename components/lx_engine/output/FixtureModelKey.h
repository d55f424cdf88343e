#pragma once

// The identity of one fixture model (one DMX mode of one fixture of one
// manufacturer): the fixture library indexes its models by it, a project's
// copy of a model carries it, fixture templates and definition files name
// models by its text form.
//
// One unsigned 32-bit value with three fields:
//   bits 0-14   manufacturer id  0-32767  (32767: not set)
//   bits 15-24  model id         0-1023   (1023: not set)
//   bits 25-31  mode id          0-127    (127: not set; 64-127 are converted
//                                          modes, definition files give 0-63)
// The invalid key has every bit set; a default-constructed key is invalid.
// Keys compare as their packed unsigned values, so the mode id is the most
// significant field, then the model id, then the manufacturer id.
//
// Every way of building a key from numbers (ids, the legacy 16-bit model word,
// text, stored words) refuses a number that does not fit its field rather than
// keeping its low bits: a masked number would silently name another model.
//
// Text form: "fmk:" manufacturer "/" model "/" mode, decimal. Stored form
// (element kTypeCode around the words from format version 264 on): three
// quint16 words, manufacturer, model, mode; see read() for the older forms.
//
// A plain value; any thread. The text patterns are compiled once, on first
// use, and shared (thread-safe static initialisation).

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QString>

#include <compare>
#include <optional>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT FixtureModelKey
{
public:
    static constexpr int kTypeCode = 421;

    static constexpr quint32 kInvalidValue = 0xFFFFFFFFu;
    static constexpr quint32 kMaxManufacturerId = 32767; // also "not set"
    static constexpr quint32 kMaxModelId = 1023;          // also "not set"
    static constexpr quint32 kMaxModeId = 127;            // also "not set"
    static constexpr quint32 kNoManufacturerId = kMaxManufacturerId;
    static constexpr quint32 kNoModelId = kMaxModelId;
    static constexpr quint32 kNoModeId = kMaxModeId;
    // Manufacturer of the models the user defines.
    static constexpr quint32 kCustomManufacturerId = 100;
    // Mode ids at or above this belong to converted modes.
    static constexpr quint32 kFirstConvertedModeId = 64;
    // The legacy model word: model id x 64 + mode id (mode 0-63).
    static constexpr quint32 kLegacyModesPerModel = 64;
    // The manufacturer word of a legacy key with all bits set (the legacy
    // invalid key); it reads as "manufacturer not set".
    static constexpr quint32 kLegacyNoManufacturer = 0xFFFF;

    // Format versions of the stored form.
    static constexpr quint16 kElementVersion = 264;   // element tags from here on
    static constexpr quint16 kThreeWordVersion = 266; // three words from here on

    // The invalid key.
    constexpr FixtureModelKey() = default;

    // Any 32-bit value is a key (every bit pattern decodes to in-range fields).
    static constexpr FixtureModelKey fromPacked(quint32 value) { return FixtureModelKey(value); }
    // Null when a field is beyond its range.
    static std::optional<FixtureModelKey> fromIds(quint32 manufacturerId, quint32 modelId, quint32 modeId);
    // Model id = modelWord / 64, mode id = modelWord mod 64. Null when the
    // model word does not fit 16 bits, or the manufacturer is above 32767 and
    // is not the legacy all-ones word 0xFFFF (which gives manufacturer 32767).
    static std::optional<FixtureModelKey> fromLegacyWords(quint32 manufacturer, quint32 modelWord);
    // Manufacturer 100, model and mode not set (0xFFFF8064); the fixture
    // library then assigns the model id.
    static FixtureModelKey newCustomKey();

    quint32 packed() const { return m_value; }
    quint32 manufacturerId() const { return m_value & kMaxManufacturerId; }
    quint32 modelId() const { return (m_value >> 15) & kMaxModelId; }
    quint32 modeId() const { return m_value >> 25; }

    // True unless every bit is set.
    bool isValid() const { return m_value != kInvalidValue; }
    // The model id is not 1023 and the mode id is not 127.
    bool hasModelAndMode() const;
    // Model 1023 and mode 127; the manufacturer id stays.
    void clearModelAndMode();
    // Sets both ids; false (key unchanged) when either is beyond its range.
    bool setModelAndMode(quint32 modelId, quint32 modeId);

    // "fmk:" manufacturer "/" model "/" mode, decimal without leading zeros.
    QString toString() const;
    // Accepts, whole text only and in this order of precedence:
    //   "fmk:M/N/O"  manufacturer, model and mode ids
    //   "fmk:M/W"    manufacturer and legacy model word (as fromLegacyWords)
    //   "M/W"        the same without the prefix
    //   "K"          one 32-bit number: manufacturer in the high 16 bits,
    //                legacy model word in the low 16 bits
    // Numbers are ASCII decimal. Returns false and leaves the key unchanged for
    // any other text, a number beyond 32 bits or a field out of range.
    bool fromString(const QString &text);

    // For a key of manufacturer 0 whose mode was renumbered (models 11, 17,
    // 83 and 12), writes the key under its new mode id to `out` and returns
    // true; otherwise returns false and leaves `out` alone.
    static bool renumberedModeKey(const FixtureModelKey &key, FixtureModelKey &out);

    // Reads the key by the stream's format version, element tags included:
    //   266 and later  element, manufacturer, model, mode (three quint16)
    //   264 and 265    element, manufacturer, legacy model word (two quint16)
    //   below 264      the two words without the element
    // A mode word 0xFFC0-0xFFFF is the sign-extended 16-bit form of mode 64-127
    // and reads as that mode. Throws std::runtime_error "Invalid
    // FixtureModelKey field" for any other word beyond its field, and the
    // stream's errors; the key is unchanged after a throw.
    void read(InStream &stream);
    // Always the current form: element, three quint16 words, end of element.
    void write(OutStream &stream) const;

    friend bool operator==(const FixtureModelKey &, const FixtureModelKey &) = default;
    friend std::strong_ordering operator<=>(const FixtureModelKey &, const FixtureModelKey &) = default;

private:
    constexpr explicit FixtureModelKey(quint32 value) : m_value(value) {}
    static constexpr quint32 pack(quint32 manufacturerId, quint32 modelId, quint32 modeId)
    {
        return manufacturerId | (modelId << 15) | (modeId << 25);
    }

    quint32 m_value = kInvalidValue;
};
