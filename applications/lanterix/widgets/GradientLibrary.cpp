#include "applications/lanterix/widgets/GradientLibrary.h"

namespace {
GradientLibrary *s_instance = nullptr;
}

GradientLibrary::GradientLibrary() = default;

GradientLibrary::~GradientLibrary() = default;

GradientLibrary *GradientLibrary::instance()
{
    return s_instance;
}

GradientLibrary &GradientLibrary::load(const QString &builtInFolder, const QString &userFolder)
{
    // Never deleted: pickers anywhere may hold the model until the process ends.
    if (!s_instance)
        s_instance = new GradientLibrary;
    s_instance->m_builtInFolder = builtInFolder;
    s_instance->m_userFolder = userFolder;
    return *s_instance;
}
