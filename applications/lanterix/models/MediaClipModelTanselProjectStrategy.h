#pragma once

// How the media-clip model reaches the open project of the design program: through the
// application object it holds (not owned).
//
// Stand-in: it lacks the project look-ups (working folder, clip files) the model will ask for.
//
// Thread: GUI. Owned by the media-clip model.

#include "applications/lanterix/LanterixGlobal.h"

class TanselApp;

class LANTERIX_EXPORT MediaClipModelTanselProjectStrategy
{
public:
    explicit MediaClipModelTanselProjectStrategy(TanselApp *application);

    // The application object given at construction; null in tests.
    TanselApp *application() const { return m_application; }

private:
    TanselApp *m_application = nullptr;
};
