#pragma once

// Names one image file of a theme (value code 711): its project resource id
// (null when the image is only referenced by path), its path, its
// orientation (1 landscape, 2 portrait, 0 none) and the MD5 of its content
// (empty when the file was not readable).
//
// Placeholder: constructs with its factory defaults; the touch-panel
// interface model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QUuid>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT ThemeImageSourceLookup
{
    static constexpr int kRecordTag = 711;

    QUuid resourceId;
    QString sourcePath;
    int orientation = 0; // stored as one byte
    QByteArray contentHash;

    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const ThemeImageSourceLookup &, const ThemeImageSourceLookup &) = default;
};
