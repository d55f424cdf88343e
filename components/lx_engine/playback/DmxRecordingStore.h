#pragma once

// The playback engine's store of DMX recordings: where the open project's
// recordings lie and what each one holds, read from the recording objects
// (array 55) when a project is activated.
//
// Stand-in: it keeps the project path, the recordings' folder and the
// metadata of every recording; the playback of recorded frames and the
// recording itself belong to the playback engine, which is not built yet.
//
// Thread: GUI; the process-wide instance lives until the program ends.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/util/BitVector.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <map>

class LX_ENGINE_EXPORT DmxRecordingStore
{
public:
    // What the store knows of one recording.
    struct Metadata
    {
        QString name;
        QUuid recordingId; // the recording's data in the working folder
        QString filePath;
        BitVector universes; // the recorded universe numbers
    };

    static DmxRecordingStore &instance();

    // Takes the project path and reads the metadata of every recording of
    // `databaseId`'s array 55 (committed state), replacing what it held.
    void loadProject(const QString &projectPath, Archive::DatabaseId databaseId = Archive::kCurrentDatabase);
    // Empties the project path and forgets the recordings.
    void clear();
    void setDmxRecordingFolder(const QString &folder) { m_folder = folder; }

    const QString &projectPath() const { return m_projectPath; }
    const QString &dmxRecordingFolder() const { return m_folder; }
    // By recording object number.
    const std::map<Archive::ObjectId, Metadata> &recordings() const { return m_recordings; }

private:
    QString m_projectPath;
    QString m_folder;
    std::map<Archive::ObjectId, Metadata> m_recordings;
};
