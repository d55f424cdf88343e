#include "os/ServiceStatusQuery.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

TEST(ServiceStatusQuery, UnitNameIsTheServiceNameInLowerCaseJoinedByDashes)
{
    const struct
    {
        const char *name;
        const char *unit;
    } cases[] = {
        {"Quelby USB To Ethernet Bridge", "quelby-usb-to-ethernet-bridge.service"},
        {"  Spaces  around ", "spaces-around.service"},
        {"../../etc/passwd", "etc-passwd.service"},
        {"--help", "help.service"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ServiceStatusQuery::unitName(QLatin1String(c.name)), QLatin1String(c.unit));
    }
}

TEST(ServiceStatusQuery, RunningOnlyWhenTheManagerSaysActive)
{
    QTemporaryDir folder;
    const auto script = [&](const char *name, const char *body) {
        const QString path = folder.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("#!/bin/sh\n") + body);
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    };
    const struct
    {
        const char *name;
        QString program;
        bool running;
    } cases[] = {
        // The query names the unit after "--": answer only for that exact call.
        {"active", script("active", "[ \"$1 $2 $3\" = 'is-active -- quelby-usb-to-ethernet-bridge.service' ] && echo active\n"),
         true},
        {"inactive", script("inactive", "echo inactive; exit 3\n"), false},
        {"starting is not running", script("activating", "echo activating\n"), false},
        {"manager without a bus", script("nobus", "echo 'Failed to connect to bus' >&2; exit 1\n"), false},
        {"does not start", folder.filePath(QStringLiteral("no-such-program")), false},
        {"printed, then hangs", script("hangs", "echo active; exec sleep 30\n"), true},
    };
    ServiceStatusQuery query(QStringLiteral("Quelby USB To Ethernet Bridge"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        query.setManagerProgram(c.program);
        EXPECT_EQ(query.isRunning(2000), c.running);
    }
}
