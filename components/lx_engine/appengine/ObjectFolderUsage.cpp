#include "components/lx_engine/appengine/ObjectFolderUsage.h"

#include <tuple>

ObjectFolderUsage::~ObjectFolderUsage() = default;

std::unique_ptr<Archive::ObjectBase> ObjectFolderUsage::clone() const
{
    auto copy = std::make_unique<ObjectFolderUsage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const ObjectFolderUsage &a, const ObjectFolderUsage &b)
{
    return std::tie(a.customPresetFolders, a.dmxRecordingFolders, a.mediaClipFolders, a.staticSceneFolders) == std::tie(b.customPresetFolders, b.dmxRecordingFolders, b.mediaClipFolders, b.staticSceneFolders);
}
