// The KiNET power-supply catalogue: the built-in list, the list-file rules,
// look-ups by name and product id, the project's own rows and the sorted
// view of the pickers.

#include "applications/common/appengine/KinetPowerSupplyLibrary.h"
#include "applications/common/appengine/KinetPowerSupplyLibrarySortProxy.h"

#include "components/lx_engine/output/KinetPowerSupply.h"

#include "components/lx_engine/tests/programming/FixupTestDatabase.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>

#include <set>

namespace {

QString nameOf(const QModelIndex &index)
{
    return index.data(KinetPowerSupplyLibrary::NameRole).toString();
}

class KinetCatalogueFile : public ::testing::Test
{
protected:
    // A list file holding `text`.
    QString write(const QByteArray &text)
    {
        const QString path = m_dir.filePath(QStringLiteral("power_supplies.txt"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        return path;
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST(KinetPowerSupplyLibrary, BuiltInListHasEveryTypeWithItsFields)
{
    const KinetPowerSupplyLibrary catalogue(KinetPowerSupplyLibrary::builtInPath());
    ASSERT_EQ(catalogue.rowCount(), 26);
    EXPECT_EQ(catalogue.builtInCount(), 26);

    const QModelIndex first = catalogue.index(0, 0);
    EXPECT_EQ(first.data(Qt::DisplayRole).toString(), QStringLiteral("PDS-150e"));
    EXPECT_EQ(nameOf(first), QStringLiteral("PDS-150e"));
    EXPECT_EQ(first.data(KinetPowerSupplyLibrary::PortCountRole), QVariant(1u));
    EXPECT_EQ(first.data(KinetPowerSupplyLibrary::ProtocolVersionRole), QVariant(1));
    EXPECT_EQ(first.data(KinetPowerSupplyLibrary::ChromasicRole), QVariant(false));
    EXPECT_FALSE(first.data(Qt::UserRole + 5).isValid());
    EXPECT_FALSE(catalogue.data(catalogue.index(26, 0), Qt::DisplayRole).isValid());

    const KinetPowerSupplyType last{QStringLiteral("MPC8"), 8, 3, false};
    EXPECT_EQ(catalogue.type(25), last);
    const KinetPowerSupplyType panel{QStringLiteral("Luminous Textile Panel"), 10, 2, true};
    EXPECT_EQ(catalogue.type(21), panel);
}

TEST(KinetPowerSupplyLibrary, LooksUpNamesAndProductIds)
{
    const KinetPowerSupplyLibrary catalogue(KinetPowerSupplyLibrary::builtInPath());
    EXPECT_EQ(nameOf(catalogue.indexForName(QStringLiteral("pds-60 24v ethernet"))),
              QStringLiteral("PDS-60 24V Ethernet"));
    EXPECT_EQ(nameOf(catalogue.indexForName(QStringLiteral("SPDS 480CA 7.5V"))), QStringLiteral("sPDS-480ca 7.5V"));
    EXPECT_FALSE(catalogue.indexForName(QStringLiteral("PDS-60 24V")).isValid());

    const struct
    {
        uint id;
        const char *name; // null: no row
    } ids[] = {
        {0x700a, "Accent Compact"},           {0x7000, "Accent Compact"},
        {0x7010, "Luminous Textile Panel"},   {0x70ff, "Luminous Textile Panel"},
        {0x7100, nullptr},                    {0x2D00, "PDS-150e"},
        {0x7500, "PDS-150e"},                 {0xFD5A, "Multi-Protocol Converter"},
        {0x100A, "IntelliPower Interface"},   {0x3904, "Vaya Tube Controller"},
        {0x12D00, "PDS-150e"}, // only the low 16 bits count
        {0, nullptr},
    };
    for (const auto &row : ids) {
        SCOPED_TRACE(row.id);
        const QModelIndex index = catalogue.indexForProductId(row.id);
        if (row.name)
            EXPECT_EQ(nameOf(index), QString::fromLatin1(row.name));
        else
            EXPECT_FALSE(index.isValid());
    }

    // The protocol-3 types list "0", which is no id.
    std::set<QString> found;
    for (uint id = 0; id <= 0xFFFF; ++id) {
        const QModelIndex index = catalogue.indexForProductId(id);
        if (index.isValid() && index.data(KinetPowerSupplyLibrary::ProtocolVersionRole).toInt() == 3)
            found.insert(nameOf(index));
    }
    EXPECT_TRUE(found.empty());
}

TEST_F(KinetCatalogueFile, LineRules)
{
    const QString path = write("// comment, 1, 1, 1, 0x0001\n"
                               "\n"
                               "\"Comma, Quote \\\" Unit\", 4, 2, 1, 0x1000, 0x1001-0x1002\n"
                               "\"Short\", 1, 1\n"
                               "\"Broken\\q\", 1, 1, 0, 0x5000\n"
                               "\"Words\", many, 2, 7, id 0x2000 here, 0x3005-0x3001, nothing\n"
                               "\"WORDS!\", 9, 9, 0, 0x4000\n"
                               "  \"Later\", 1, 3, 0, 0x1001  \n");
    const KinetPowerSupplyLibrary catalogue(path);

    ASSERT_EQ(catalogue.rowCount(), 3);
    const KinetPowerSupplyType quoted{QStringLiteral("Comma, Quote \" Unit"), 4, 2, true};
    EXPECT_EQ(catalogue.type(0), quoted);
    const KinetPowerSupplyType words{QStringLiteral("Words"), 0, 2, true};
    EXPECT_EQ(catalogue.type(1), words);
    EXPECT_EQ(nameOf(catalogue.indexForProductId(0x1000)), quoted.name);
    EXPECT_EQ(nameOf(catalogue.indexForProductId(0x1002)), quoted.name);
    // A later row takes an id over.
    EXPECT_EQ(nameOf(catalogue.indexForProductId(0x1001)), QStringLiteral("Later"));
    EXPECT_EQ(nameOf(catalogue.indexForProductId(0x2000)), QStringLiteral("Words"));
    // A backwards range, a repeated name and a broken line add nothing.
    for (const uint id : {0x3001u, 0x3003u, 0x3005u, 0x4000u, 0x5000u, 0x0001u})
        EXPECT_FALSE(catalogue.indexForProductId(id).isValid()) << id;
    EXPECT_EQ(nameOf(catalogue.indexForName(QStringLiteral("words"))), QStringLiteral("Words"));
    EXPECT_FALSE(catalogue.indexForName(QStringLiteral("Short")).isValid());
}

TEST_F(KinetCatalogueFile, UnreadableFileGivesAnEmptyCatalogue)
{
    const KinetPowerSupplyLibrary catalogue(m_dir.filePath(QStringLiteral("missing.txt")));
    EXPECT_EQ(catalogue.rowCount(), 0);
    EXPECT_EQ(catalogue.builtInCount(), 0);
    EXPECT_FALSE(catalogue.indexForName(QStringLiteral("PDS-150e")).isValid());
}

class KinetProjectTypes : public FixupTestDatabase
{
};

TEST_F(KinetProjectTypes, ProjectRowsComeAndGoWithTheProject)
{
    add(KinetPowerSupply(QStringLiteral("Custom Driver"), 6, 3, true));
    add(KinetPowerSupply(QStringLiteral("pds-150E"), 2, 2, true)); // a built-in name, spelt otherwise
    add(KinetPowerSupply(QStringLiteral("custom driver"), 1, 1, false));

    KinetPowerSupplyLibrary catalogue(KinetPowerSupplyLibrary::builtInPath());
    QSignalSpy inserted(&catalogue, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&catalogue, &QAbstractItemModel::rowsRemoved);

    catalogue.addProjectTypes(m_db);
    ASSERT_EQ(catalogue.rowCount(), 27);
    EXPECT_EQ(inserted.count(), 1);
    const KinetPowerSupplyType custom{QStringLiteral("Custom Driver"), 6, 3, true};
    EXPECT_EQ(catalogue.type(26), custom);
    EXPECT_EQ(catalogue.indexForName(QStringLiteral("CUSTOM-DRIVER")).row(), 26);
    EXPECT_EQ(catalogue.indexForName(QStringLiteral("PDS-150e")).row(), 0);
    EXPECT_EQ(catalogue.builtInCount(), 26);

    catalogue.removeProjectTypes();
    EXPECT_EQ(catalogue.rowCount(), 26);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 26);
    EXPECT_EQ(removed.at(0).at(2).toInt(), 26);
    EXPECT_FALSE(catalogue.indexForName(QStringLiteral("Custom Driver")).isValid());
    EXPECT_TRUE(catalogue.indexForName(QStringLiteral("MPC8")).isValid());

    catalogue.removeProjectTypes(); // nothing left to remove
    EXPECT_EQ(removed.count(), 1);
}

TEST(KinetPowerSupplyLibrarySortProxy, NaturalOrderIgnoringCase)
{
    KinetPowerSupplyLibrary catalogue(KinetPowerSupplyLibrary::builtInPath());
    KinetPowerSupplyLibrarySortProxy proxy;
    proxy.setSourceModel(&catalogue);

    const auto position = [&](const QString &name) {
        for (int row = 0; row < proxy.rowCount(); ++row) {
            if (proxy.index(row, 0).data().toString() == name)
                return row;
        }
        return -1;
    };
    EXPECT_LT(position(QStringLiteral("sPDS-480ca 12V")), position(QStringLiteral("sPDS-480ca 24V")));
    EXPECT_LT(position(QStringLiteral("sPDS-480ca 7.5V")), position(QStringLiteral("sPDS-480ca 12V")));
    EXPECT_GT(position(QStringLiteral("MPC8")), position(QStringLiteral("Luminous Textile Panel")));
    EXPECT_EQ(position(QStringLiteral("Accent Compact")), 0);

    // Rows added later take their sorted place.
    catalogue.addType({QStringLiteral("aardvark"), 1, 1, false});
    EXPECT_EQ(position(QStringLiteral("aardvark")), 0);
}
