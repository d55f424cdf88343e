#pragma once

// Element codes of the archive streams: the type codes of the typed values,
// and the structural codes callers bracket compound values with. They are
// registry codes (TypeRegistry.h); the text form writes their names.

namespace StreamCode {

// Typed values.
inline constexpr int Int32 = 0;
inline constexpr int Int16 = 1;
inline constexpr int Int8 = 2;
inline constexpr int UInt32 = 3;
inline constexpr int UInt16 = 4;
inline constexpr int UInt8 = 5;
inline constexpr int Float = 10;
inline constexpr int Double = 11;
inline constexpr int Bool = 12;
inline constexpr int String = 13;
inline constexpr int Uuid = 14;
inline constexpr int Point = 17;
inline constexpr int ByteArray = 21;
inline constexpr int DateTimeQt = 22;
inline constexpr int Date = 23; // opens with 23, closes with 22
inline constexpr int BitVector = 24;
inline constexpr int Time = 25;
inline constexpr int Rect = 26;
inline constexpr int Size = 27;
inline constexpr int UInt64 = 28;
inline constexpr int PointF = 29;
inline constexpr int SizeF = 30;
inline constexpr int Variant = 32;
inline constexpr int StringList = 33;
inline constexpr int DateTimeRecord = 35;
inline constexpr int Int64 = 36;
inline constexpr int RectF = 38;

// Structural codes.
inline constexpr int Vector = 6;
inline constexpr int List = 7;
inline constexpr int Map = 8;
inline constexpr int Set = 9;
inline constexpr int Pair = 16;
inline constexpr int Null = 18;
inline constexpr int Bitset = 19;
inline constexpr int QtList = 31;
inline constexpr int Array = 34;
inline constexpr int Optional = 37;
inline constexpr int OldFormatArchiveDatabase = 50;
inline constexpr int ArchiveArray = 51;
inline constexpr int ObjectBase = 52;
inline constexpr int DirectoryBase = 53;
inline constexpr int ArchiveFileObjectPtr = 54;
inline constexpr int ObjectTag = 55;
inline constexpr int ArchiveDatabase = 56;

} // namespace StreamCode
