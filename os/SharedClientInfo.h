#pragma once

// The "SharedClientInfo" block: one process-wide shared-memory segment in which
// the program describes itself and its open project to a crash monitor. This
// header holds the block's layout, the process-wide accessors and the two
// writes the application makes into it (its own identity once at start-up, the
// open project whenever the project path changes).
//
// Layout, 436 bytes. Text fields hold the UTF-8 form of a string only when it
// is shorter than the field, padded with zero bytes; a text that does not fit
// leaves its field all zero. Numbers are little-endian.
//
//   offset size  content
//     0     32   application name ("Lanterix 2")
//    32     32   product name
//    64     16   maker's short name
//    80      8   default project file extension ("ql2")
//    88     32   file name of the override database ("archive.qeva")
//   120      4   program version: major, minor, patch, tag byte
//   124     32   build revision text
//   156      4   0x51657661 ("Qeva" read as one integer)
//   160     16   UUID of the open project, RFC 4122 byte order; zero when none
//   176      1   1 once the program has written its identity
//   177    256   path of the open project file; zero when none or too long
//   433      3   zero
//
// Thread: the accessors lock inside and may be called from any thread. The
// block's bytes are not locked: the application writes them on the GUI thread
// and a monitor reads them after the program has stopped. The segment lives
// until the process ends.

#include "os/OsGlobal.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <array>

class QSharedMemory;

namespace SharedClientInfoLayout {

struct Field
{
    qsizetype offset;
    qsizetype size;
};

inline constexpr qsizetype kBlockSize = 436;
inline constexpr char kKeyPrefix[] = "QuelbySMKey_";

inline constexpr Field kApplicationName{0, 32};
inline constexpr Field kProductName{32, 32};
inline constexpr Field kMakerName{64, 16};
inline constexpr Field kProjectExtension{80, 8};
inline constexpr Field kDatabaseFileName{88, 32};
inline constexpr Field kVersion{120, 4};
inline constexpr Field kBuildRevision{124, 32};
inline constexpr Field kMarker{156, 4};
inline constexpr Field kProjectUuid{160, 16};
inline constexpr Field kReady{176, 1};
inline constexpr Field kProjectPath{177, 256};
inline constexpr Field kReserved{433, 3};

inline constexpr quint32 kMarkerValue = 0x51657661;
inline constexpr quint8 kReadyValue = 1;

} // namespace SharedClientInfoLayout

// The program's own identity, as the application writes it once at start-up.
struct SharedClientProgramInfo
{
    QString applicationName;
    QString productName;
    QString makerName;
    QString projectExtension;
    QString databaseFileName;
    // The program version's four bytes in stored order: major, minor, patch,
    // tag (SoftwareVersion's fields).
    std::array<quint8, 4> version{};
    QString buildRevision;
};

// The process-wide segment's bytes, or null. The segment object is made on the
// first call with `key`; the key of later calls is not used. When it is not yet
// attached, the segment is created at `size` bytes, read-write, and zeroed; when
// it already exists, it is attached read-write instead. A failure is written to
// Qt's debug log ("Failed to create SharedClientInfo shared memory: %d" or
// "Failed to attach SharedClientInfo shared memory: %d" with Qt's shared-memory
// error number) and gives null; a later call tries again. An existing segment
// smaller than `size` is refused as an attach failure (InvalidSize), so callers
// can always write `size` bytes.
QUELBY_OS_EXPORT uchar *sharedClientInfo(qsizetype size, const QString &key);

// Makes the block key ("QuelbySMKey_" and `processId` in decimal), remembers it
// for the process and creates or attaches the 436-byte block through
// sharedClientInfo. Call with the program's own process id, before the block is
// needed. Returns the block, or null on failure.
QUELBY_OS_EXPORT uchar *openSharedClientInfo(qint64 processId);

// The block made by openSharedClientInfo (through sharedClientInfo with the
// remembered key and 436 bytes), or null when no key was made or the block
// cannot be created or attached.
QUELBY_OS_EXPORT uchar *sharedClientInfoBlock();

// Writes the program's identity into `block` (436 bytes) and clears the open
// project: every field is rewritten, so bytes left in a reused segment do not
// survive. Sets the marker and the ready byte. Null `block` does nothing.
QUELBY_OS_EXPORT void writeSharedClientProgramInfo(uchar *block, const SharedClientProgramInfo &info);

// Writes the open project into `block` (436 bytes): zeroes the path and UUID
// fields, then writes `projectPath` as UTF-8 when shorter than 256 bytes and
// `projectUuid` in RFC 4122 byte order when it is not null. Touches no other
// byte. Null `block` does nothing.
QUELBY_OS_EXPORT void writeSharedClientProject(uchar *block, const QString &projectPath,
                                               const QUuid &projectUuid);

namespace Internal {

// Creates `segment` (its key already set) at `size` bytes and zeroes it, or
// attaches to it when it exists; see sharedClientInfo for failures. Returns the
// bytes or null. Does nothing but return the bytes when already attached.
QUELBY_OS_EXPORT uchar *createOrAttachSharedClientInfo(QSharedMemory &segment, qsizetype size);

// The process-wide block while it is attached, else null; safe to call from a
// signal handler (one atomic load). Its bytes may change while being read.
const uchar *sharedClientInfoForCrashNote();

} // namespace Internal
