#include "zephon_core/app/TanselProjectHeader.h"

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QIODevice>
#include <QtCore/QtEndian>

#include <algorithm>

namespace {

enum class Fetch { Ok, End, Error };

// Reads exactly `size` bytes. A device error (read returns -1) is told apart
// from the end of the data, which a truncated file reports as a short read.
Fetch fetch(QIODevice *device, char *out, qint64 size)
{
    qint64 total = 0;
    while (total < size) {
        const qint64 got = device->read(out + total, size - total);
        if (got < 0)
            return Fetch::Error;
        if (got == 0)
            return Fetch::End;
        total += got;
    }
    return Fetch::Ok;
}

QString translated(const char *text)
{
    return QCoreApplication::translate("QObject", text);
}

} // namespace

bool TanselProjectHeader::write(QIODevice *device) const
{
    QByteArray bytes(kSize, '\0');
    char *out = bytes.data();
    qToBigEndian<qint32>(kMagic, out);
    qToBigEndian<quint16>(kCurrentVersion, out + 4);
    const QByteArray uuidBytes = uuid.toRfc4122();
    std::copy(uuidBytes.cbegin(), uuidBytes.cend(), out + 6);
    out[22] = char(origin);
    qToBigEndian<qint32>(softwareVersion, out + 23);
    out[27] = char(projectKind);
    out[28] = char(kindFlag);
    device->write(bytes);
    return true;
}

int TanselProjectHeader::read(QIODevice *device, QString &error)
{
    // Each field is fetched on its own so that the device is left exactly
    // after the header of the version found, where the container begins.
    char buffer[16];
    const auto field = [&](qint64 size) -> int {
        switch (fetch(device, buffer, size)) {
        case Fetch::Ok:
            return 0;
        case Fetch::End:
            return kTruncated;
        case Fetch::Error:
            break;
        }
        error = translated("Error parsing file header");
        return kInvalid;
    };

    if (const int failed = field(4))
        return failed;
    if (qFromBigEndian<qint32>(buffer) != kMagic) {
        error = translated("Unrecognised file format");
        return kInvalid;
    }
    if (const int failed = field(2))
        return failed;
    version = qFromBigEndian<quint16>(buffer);
    if (version > kCurrentVersion) {
        error = translated("File format is too new");
        return kInvalid;
    }
    if (const int failed = field(16))
        return failed;
    uuid = QUuid::fromRfc4122(QByteArrayView(buffer, 16));
    int count = 22;

    if (version >= 1) {
        if (const int failed = field(1))
            return failed;
        origin = qint8(buffer[0]);
        count += 1;
    }
    if (version >= 2) {
        if (const int failed = field(4))
            return failed;
        softwareVersion = qFromBigEndian<qint32>(buffer);
        count += 4;
    }
    if (version >= 3) {
        if (const int failed = field(1))
            return failed;
        projectKind = qint8(buffer[0]);
        count += 1;
    } else {
        projectKind = kDesignProjectKind;
    }
    if (version >= 4) {
        if (const int failed = field(1))
            return failed;
        kindFlag = qint8(buffer[0]);
        count += 1;
    } else {
        kindFlag = projectKind == 2 ? 1 : 0;
    }
    return count;
}
