#include "components/lx_engine/playback/DmxRecordingStore.h"

#include "components/lx_engine/output/DmxRecording.h"
#include "zephon_core/archive/ArrayIterator.h"

DmxRecordingStore &DmxRecordingStore::instance()
{
    static DmxRecordingStore store;
    return store;
}

void DmxRecordingStore::loadProject(const QString &projectPath, Archive::DatabaseId databaseId)
{
    std::map<Archive::ObjectId, Metadata> recordings;
    Archive::ArrayIterator<DmxRecording> iterator = Archive::arrayIterator(DmxRecording::kArrayId, databaseId);
    while (iterator.next())
        recordings[iterator->objectId()] =
            Metadata{iterator->name(), iterator->recordingId(), iterator->filePath(), iterator->universes()};
    m_projectPath = projectPath;
    m_recordings = std::move(recordings);
}

void DmxRecordingStore::clear()
{
    m_projectPath.clear();
    m_recordings.clear();
}
