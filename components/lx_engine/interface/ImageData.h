#pragma once

// The bytes of one image of a theme as older projects stored it inside the
// theme (value code 158): the file's data, the MD5 of the data and the
// image's orientation (1 landscape, 2 portrait, 0 none). Newer themes name
// their images by ThemeImageSourceLookup instead.
//
// Stored form: QByteArray data; QByteArray content hash; qint32 orientation.
// A hash stored empty is loaded as the MD5 of the data.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QByteArray>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT ImageData
{
    static constexpr int kRecordTag = 158;

    QByteArray data;
    QByteArray contentHash; // MD5 of data, 16 bytes
    qint32 orientation = 0;

    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const ImageData &, const ImageData &) = default;
};
