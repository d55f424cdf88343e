#include "components/lx_engine/playback/DmxRecordingStore.h"

#include "components/lx_engine/output/DmxRecording.h"
#include "components/lx_engine/tests/programming/FixupTestDatabase.h"

namespace {

class DmxRecordingStoreTest : public FixupTestDatabase
{
protected:
    ~DmxRecordingStoreTest() override { DmxRecordingStore::instance().clear(); }
};

TEST_F(DmxRecordingStoreTest, LoadsEveryRecordingOfTheProjectAndClearsThePathOnly)
{
    DmxRecording recording;
    recording.setName(QStringLiteral("Show"));
    const QUuid id = QUuid::createUuid();
    recording.setRecordingId(id);
    recording.setFilePath(QStringLiteral("recordings/show.dmx"));
    add(recording, 4);
    add(DmxRecording(), 9);

    DmxRecordingStore &store = DmxRecordingStore::instance();
    store.setDmxRecordingFolder(QStringLiteral("/tmp/recordings"));
    store.loadProject(QStringLiteral("/work/show"), m_db);
    EXPECT_EQ(store.projectPath(), QStringLiteral("/work/show"));
    ASSERT_EQ(store.recordings().size(), 2u);
    EXPECT_EQ(store.recordings().at(4).name, QStringLiteral("Show"));
    EXPECT_EQ(store.recordings().at(4).recordingId, id);
    EXPECT_EQ(store.recordings().at(4).filePath, QStringLiteral("recordings/show.dmx"));

    // A second project replaces what the first left.
    inTransaction([&] { Archive::deleteObject(DmxRecording::kArrayId, Archive::editObject<DmxRecording>(9, m_db), m_db); });
    store.loadProject(QStringLiteral("/work/other"), m_db);
    EXPECT_EQ(store.recordings().size(), 1u);

    store.clear();
    EXPECT_TRUE(store.projectPath().isEmpty());
    EXPECT_TRUE(store.recordings().empty());
    EXPECT_EQ(store.dmxRecordingFolder(), QStringLiteral("/tmp/recordings"));
}

} // namespace
