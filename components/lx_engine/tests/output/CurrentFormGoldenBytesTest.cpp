// The bytes of the current stored form of the small records that patch,
// devices and names are built from, as a project file holds them (binary,
// big-endian, 16-bit element tags, nothing written at an element's close).
// Older forms are tested beside each class with LegacyStreamBuilder.

#include "components/lx_engine/output/DaliGroup.h"
#include "components/lx_engine/output/FixtureModelKey.h"
#include "components/lx_engine/output/PatchRecord.h"
#include "components/lx_engine/output/RDKey.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "components/lx_engine/output/XevPatchRecord.h"
#include "components/lx_engine/programming/RGBData.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"

#include "zephon_core/archive/ArchiveValueTypes.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

struct GoldenRow
{
    const char *name;
    std::function<void(OutStream &)> write;
    const char *hex;
};

} // namespace

TEST(CurrentFormGoldenBytes, SmallRecords)
{
    const std::vector<GoldenRow> rows = {
        {"patch record", [](OutStream &out) { Archive::writeValue(out, PatchRecord{7, 256, 10, 3}); },
         "01fe" "00000007" "00000100" "000a" "0003"},
        {"eDMX patch record, same fields under its own tag",
         [](OutStream &out) { Archive::writeValue(out, XevPatchRecord{7, 256, 10, 3}); },
         "00fc" "00000007" "00000100" "000a" "0003"},
        {"remote-device key", [](OutStream &out) { RDKey{3, 17}.write(out); }, "00a2" "03" "11"},
        {"fixture model key", [](OutStream &out) { FixtureModelKey::fromIds(100, 5, 2)->write(out); },
         "01a5" "0064" "0005" "0002"},
        {"user number and name", [](OutStream &out) { Archive::writeValue(out, UserObjectId(12, QStringLiteral("Q"))); },
         "01b9" "0000000c" "00000002" "0051"},
        {"DALI group: name, then one bit per short address",
         [](OutStream &out) {
             DaliGroup::Members members;
             members.set(0).set(9).set(63);
             Archive::writeValue(out, DaliGroup(QStringLiteral("A"), members));
         },
         "0084" "00000002" "0041" "0013" "0102000000000080"},
        {"colours: a vector of bare six-byte colours",
         [](OutStream &out) { Archive::writeValue(out, std::vector<RGBData>{RGBData{}, RGBData{1, 2, 3, 4, 5, 31}}); },
         "0006" "00000002" "000000ff8018" "01020304051f"},
    };
    for (const GoldenRow &row : rows) {
        SCOPED_TRACE(row.name);
        LegacyStreamBuilder current(Archive::kCurrentFormatVersion);
        current.with(row.write);
        EXPECT_EQ(current.content().toHex(), QByteArray(row.hex));
    }
}
