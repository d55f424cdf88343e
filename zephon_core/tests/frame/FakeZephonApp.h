#pragma once

// The document frame as a test application: every hook records its call in
// calls() (name and arguments), the project is a FakeFrameProject whose
// working folders live under a temporary folder, and the database has two
// arrays: 1 "records" and 2 "others". Some hooks can be steered by tests.

#include "zephon_core/app/ArchiveProject.h"
#include "zephon_core/app/ZephonApp.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <functional>

// A stored object of array 1 for edits in tests.
class FakeFrameRecord : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 60100;
    static constexpr Archive::ArrayId kArrayId = 1;

    explicit FakeFrameRecord(qint32 value = 0) : m_value(value) {}

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override { return kTypeCode; }
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    qint32 value() const { return m_value; }
    void setValue(qint32 value) { m_value = value; }

private:
    qint32 m_value;
};

// A project object whose file is the working folder as a gzip tar (no header).
class FakeFrameProject : public ArchiveProject
{
public:
    FakeFrameProject(bool keepFolder, const QString &baseFolder);

    QString baseFolder() const override { return m_baseFolder; }

    // While set, every save of any project fails half-way through its contents.
    static inline bool s_failContentWrites = false;

protected:
    bool writeContents(QIODevice *device, quint64 *counter, ProgressHandler *progress) override;

private:
    QString m_baseFolder;
};

class FakeZephonApp : public ZephonApp
{
    Q_OBJECT

public:
    FakeZephonApp(int &argc, char **argv);
    ~FakeZephonApp() override;

    static FakeZephonApp &fake() { return *static_cast<FakeZephonApp *>(ZephonApp::instance()); }

    // The hook calls since the last takeCalls(), oldest first.
    QStringList takeCalls() { return std::exchange(m_calls, {}); }

    std::vector<TransponderSubscription> subscriptions;
    // Replaces the open dialog when set.
    std::function<QString()> chooseProject;
    // Called inside initialiseProject with the database id when set.
    std::function<void(Archive::DatabaseId)> onInitialise;
    // What currentFormatVersion answers; 0: the current archive format.
    quint16 formatVersion = 0;
    // Thrown by createProjectDatabase when set.
    std::function<void()> databaseFailure;
    // What backupCount answers.
    quint32 backups = 0;
    // Transponders alive when closingProject was last called.
    std::size_t transpondersAtClosing = 0;
    // While set, createArchiveDatabase writes a full copy of the open
    // database into the archive's working folder and opens it in a second
    // database without autosave, as the application does; otherwise it keeps
    // the frame's default (no archive database).
    bool copyArchives = false;
    // Called by commitProject when set: its answer (or exception) is the commit's.
    std::function<bool(CommitType)> commitAnswer;
    int archiveEdits = 0;
    int slotDeliveries = 0;

    QString temporaryFolder() const { return m_temporary.path(); }

    using ZephonApp::createStandardActions;
    using ZephonApp::standardText;

public Q_SLOTS:
    void recordsChanged(const Archive::ArrayChangeSignal &signal);

protected:
    void onProjectModified(bool modified) override;
    QString projectFileExtension() const override;
    void initialiseApplication(ProgressHandler &progress) override;
    std::unique_ptr<ArchiveProject> createProject(bool keepFolder) override;
    Archive::OpenParams databaseOpenParams(const QString &workingFolderPath, bool existing) override;
    Archive::DatabaseId createProjectDatabase() override;
    SoftwareVersion storedSoftwareVersion(const Archive::OpenParams &params) override;
    quint16 currentFormatVersion() const override;
    quint32 backupCount() const override { return backups; }
    QString chooseProjectToOpen() override;
    void moveDatabaseToFolder(const QString &workingFolderPath, const QUuid &uuid,
                              Archive::DatabaseId databaseId) override;
    Archive::DatabaseId createArchiveDatabase(const QString &workingFolderPath, const QUuid &uuid,
                                              MessageHandler &handler) override;
    const std::vector<TransponderSubscription> &changeSubscriptions() const override;
    void beforeProjectLoad(Archive::DatabaseId databaseId) override;
    void initialiseNewProject(Archive::DatabaseId databaseId, const ArchiveProjectInitialiser &initialiser) override;
    int migrateProject(ArchiveProject &project, quint16 fileFormatVersion, ProgressHandler *progress,
                       MessageHandler &handler) override;
    bool commitProject(CommitType type, const QString &path, ArchiveProject &project,
                       MessageHandler &handler) const override;
    void projectIdentityChanged(const QString &workingFolderPath, const QUuid &uuid) override;
    bool initialiseProject(Archive::DatabaseId databaseId, ProgressHandler *progress) override;
    void closingProject(Archive::DatabaseId databaseId, ProgressHandler *progress) override;
    void currentDatabaseChanged(Archive::DatabaseId databaseId) override;

private Q_SLOTS:
    void onArchiveEdit() override;
    void beforeSaveAsNew(ProgressHandler *progress) override;
    void afterSaveAsNew(bool succeeded) override;

private:
    void record(const QString &call) const { m_calls.append(call); }

    QTemporaryDir m_temporary;
    mutable QStringList m_calls;
};
