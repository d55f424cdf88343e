#pragma once

// An OutStream that records what is written as a list of tokens ("u32 7",
// "f64 1.5", "begin 8", "end 8", ...), so a test can compare a stream form
// with an expected list and replay it through FakeInStream.

#include "zephon_core/archive/OutStream.h"

#include <QtCore/QStringList>

class FakeOutStream : public OutStream
{
public:
    FakeOutStream() : OutStream(65535) {}

    QStringList tokens;

    bool isOpen() const override { return true; }

    OutStream &operator<<(const QStringList &value) override { return add("strings", value.join(QLatin1Char('|'))); }
    OutStream &operator<<(const QVariant &value) override { return add("variant", value.toString()); }
    OutStream &operator<<(const QSizeF &) override { return add("sizef", QString()); }
    OutStream &operator<<(const QSize &) override { return add("size", QString()); }
    OutStream &operator<<(const QRectF &) override { return add("rectf", QString()); }
    OutStream &operator<<(const QRect &) override { return add("rect", QString()); }
    OutStream &operator<<(const QTime &value) override { return add("time", value.toString()); }
    OutStream &operator<<(const QDate &value) override { return add("date", value.toString()); }
    OutStream &operator<<(const QDateTime &value) override { return add("datetime", value.toString()); }
    OutStream &operator<<(const QUuid &value) override { return add("uuid", value.toString()); }
    OutStream &operator<<(const QByteArray &value) override { return add("bytes", QString::fromLatin1(value.toHex())); }
    OutStream &operator<<(const QPointF &) override { return add("pointf", QString()); }
    OutStream &operator<<(const QPoint &) override { return add("point", QString()); }
    OutStream &operator<<(const QString &value) override { return add("str", value); }
    OutStream &operator<<(const bool &value) override { return add("bool", QString::number(value)); }
    OutStream &operator<<(const double &value) override { return add("f64", QString::number(value, 'g', 17)); }
    OutStream &operator<<(const float &value) override { return add("f32", QString::number(value, 'g', 9)); }
    OutStream &operator<<(const quint8 &value) override { return add("u8", QString::number(value)); }
    OutStream &operator<<(const quint16 &value) override { return add("u16", QString::number(value)); }
    OutStream &operator<<(const quint32 &value) override { return add("u32", QString::number(value)); }
    OutStream &operator<<(const quint64 &value) override { return add("u64", QString::number(value)); }
    OutStream &operator<<(const qint8 &value) override { return add("i8", QString::number(value)); }
    OutStream &operator<<(const qint16 &value) override { return add("i16", QString::number(value)); }
    OutStream &operator<<(const qint32 &value) override { return add("i32", QString::number(value)); }
    OutStream &operator<<(const qint64 &value) override { return add("i64", QString::number(value)); }

    void beginElement(int code, bool) override { add("begin", QString::number(code)); }
    void endElement(int code) override { add("end", QString::number(code)); }
    quint32 writeRaw(const void *, quint32 length) override
    {
        add("raw", QString::number(length));
        return length;
    }

private:
    OutStream &add(const char *kind, const QString &value)
    {
        tokens.append(QLatin1String(kind) + QLatin1Char(' ') + value);
        return *this;
    }
};
