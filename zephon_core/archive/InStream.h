#pragma once

// The reading half of the archive streams (see OutStream.h). A loader reads
// version() and compares it with fixed thresholds to pick the layout of older
// files; a stream on an in-memory device keeps 65535, so loaders take their
// newest branch. Failures are thrown: std::runtime_error with the concrete
// stream's texts, version_exception from open, and the registry's errors.
//
// Context values pass data to the loaders of one load: index 0 the id of the
// object being loaded, 1 the id of its array, 2 the caller's value for the
// whole load (the project's legacy data); loaders may use further indices for
// nested objects and clear them when done.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/util/BitVector.h"

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QList>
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

class ZEPHON_CORE_EXPORT InStream
{
public:
    static constexpr quint16 kNoVersion = 0xFFFF;

    InStream() = default;
    InStream(const InStream &) = delete;
    InStream &operator=(const InStream &) = delete;

    virtual ~InStream();
    virtual bool isOpen() const = 0;

    virtual InStream &operator>>(long &value);
    virtual InStream &operator>>(unsigned long &value);
    virtual InStream &operator>>(DateTime &value);
    // Memory grows with the bytes actually read, never with the stored count
    // alone; a stream that ends early throws std::runtime_error
    // "Bit vector cut short".
    virtual InStream &operator>>(BitVector &value);

    virtual InStream &operator>>(QStringList &value) = 0;
    virtual InStream &operator>>(QVariant &value) = 0;
    virtual InStream &operator>>(QSizeF &value) = 0;
    virtual InStream &operator>>(QSize &value) = 0;
    virtual InStream &operator>>(QRectF &value) = 0;
    virtual InStream &operator>>(QRect &value) = 0;
    virtual InStream &operator>>(QTime &value) = 0;
    virtual InStream &operator>>(QDate &value) = 0;
    virtual InStream &operator>>(QDateTime &value) = 0;
    virtual InStream &operator>>(QUuid &value) = 0;
    virtual InStream &operator>>(QByteArray &value) = 0;
    virtual InStream &operator>>(QPointF &value) = 0;
    virtual InStream &operator>>(QPoint &value) = 0;
    virtual InStream &operator>>(QString &value) = 0;
    virtual InStream &operator>>(bool &value) = 0;
    virtual InStream &operator>>(double &value) = 0;
    virtual InStream &operator>>(float &value) = 0;
    virtual InStream &operator>>(quint8 &value) = 0;
    virtual InStream &operator>>(quint16 &value) = 0;
    virtual InStream &operator>>(quint32 &value) = 0;
    virtual InStream &operator>>(quint64 &value) = 0;
    virtual InStream &operator>>(qint8 &value) = 0;
    virtual InStream &operator>>(qint16 &value) = 0;
    virtual InStream &operator>>(qint32 &value) = 0;
    virtual InStream &operator>>(qint64 &value) = 0;

    // Consumes the opening of an element with `code`; throws on a mismatch.
    virtual void beginElement(int code) = 0;
    virtual void endElement(int code) = 0;
    // Returns the number of bytes read.
    virtual quint32 readRaw(void *buffer, quint32 length) = 0;
    // The code of the next element, not consumed.
    virtual quint16 peekElement() = 0;

    quint16 version() const { return m_version; }

    // An invalid QVariant for an index never set.
    QVariant contextValue(qsizetype index) const;
    // Grows the list with invalid entries up to `index`; an invalid value clears.
    void setContextValue(qsizetype index, const QVariant &value);

protected:
    // Set by a concrete stream once it has read its file header.
    void setVersion(quint16 version) { m_version = version; }

private:
    quint16 m_version = kNoVersion;
    QList<QVariant> m_context;
};
