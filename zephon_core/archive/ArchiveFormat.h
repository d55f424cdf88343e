#pragma once

// Constants shared by both archive stream formats (binary and text): the
// current format version and the failure texts their readers and writers have
// in common. Each format's own layout lives in BinaryStreamFormat.h and
// TextStreamFormat.h.

#include <QtCore/qglobal.h>

namespace Archive {

// The archive format version written by this program into every database
// file; readers accept files up to the maximum their caller passes.
inline constexpr quint16 kCurrentFormatVersion = 780;

// Failure texts of the archive streams (std::runtime_error). They are part of
// what callers and users see, so they are kept word for word.
namespace StreamText {
inline constexpr char kFileMissing[] = "Unable to open file, file doesn't exist";
inline constexpr char kOpenFailed[] = "Unable to open file";
inline constexpr char kNotValidFormat[] = "Error file not in valid format";
inline constexpr char kReadFailed[] = "Error reading from file";
inline constexpr char kWriteFailed[] = "Error writing to file";
// %1: the registered name of the expected type code (for opening and closing tags).
inline constexpr char kTagMismatch[] = "Tag mismatch when trying to read opening tag %1";
// %1: the value's type name. A QVariant whose type has no stream operators
// cannot be stored; writing it would leave the stream misaligned.
inline constexpr char kVariantNotStorable[] = "Unable to store a value of type %1 in an archive";
} // namespace StreamText

} // namespace Archive
