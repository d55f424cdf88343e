#pragma once

// Test helper of the rebuild tests: a current database with every project
// array the rebuild reads (binary, saved to storage) and the usage tracker's
// transient array, optionally attached to a storage folder so that it can
// be saved and opened again; a snapshot of all 36 usage records compared
// record by record.

#include "components/lx_engine/appengine/AdjustmentUsage.h"
#include "components/lx_engine/appengine/CompositionUsage.h"
#include "components/lx_engine/appengine/ControllerUsage.h"
#include "components/lx_engine/appengine/DaliInterfaceUsage.h"
#include "components/lx_engine/appengine/DmxRecordingUsage.h"
#include "components/lx_engine/appengine/FixtureInstanceUsage.h"
#include "components/lx_engine/appengine/FixtureModelUsage.h"
#include "components/lx_engine/appengine/FixtureSamplerUsage.h"
#include "components/lx_engine/appengine/FixtureUsage.h"
#include "components/lx_engine/appengine/FontUsage.h"
#include "components/lx_engine/appengine/FunctionUsage.h"
#include "components/lx_engine/appengine/GroupUsage.h"
#include "components/lx_engine/appengine/GuiFeatureUsage.h"
#include "components/lx_engine/appengine/InterfaceControlUsage.h"
#include "components/lx_engine/appengine/IoMInstanceUsage.h"
#include "components/lx_engine/appengine/IoModuleUsage.h"
#include "components/lx_engine/appengine/KinetPowerSupplyUsage.h"
#include "components/lx_engine/appengine/LayoutUsage.h"
#include "components/lx_engine/appengine/MediaClipUsage.h"
#include "components/lx_engine/appengine/ObjectFolderUsage.h"
#include "components/lx_engine/appengine/PixelMatrixUsage.h"
#include "components/lx_engine/appengine/PixtureGroupUsage.h"
#include "components/lx_engine/appengine/PixtureUsage.h"
#include "components/lx_engine/appengine/PlaybackGroupUsage.h"
#include "components/lx_engine/appengine/RemoteDeviceUsage.h"
#include "components/lx_engine/appengine/SceneUsage.h"
#include "components/lx_engine/appengine/SpaceUsage.h"
#include "components/lx_engine/appengine/StaticSceneUsage.h"
#include "components/lx_engine/appengine/StationUsage.h"
#include "components/lx_engine/appengine/TagUsage.h"
#include "components/lx_engine/appengine/TextSlotUsage.h"
#include "components/lx_engine/appengine/ThirdPartyDeviceUsage.h"
#include "components/lx_engine/appengine/TimelineUsage.h"
#include "components/lx_engine/appengine/TriggerScriptUsage.h"
#include "components/lx_engine/appengine/TriggerUsage.h"
#include "components/lx_engine/appengine/UniverseUsage.h"
#include "components/lx_engine/appengine/UsageRebuild.h"
#include "components/lx_engine/appengine/UsageTracker.h"
#include "zephon_core/archive/ArrayInfo.h"
#include "zephon_core/archive/DatabaseFiles.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/FormatInfo.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/archive/OpenParams.h"
#include "zephon_core/archive/Transaction.h"

#include <QtCore/QString>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

class RebuildProjectDatabase
{
public:
    // A new database, current for the helper's lifetime; with a `storage`
    // folder it is attached to new storage there (saved by save()), or to
    // existing storage when `reopen` is true.
    explicit RebuildProjectDatabase(const QString &storage = QString(), bool reopen = false)
        : m_previous(Archive::currentDatabaseId())
    {
        m_db = Archive::createDatabase(Archive::FormatInfo(), sectionTable());
        Archive::setCurrentDatabase(m_db);
        if (!storage.isEmpty()) {
            Archive::OpenParams params;
            params.path = storage;
            params.mustExist = reopen;
            Archive::openDatabase(params, m_db);
        }
    }
    ~RebuildProjectDatabase()
    {
        Archive::closeDatabase(m_db);
        if (m_previous != Archive::kNoDatabase)
            Archive::setCurrentDatabase(m_previous);
    }
    RebuildProjectDatabase(const RebuildProjectDatabase &) = delete;
    RebuildProjectDatabase &operator=(const RebuildProjectDatabase &) = delete;

    Archive::DatabaseId id() const { return m_db; }

    void save() { Archive::saveDatabase(m_db, 0); }

    // Runs `body` in a committed transaction of the current database.
    static void edit(const std::function<void()> &body)
    {
        Archive::Transaction transaction;
        body();
        transaction.commit();
    }

    // Adds `object` as number `id` of its class's array (inside a transaction).
    template <class T>
    static Archive::ObjectPtr<T> add(Archive::ObjectId id, const T &object)
    {
        auto pointer = Archive::ObjectPtr<T>::make(object);
        Archive::ObjectId placed = id;
        Archive::createObject(T::kArrayId, placed, pointer);
        return pointer;
    }

    // Project initialisation: the rebuild in a transaction of its own.
    static void rebuild()
    {
        edit([] { UsageTracker::activateProject(); });
    }

private:
    static std::span<const Archive::ArrayInfo> sectionTable()
    {
        using Archive::ArrayInfo;
        static const std::vector<ArrayInfo> table = [] {
            std::vector<ArrayInfo> rows;
            rows.push_back({UsageTracker::kUsageArray, ArrayInfo::kTransientBinary, QStringLiteral("usage_tracker"),
                            UsageTracker::kUsageArraySlots});
            for (const Archive::ArrayId id : {0,  1,  2,  4,  5,  6,  7,  8,  10, 11, 12, 13, 14, 16, 17, 18,
                                              19, 20, 21, 22, 23, 24, 25, 26, 28, 29, 30, 34, 36, 38, 39, 40,
                                              41, 42, 43, 44, 45, 46, 47, 48, 50, 51, 53, 54, 55, 57, 58}) {
                rows.push_back({id, ArrayInfo::kBinaryForm, QStringLiteral("array%1").arg(id), 0});
            }
            rows.push_back({Archive::kNoArray, 0, QString(), 0});
            return rows;
        }();
        return table;
    }

    Archive::DatabaseId m_previous;
    Archive::DatabaseId m_db = Archive::kNoDatabase;
};

// A copy of every usage record in the calling thread's view.
class UsageSnapshot
{
public:
    static UsageSnapshot take()
    {
        UsageSnapshot snapshot;
        std::apply([](auto &...records) { ((records = copyOf<std::decay_t<decltype(records)>>()), ...); },
                   snapshot.m_records);
        // Where the next automatic number search starts is not index
        // content: taking a number moves it and releasing cannot move it
        // back, so pools compare by their taken numbers alone.
        auto &r = snapshot.m_records;
        for (NumberPool *pool : {&std::get<FixtureUsage>(r).fixtureNumbers, &std::get<GroupUsage>(r).groupNumbers,
                                 &std::get<SpaceUsage>(r).spaceNumbers, &std::get<TimelineUsage>(r).timelineNumbers,
                                 &std::get<TriggerUsage>(r).triggerNumbers,
                                 &std::get<StaticSceneUsage>(r).staticSceneNumbers,
                                 &std::get<KinetPowerSupplyUsage>(r).supplyNumbers,
                                 &std::get<TagUsage>(r).tagSetNumbers, &std::get<SceneUsage>(r).sceneNumbers,
                                 &std::get<StationUsage>(r).stationNumbers,
                                 &std::get<PlaybackGroupUsage>(r).playbackGroupNumbers})
            *pool = withoutHint(*pool);
        for (UsageTracker::NumberPoolsByOwner *pools :
             {&std::get<AdjustmentUsage>(r).adjustmentNumbersByComposition,
              &std::get<CompositionUsage>(r).compositionNumbersByController,
              &std::get<ControllerUsage>(r).busNumbersByController,
              &std::get<InterfaceControlUsage>(r).pageNumbersByInterface,
              &std::get<InterfaceControlUsage>(r).switcherNumbersByOwner,
              &std::get<IoMInstanceUsage>(r).instanceNumbersByModule,
              &std::get<PixtureGroupUsage>(r).pixtureGroupNumbersByContainer,
              &std::get<PixtureUsage>(r).pixtureNumbersByContainer, &std::get<TagUsage>(r).tagNumbersByTagSet}) {
            for (auto &[owner, pool] : *pools)
                pool = withoutHint(pool);
        }
        return snapshot;
    }

    // The class names of the records that differ; empty when all are equal.
    std::vector<std::string> differences(const UsageSnapshot &other) const
    {
        std::vector<std::string> names;
        compare(other, names, std::make_index_sequence<std::tuple_size_v<Records>>());
        return names;
    }

private:
    using Records = std::tuple<AdjustmentUsage, CompositionUsage, ControllerUsage, DaliInterfaceUsage,
                               DmxRecordingUsage, FixtureInstanceUsage, FixtureModelUsage, FixtureSamplerUsage,
                               FixtureUsage, FontUsage, FunctionUsage, GroupUsage, GuiFeatureUsage,
                               InterfaceControlUsage, IoMInstanceUsage, IoModuleUsage, KinetPowerSupplyUsage,
                               LayoutUsage, MediaClipUsage, ObjectFolderUsage, PixelMatrixUsage, PixtureGroupUsage,
                               PixtureUsage, PlaybackGroupUsage, RemoteDeviceUsage, SceneUsage, SpaceUsage,
                               StaticSceneUsage, StationUsage, TagUsage, TextSlotUsage, ThirdPartyDeviceUsage,
                               TimelineUsage, TriggerScriptUsage, TriggerUsage, UniverseUsage>;

    static NumberPool withoutHint(const NumberPool &pool)
    {
        NumberPool plain(quint32(pool.size()));
        for (quint32 number = 1; number < quint32(pool.size()); ++number) {
            if (!pool.isFree(number))
                plain.take(number, false);
        }
        return plain;
    }

    template <class R>
    static R copyOf()
    {
        const auto read = UsageTracker::record<R>(UsageTracker::View::InContext);
        return read ? R(*read) : R();
    }

    template <std::size_t... I>
    void compare(const UsageSnapshot &other, std::vector<std::string> &names, std::index_sequence<I...>) const
    {
        ((std::get<I>(m_records) == std::get<I>(other.m_records)
              ? void()
              : names.push_back(typeid(std::tuple_element_t<I, Records>).name())),
         ...);
    }

    Records m_records;
};
