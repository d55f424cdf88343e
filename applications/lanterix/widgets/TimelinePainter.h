#pragma once

// Paints the timeline canvases (clips, presets, recordings) with the media metadata of the
// project.
//
// Stand-in: it lacks the painting and its caches; it holds the metadata provider only.
//
// Thread: GUI. Owned by the application engine.

#include "applications/lanterix/LanterixGlobal.h"

class MediaMetaDataProvider;

class LANTERIX_EXPORT TimelinePainter
{
public:
    explicit TimelinePainter(MediaMetaDataProvider *metaDataProvider);

private:
    MediaMetaDataProvider *m_metaDataProvider = nullptr;
};
