#pragma once

// Names one image file of a theme (value code 711): its project resource id
// (null when the image is only referenced by path), its path, its
// orientation (1 landscape, 2 portrait, 0 none) and the MD5 of its content
// (empty when the file was not readable). The theme stores no image data.
//
// Stored form: QUuid resource id; QString path; quint8 orientation;
// QByteArray content hash.
//
// Thread: a plain value; that of its owner. setSourcePath reads the file on
// the calling thread.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QByteArray>
#include <QtCore/QHashFunctions>
#include <QtCore/QString>
#include <QtCore/QUuid>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT ThemeImageSourceLookup
{
    static constexpr int kRecordTag = 711;

    // The empty lookup: null id, empty path, orientation 0, empty hash.
    ThemeImageSourceLookup() = default;
    // Null id; path, orientation and hash as setSourcePath sets them.
    ThemeImageSourceLookup(const QString &path, int orientation);
    // The given id, otherwise as above.
    ThemeImageSourceLookup(const QUuid &id, const QString &path, int orientation);

    QUuid resourceId;
    QString sourcePath;
    int orientation = 0; // stored as one byte
    QByteArray contentHash;

    // Back to the empty lookup.
    void reset() { *this = ThemeImageSourceLookup(); }
    // Stores `path` and, when the file opens for reading, sets the hash to
    // the MD5 of its whole content; a file that does not open leaves the
    // previous hash (no error is reported).
    void setSourcePath(const QString &path);
    // True when the id is not null, or else when a file exists at the path.
    bool isValid() const;

    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const ThemeImageSourceLookup &, const ThemeImageSourceLookup &) = default;
};

// Consistent with operator==: every field takes part.
[[nodiscard]] LX_ENGINE_EXPORT size_t qHash(const ThemeImageSourceLookup &lookup, size_t seed = 0) noexcept;
