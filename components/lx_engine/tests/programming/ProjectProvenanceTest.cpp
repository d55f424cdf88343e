#include "components/lx_engine/programming/ProjectProvenance.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "zephon_core/archive/ArchiveFormat.h"
#include "zephon_core/archive/StreamCodes.h"

#include <gtest/gtest.h>

#include <limits>

TEST(ProjectProvenance, AppendNumbersRecordsAndMergesRepeats)
{
    ProjectProvenance provenance;
    EXPECT_EQ(provenance.lastNumber(), 0);

    const ProvenanceRecord build{SoftwareVersion(2, 16, 5), QStringLiteral("abc1234"), 780, QStringLiteral("Linux")};
    ProvenanceRecord other = build;
    other.revision = QStringLiteral("def5678");

    provenance.append(build);
    provenance.append(build);
    provenance.append(build);
    EXPECT_EQ(provenance.lastNumber(), 3); // one record, under the newest number
    EXPECT_EQ(provenance.records().size(), 1u);

    provenance.append(other);
    EXPECT_EQ(provenance.lastNumber(), 4);
    EXPECT_EQ(provenance.records().size(), 2u);
    EXPECT_EQ(provenance.records().at(3), build);
    EXPECT_EQ(provenance.records().at(4), other);

    // Equal means all four fields, the version byte by byte.
    ProvenanceRecord tagged = other;
    tagged.version.tag = SoftwareVersion::kRc | 1;
    provenance.append(tagged);
    EXPECT_EQ(provenance.records().size(), 3u);
    EXPECT_EQ(provenance.lastNumber(), 5);
}

// A damaged stream can hold the largest number; appending must not wrap
// around to a negative number that sorts first and hides the new record.
TEST(ProjectProvenance, AppendAfterTheLargestNumberKeepsItLast)
{
    LegacyStreamBuilder stream(Archive::kCurrentFormatVersion);
    stream.begin(ProjectProvenance::kTypeCode).begin(StreamCode::Map) << quint32(1) << quint32(0x7FFFFFFF);
    stream.begin(ProvenanceRecord::kTypeCode) << QByteArray("\x01\x00\x00\x00", 4) << QStringLiteral("a")
                                              << quint16(1) << QStringLiteral("b");
    stream.end(ProvenanceRecord::kTypeCode).end(StreamCode::Map).end(ProjectProvenance::kTypeCode);
    auto provenance = stream.loadObjectAs<ProjectProvenance>();
    ASSERT_TRUE(provenance);
    EXPECT_EQ(provenance->lastNumber(), std::numeric_limits<qint32>::max());

    const ProvenanceRecord build{SoftwareVersion(3, 0), QStringLiteral("c"), 780, QStringLiteral("d")};
    provenance->append(build);
    EXPECT_EQ(provenance->lastNumber(), std::numeric_limits<qint32>::max());
    EXPECT_EQ(provenance->records().rbegin()->second, build);
}
