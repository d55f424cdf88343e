#pragma once

// Reads the text archive stream (layout in TextStreamFormat.h) from a file: a
// small character scanner, not an XML parser, that understands the layout
// TextOutStream writes. Anything outside the tags that a reader does not ask
// for is skipped, so a loader that leaves part of an element unread still
// finds the element's end.
//
// Thread: the one that made it; takes no locks. Owns its file.
//
// Failures are thrown as std::runtime_error:
//   "Unable to open file, file doesn't exist", "Unable to open file",
//   "Error file not in valid format" (first line not the declaration, or a
//   header line beyond its limit),
//   "Error file version information not present" (no two quotes on the
//   version line),
//   "Error reading from file" (the file is closed or undecodable, a value text
//   is not a number or not hexadecimal, a value or tag beyond its limit),
//   "Tag mismatch when trying to read opening tag %1" (an opening or closing tag
//   names another type, also at the end of the text; %1 the expected type),
//   "Bad registry lookup, string %1" (peekElement met an unregistered name),
// and version_exception for a file newer than the caller's maximum.
//
// Older files hold empty QStringList and QVariant elements (their values were
// not stored then); such an element leaves the target unchanged.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/archive/InStream.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QTextStream>

class ZEPHON_CORE_EXPORT TextInStream final : public InStream
{
public:
    TextInStream();
    ~TextInStream() override;

    // Opens the file at `path` and reads its four header lines. `maxVersion` is
    // the newest format version the caller can load: a newer file throws
    // version_exception carrying `maxVersion` and the file's version. The
    // decoded header blob is stored in `headerOut` when given. A version text
    // that is not a number reads as version 0.
    void open(const QString &path, quint16 maxVersion, QByteArray *headerOut = nullptr);
    void close();

    bool isOpen() const override;

    using InStream::operator>>;
    InStream &operator>>(QStringList &value) override;
    InStream &operator>>(QVariant &value) override;
    InStream &operator>>(QSizeF &value) override;
    InStream &operator>>(QSize &value) override;
    InStream &operator>>(QRectF &value) override;
    InStream &operator>>(QRect &value) override;
    InStream &operator>>(QTime &value) override;
    // Expects <QDate> … </QDateTime>.
    InStream &operator>>(QDate &value) override;
    InStream &operator>>(QDateTime &value) override;
    InStream &operator>>(QUuid &value) override;
    InStream &operator>>(QByteArray &value) override;
    InStream &operator>>(QPointF &value) override;
    InStream &operator>>(QPoint &value) override;
    InStream &operator>>(QString &value) override;
    InStream &operator>>(bool &value) override;
    InStream &operator>>(double &value) override;
    InStream &operator>>(float &value) override;
    // The low eight bits of the decimal integer.
    InStream &operator>>(quint8 &value) override;
    InStream &operator>>(quint16 &value) override;
    InStream &operator>>(quint32 &value) override;
    InStream &operator>>(quint64 &value) override;
    InStream &operator>>(qint8 &value) override;
    InStream &operator>>(qint16 &value) override;
    InStream &operator>>(qint32 &value) override;
    InStream &operator>>(qint64 &value) override;

    // Consumes the next opening tag, which must name `code`'s registered type;
    // completes a tag left by peekElement.
    void beginElement(int code) override;
    // Skips to the next closing tag, which must name `code`'s registered type.
    void endElement(int code) override;
    // Decodes hexadecimal text into `buffer`; returns fewer than `length` bytes
    // when the element ends first.
    quint32 readRaw(void *buffer, quint32 length) override;
    // The code of the next opening tag, looked up by name; the tag is kept for
    // the following beginElement.
    quint16 peekElement() override;

private:
    void readHeader(QByteArray *headerOut);
    void checkDevice() const;
    [[noreturn]] void throwTagMismatch(int code) const;

    bool getChar(QChar &c);
    void ungetChar();
    // Skips to the next "<" and collects the tag up to ">"; false when the
    // tag grows beyond its limit.
    bool scanOpeningTag();
    // The element text up to the next "<", which is consumed and starts a tag.
    QString readValueText();
    // After white space: true at a closing tag, false at an opening tag; the
    // tag's first characters stay pending for endElement or beginElement.
    bool atClosingTag();
    QString readNumberToken();
    quint64 readIntegerBits();
    template <class Real>
    Real readReal();
    void skipSeparator();
    bool lastTagIsHex(int code) const;
    QByteArray readHexText();

    template <class Int>
    InStream &readInteger(int code, Int &value);
    template <class Value, class Reader>
    InStream &readElement(int openCode, int closeCode, Value &value, Reader reader);

    QFile m_file;
    QTextStream m_text;
    // Characters decoded from m_text and not yet scanned.
    QString m_buffer;
    qsizetype m_bufferPos = 0;
    bool m_inTag = false;
    QString m_pending;    // the tag being scanned
    QString m_lastOpenTag; // the opening tag beginElement accepted last
};
