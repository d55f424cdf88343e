#pragma once

// Layout of the text archive stream, shared by TextOutStream and TextInStream
// so that writer and reader cannot drift. The form is XML-like but is not XML:
// the reader is a character scanner that understands only what the writer
// produces.
//
// The file is UTF-8 without a byte-order mark (the declaration's "UTF-16" is
// kept as it has always been written, and compared literally). Lines end with
// a line feed:
//   1  kDeclaration
//   2  (empty)
//   3  <StreamData version="BLOB">   BLOB: the header blob percent-encoded, every
//                                   byte but A-Z a-z 0-9 - . _ ~ as %XX (upper
//                                   case); never closed
//   4  <ArchiveStream version="N">   N: the format version in decimal
//   5… the body, starting one indent (four spaces) deep
//   last  </ArchiveStream>
//
// Body: an element is "<name>" … "</name>" with the registered name of its
// type code. An element opened with the newline flag ends its line, holds its
// members one indent deeper and closes on its own line at its own indent; any
// other element (every typed value) stands on one line: `    <int32>42</int32>`.
// A QDate element opens as <QDate> and closes as </QDateTime>.
//
// Value texts: integers in decimal; bool "1"/"0"; reals in the shortest
// decimal form that reads back to the same value ("." as the point, "inf",
// "-inf", "nan"); points, sizes and rectangles as their numbers joined by ","
// (x,y / width,height / x,y,width,height); times, dates and date-times in Qt's
// TextDate form with ".zzz" after the seconds when the milliseconds are not 0;
// QUuid in braces; strings with the entities of kEntities (no semicolons).
// A string list holds its count as a uint32 element, then one string element
// per entry. A QVariant holds its binary archive encoding (data-stream version
// 16) in hexadecimal, and its opening tag carries kHexAttribute. A byte array
// that is valid UTF-8 without "<" is written as that text; any other byte array
// is hexadecimal behind kHexAttribute. Raw blocks (the bytes of a bit vector)
// are hexadecimal text between the elements, on a line of their own when
// written at the start of a line.

#include <QtCore/qglobal.h>

namespace TextStreamFormat {

inline constexpr char kDeclaration[] = R"(<?xml version="1.0" encoding="UTF-16" standalone="yes" ?>)";
inline constexpr char kStreamDataPrefix[] = "<StreamData version=\"";
inline constexpr char kArchiveStreamPrefix[] = "<ArchiveStream version=\"";
inline constexpr char kHeaderLineEnd[] = "\">";
inline constexpr char kClosingLine[] = "</ArchiveStream>";
inline constexpr char kIndent[] = "    ";
// Carried by the opening tag of a value written as hexadecimal. Older readers
// ignore everything after the first space of a tag.
inline constexpr char kHexAttribute[] = " encoding=\"hex\"";
// Carried by the opening tag of an element whose code shares its registered
// name with a lower code, so that the reader, which maps a bare name to the
// lowest code, makes the object of the right class: <Yiv code="357">.
inline constexpr char kCodeAttribute[] = " code=\"";

// String escapes, applied by the writer in this order ("&" first) and undone by
// the reader in the reverse order ("&amp" last), so every text reads back
// unchanged.
struct Entity
{
    char character;
    const char *text;
};
inline constexpr Entity kEntities[] = {
    {'&', "&amp"}, {'<', "&lt"}, {'>', "&gt"}, {'"', "&quot"}, {'\'', "&apos"},
};

// After the declaration, the StreamData line is the first non-empty one of at
// most this many lines.
inline constexpr int kMaxLinesBeforeStreamData = 3;

// Hard limits of the reader; text beyond them marks the file damaged.
inline constexpr qint64 kMaxDeclarationLineChars = 256;
inline constexpr qint64 kMaxStreamDataLineChars = 3 * 16 * 1024 * 1024 + 64; // a 16 MiB blob, all escaped
inline constexpr qint64 kMaxVersionLineChars = 256;
inline constexpr qsizetype kMaxTagChars = 1024;
inline constexpr qsizetype kMaxValueChars = 256 * 1024 * 1024;
inline constexpr quint32 kMaxListCount = 16u * 1024 * 1024;
// Characters decoded per read from the text stream.
inline constexpr qint64 kReadChunkChars = 16 * 1024;

// Failure texts of this format (std::runtime_error), beside the shared ones in
// ArchiveFormat.h.
inline constexpr char kVersionMissing[] = "Error file version information not present";
// Debug message of a close whose flush failed (the close then throws).
inline constexpr char kFlushFailed[] = "TextOutStream file flush failed";

} // namespace TextStreamFormat
