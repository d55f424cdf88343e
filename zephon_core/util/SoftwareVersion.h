#pragma once

// The program's packed four-byte version number: major, minor, patch and a tag
// byte whose top two bits are the pre-release kind (0 release, 0x40 RC,
// 0x80 BETA, 0xC0 DEBUG) and whose low six bits are the pre-release number.
// Stored in project headers, settings group names, release feeds and the
// crash-monitor block, so the byte order and the text forms are fixed.
// A plain value; any thread. All four bytes zero means "no version".
//
// The 32-bit form holds major in the lowest byte, then minor, patch and the
// tag byte in the highest.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QByteArray>
#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/QStringView>

#include <compare>

class ZEPHON_CORE_EXPORT SoftwareVersion
{
public:
    // Pre-release kinds, the top two bits of the tag byte.
    static constexpr quint8 kRelease = 0x00;
    static constexpr quint8 kRc = 0x40;
    static constexpr quint8 kBeta = 0x80;
    static constexpr quint8 kDebug = 0xC0;
    static constexpr quint8 kKindMask = 0xC0;
    static constexpr quint8 kNumberMask = 0x3F;

    // The members are initialised with braces in the constructor: <sys/sysmacros.h>
    // defines function-like macros named major and minor.
    quint8 major = 0;
    quint8 minor = 0;
    quint8 patch = 0;
    quint8 tag = 0;

    constexpr SoftwareVersion() = default;
    constexpr SoftwareVersion(quint8 majorNumber, quint8 minorNumber, quint8 patchNumber = 0,
                              quint8 tagByte = 0)
        : major{majorNumber}, minor{minorNumber}, patch{patchNumber}, tag{tagByte}
    {
    }

    constexpr quint8 kind() const { return tag & kKindMask; }
    constexpr quint8 preReleaseNumber() const { return tag & kNumberMask; }
    constexpr bool isPreRelease() const { return kind() != kRelease; }
    // True for the all-zero "no version".
    constexpr bool isNull() const { return toUInt32() == 0; }

    constexpr quint32 toUInt32() const
    {
        return quint32(major) | quint32(minor) << 8 | quint32(patch) << 16 | quint32(tag) << 24;
    }
    static constexpr SoftwareVersion fromUInt32(quint32 packed)
    {
        return SoftwareVersion(quint8(packed), quint8(packed >> 8), quint8(packed >> 16),
                               quint8(packed >> 24));
    }

    // Parses "major.minor[.patch][( |.)(RC|BETA|DEBUG)number]" (whole text, tags
    // upper case, decimal numbers; a missing patch is 0). Any other text, and a
    // number that does not fit its field (above 255, a pre-release number above
    // 63), gives the null version.
    static SoftwareVersion fromString(const QString &text);

    // "major.minor.patch", the patch always printed; a pre-release adds a
    // separator (a full stop when `fullStopBeforeTag`, else a space), the long
    // tag name and the pre-release number: 2.9.1, 2.9.1 RC3, 2.9.1.RC3.
    QString toString(bool fullStopBeforeTag = false) const;

    // The name of pre-release kind `kindBits` (the tag byte masked with
    // kKindMask): "RC"; "BETA" or "B"; "DEBUG" or "D"; empty for anything else.
    static QString tagName(quint8 kindBits, bool longForm = true);

    // Builds a text from `pattern`, one character at a time:
    //   M m p n   major, minor, patch, pre-release number in decimal;
    //   T t       long / short tag name, only for a pre-release;
    //   B b       the same followed by the pre-release number;
    //   %x        x copied unchanged;
    //   <...>     optional group, kept only when a number written inside it is
    //             not 0 or a tag letter inside it wrote a tag (groups may nest;
    //             one left open at the end is closed there);
    //   anything else is copied.
    // So "M.m<.p>< B>" gives 2.9 for 2.9.0 and 2.9.1 BETA2 for that version.
    QString format(QStringView pattern) const;

    // The four bytes in order, as a Qt data stream writes four signed 8-bit values.
    QByteArray toBytes() const;
    // Reads the first four bytes of `bytes`; fewer than four give the null
    // version. A tag byte of kind release with a non-zero number is reset to 0.
    static SoftwareVersion fromBytes(const QByteArray &bytes);

    // Equality compares all four bytes. Order: major, minor, patch as unsigned
    // bytes; then, for different kinds, the larger kind value is older
    // (DEBUG < BETA < RC < release); for equal kinds the lower number is older.
    friend constexpr bool operator==(const SoftwareVersion &a, const SoftwareVersion &b) = default;
    friend constexpr std::strong_ordering operator<=>(const SoftwareVersion &a,
                                                      const SoftwareVersion &b)
    {
        if (a.major != b.major)
            return a.major <=> b.major;
        if (a.minor != b.minor)
            return a.minor <=> b.minor;
        if (a.patch != b.patch)
            return a.patch <=> b.patch;
        if (a.kind() != b.kind())
            return b.kind() <=> a.kind();
        return a.preReleaseNumber() <=> b.preReleaseNumber();
    }
};

Q_DECLARE_METATYPE(SoftwareVersion)
