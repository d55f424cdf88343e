#pragma once

// Writes the text archive stream (layout in TextStreamFormat.h) to a file:
// four header lines, the elements indented by depth, and "</ArchiveStream>"
// when closed.
//
// Thread: the one that made it; takes no locks. Owns its file.
//
// Every typed value of the interface has a text form that TextInStream reads
// back to an equal value, bit vectors and raw blocks included. Write errors
// surface at close() as std::runtime_error "Error writing to file"; an owner
// that must learn of a failed save calls close() itself, since the destructor
// only reports on the debug output.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/archive/OutStream.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QTextStream>

#include <deque>

class ZEPHON_CORE_EXPORT TextOutStream final : public OutStream
{
public:
    explicit TextOutStream(quint16 formatVersion);
    ~TextOutStream() override;

    // Creates or truncates the file at `path` and writes the header lines with
    // `header` percent-encoded (nothing between the quotes for a null or empty
    // array). Throws std::runtime_error "Unable to open file".
    void open(const QString &path, const QByteArray &header = QByteArray());
    // Writes the closing line, flushes and closes the file; does nothing when
    // no file is open. Throws "Error writing to file" when a write or the
    // flush failed (the file is closed all the same).
    void close();

    bool isOpen() const override;

    using OutStream::operator<<;
    // A uint32 count element and one string element per entry.
    OutStream &operator<<(const QStringList &value) override;
    // The binary encoding in hexadecimal. Throws std::runtime_error when the
    // value's type cannot be streamed.
    OutStream &operator<<(const QVariant &value) override;
    OutStream &operator<<(const QSizeF &value) override;
    OutStream &operator<<(const QSize &value) override;
    OutStream &operator<<(const QRectF &value) override;
    OutStream &operator<<(const QRect &value) override;
    OutStream &operator<<(const QTime &value) override;
    // Opens as <QDate> and closes as </QDateTime>.
    OutStream &operator<<(const QDate &value) override;
    OutStream &operator<<(const QDateTime &value) override;
    OutStream &operator<<(const QUuid &value) override;
    OutStream &operator<<(const QByteArray &value) override;
    OutStream &operator<<(const QPointF &value) override;
    OutStream &operator<<(const QPoint &value) override;
    OutStream &operator<<(const QString &value) override;
    OutStream &operator<<(const bool &value) override;
    OutStream &operator<<(const double &value) override;
    OutStream &operator<<(const float &value) override;
    OutStream &operator<<(const quint8 &value) override;
    OutStream &operator<<(const quint16 &value) override;
    OutStream &operator<<(const quint32 &value) override;
    OutStream &operator<<(const quint64 &value) override;
    OutStream &operator<<(const qint8 &value) override;
    OutStream &operator<<(const qint16 &value) override;
    OutStream &operator<<(const qint32 &value) override;
    OutStream &operator<<(const qint64 &value) override;

    // Writes the indent and "<name>"; with `newline`, ends the line so that the
    // members follow one indent deeper. The name is the registered name of
    // `code` (the registry throws for an unregistered code).
    void beginElement(int code, bool newline) override;
    void endElement(int code) override;
    // The bytes as upper-case hexadecimal, on a line of their own when the
    // stream stands at the start of a line.
    quint32 writeRaw(const void *data, quint32 length) override;

private:
    // beginElement with `attribute` (empty or starting with a space) inside the tag.
    void openTag(int code, const char *attribute, bool newline);
    void writeValue(int openCode, int closeCode, const QString &text);
    void writeText(const QString &text);
    void writeIndent(quint32 depth);

    QFile m_file;
    QTextStream m_text;
    quint32 m_depth = 0; // indents before the next opening tag
    // Depths at which the open elements written with the newline flag began.
    std::deque<quint32> m_newlineDepths;
    bool m_atLineStart = true;
};
