#pragma once

// An InStream that replays tokens in FakeOutStream's form. Reading a token of
// another kind, or past the end, throws std::runtime_error as a damaged file
// would. Only the kinds the database tests use are implemented; the others
// throw.

#include "zephon_core/archive/InStream.h"

#include <QtCore/QStringList>

#include <stdexcept>

class FakeInStream : public InStream
{
public:
    explicit FakeInStream(QStringList tokens) : m_tokens(std::move(tokens)) {}

    bool atEnd() const { return m_next >= m_tokens.size(); }
    bool isOpen() const override { return true; }

    InStream &operator>>(QString &value) override { return read("str", value); }
    InStream &operator>>(double &value) override
    {
        value = take("f64").toDouble();
        return *this;
    }
    InStream &operator>>(quint32 &value) override
    {
        value = take("u32").toUInt();
        return *this;
    }
    InStream &operator>>(qint32 &value) override
    {
        value = take("i32").toInt();
        return *this;
    }

    InStream &operator>>(QStringList &) override { return unsupported(); }
    InStream &operator>>(QVariant &) override { return unsupported(); }
    InStream &operator>>(QSizeF &) override { return unsupported(); }
    InStream &operator>>(QSize &) override { return unsupported(); }
    InStream &operator>>(QRectF &) override { return unsupported(); }
    InStream &operator>>(QRect &) override { return unsupported(); }
    InStream &operator>>(QTime &) override { return unsupported(); }
    InStream &operator>>(QDate &) override { return unsupported(); }
    InStream &operator>>(QDateTime &) override { return unsupported(); }
    InStream &operator>>(QUuid &) override { return unsupported(); }
    InStream &operator>>(QByteArray &) override { return unsupported(); }
    InStream &operator>>(QPointF &) override { return unsupported(); }
    InStream &operator>>(QPoint &) override { return unsupported(); }
    InStream &operator>>(bool &) override { return unsupported(); }
    InStream &operator>>(float &) override { return unsupported(); }
    InStream &operator>>(quint8 &) override { return unsupported(); }
    InStream &operator>>(quint16 &) override { return unsupported(); }
    InStream &operator>>(quint64 &) override { return unsupported(); }
    InStream &operator>>(qint8 &) override { return unsupported(); }
    InStream &operator>>(qint16 &) override { return unsupported(); }
    InStream &operator>>(qint64 &) override { return unsupported(); }

    void beginElement(int code) override { expectCode("begin", code); }
    void endElement(int code) override { expectCode("end", code); }
    quint32 readRaw(void *, quint32) override
    {
        unsupported();
        return 0;
    }
    quint16 peekElement() override
    {
        if (atEnd() || !m_tokens[m_next].startsWith(QLatin1String("begin ")))
            throw std::runtime_error("Not at an element");
        return quint16(m_tokens[m_next].mid(6).toUInt());
    }

private:
    QString take(const char *kind)
    {
        if (atEnd())
            throw std::runtime_error("Read past the end");
        const QString prefix = QLatin1String(kind) + QLatin1Char(' ');
        const QString &token = m_tokens[m_next];
        if (!token.startsWith(prefix))
            throw std::runtime_error(("Expected " + prefix + "got " + token).toStdString());
        ++m_next;
        return token.mid(prefix.size());
    }
    InStream &read(const char *kind, QString &value)
    {
        value = take(kind);
        return *this;
    }
    void expectCode(const char *kind, int code)
    {
        if (take(kind).toInt() != code)
            throw std::runtime_error("Tag mismatch");
    }
    InStream &unsupported() { throw std::runtime_error("Value kind not used by these tests"); }

    QStringList m_tokens;
    qsizetype m_next = 0;
};
