#include "zephon_core/archive/TextInStream.h"

#include "zephon_core/archive/ArchiveFormat.h"
#include "zephon_core/archive/BinaryStreamFormat.h"
#include "zephon_core/archive/BinaryValueCodec.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TextStreamFormat.h"
#include "zephon_core/archive/TypeRegistry.h"
#include "zephon_core/archive/VersionException.h"

#include <QtCore/QDataStream>

#include <charconv>
#include <stdexcept>

using namespace TextStreamFormat;

namespace {

[[noreturn]] void throwReadFailed()
{
    throw std::runtime_error(Archive::StreamText::kReadFailed);
}

// The tag's name: from its second character up to the first space, or without
// a space up to (not including) its last character.
QString tagName(const QString &tag)
{
    const qsizetype space = tag.indexOf(QLatin1Char(' '));
    if (space > 0)
        return tag.mid(1, space - 1);
    return tag.size() >= 2 ? tag.mid(1, tag.size() - 2) : QString();
}

// The code a complete opening tag names: its code attribute when it carries
// one, else the lowest code registered under its name. The attribute must name
// a code registered under that very name.
int tagCode(const QString &tag)
{
    const QString name = tagName(tag);
    const qsizetype at = tag.indexOf(QLatin1String(kCodeAttribute));
    if (at < 0)
        return Archive::typeCodeOf(name);
    const qsizetype start = at + qsizetype(sizeof(kCodeAttribute) - 1);
    const qsizetype end = tag.indexOf(QLatin1Char('"'), start);
    bool ok = false;
    const int code = end < 0 ? 0 : tag.mid(start, end - start).toInt(&ok);
    if (!ok || code < 0 || code > 0xFFFF || Archive::typeNameOf(code) != name)
        throwReadFailed();
    return code;
}

bool isNumberChar(QChar c)
{
    if (c.isDigit())
        return true;
    switch (c.toLatin1()) {
    case '+': case '-': case '.': case 'e': case 'E':
    // inf, infinity, nan
    case 'i': case 'I': case 'n': case 'N': case 'f': case 'F':
    case 'a': case 'A': case 't': case 'T': case 'y': case 'Y':
        return true;
    default:
        return false;
    }
}

bool isHexText(const QString &text)
{
    if (text.size() % 2 != 0)
        return false;
    for (QChar c : text) {
        const char l = c.toLatin1();
        if (!((l >= '0' && l <= '9') || (l >= 'A' && l <= 'F') || (l >= 'a' && l <= 'f')))
            return false;
    }
    return true;
}

int hexNibble(QChar c)
{
    const char l = c.toLatin1();
    if (l >= '0' && l <= '9')
        return l - '0';
    if (l >= 'A' && l <= 'F')
        return l - 'A' + 10;
    if (l >= 'a' && l <= 'f')
        return l - 'a' + 10;
    return -1;
}

QString unescaped(QString text)
{
    // In the reverse order of writing, so "&amp" is undone last.
    for (auto it = std::rbegin(kEntities); it != std::rend(kEntities); ++it)
        text.replace(QLatin1String(it->text), QString(QLatin1Char(it->character)));
    return text;
}

constexpr qsizetype kMaxNumberChars = 64;

} // namespace

TextInStream::TextInStream() = default;

TextInStream::~TextInStream()
{
    close();
}

void TextInStream::open(const QString &path, quint16 maxVersion, QByteArray *headerOut)
{
    close();
    m_file.setFileName(path);
    if (!m_file.exists())
        throw std::runtime_error(Archive::StreamText::kFileMissing);
    if (!m_file.open(QIODevice::ReadOnly))
        throw std::runtime_error(Archive::StreamText::kOpenFailed);
    m_text.setDevice(&m_file);
    m_text.resetStatus();
    m_inTag = false;
    m_pending.clear();
    checkDevice();
    readHeader(headerOut);
    checkDevice();
    if (version() > maxVersion)
        throw version_exception(maxVersion, version());
}

void TextInStream::readHeader(QByteArray *headerOut)
{
    if (m_text.readLine(kMaxDeclarationLineChars) != QLatin1String(kDeclaration))
        throw std::runtime_error(Archive::StreamText::kNotValidFormat);

    QString streamData;
    for (int i = 0; i < kMaxLinesBeforeStreamData && streamData.isEmpty(); ++i) {
        streamData = m_text.readLine(kMaxStreamDataLineChars);
        if (streamData.size() >= kMaxStreamDataLineChars)
            throw std::runtime_error(Archive::StreamText::kNotValidFormat);
    }
    if (headerOut) {
        *headerOut = QByteArray();
        const QLatin1String prefix(kStreamDataPrefix);
        const qsizetype blobChars = streamData.size() - prefix.size() - 2;
        if (streamData.startsWith(prefix) && blobChars >= 0)
            *headerOut = QByteArray::fromPercentEncoding(streamData.mid(prefix.size(), blobChars).toLatin1());
    }

    const QString versionLine = m_text.readLine(kMaxVersionLineChars);
    const qsizetype first = versionLine.indexOf(QLatin1Char('"'));
    const qsizetype second = first < 0 ? -1 : versionLine.indexOf(QLatin1Char('"'), first + 1);
    if (second < 0)
        throw std::runtime_error(kVersionMissing);
    setVersion(versionLine.mid(first + 1, second - first - 1).toUShort()); // 0 when not a number
}

void TextInStream::close()
{
    if (!m_file.isOpen())
        return;
    m_text.setDevice(nullptr);
    m_file.close();
    m_buffer.clear();
    m_bufferPos = 0;
    m_inTag = false;
    m_pending.clear();
}

bool TextInStream::isOpen() const
{
    return m_file.isOpen() && m_file.isReadable();
}

void TextInStream::checkDevice() const
{
    if (!m_file.isOpen() || !m_text.device() || m_text.status() != QTextStream::Ok)
        throwReadFailed();
}

void TextInStream::throwTagMismatch(int code) const
{
    const QString text = QString::fromLatin1(Archive::StreamText::kTagMismatch).arg(Archive::typeNameOf(code));
    throw std::runtime_error(text.toLatin1().toStdString());
}

bool TextInStream::getChar(QChar &c)
{
    if (m_bufferPos >= m_buffer.size()) {
        if (!m_text.device())
            return false;
        m_buffer = m_text.read(kReadChunkChars);
        m_bufferPos = 0;
        if (m_buffer.isEmpty())
            return false;
    }
    c = m_buffer.at(m_bufferPos++);
    return true;
}

void TextInStream::ungetChar()
{
    if (m_bufferPos > 0)
        --m_bufferPos;
}

bool TextInStream::scanOpeningTag()
{
    QChar c;
    while (getChar(c)) {
        if (!m_inTag) {
            if (c == QLatin1Char('<')) {
                m_inTag = true;
                m_pending = QStringLiteral("<");
            }
            continue;
        }
        m_pending += c;
        if (c == QLatin1Char('>'))
            return true;
        if (m_pending.size() > kMaxTagChars)
            return false;
    }
    return true;
}

void TextInStream::beginElement(int code)
{
    const bool complete = m_inTag && m_pending.startsWith(QLatin1Char('<')) && m_pending.contains(QLatin1Char('>'));
    const bool withinLimit = complete || scanOpeningTag();
    checkDevice();
    if (!withinLimit || !m_pending.startsWith(QLatin1Char('<')) || !m_pending.endsWith(QLatin1Char('>'))
        || tagName(m_pending) != Archive::typeNameOf(code)
        || (m_pending.contains(QLatin1String(kCodeAttribute)) && tagCode(m_pending) != code)) {
        throwTagMismatch(code);
    }
    m_lastOpenTag = m_pending;
    m_pending.clear();
    m_inTag = false;
}

void TextInStream::endElement(int code)
{
    bool closed = false;
    QChar c;
    while (!closed && getChar(c)) {
        if (!m_inTag) {
            if (c == QLatin1Char('<')) {
                m_inTag = true;
                m_pending.clear();
            }
            continue;
        }
        if (c == QLatin1Char('>'))
            closed = true;
        else if (m_pending.size() < kMaxTagChars)
            m_pending += c;
    }
    checkDevice();
    if (!closed || m_pending != QLatin1Char('/') + Archive::typeNameOf(code))
        throwTagMismatch(code);
    m_pending.clear();
    m_inTag = false;
}

quint16 TextInStream::peekElement()
{
    // A tag already peeked is answered again rather than skipped.
    const bool peeked = m_inTag && m_pending.size() >= 2 && m_pending.startsWith(QLatin1Char('<'))
                        && m_pending.endsWith(QLatin1Char('>'));
    if (!peeked) {
        m_pending.clear();
        m_inTag = false;
        if (!scanOpeningTag())
            throwReadFailed();
    }
    checkDevice();
    if (!m_pending.endsWith(QLatin1Char('>')))
        throwReadFailed();
    return quint16(tagCode(m_pending));
}

QString TextInStream::readValueText()
{
    QString text;
    for (;;) {
        if (m_bufferPos >= m_buffer.size()) {
            QChar c;
            if (!getChar(c))
                return text; // the end of the text: the closing tag's scan reports it
            ungetChar();
        }
        const qsizetype end = m_buffer.indexOf(QLatin1Char('<'), m_bufferPos);
        const qsizetype stop = end < 0 ? m_buffer.size() : end;
        text += QStringView(m_buffer).mid(m_bufferPos, stop - m_bufferPos);
        if (text.size() > kMaxValueChars)
            throwReadFailed();
        m_bufferPos = stop;
        if (end >= 0) {
            ++m_bufferPos;
            m_inTag = true;
            m_pending.clear();
            return text;
        }
    }
}

bool TextInStream::atClosingTag()
{
    QChar c;
    while (getChar(c)) {
        if (c != QLatin1Char('<'))
            continue;
        m_inTag = true;
        if (!getChar(c)) {
            m_pending.clear();
            return true;
        }
        if (c == QLatin1Char('/')) {
            m_pending = QStringLiteral("/");
            return true;
        }
        m_pending = QLatin1Char('<') + c;
        return false;
    }
    return true;
}

QString TextInStream::readNumberToken()
{
    QChar c;
    bool more = getChar(c);
    while (more && c.isSpace())
        more = getChar(c);
    QString token;
    while (more && isNumberChar(c)) {
        token += c;
        if (token.size() > kMaxNumberChars)
            throwReadFailed();
        more = getChar(c);
    }
    if (more)
        ungetChar();
    if (token.isEmpty())
        throwReadFailed();
    return token;
}

// The two's-complement bits of a decimal integer, for the caller to narrow.
quint64 TextInStream::readIntegerBits()
{
    const QByteArray token = readNumberToken().toLatin1();
    const char *begin = token.constData();
    const char *end = begin + token.size();
    if (*begin == '+')
        ++begin;
    if (*begin == '-') {
        qint64 value = 0;
        const auto result = std::from_chars(begin, end, value);
        if (result.ec != std::errc() || result.ptr != end)
            throwReadFailed();
        return quint64(value);
    }
    quint64 value = 0;
    const auto result = std::from_chars(begin, end, value);
    if (result.ec != std::errc() || result.ptr != end)
        throwReadFailed();
    return value;
}

template <class Real>
Real TextInStream::readReal()
{
    const QByteArray token = readNumberToken().toLatin1();
    const char *begin = token.constData();
    const char *end = begin + token.size();
    if (*begin == '+')
        ++begin;
    Real value = 0;
    const auto result = std::from_chars(begin, end, value);
    if (result.ec != std::errc() || result.ptr != end)
        throwReadFailed();
    return value;
}

void TextInStream::skipSeparator()
{
    QChar c;
    getChar(c); // any one character; at the end of the text the next number fails
}

bool TextInStream::lastTagIsHex(int code) const
{
    return m_lastOpenTag
           == QLatin1Char('<') + Archive::typeNameOf(code) + QLatin1String(kHexAttribute) + QLatin1Char('>');
}

QByteArray TextInStream::readHexText()
{
    const QString text = readValueText();
    if (!isHexText(text))
        throwReadFailed();
    return QByteArray::fromHex(text.toLatin1());
}

template <class Value, class Reader>
InStream &TextInStream::readElement(int openCode, int closeCode, Value &value, Reader reader)
{
    beginElement(openCode);
    value = reader();
    endElement(closeCode);
    return *this;
}

template <class Int>
InStream &TextInStream::readInteger(int code, Int &value)
{
    return readElement(code, code, value, [this] { return Int(readIntegerBits()); });
}

InStream &TextInStream::operator>>(quint8 &value) { return readInteger(StreamCode::UInt8, value); }
InStream &TextInStream::operator>>(quint16 &value) { return readInteger(StreamCode::UInt16, value); }
InStream &TextInStream::operator>>(quint32 &value) { return readInteger(StreamCode::UInt32, value); }
InStream &TextInStream::operator>>(quint64 &value) { return readInteger(StreamCode::UInt64, value); }
InStream &TextInStream::operator>>(qint8 &value) { return readInteger(StreamCode::Int8, value); }
InStream &TextInStream::operator>>(qint16 &value) { return readInteger(StreamCode::Int16, value); }
InStream &TextInStream::operator>>(qint32 &value) { return readInteger(StreamCode::Int32, value); }
InStream &TextInStream::operator>>(qint64 &value) { return readInteger(StreamCode::Int64, value); }

InStream &TextInStream::operator>>(double &value)
{
    return readElement(StreamCode::Double, StreamCode::Double, value, [this] { return readReal<double>(); });
}

InStream &TextInStream::operator>>(float &value)
{
    return readElement(StreamCode::Float, StreamCode::Float, value, [this] { return readReal<float>(); });
}

InStream &TextInStream::operator>>(bool &value)
{
    return readElement(StreamCode::Bool, StreamCode::Bool, value, [this] {
        QChar c;
        if (!getChar(c))
            return false;
        if (c == QLatin1Char('<')) { // an empty element: its closing tag has begun
            m_inTag = true;
            m_pending.clear();
            return false;
        }
        return c == QLatin1Char('1');
    });
}

InStream &TextInStream::operator>>(QPoint &value)
{
    return readElement(StreamCode::Point, StreamCode::Point, value, [this] {
        const int x = int(readIntegerBits());
        skipSeparator();
        return QPoint(x, int(readIntegerBits()));
    });
}

InStream &TextInStream::operator>>(QSize &value)
{
    return readElement(StreamCode::Size, StreamCode::Size, value, [this] {
        const int width = int(readIntegerBits());
        skipSeparator();
        return QSize(width, int(readIntegerBits()));
    });
}

InStream &TextInStream::operator>>(QRect &value)
{
    return readElement(StreamCode::Rect, StreamCode::Rect, value, [this] {
        int numbers[4];
        for (int i = 0; i < 4; ++i) {
            if (i > 0)
                skipSeparator();
            numbers[i] = int(readIntegerBits());
        }
        return QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
    });
}

InStream &TextInStream::operator>>(QPointF &value)
{
    return readElement(StreamCode::PointF, StreamCode::PointF, value, [this] {
        const double x = readReal<double>();
        skipSeparator();
        return QPointF(x, readReal<double>());
    });
}

InStream &TextInStream::operator>>(QSizeF &value)
{
    return readElement(StreamCode::SizeF, StreamCode::SizeF, value, [this] {
        const double width = readReal<double>();
        skipSeparator();
        return QSizeF(width, readReal<double>());
    });
}

InStream &TextInStream::operator>>(QRectF &value)
{
    return readElement(StreamCode::RectF, StreamCode::RectF, value, [this] {
        double numbers[4];
        for (int i = 0; i < 4; ++i) {
            if (i > 0)
                skipSeparator();
            numbers[i] = readReal<double>();
        }
        return QRectF(numbers[0], numbers[1], numbers[2], numbers[3]);
    });
}

InStream &TextInStream::operator>>(QString &value)
{
    return readElement(StreamCode::String, StreamCode::String, value, [this] { return unescaped(readValueText()); });
}

InStream &TextInStream::operator>>(QTime &value)
{
    return readElement(StreamCode::Time, StreamCode::Time, value,
                       [this] { return QTime::fromString(readValueText(), Qt::TextDate); });
}

InStream &TextInStream::operator>>(QDate &value)
{
    return readElement(StreamCode::Date, StreamCode::DateTimeQt, value,
                       [this] { return QDate::fromString(readValueText(), Qt::TextDate); });
}

InStream &TextInStream::operator>>(QDateTime &value)
{
    return readElement(StreamCode::DateTimeQt, StreamCode::DateTimeQt, value,
                       [this] { return QDateTime::fromString(readValueText(), Qt::TextDate); });
}

InStream &TextInStream::operator>>(QUuid &value)
{
    return readElement(StreamCode::Uuid, StreamCode::Uuid, value,
                       [this] { return QUuid::fromString(readValueText()); });
}

InStream &TextInStream::operator>>(QByteArray &value)
{
    return readElement(StreamCode::ByteArray, StreamCode::ByteArray, value, [this] {
        if (lastTagIsHex(StreamCode::ByteArray))
            return readHexText();
        const QString text = readValueText();
        return text.isEmpty() ? QByteArray() : text.toUtf8();
    });
}

InStream &TextInStream::operator>>(QStringList &value)
{
    beginElement(StreamCode::StringList);
    if (!atClosingTag()) {
        quint32 count = 0;
        *this >> count;
        if (count > kMaxListCount)
            throwReadFailed();
        // Nothing is reserved from the count: the list grows with the entries
        // actually present, and a short list fails on its closing tag.
        QStringList list;
        for (quint32 i = 0; i < count; ++i) {
            QString item;
            *this >> item;
            list.append(item);
        }
        value = list;
    }
    endElement(StreamCode::StringList);
    return *this;
}

InStream &TextInStream::operator>>(QVariant &value)
{
    beginElement(StreamCode::Variant);
    const QByteArray bytes = readHexText();
    if (!bytes.isEmpty()) {
        QDataStream data(bytes);
        data.setVersion(BinaryStreamFormat::kFileDataStreamVersion);
        QVariant decoded;
        BinaryValueCodec::readVariant(data, decoded);
        if (data.status() != QDataStream::Ok || !data.atEnd())
            throwReadFailed();
        value = decoded;
    }
    endElement(StreamCode::Variant);
    return *this;
}

quint32 TextInStream::readRaw(void *buffer, quint32 length)
{
    uchar *bytes = static_cast<uchar *>(buffer);
    quint32 done = 0;
    int high = -1; // first nibble of the byte being read
    QChar c;
    while (done < length && getChar(c)) {
        if (high < 0 && c.isSpace())
            continue;
        if (c == QLatin1Char('<')) { // the element ends before the block does
            m_inTag = true;
            m_pending.clear();
            break;
        }
        const int nibble = hexNibble(c);
        if (nibble < 0)
            throwReadFailed();
        if (high < 0) {
            high = nibble;
        } else {
            bytes[done++] = uchar(high << 4 | nibble);
            high = -1;
        }
    }
    return done;
}
