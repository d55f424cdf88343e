#include "zephon_core/util/SoftwareVersion.h"

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>
#include <QtCore/QRegularExpression>

#include <vector>

namespace {

// Registered at load time so that the type is known by name (queued
// connections, QMetaType::fromName) before anyone has asked for it.
[[maybe_unused]] const int s_metaTypeId = qRegisterMetaType<SoftwareVersion>("SoftwareVersion");

// One decimal field of a matched version text. An empty capture is 0; a value
// above `maximum`, or one too long to convert, clears `ok`.
quint8 fieldValue(QStringView digits, uint maximum, bool &ok)
{
    if (digits.isEmpty())
        return 0;
    bool converted = false;
    const uint value = digits.toUInt(&converted, 10);
    if (!converted || value > maximum) {
        ok = false;
        return 0;
    }
    return quint8(value);
}

} // namespace

SoftwareVersion SoftwareVersion::fromString(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(\A(\d+)\.(\d+)(?:\.(\d+))?(?:[ \.](RC|BETA|DEBUG)(\d+))?\z)"));

    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return {};

    bool ok = true;
    SoftwareVersion version;
    version.major = fieldValue(match.capturedView(1), 255, ok);
    version.minor = fieldValue(match.capturedView(2), 255, ok);
    version.patch = fieldValue(match.capturedView(3), 255, ok);
    const QStringView tagText = match.capturedView(4);
    if (!tagText.isEmpty()) {
        const quint8 number = fieldValue(match.capturedView(5), kNumberMask, ok);
        const quint8 kindBits = tagText == u"RC" ? kRc : tagText == u"BETA" ? kBeta : kDebug;
        version.tag = kindBits | number;
    }
    // A number that does not fit would silently become another version; the
    // text is treated as not a version at all.
    return ok ? version : SoftwareVersion();
}

QString SoftwareVersion::toString(bool fullStopBeforeTag) const
{
    QString text = QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch);
    if (isPreRelease()) {
        text += fullStopBeforeTag ? QLatin1Char('.') : QLatin1Char(' ');
        text += tagName(kind(), true);
        text += QString::number(preReleaseNumber());
    }
    return text;
}

QString SoftwareVersion::tagName(quint8 kindBits, bool longForm)
{
    switch (kindBits) {
    case kRc:
        return QStringLiteral("RC");
    case kBeta:
        return longForm ? QStringLiteral("BETA") : QStringLiteral("B");
    case kDebug:
        return longForm ? QStringLiteral("DEBUG") : QStringLiteral("D");
    default:
        return {};
    }
}

QString SoftwareVersion::format(QStringView pattern) const
{
    struct Group
    {
        qsizetype start;  // length of the output when the group opened
        bool shown;
    };

    QString out;
    std::vector<Group> groups;

    const auto markShown = [&] {
        if (!groups.empty())
            groups.back().shown = true;
    };
    const auto writeNumber = [&](quint8 value) {
        out += QString::number(value);
        if (value != 0)
            markShown();
    };
    const auto writeTag = [&](bool longForm, bool withNumber) {
        if (!isPreRelease())
            return;
        out += tagName(kind(), longForm);
        if (withNumber)
            out += QString::number(preReleaseNumber());
        markShown();
    };
    const auto closeGroup = [&] {
        const Group group = groups.back();
        groups.pop_back();
        if (!group.shown)
            out.truncate(group.start);
        else
            markShown();  // what shows an inner group shows the outer one too
    };

    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        switch (c.unicode()) {
        case u'M':
            writeNumber(major);
            break;
        case u'm':
            writeNumber(minor);
            break;
        case u'p':
            writeNumber(patch);
            break;
        case u'n':
            writeNumber(preReleaseNumber());
            break;
        case u'T':
            writeTag(true, false);
            break;
        case u't':
            writeTag(false, false);
            break;
        case u'B':
            writeTag(true, true);
            break;
        case u'b':
            writeTag(false, true);
            break;
        case u'%':
            if (i + 1 < pattern.size())
                out += pattern[++i];
            break;
        case u'<':
            groups.push_back({out.size(), false});
            break;
        case u'>':
            if (groups.empty())
                out += c;
            else
                closeGroup();
            break;
        default:
            out += c;
            break;
        }
    }
    while (!groups.empty())
        closeGroup();
    return out;
}

QByteArray SoftwareVersion::toBytes() const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << qint8(major) << qint8(minor) << qint8(patch) << qint8(tag);
    return bytes;
}

SoftwareVersion SoftwareVersion::fromBytes(const QByteArray &bytes)
{
    if (bytes.size() < 4)
        return {};
    QDataStream stream(bytes);
    qint8 fields[4] = {};
    stream >> fields[0] >> fields[1] >> fields[2] >> fields[3];
    SoftwareVersion version{quint8(fields[0]), quint8(fields[1]), quint8(fields[2]),
                            quint8(fields[3])};
    if (version.kind() == kRelease && version.preReleaseNumber() != 0)
        version.tag = 0;
    return version;
}
