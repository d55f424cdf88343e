#include "components/lx_engine/playback/TextSlotRegistry.h"

TextSlotRegistry &TextSlotRegistry::instance()
{
    // Never destroyed: text elements may still ask while the process ends.
    static TextSlotRegistry *const registry = new TextSlotRegistry;
    return *registry;
}

void TextSlotRegistry::notifySlotChanged(const QString &name)
{
    Q_EMIT slotChanged(name);
}
