#include "zephon_core/archive/ChangeSet.h"

namespace Archive {

void mergeChangeSets(ChangeSet &accumulated, const ChangeSet &incoming)
{
    if (accumulated.empty()) {
        accumulated = incoming;
        return;
    }
    for (const ArrayObjectChange &change : incoming) {
        const auto found = accumulated.find(change.objectId);
        if (found == accumulated.end()) {
            if (change.newObject.hasObject() || change.oldObject.hasObject())
                accumulated.insert(change);
            continue;
        }
        const bool keep = found->oldObject.hasObject() || change.newObject.hasObject();
        ArrayObjectChange merged{change.objectId, change.newObject, found->oldObject};
        const auto hint = accumulated.erase(found);
        if (keep)
            accumulated.insert(hint, std::move(merged));
    }
}

} // namespace Archive
