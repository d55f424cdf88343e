#pragma once

// The project object level that every project open in the design program's
// editor has: it hands the data the load migrations gather to the project's
// initialisation, lends the database loaders a holder for data of older
// stored forms, and tells the working folder's pruning when a folder was
// last used (the time its database was last saved).
//
// Thread: GUI. Owned by the document frame while the project is open.

#include "applications/lanterix/LanterixGlobal.h"
#include "components/lx_engine/programming/Timeline.h"
#include "zephon_core/app/TanselBaseProject.h"

#include <QtCore/QDateTime>

#include <map>
#include <memory>

class LegacyStreamedData;

class LANTERIX_EXPORT TanselEditorProject : public TanselBaseProject
{
public:
    // What the load migrations and the timeline load repair gather while a
    // project is opened, for the project's initialisation afterwards: by
    // timeline object number (array 14), the change set of every timeline
    // they touched and the report of every element the repair moved,
    // shortened or removed.
    struct InitialisationData
    {
        std::map<quint32, Timeline::ChangeSet> timelineChanges;
        std::map<quint32, Timeline::ElementReport> timelineReports;
    };

    TanselEditorProject(qint8 projectKind, qint8 kindFlag, bool keepFolder);
    ~TanselEditorProject() override;

    // Holds `data` (may be null), destroying the data held before.
    void setInitialisationData(std::unique_ptr<InitialisationData> data);
    // The data held, possibly none; the project holds none afterwards.
    [[nodiscard]] std::unique_ptr<InitialisationData> takeInitialisationData();

    // The holder the loaders of the opened project fill; null for a new
    // project and after releaseLegacyData.
    [[nodiscard]] const std::shared_ptr<LegacyStreamedData> &legacyData() const { return m_legacyData; }
    // Drops the project's share of the holder once the migrations have read it.
    void releaseLegacyData();

    // For an opened project (isNew false): makes a new, empty holder,
    // replacing the project's previous one, and lends it to the loaders as
    // `params.contextValue` (a std::shared_ptr<LegacyStreamedData>). For a
    // new project: nothing.
    void prepareOpen(Archive::OpenParams &params, bool isNew) override;

protected:
    // The modification time of the database header file (".tansel_project"
    // in "archive.qeva") inside `folderPath`; null when it does not exist, so
    // a folder without a saved database is pruned first.
    [[nodiscard]] QDateTime folderLastUsed(const QString &folderPath) const override;

private:
    std::unique_ptr<InitialisationData> m_initialisationData;
    std::shared_ptr<LegacyStreamedData> m_legacyData;
};
