#pragma once

// The generic stored forms that every archived class builds its fields from:
// sequences, keyed containers, pairs, fixed arrays, optional values, fixed bit
// sets, tagged nested records, owned polymorphic objects and counted
// sequences. Archive::writeValue / Archive::readValue pick the form from the
// C++ type, so forms nest freely (a map of vectors of records, ...):
//
//   std::vector<T>, QList<T>        "vector" (6) / "QList" (31): count, elements
//   std::list<T>                    "list" (7)
//   std::map<K, V>, QMap<K, V>      "map" (8): count, then key, value per entry
//                                   in ascending key order, no element around
//                                   an entry
//   std::set<K>                     "set" (9): count, keys in ascending order
//   std::pair<A, B>                 "pair" (16): first, second
//   std::array<T, N>                "array" (34): count, elements (see below)
//   std::optional<T>                "optional" (37): bool present, the value
//                                   only when present
//   std::bitset<N>                  "bitset" (19): ceil(N/8) quint8, bit i in
//                                   bit (i mod 8) of byte i/8
//   std::unique_ptr<T>,             object pointer form: the element of the
//   std::shared_ptr<T>              object's own typeId() holding its save(),
//   (T derived from ObjectBase)     or the empty "NULL" element (18) for null
//   a record type with              the element kRecordTag holding the
//   `static constexpr int           record's save() / load()
//   kRecordTag` and save/load
//   anything else                   the stream's own typed operation (scalars,
//                                   Qt values, BitVector, DateTime; QStringList,
//                                   which is QList<QString>, included)
//
// A type with a stored form of its own specialises Archive::ValueCodec<T>
// (static write(OutStream &, const T &) and read(InStream &, T &)); records
// framed by a tag their type does not carry use writeRecord / readRecord.
//
// Counts are quint32. The counted sequence (count then elements, no element
// around them) is writeCounted / readCounted with the count width a template
// argument, for the few forms that carry one.
//
// Loading replaces the container's content: an empty stored container gives
// an empty container. Each element is default-constructed and then read, so a
// field an element's form leaves out keeps the constructor's default. A map
// key met twice keeps the value read last; a set ignores repeats.
//
// Input is bounded: every count read is checked against kMaxStoredCount and
// containers grow with the elements actually read (a damaged count never
// sizes memory; a stream that ends early fails on the element read). An
// "array" whose count exceeds its capacity, and a polymorphic member whose
// code is not a registered class derived from the expected base, fail the
// load. All failures are std::runtime_error (the stream's own errors pass
// through unchanged).
//
// Thread: that of the stream; no state of its own.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/ObjectBase.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <algorithm>
#include <array>
#include <bitset>
#include <concepts>
#include <cstddef>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <type_traits>
#include <utility>
#include <vector>

namespace Archive {

// The largest element count any generic form accepts on loading. Far above
// what a project stores, low enough that a damaged count of records that read
// nothing cannot spin for billions of steps.
inline constexpr quint32 kMaxStoredCount = 16u * 1024u * 1024u;

// Room reserved ahead of the elements read; beyond it containers grow as the
// elements arrive.
inline constexpr quint32 kReserveStep = 1024;

// Failure texts of the generic forms (std::runtime_error).
namespace ValueText {
// %1 the stored count, %2 the element's registered name, %3 the limit.
inline constexpr char kCountTooLarge[] = "Stored count %1 in element %2 exceeds the limit of %3";
// %1 the number of elements, %2 the largest count the sequence's width holds.
inline constexpr char kCountedTooLong[] = "Sequence of %1 elements does not fit its stored count (at most %2)";
// %1 the stored count, %2 the array's capacity.
inline constexpr char kArrayOverCapacity[] = "Stored count %1 in element array exceeds its capacity of %2";
// %1 the stored code, %2 its registered name.
inline constexpr char kWrongObjectClass[] =
    "Stored object code %1 (%2) is not of the class expected at this place";
} // namespace ValueText

// A record framed by a tag of its own: `kRecordTag` is its registry code,
// save() writes its fields and load() reads them.
template <class T>
concept TaggedRecord = requires(const T &constRecord, T &record, OutStream &out, InStream &in) {
    { T::kRecordTag } -> std::convertible_to<int>;
    constRecord.save(out);
    record.load(in);
};

template <class T>
concept ArchiveObject = std::is_base_of_v<ObjectBase, T>;

template <class T, class Enable = void>
struct ValueCodec;

// Writes `value` in the stored form of its type.
template <class T>
void writeValue(OutStream &stream, const T &value)
{
    ValueCodec<T>::write(stream, value);
}

// Reads into `value` from the stored form of its type.
template <class T>
void readValue(InStream &stream, T &value)
{
    ValueCodec<T>::read(stream, value);
}

namespace Internal {

// Stands for the counted sequence, which has no element code, in checkCount.
inline constexpr int kCountedSequence = -1;

// Throws kCountTooLarge when `count` exceeds `limit`; `code` names the element.
ZEPHON_CORE_EXPORT void checkCount(quint64 count, quint64 limit, int code);
ZEPHON_CORE_EXPORT void throwCountedTooLong(quint64 size, quint64 limit);
ZEPHON_CORE_EXPORT void throwArrayOverCapacity(quint64 count, quint64 capacity);
ZEPHON_CORE_EXPORT void throwWrongObjectClass(int code);

inline quint32 readCount(InStream &stream, int code)
{
    quint32 count = 0;
    stream >> count;
    checkCount(count, kMaxStoredCount, code);
    return count;
}

template <class Container>
void writeSequence(OutStream &stream, int code, const Container &container)
{
    stream.beginElement(code, true);
    stream << quint32(container.size());
    for (const auto &element : container)
        writeValue(stream, element);
    stream.endElement(code);
}

template <class Container>
void readSequence(InStream &stream, int code, Container &container)
{
    using Element = typename Container::value_type;
    stream.beginElement(code);
    const quint32 count = readCount(stream, code);
    container.clear();
    if constexpr (requires { container.reserve(std::size_t(0)); })
        container.reserve(std::min(count, kReserveStep));
    for (quint32 i = 0; i < count; ++i) {
        Element element{};
        readValue(stream, element);
        container.push_back(std::move(element));
    }
    stream.endElement(code);
}

template <class Map>
void writeMap(OutStream &stream, const Map &map)
{
    stream.beginElement(StreamCode::Map, true);
    stream << quint32(map.size());
    for (auto it = map.begin(); it != map.end(); ++it) {
        // QMap's iterator dereferences to the value alone.
        if constexpr (requires { it.key(); }) {
            writeValue(stream, it.key());
            writeValue(stream, it.value());
        } else {
            writeValue(stream, it->first);
            writeValue(stream, it->second);
        }
    }
    stream.endElement(StreamCode::Map);
}

template <class Map, class Key, class Mapped>
void readMap(InStream &stream, Map &map)
{
    stream.beginElement(StreamCode::Map);
    const quint32 count = readCount(stream, StreamCode::Map);
    map.clear();
    for (quint32 i = 0; i < count; ++i) {
        Key key{};
        readValue(stream, key);
        readValue(stream, map[key]); // a repeated key is read over the earlier value
    }
    stream.endElement(StreamCode::Map);
}

template <class Base, class Pointer>
void readObjectInto(InStream &stream, Pointer &pointer)
{
    const int code = stream.peekElement();
    if (code == StreamCode::Null) {
        stream.beginElement(StreamCode::Null);
        stream.endElement(StreamCode::Null);
        pointer.reset();
        return;
    }
    std::unique_ptr<ObjectBase> object = makeObject(code);
    Base *typed = dynamic_cast<Base *>(object.get());
    if (!typed)
        throwWrongObjectClass(code);
    object.release();
    std::unique_ptr<Base> owned(typed);
    stream.beginElement(code);
    owned->load(stream);
    stream.endElement(code);
    pointer = std::move(owned);
}

} // namespace Internal

// The object pointer form of `object`, which may be null.
ZEPHON_CORE_EXPORT void writeObject(OutStream &stream, const ObjectBase *object);

// Reads one object in the pointer form: null for the "NULL" element,
// otherwise a new object of the stored code, which must be registered with a
// factory and make a `Base`.
template <ArchiveObject Base = ObjectBase>
std::unique_ptr<Base> readObject(InStream &stream)
{
    std::unique_ptr<Base> object;
    Internal::readObjectInto<Base>(stream, object);
    return object;
}

// `record` inside an element of `code` (block form); for records framed by a
// tag that their type does not carry.
template <class Record>
void writeRecord(OutStream &stream, int code, const Record &record)
{
    stream.beginElement(code, true);
    record.save(stream);
    stream.endElement(code);
}

template <class Record>
void readRecord(InStream &stream, int code, Record &record)
{
    stream.beginElement(code);
    record.load(stream);
    stream.endElement(code);
}

// The counted sequence: the count as a `Count`, then the elements, with no
// element around them. Writing a container too long for `Count` throws
// kCountedTooLong rather than store a count that loses elements.
template <std::unsigned_integral Count, class Container>
void writeCounted(OutStream &stream, const Container &container)
{
    if (container.size() > std::numeric_limits<Count>::max())
        Internal::throwCountedTooLong(container.size(), std::numeric_limits<Count>::max());
    stream << Count(container.size());
    for (const auto &element : container)
        writeValue(stream, element);
}

template <std::unsigned_integral Count, class Container>
void readCounted(InStream &stream, Container &container)
{
    using Element = typename Container::value_type;
    Count stored = 0;
    stream >> stored;
    Internal::checkCount(stored, kMaxStoredCount, Internal::kCountedSequence);
    container.clear();
    for (Count i = 0; i < stored; ++i) {
        Element element{};
        readValue(stream, element);
        container.push_back(std::move(element));
    }
}

// Scalars, Qt values and the stream's own compound values.
template <class T, class Enable>
struct ValueCodec
{
    static void write(OutStream &stream, const T &value) { stream << value; }
    static void read(InStream &stream, T &value) { stream >> value; }
};

template <TaggedRecord T>
struct ValueCodec<T, void>
{
    static void write(OutStream &stream, const T &value) { writeRecord(stream, T::kRecordTag, value); }
    static void read(InStream &stream, T &value) { readRecord(stream, T::kRecordTag, value); }
};

template <class T, class Allocator>
struct ValueCodec<std::vector<T, Allocator>, void>
{
    using Type = std::vector<T, Allocator>;
    static void write(OutStream &stream, const Type &value) { Internal::writeSequence(stream, StreamCode::Vector, value); }
    static void read(InStream &stream, Type &value) { Internal::readSequence(stream, StreamCode::Vector, value); }
};

// QStringList keeps the stream's own "QStringList" operation.
template <class T>
    requires(!std::is_same_v<T, QString>)
struct ValueCodec<QList<T>, void>
{
    static void write(OutStream &stream, const QList<T> &value) { Internal::writeSequence(stream, StreamCode::QtList, value); }
    static void read(InStream &stream, QList<T> &value) { Internal::readSequence(stream, StreamCode::QtList, value); }
};

template <class T, class Allocator>
struct ValueCodec<std::list<T, Allocator>, void>
{
    using Type = std::list<T, Allocator>;
    static void write(OutStream &stream, const Type &value) { Internal::writeSequence(stream, StreamCode::List, value); }
    static void read(InStream &stream, Type &value) { Internal::readSequence(stream, StreamCode::List, value); }
};

template <class K, class V, class Compare, class Allocator>
struct ValueCodec<std::map<K, V, Compare, Allocator>, void>
{
    using Type = std::map<K, V, Compare, Allocator>;
    static void write(OutStream &stream, const Type &value) { Internal::writeMap(stream, value); }
    static void read(InStream &stream, Type &value) { Internal::readMap<Type, K, V>(stream, value); }
};

template <class K, class V>
struct ValueCodec<QMap<K, V>, void>
{
    static void write(OutStream &stream, const QMap<K, V> &value) { Internal::writeMap(stream, value); }
    static void read(InStream &stream, QMap<K, V> &value) { Internal::readMap<QMap<K, V>, K, V>(stream, value); }
};

template <class K, class Compare, class Allocator>
struct ValueCodec<std::set<K, Compare, Allocator>, void>
{
    using Type = std::set<K, Compare, Allocator>;
    static void write(OutStream &stream, const Type &value)
    {
        stream.beginElement(StreamCode::Set, true);
        stream << quint32(value.size());
        for (const K &key : value)
            writeValue(stream, key);
        stream.endElement(StreamCode::Set);
    }
    static void read(InStream &stream, Type &value)
    {
        stream.beginElement(StreamCode::Set);
        const quint32 count = Internal::readCount(stream, StreamCode::Set);
        value.clear();
        for (quint32 i = 0; i < count; ++i) {
            K key{};
            readValue(stream, key);
            value.insert(std::move(key));
        }
        stream.endElement(StreamCode::Set);
    }
};

template <class A, class B>
struct ValueCodec<std::pair<A, B>, void>
{
    static void write(OutStream &stream, const std::pair<A, B> &value)
    {
        stream.beginElement(StreamCode::Pair, true);
        writeValue(stream, value.first);
        writeValue(stream, value.second);
        stream.endElement(StreamCode::Pair);
    }
    static void read(InStream &stream, std::pair<A, B> &value)
    {
        stream.beginElement(StreamCode::Pair);
        readValue(stream, value.first);
        readValue(stream, value.second);
        stream.endElement(StreamCode::Pair);
    }
};

// Writes all N slots; writeArray writes only the first `count`. Loading fills
// the first `count` slots and leaves the others as they were.
template <class T, std::size_t N>
struct ValueCodec<std::array<T, N>, void>
{
    static void write(OutStream &stream, const std::array<T, N> &value, std::size_t count = N)
    {
        count = std::min(count, N);
        stream.beginElement(StreamCode::Array, true);
        stream << quint32(count);
        for (std::size_t i = 0; i < count; ++i)
            writeValue(stream, value[i]);
        stream.endElement(StreamCode::Array);
    }
    static void read(InStream &stream, std::array<T, N> &value)
    {
        stream.beginElement(StreamCode::Array);
        quint32 count = 0;
        stream >> count;
        if (count > N)
            Internal::throwArrayOverCapacity(count, N);
        for (quint32 i = 0; i < count; ++i)
            readValue(stream, value[i]);
        stream.endElement(StreamCode::Array);
    }
};

// The "array" form holding only the first `count` slots of `value` (at most N).
template <class T, std::size_t N>
void writeArray(OutStream &stream, const std::array<T, N> &value, std::size_t count)
{
    ValueCodec<std::array<T, N>>::write(stream, value, count);
}

// An absent value loads as empty, so an object loaded twice cannot keep a
// stale value.
template <class T>
struct ValueCodec<std::optional<T>, void>
{
    static void write(OutStream &stream, const std::optional<T> &value)
    {
        stream.beginElement(StreamCode::Optional, true);
        stream << value.has_value();
        if (value)
            writeValue(stream, *value);
        stream.endElement(StreamCode::Optional);
    }
    static void read(InStream &stream, std::optional<T> &value)
    {
        stream.beginElement(StreamCode::Optional);
        bool present = false;
        stream >> present;
        if (present) {
            T loaded{};
            readValue(stream, loaded);
            value = std::move(loaded);
        } else {
            value.reset();
        }
        stream.endElement(StreamCode::Optional);
    }
};

// Bits above N in the last byte are ignored on loading.
template <std::size_t N>
struct ValueCodec<std::bitset<N>, void>
{
    static constexpr std::size_t kBytes = (N + 7) / 8;

    static void write(OutStream &stream, const std::bitset<N> &value)
    {
        stream.beginElement(StreamCode::Bitset, true);
        for (std::size_t byteIndex = 0; byteIndex < kBytes; ++byteIndex) {
            quint8 byte = 0;
            for (std::size_t bit = 0; bit < 8 && byteIndex * 8 + bit < N; ++bit) {
                if (value.test(byteIndex * 8 + bit))
                    byte |= quint8(1u << bit);
            }
            stream << byte;
        }
        stream.endElement(StreamCode::Bitset);
    }
    static void read(InStream &stream, std::bitset<N> &value)
    {
        stream.beginElement(StreamCode::Bitset);
        value.reset();
        for (std::size_t byteIndex = 0; byteIndex < kBytes; ++byteIndex) {
            quint8 byte = 0;
            stream >> byte;
            for (std::size_t bit = 0; bit < 8 && byteIndex * 8 + bit < N; ++bit)
                value.set(byteIndex * 8 + bit, (byte >> bit) & 1u);
        }
        stream.endElement(StreamCode::Bitset);
    }
};

template <ArchiveObject T>
struct ValueCodec<std::unique_ptr<T>, void>
{
    static void write(OutStream &stream, const std::unique_ptr<T> &value) { writeObject(stream, value.get()); }
    static void read(InStream &stream, std::unique_ptr<T> &value)
    {
        Internal::readObjectInto<std::remove_const_t<T>>(stream, value);
    }
};

template <ArchiveObject T>
struct ValueCodec<std::shared_ptr<T>, void>
{
    static void write(OutStream &stream, const std::shared_ptr<T> &value) { writeObject(stream, value.get()); }
    static void read(InStream &stream, std::shared_ptr<T> &value)
    {
        Internal::readObjectInto<std::remove_const_t<T>>(stream, value);
    }
};

} // namespace Archive
