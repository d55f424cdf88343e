#pragma once

// Names a row of the project browser tree by the keys of the rows from the
// root down to it (value code 269). The path is a byte array of 8-byte items,
// root first; an item is read as one little-endian 64-bit word whose low byte
// is the kind of the row. For kinds 3 (a group, array 5) and 21 (an object
// row the browser also colours by its id) bytes 1 and 2 hold a 16-bit object
// id, byte 1 the high byte. The other bytes and kinds are the browser
// model's own. Trailing bytes short of a whole item are kept (they take part
// in equality) but form no item.
//
// Paths order item by item as unsigned 64-bit words; when the common items
// are equal the shorter path is smaller (stray trailing bytes, compared as
// unsigned bytes, break a remaining tie, so the order agrees with equality).
//
// Stored form: the byte array (the archive's QByteArray form); owners that
// frame it use element 269.
//
// Thread: a plain value; that of its owner. firstGroupItem reads the database
// (see ObjectAccess.h for its thread rules).

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <QtCore/QByteArray>
#include <QtCore/QMetaType>

#include <compare>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT BrowserModelPath
{
public:
    static constexpr int kRecordTag = 269;
    static constexpr int kItemSize = 8;
    static constexpr quint8 kGroupKind = 3;
    static constexpr quint8 kColouredObjectKind = 21;

    BrowserModelPath() = default;
    explicit BrowserModelPath(const QByteArray &bytes) : m_bytes(bytes) {}

    // An item of `kind` whose bytes 1 and 2 hold `id`, the rest zero.
    static quint64 makeItem(quint8 kind, quint16 id);
    static quint8 kindOf(quint64 item) { return quint8(item & 0xFF); }
    static quint16 idOf(quint64 item) { return quint16(((item >> 8) & 0xFF) << 8 | ((item >> 16) & 0xFF)); }
    // Ids 0 and 65532 to 65535 never name an existing group.
    static bool isReservedGroupId(quint16 id) { return id == 0 || id >= 65532; }

    const QByteArray &bytes() const { return m_bytes; }

    int count() const { return int(m_bytes.size() / kItemSize); }
    // Item `index`; 0 when `index` is negative or not below count().
    quint64 item(int index) const;
    // 0 for an empty path.
    quint64 last() const { return item(count() - 1); }
    bool contains(quint64 item) const;
    // Stray trailing bytes are dropped first, so the item lands on a whole
    // item boundary.
    void append(quint64 item);
    // Drops the last `n` items and any stray trailing bytes (all items when
    // `n` exceeds the count); does nothing when `n` is 0 or negative.
    void removeLast(int n);

    // The first item of kind 21, or 0.
    quint64 firstOfKind21() const;
    // The first item of kind 3 whose id names a group present in array 5 of
    // `databaseId` and is not reserved; 0 when there is none. Throws
    // Archive::archive_exception when the database is not open.
    quint64 firstGroupItem(Archive::DatabaseId databaseId = Archive::kCurrentDatabase) const;

    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const BrowserModelPath &, const BrowserModelPath &) = default;
    friend LX_ENGINE_EXPORT std::strong_ordering operator<=>(const BrowserModelPath &a, const BrowserModelPath &b);

private:
    QByteArray m_bytes;
};

Q_DECLARE_METATYPE(BrowserModelPath)
