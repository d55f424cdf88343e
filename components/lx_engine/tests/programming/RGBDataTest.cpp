#include "components/lx_engine/programming/RGBData.h"

#include "zephon_core/archive/BinaryInStream.h"
#include "zephon_core/archive/BinaryOutStream.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <vector>

namespace {

// Writes `colours` bare at `version` and reads them back as a version-`version`
// file would be read.
std::vector<RGBData> throughFile(quint16 version, const std::vector<RGBData> &colours)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("colours.db"));
    {
        BinaryOutStream out(version);
        out.open(path);
        Archive::writeValue(out, colours);
        out.close();
    }
    BinaryInStream in;
    in.open(path, 780);
    std::vector<RGBData> loaded;
    Archive::readValue(in, loaded);
    in.close();
    return loaded;
}

} // namespace

TEST(RGBData, DefaultIsOpaqueBlackWithTemperatureAndAlphaChannels)
{
    EXPECT_EQ(RGBData{}, (RGBData{0, 0, 0, 255, 128, 0x18}));
}

TEST(RGBData, MaskByteOfOlderStreamsIsAFlag)
{
    const std::vector<RGBData> stored{{1, 2, 3, 4, 5, 1}, {9, 8, 7, 6, 5, 2}, {0, 0, 0, 0, 0, 31}};
    struct Case
    {
        quint16 version;
        std::vector<quint8> masks;
    };
    for (const Case &c : {Case{102, {31, 0, 0}}, Case{103, {1, 2, 31}}, Case{780, {1, 2, 31}}}) {
        SCOPED_TRACE(c.version);
        const std::vector<RGBData> loaded = throughFile(c.version, stored);
        ASSERT_EQ(loaded.size(), stored.size());
        for (size_t i = 0; i < stored.size(); ++i) {
            EXPECT_EQ(loaded[i].mask, c.masks[i]);
            EXPECT_EQ(loaded[i].temperature, stored[i].temperature);
            EXPECT_EQ(loaded[i].red, stored[i].red);
        }
    }
}
