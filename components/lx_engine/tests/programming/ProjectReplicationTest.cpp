#include "components/lx_engine/programming/ProjectReplication.h"
#include "components/lx_engine/tests/programming/FixupTestDatabase.h"

#include <gtest/gtest.h>

#include <optional>

class ProjectReplicationNames : public FixupTestDatabase
{
protected:
    void addReplication(quint32 number, const QString &name)
    {
        ProjectReplication replication;
        replication.setName(name);
        replication.setIdentity(QUuid::createUuid());
        add(replication, number);
    }
};

TEST_F(ProjectReplicationNames, GeneratedOrStoredDisplayNames)
{
    addReplication(0, QString());
    addReplication(3, QString());
    addReplication(4, QStringLiteral("East wing"));

    const struct
    {
        qint32 number;
        const char *name;
        std::optional<bool> generated; // nothing: the flag stays untouched
    } rows[] = {
        {0, "Default", true},
        {3, "Replication 3", true},
        {4, "East wing", false},
        {5, "", std::nullopt},   // no such replication
        {-1, "", std::nullopt},  // no replication chosen
        {200, "", std::nullopt}, // beyond the array
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.number);
        // Start from the value the call must change, or must leave alone.
        bool flag = row.generated ? !*row.generated : true;
        EXPECT_EQ(ProjectReplication::displayName(row.number, m_db, &flag), QString::fromLatin1(row.name));
        EXPECT_EQ(flag, row.generated.value_or(true));
        EXPECT_EQ(ProjectReplication::displayName(row.number, m_db), QString::fromLatin1(row.name));
    }
}
