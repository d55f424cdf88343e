#pragma once

// Layout of the binary archive stream, shared by BinaryOutStream and
// BinaryInStream so that writer and reader cannot drift.
//
// A file opened on a path starts with this header; every multi-byte number is
// big-endian (QDataStream's default byte order, never changed):
//   offset  size  field
//        0     8  magic: the signed 64-bit value kMagic (5C 5C FF 33 5C 5C 33 FF)
//        8     2  format version, written signed 16-bit, read as unsigned 16-bit
//       10     4  header blob length, unsigned 32-bit; kNullLength for a null blob
//       14     n  header blob bytes (none when the length is 0 or kNullLength)
//   14 + n        body
// Streams bound to a device with setDevice (clipboard, drag data, blobs inside
// objects) carry no header: their bytes start with the first element code.
//
// Body: an element opens with its type code as a signed 16-bit value and
// closes with nothing; typed values carry no tag and are encoded as QDataStream
// encodes them at the stream's data-stream version, reals always as 8-byte
// doubles.

#include <QtCore/qglobal.h>

namespace BinaryStreamFormat {

inline constexpr qint64 kMagic = 0x5C5CFF335C5C33FF;
// Length of a null byte array or string, and of an absent header blob.
inline constexpr quint32 kNullLength = 0xFFFFFFFF;

// QDataStream version of files opened on a path: Qt 5.4's encoding (16).
inline constexpr int kFileDataStreamVersion = 16;
// QDataStream version of streams bound with setDevice: Qt 6.0's encoding (20),
// the library default of the Qt release this format was defined with. It is
// pinned so that blobs kept inside objects do not change their bytes when Qt
// is upgraded and its default moves on.
inline constexpr int kInMemoryDataStreamVersion = 20;

// Hard limits of the reader, checked before anything is allocated. A length
// or count beyond them, or beyond the bytes left in the device, marks the
// stream damaged.
inline constexpr quint32 kMaxHeaderBlobBytes = 16u * 1024 * 1024;
inline constexpr quint32 kMaxBlockBytes = 1024u * 1024 * 1024; // one string or byte array
inline constexpr quint32 kMaxListCount = 16u * 1024 * 1024;    // one list or map
inline constexpr int kMaxVariantDepth = 64;                    // nested variant containers
// Reads from devices whose size is unknown grow their buffer in steps of this.
inline constexpr quint32 kReadChunkBytes = 1024u * 1024;

// Failure texts of this format (std::runtime_error), beside the shared ones in
// ArchiveFormat.h.
inline constexpr char kHeaderReadFailed[] = "Error reading file header";
// Debug message of a close whose flush failed (the close then throws).
inline constexpr char kFlushFailed[] = "BinaryOutStream file flush failed";

} // namespace BinaryStreamFormat
