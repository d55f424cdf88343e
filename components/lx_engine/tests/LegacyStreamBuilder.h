#pragma once

// Test helper: builds a stream of any format version by hand, tag by tag and
// value by value, and opens it for reading exactly as a project file of that
// version is read (the version comes from the file's header). Older stored
// forms are tested with it, since the writers only ever write the current
// form:
//
//   LegacyStreamBuilder old(616);
//   old.begin(Controller::kTypeCode) << quint32(7) << QStringLiteral("Ctl");
//   old.end(Controller::kTypeCode);
//   auto controller = old.loadObjectAs<Controller>();
//
// Reading checks that the load consumed exactly what was built: a sentinel
// byte follows the built content and must be the next byte read.

#include "zephon_core/archive/ArchiveFormat.h"
#include "zephon_core/archive/BinaryInStream.h"
#include "zephon_core/archive/BinaryOutStream.h"
#include "zephon_core/archive/ObjectBase.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QVariant>

#include <functional>
#include <memory>

class LegacyStreamBuilder
{
public:
    explicit LegacyStreamBuilder(quint16 version)
        : m_version(version), m_out(version)
    {
        m_out.open(path());
    }

    quint16 version() const { return m_version; }

    // The writing end, for values and for the writers of nested records.
    OutStream &out() { return m_out; }

    LegacyStreamBuilder &begin(int tag)
    {
        m_out.beginElement(tag, true);
        return *this;
    }
    LegacyStreamBuilder &end(int tag)
    {
        m_out.endElement(tag);
        return *this;
    }
    template <class T>
    LegacyStreamBuilder &operator<<(const T &value)
    {
        m_out << value;
        return *this;
    }
    LegacyStreamBuilder &raw(const QByteArray &bytes)
    {
        m_out.writeRaw(bytes.constData(), quint32(bytes.size()));
        return *this;
    }
    // Runs a writer of the current form against this stream (for parts that
    // did not change at this version).
    LegacyStreamBuilder &with(const std::function<void(OutStream &)> &write)
    {
        write(m_out);
        return *this;
    }

    // The load's context: value 0 the number of the loading object, value 2
    // the shared legacy data (leave invalid for a load without context).
    void setContext(quint32 objectNumber, const QVariant &legacy = QVariant())
    {
        m_objectNumber = objectNumber;
        m_legacy = legacy;
    }

    // Closes the writing end and runs `read` on the stream as a file of this
    // version; then expects the sentinel.
    void read(const std::function<void(InStream &)> &read)
    {
        finishWriting();
        BinaryInStream in;
        in.open(path(), Archive::kCurrentFormatVersion);
        EXPECT_EQ(in.version(), m_version);
        in.setContextValue(0, QVariant::fromValue(m_objectNumber));
        if (m_legacy.isValid())
            in.setContextValue(2, m_legacy);
        read(in);
        quint8 sentinel = 0;
        in >> sentinel;
        EXPECT_EQ(sentinel, kSentinel) << "the load read a different number of bytes than the stream held";
        in.close();
    }

    // Reads the built element as the object database reads a stored object:
    // peeks the tag, makes the object through the registry and loads it.
    std::unique_ptr<Archive::ObjectBase> loadObject()
    {
        std::unique_ptr<Archive::ObjectBase> object;
        read([&](InStream &in) {
            const int code = in.peekElement();
            object = Archive::makeObject(code);
            in.beginElement(code);
            object->load(in);
            in.endElement(code);
        });
        return object;
    }

    template <class T>
    std::unique_ptr<T> loadObjectAs()
    {
        std::unique_ptr<Archive::ObjectBase> object = loadObject();
        auto *typed = dynamic_cast<T *>(object.get());
        EXPECT_NE(typed, nullptr) << "the stored code made another class";
        if (!typed)
            return nullptr;
        object.release();
        return std::unique_ptr<T>(typed);
    }

    // Reads the built content into a value record through its load().
    template <class Record>
    Record loadRecord()
    {
        Record record;
        read([&](InStream &in) {
            in.beginElement(Record::kRecordTag);
            record.load(in);
            in.endElement(Record::kRecordTag);
        });
        return record;
    }

    // The bytes written so far after the file header (closes the writing end).
    QByteArray content()
    {
        finishWriting();
        QFile file(path());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray all = file.readAll();
        // The sentinel is the last byte; the header is what precedes the
        // content, found by writing an empty file of the same version.
        return all.mid(headerSize(), all.size() - headerSize() - 1);
    }

private:
    static constexpr quint8 kSentinel = 0x5A;

    QString path() const { return m_folder.filePath(QStringLiteral("legacy.db")); }

    void finishWriting()
    {
        if (m_closed)
            return;
        m_out << kSentinel;
        m_out.close();
        m_closed = true;
    }

    qsizetype headerSize() const
    {
        const QString emptyPath = m_folder.filePath(QStringLiteral("empty.db"));
        BinaryOutStream empty(m_version);
        empty.open(emptyPath);
        empty.close();
        return QFile(emptyPath).size();
    }

    quint16 m_version;
    QTemporaryDir m_folder;
    BinaryOutStream m_out;
    bool m_closed = false;
    quint32 m_objectNumber = 0;
    QVariant m_legacy;
};
