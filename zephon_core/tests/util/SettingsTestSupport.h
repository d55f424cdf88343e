#pragma once

// Fixture base for tests of the settings store: points the application's
// names at the program's store (inside the test process's private XDG config
// folder), starts each test from an empty store and puts the previous names
// back afterwards.

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <initializer_list>
#include <utility>

class SettingsStoreTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_oldOrganisation = QCoreApplication::organizationName();
        m_oldApplication = QCoreApplication::applicationName();
        QCoreApplication::setOrganizationName(QStringLiteral("Quelby Duzirire"));
        QCoreApplication::setApplicationName(QStringLiteral("Lanterix 2"));
        QSettings store;
        store.clear();
        store.sync();
    }

    void TearDown() override
    {
        QCoreApplication::setOrganizationName(m_oldOrganisation);
        QCoreApplication::setApplicationName(m_oldApplication);
    }

    // Writes `values` (key, value) straight into the store, as an earlier
    // program run would have left them.
    static void seed(std::initializer_list<std::pair<const char *, QVariant>> values)
    {
        QSettings store;
        for (const auto &[key, value] : values)
            store.setValue(QString::fromLatin1(key), value);
    }

    // Writes every pending change to the file and reads it back, so that
    // values come back as the file holds them (mostly text), as at the next
    // start. Writing keeps the values as they were given, and a sync with
    // nothing pending reads the file again only when its size or time
    // changed: the time is moved to force the read.
    static void reloadFromDisk()
    {
        QSettings store;
        store.sync();
        QFile file(store.fileName());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const QDateTime written = file.fileTime(QFileDevice::FileModificationTime);
        ASSERT_TRUE(file.setFileTime(written.addSecs(-60), QFileDevice::FileModificationTime));
        file.close();
        store.sync();
    }

    static QVariant stored(const QString &key) { return QSettings().value(key); }
    static QStringList allKeys() { return QSettings().allKeys(); }

private:
    QString m_oldOrganisation;
    QString m_oldApplication;
};
