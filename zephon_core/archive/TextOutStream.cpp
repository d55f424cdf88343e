#include "zephon_core/archive/TextOutStream.h"

#include "os/DebugOutput.h"
#include "zephon_core/archive/ArchiveFormat.h"
#include "zephon_core/archive/BinaryStreamFormat.h"
#include "zephon_core/archive/BinaryValueCodec.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TextStreamFormat.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <stdexcept>

using namespace TextStreamFormat;

namespace {

// The shortest decimal text that reads back to the same value: the six
// significant digits of a plain text stream would lose data on every save.
template <class Real>
QString realText(Real value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString escaped(const QString &text)
{
    QString result = text;
    for (const Entity &entity : kEntities)
        result.replace(QLatin1Char(entity.character), QLatin1String(entity.text));
    return result;
}

// Qt's TextDate form drops the milliseconds; they are put back after the
// seconds, where QTime::fromString and QDateTime::fromString read them.
QString withMilliseconds(const QString &text, const QTime &time)
{
    if (!time.isValid() || time.msec() == 0)
        return text;
    const QString seconds = time.toString(Qt::TextDate);
    const qsizetype at = text.indexOf(seconds);
    if (at < 0)
        return text;
    QString result = text;
    result.insert(at + seconds.size(), QStringLiteral(".%1").arg(time.msec(), 3, 10, QLatin1Char('0')));
    return result;
}

bool hasTextForm(const QByteArray &bytes)
{
    return !bytes.contains('<') && QByteArrayView(bytes).isValidUtf8();
}

} // namespace

TextOutStream::TextOutStream(quint16 formatVersion)
    : OutStream(formatVersion)
{
}

TextOutStream::~TextOutStream()
{
    try {
        close();
    } catch (const std::exception &error) {
        debugPrintf("TextOutStream: closing %s failed: %s\n", qPrintable(m_file.fileName()), error.what());
    }
}

void TextOutStream::open(const QString &path, const QByteArray &header)
{
    if (m_file.isOpen())
        close();
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly))
        throw std::runtime_error(Archive::StreamText::kOpenFailed);
    m_text.setDevice(&m_file);
    m_text.resetStatus();
    m_text << kDeclaration << '\n'
           << '\n'
           << kStreamDataPrefix << QString::fromLatin1(header.toPercentEncoding()) << kHeaderLineEnd << '\n'
           << kArchiveStreamPrefix << version() << kHeaderLineEnd << '\n';
    m_depth = 1;
    m_newlineDepths.clear();
    m_atLineStart = true;
}

void TextOutStream::close()
{
    if (!m_file.isOpen())
        return;
    m_text << kClosingLine << '\n';
    m_depth = 0;
    m_newlineDepths.clear();
    m_text.flush();
    const bool written = m_text.status() == QTextStream::Ok;
    m_text.setDevice(nullptr);
    const bool flushed = m_file.flush();
    if (!flushed)
        debugPrintf("%s\n", kFlushFailed);
    std::fflush(nullptr);
    m_file.close();
    // An incomplete file must not be taken for a successful save.
    if (!written || !flushed)
        throw std::runtime_error(Archive::StreamText::kWriteFailed);
}

bool TextOutStream::isOpen() const
{
    return m_file.isOpen() && m_file.isWritable();
}

void TextOutStream::writeIndent(quint32 depth)
{
    for (quint32 i = 0; i < depth; ++i)
        m_text << kIndent;
}

void TextOutStream::writeText(const QString &text)
{
    m_text << text;
    if (!text.isEmpty())
        m_atLineStart = false;
}

void TextOutStream::beginElement(int code, bool newline)
{
    if (Archive::typeCodeOf(Archive::typeNameOf(code)) == code) {
        openTag(code, "", newline);
        return;
    }
    const QByteArray attribute = QByteArray(kCodeAttribute) + QByteArray::number(code) + '"';
    openTag(code, attribute.constData(), newline);
}

void TextOutStream::openTag(int code, const char *attribute, bool newline)
{
    const QString name = Archive::typeNameOf(code);
    writeIndent(m_depth);
    m_text << '<' << name << attribute << '>';
    m_atLineStart = false;
    if (newline) {
        m_text << '\n';
        m_atLineStart = true;
        m_newlineDepths.push_back(m_depth);
    }
    ++m_depth;
}

void TextOutStream::endElement(int code)
{
    const QString name = Archive::typeNameOf(code);
    // More closings than openings is a caller's fault; the depth must not wrap
    // around and indent the next line by billions of spaces.
    QB_SOFT_ASSERT(m_depth > 0);
    if (m_depth > 0)
        --m_depth;
    if (!m_newlineDepths.empty() && m_newlineDepths.back() == m_depth) {
        writeIndent(m_depth);
        m_newlineDepths.pop_back();
    }
    m_text << "</" << name << ">\n";
    m_atLineStart = true;
}

void TextOutStream::writeValue(int openCode, int closeCode, const QString &text)
{
    beginElement(openCode, false);
    writeText(text);
    endElement(closeCode);
}

quint32 TextOutStream::writeRaw(const void *data, quint32 length)
{
    if (length == 0)
        return 0;
    const bool ownLine = m_atLineStart;
    if (ownLine)
        writeIndent(m_depth);
    const QByteArray bytes = QByteArray::fromRawData(static_cast<const char *>(data), qsizetype(length));
    writeText(QString::fromLatin1(bytes.toHex().toUpper()));
    if (ownLine) {
        m_text << '\n';
        m_atLineStart = true;
    }
    return length;
}

OutStream &TextOutStream::operator<<(const QStringList &value)
{
    beginElement(StreamCode::StringList, true);
    *this << quint32(value.size());
    for (const QString &item : value)
        *this << item;
    endElement(StreamCode::StringList);
    return *this;
}

OutStream &TextOutStream::operator<<(const QVariant &value)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream data(&buffer);
    data.setVersion(BinaryStreamFormat::kFileDataStreamVersion);
    BinaryValueCodec::writeVariant(data, value); // throws before anything is written here

    openTag(StreamCode::Variant, kHexAttribute, false);
    writeText(QString::fromLatin1(bytes.toHex().toUpper()));
    endElement(StreamCode::Variant);
    return *this;
}

OutStream &TextOutStream::operator<<(const QByteArray &value)
{
    if (hasTextForm(value)) {
        writeValue(StreamCode::ByteArray, StreamCode::ByteArray, QString::fromUtf8(value));
        return *this;
    }
    openTag(StreamCode::ByteArray, kHexAttribute, false);
    writeText(QString::fromLatin1(value.toHex().toUpper()));
    endElement(StreamCode::ByteArray);
    return *this;
}

OutStream &TextOutStream::operator<<(const QSizeF &value)
{
    writeValue(StreamCode::SizeF, StreamCode::SizeF,
               realText(value.width()) + QLatin1Char(',') + realText(value.height()));
    return *this;
}

OutStream &TextOutStream::operator<<(const QSize &value)
{
    writeValue(StreamCode::Size, StreamCode::Size,
               QStringLiteral("%1,%2").arg(value.width()).arg(value.height()));
    return *this;
}

OutStream &TextOutStream::operator<<(const QRectF &value)
{
    writeValue(StreamCode::RectF, StreamCode::RectF,
               realText(value.x()) + QLatin1Char(',') + realText(value.y()) + QLatin1Char(',')
                   + realText(value.width()) + QLatin1Char(',') + realText(value.height()));
    return *this;
}

OutStream &TextOutStream::operator<<(const QRect &value)
{
    writeValue(StreamCode::Rect, StreamCode::Rect,
               QStringLiteral("%1,%2,%3,%4").arg(value.x()).arg(value.y()).arg(value.width()).arg(value.height()));
    return *this;
}

OutStream &TextOutStream::operator<<(const QTime &value)
{
    writeValue(StreamCode::Time, StreamCode::Time, withMilliseconds(value.toString(Qt::TextDate), value));
    return *this;
}

OutStream &TextOutStream::operator<<(const QDate &value)
{
    writeValue(StreamCode::Date, StreamCode::DateTimeQt, value.toString(Qt::TextDate));
    return *this;
}

OutStream &TextOutStream::operator<<(const QDateTime &value)
{
    writeValue(StreamCode::DateTimeQt, StreamCode::DateTimeQt,
               withMilliseconds(value.toString(Qt::TextDate), value.time()));
    return *this;
}

OutStream &TextOutStream::operator<<(const QUuid &value)
{
    writeValue(StreamCode::Uuid, StreamCode::Uuid, value.toString());
    return *this;
}

OutStream &TextOutStream::operator<<(const QPointF &value)
{
    writeValue(StreamCode::PointF, StreamCode::PointF,
               realText(value.x()) + QLatin1Char(',') + realText(value.y()));
    return *this;
}

OutStream &TextOutStream::operator<<(const QPoint &value)
{
    writeValue(StreamCode::Point, StreamCode::Point, QStringLiteral("%1,%2").arg(value.x()).arg(value.y()));
    return *this;
}

OutStream &TextOutStream::operator<<(const QString &value)
{
    writeValue(StreamCode::String, StreamCode::String, escaped(value));
    return *this;
}

OutStream &TextOutStream::operator<<(const bool &value)
{
    writeValue(StreamCode::Bool, StreamCode::Bool, value ? QStringLiteral("1") : QStringLiteral("0"));
    return *this;
}

OutStream &TextOutStream::operator<<(const double &value)
{
    writeValue(StreamCode::Double, StreamCode::Double, realText(value));
    return *this;
}

OutStream &TextOutStream::operator<<(const float &value)
{
    writeValue(StreamCode::Float, StreamCode::Float, realText(value));
    return *this;
}

OutStream &TextOutStream::operator<<(const quint8 &value)
{
    writeValue(StreamCode::UInt8, StreamCode::UInt8, QString::number(uint(value)));
    return *this;
}

OutStream &TextOutStream::operator<<(const quint16 &value)
{
    writeValue(StreamCode::UInt16, StreamCode::UInt16, QString::number(value));
    return *this;
}

OutStream &TextOutStream::operator<<(const quint32 &value)
{
    writeValue(StreamCode::UInt32, StreamCode::UInt32, QString::number(value));
    return *this;
}

OutStream &TextOutStream::operator<<(const quint64 &value)
{
    writeValue(StreamCode::UInt64, StreamCode::UInt64, QString::number(value));
    return *this;
}

OutStream &TextOutStream::operator<<(const qint8 &value)
{
    writeValue(StreamCode::Int8, StreamCode::Int8, QString::number(int(value)));
    return *this;
}

OutStream &TextOutStream::operator<<(const qint16 &value)
{
    writeValue(StreamCode::Int16, StreamCode::Int16, QString::number(value));
    return *this;
}

OutStream &TextOutStream::operator<<(const qint32 &value)
{
    writeValue(StreamCode::Int32, StreamCode::Int32, QString::number(value));
    return *this;
}

OutStream &TextOutStream::operator<<(const qint64 &value)
{
    writeValue(StreamCode::Int64, StreamCode::Int64, QString::number(value));
    return *this;
}
