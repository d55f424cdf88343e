#pragma once

// The writing half of the archive streams: one vocabulary of typed values and
// typed elements that every stored object saves itself through. The binary
// and text archive streams implement it. A stream belongs to the thread that
// made it, is used for one pass and takes no locks. Failures are thrown
// (std::runtime_error with the concrete stream's texts).
//
// Compound values are bracketed: beginElement(code, true), the members,
// endElement(code). Typed values need no bracket; the concrete stream adds
// one where its form needs it.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/util/BitVector.h"

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QPoint>
#include <QtCore/QPointF>
#include <QtCore/QRect>
#include <QtCore/QRectF>
#include <QtCore/QSize>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTime>
#include <QtCore/QUuid>
#include <QtCore/QVariant>

class DateTime;

class ZEPHON_CORE_EXPORT OutStream
{
public:
    // In-memory streams pass the current archive format version or 65535.
    explicit OutStream(quint16 formatVersion) : m_version(formatVersion) {}
    OutStream(const OutStream &) = delete;
    OutStream &operator=(const OutStream &) = delete;

    virtual ~OutStream();
    virtual bool isOpen() const = 0;

    // Two further 64-bit integer types, carried exactly like qint64.
    virtual OutStream &operator<<(long value);
    virtual OutStream &operator<<(unsigned long value);
    // The seven one-byte fields inside a "DateTime" element (code 35).
    virtual OutStream &operator<<(const DateTime &value);
    // The bit count and ceil(N/8) raw bytes, bit i in bit (i mod 8) of byte
    // (i div 8), inside a "bitvector" element (code 24).
    virtual OutStream &operator<<(const BitVector &value);

    virtual OutStream &operator<<(const QStringList &value) = 0;
    virtual OutStream &operator<<(const QVariant &value) = 0;
    virtual OutStream &operator<<(const QSizeF &value) = 0;
    virtual OutStream &operator<<(const QSize &value) = 0;
    virtual OutStream &operator<<(const QRectF &value) = 0;
    virtual OutStream &operator<<(const QRect &value) = 0;
    virtual OutStream &operator<<(const QTime &value) = 0;
    virtual OutStream &operator<<(const QDate &value) = 0;
    virtual OutStream &operator<<(const QDateTime &value) = 0;
    virtual OutStream &operator<<(const QUuid &value) = 0;
    virtual OutStream &operator<<(const QByteArray &value) = 0;
    virtual OutStream &operator<<(const QPointF &value) = 0;
    virtual OutStream &operator<<(const QPoint &value) = 0;
    virtual OutStream &operator<<(const QString &value) = 0;
    virtual OutStream &operator<<(const bool &value) = 0;
    virtual OutStream &operator<<(const double &value) = 0;
    virtual OutStream &operator<<(const float &value) = 0;
    virtual OutStream &operator<<(const quint8 &value) = 0;
    virtual OutStream &operator<<(const quint16 &value) = 0;
    virtual OutStream &operator<<(const quint32 &value) = 0;
    virtual OutStream &operator<<(const quint64 &value) = 0;
    virtual OutStream &operator<<(const qint8 &value) = 0;
    virtual OutStream &operator<<(const qint16 &value) = 0;
    virtual OutStream &operator<<(const qint32 &value) = 0;
    virtual OutStream &operator<<(const qint64 &value) = 0;

    // `newline` only shapes the text form's layout.
    virtual void beginElement(int code, bool newline) = 0;
    virtual void endElement(int code) = 0;
    // Returns the number of bytes written.
    virtual quint32 writeRaw(const void *data, quint32 length) = 0;

    quint16 version() const { return m_version; }

private:
    quint16 m_version;
};
