#pragma once

// Usage record of kind 6 (object 6 of array 37): the fixture models: their users, the model index
// and the list of model names. Part of the where-used index of the open project; it is never saved
// (load and save do nothing) and is rebuilt each time the project is opened. Read it through
// UsageTracker::record, change it only on the copy UsageTracker::editRecord gives inside an edit
// transaction. Every member is a value that clone copies deeply; members hold object numbers and
// keys, never pointers into the project. A default-constructed record is the fresh state.
//
// Thread: a stored object, read-only once committed (any thread); edits on the
// thread of the edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/appengine/FixtureModelIndex.h"
#include "components/lx_engine/appengine/UsageTypes.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

#include <memory>
#include <utility>
#include <vector>

class LX_ENGINE_EXPORT FixtureModelUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ArrayId kArrayId = 37;
    static constexpr Archive::ObjectId kKind = 6;

    // (name, level) in list order; each name once, compared without regard
    // to case.
    using ModelNames = std::vector<std::pair<QString, qint32>>;

    FixtureModelUsage() = default;
    ~FixtureModelUsage() override;
    // A deep copy with no object id.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // (model, 2) -> fixtures of the model; (model, 98) -> pixtures (packed keys) of the model.
    UsageTracker::UsersMap users;
    // One entry per model, by library key, UUID and object number.
    UsageTracker::FixtureModelIndex modelIndex;
    // False: modelNames must be recomputed from modelIndex before it is read.
    bool modelNamesValid = false;
    // The model names with their levels, computed on demand; copied by clone only while
    // modelNamesValid is set.
    ModelNames modelNames;

    // Member by member (not the object id); modelNames only when both are valid.
    friend LX_ENGINE_EXPORT bool operator==(const FixtureModelUsage &a, const FixtureModelUsage &b);
};
