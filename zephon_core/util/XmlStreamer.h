#pragma once

// XmlStreamer<T>: the small framework with which the core library reads (and
// writes) an XML format into an object of type T in one pass over a
// QXmlStreamReader, without building a tree. A concrete streamer derives from
// it, implements `read` for the element it is started on, and for each element
// it knows calls `readChildren` with a table of handlers for the child element
// names it expects there.
//
// Thread: a streamer and its reader are used by one thread at a time; nothing
// is shared. A streamer is cheap: make a fresh one for each document. It keeps
// no pointer to the device or the target beyond a call to `load`.
//
// Handler contract: a handler is called with the reader standing on the start
// of its element and must consume that element, leaving the reader on the
// element's end (reading its text, or calling `readChildren`, does so). A
// handler reports a format error with QXmlStreamReader::raiseError and a text
// of its own; every loop then ends and `load` returns that text.

#include <QtCore/QCoreApplication>
#include <QtCore/QIODevice>
#include <QtCore/QString>
#include <QtCore/QXmlStreamReader>
#include <QtCore/QXmlStreamWriter>

#include <functional>
#include <map>
#include <utility>

namespace Zephon::Detail {

// A member function of S bound to one S object; calling it forwards the
// arguments to the member. The object is borrowed and must outlive every copy.
template <class S, class R, class... Args>
class BoundMemberFunc
{
public:
    using Member = R (S::*)(Args...);

    BoundMemberFunc(Member member, S *object)
        : m_member(member)
        , m_object(object)
    {
    }

    R operator()(Args... args) const { return (m_object->*m_member)(std::forward<Args>(args)...); }

private:
    Member m_member;
    S *m_object;
};

} // namespace Zephon::Detail

template <class T>
class XmlStreamer
{
public:
    using Handler = std::function<void(QXmlStreamReader &, T &)>;
    // Child element name (exact, case-sensitive) to the handler that reads it.
    using HandlerTable = std::map<QString, Handler>;

    // Values of unexpectedElementBehaviour. 0 to 2 are
    // QXmlStreamReader::ReadElementTextBehaviour: the unexpected element is read
    // as text and so consumed (0: an error when it holds child elements;
    // 1: the text of child elements is included; 2: child elements are skipped).
    static constexpr qint32 kErrorOnUnexpectedChildElement = QXmlStreamReader::ErrorOnUnexpectedElement;
    static constexpr qint32 kIncludeChildElements = QXmlStreamReader::IncludeChildElements;
    static constexpr qint32 kSkipChildElements = QXmlStreamReader::SkipChildElements;
    // 3: look for known elements inside the unexpected one with the same
    // handlers, then skip whatever is left of it.
    static constexpr qint32 kDescendIntoUnexpected = 3;

    // Unexpected elements are searched (behaviour 3) at most this deep inside
    // one another; a deeper one ends the reading with an error, so a hostile
    // document cannot exhaust the stack.
    static constexpr int kMaxDescendDepth = 256;

    XmlStreamer() = default;
    virtual ~XmlStreamer() = default;
    XmlStreamer(const XmlStreamer &) = delete;
    XmlStreamer &operator=(const XmlStreamer &) = delete;

    // Reads the element the reader stands on (the document's root, or the
    // element named by `load`'s root name) into `target`.
    virtual void read(QXmlStreamReader &reader, T &target) = 0;
    // Writes `source`. A read-only streamer implements it as doing nothing.
    virtual void write(QXmlStreamWriter &writer, const T &source) = 0;

    // Reads the document on `device` (opened for reading by the caller) into
    // `target`. Before the root element, the processing instruction
    // "StreamVersion" sets streamVersion() to its decimal data (0 when absent,
    // not a number or above 32 bits). With a null `rootName`, `read` runs on the
    // document element whatever its name; otherwise the first element of that
    // name below the document element, at any depth, is read (elements around
    // it are searched and skipped, the document element's own name is not
    // compared), and a document without one reads nothing and succeeds.
    // Returns (true, "") on success, otherwise (false, the reader's error
    // text); an error met before the root element is prefixed with
    // "Error near line N: ". Whatever was stored in `target` before an error
    // stays there.
    [[nodiscard]] std::pair<bool, QString> load(QIODevice &device, T &target, const QString &rootName)
    {
        QXmlStreamReader reader(&device);
        m_streamVersion = 0;
        m_descendDepth = 0;

        if (!reader.isStartElement()) {
            while (!reader.atEnd()) {
                reader.readNext();
                if (reader.isProcessingInstruction() || reader.isStartElement())
                    break;
            }
            if (reader.hasError())
                return {false, errorNearLine(reader)};
        }
        while (reader.isProcessingInstruction()) {
            if (reader.processingInstructionTarget() == QLatin1String("StreamVersion")) {
                bool ok = false;
                const uint value = reader.processingInstructionData().toUInt(&ok, 10);
                m_streamVersion = ok ? value : 0;
            }
            reader.readNext();
            if (reader.hasError())
                return {false, errorNearLine(reader)};
        }
        if (!reader.isStartElement())
            reader.readNextStartElement();
        if (reader.hasError() || !reader.isStartElement())
            return {false, reader.errorString()};

        if (rootName.isNull()) {
            read(reader, target);
        } else {
            const qint32 kept = m_unexpectedElementBehaviour;
            m_unexpectedElementBehaviour = kDescendIntoUnexpected;
            HandlerTable table;
            table.emplace(rootName, [this, kept](QXmlStreamReader &r, T &t) {
                m_unexpectedElementBehaviour = kept;
                read(r, t);
            });
            readChildren(reader, target, table);
            m_unexpectedElementBehaviour = kept;
        }
        return {!reader.hasError(), reader.errorString()};
    }

    // The child loop: reads the children of the element the reader stands on
    // until that element ends or the reader reports an error. A child with a
    // handler in `table` is handed to it; any other child is treated as
    // unexpectedElementBehaviour says.
    void readChildren(QXmlStreamReader &reader, T &target, const HandlerTable &table)
    {
        while (!reader.hasError() && reader.readNextStartElement()) {
            m_currentElementName = reader.name().toString();
            const auto found = table.find(m_currentElementName);
            if (found != table.end()) {
                found->second(reader, target);
            } else if (m_unexpectedElementBehaviour == kDescendIntoUnexpected) {
                if (m_descendDepth >= kMaxDescendDepth) {
                    reader.raiseError(QCoreApplication::translate("QObject", "Elements nested deeper than %1 levels")
                                          .arg(kMaxDescendDepth));
                    return;
                }
                ++m_descendDepth;
                readChildren(reader, target, table);
                --m_descendDepth;
                reader.readElementText(QXmlStreamReader::SkipChildElements);
            } else {
                reader.readElementText(
                    static_cast<QXmlStreamReader::ReadElementTextBehaviour>(m_unexpectedElementBehaviour));
            }
        }
    }

    // The "StreamVersion" of the last `load`; 0 when there was none.
    quint32 streamVersion() const { return m_streamVersion; }
    qint32 unexpectedElementBehaviour() const { return m_unexpectedElementBehaviour; }
    // One of the k... behaviour values above; any other value acts as 0.
    void setUnexpectedElementBehaviour(qint32 behaviour) { m_unexpectedElementBehaviour = behaviour; }
    // The name of the child element met last by the child loop.
    const QString &currentElementName() const { return m_currentElementName; }

protected:
    // A handler that calls `member` on this streamer (S must be the concrete
    // streamer's own type).
    template <class S>
    Handler handler(void (S::*member)(QXmlStreamReader &, T &))
    {
        return Zephon::Detail::BoundMemberFunc<S, void, QXmlStreamReader &, T &>(member, static_cast<S *>(this));
    }

private:
    static QString errorNearLine(const QXmlStreamReader &reader)
    {
        return QCoreApplication::translate("QObject", "Error near line %1: ").arg(reader.lineNumber())
               + reader.errorString();
    }

    quint32 m_streamVersion = 0;
    qint32 m_unexpectedElementBehaviour = kErrorOnUnexpectedChildElement;
    QString m_currentElementName;
    int m_descendDepth = 0;
};
