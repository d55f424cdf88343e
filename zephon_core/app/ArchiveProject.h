#pragma once

// The document frame's view of an open project: its UUID, the id of its
// object database, the version of the program that wrote that database and
// the modified flag, with the hooks the frame calls while it opens the
// database. The working folder it derives from holds the project's files;
// project classes add the file header and the container.
//
// Thread: GUI. Owned by the document frame while the project is open.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/io/WorkingFolder.h"

#include <QtCore/QUuid>

namespace Archive {
struct OpenParams;
}

class ZEPHON_CORE_EXPORT ArchiveProject : public WorkingFolder
{
public:
    // Passes both to the working folder.
    ArchiveProject(bool keepFolder, int maxFolders);
    ~ArchiveProject() override;

    // The UUID held by this level; project classes may answer from elsewhere
    // (the file header).
    [[nodiscard]] QUuid uuid() const override;
    // When `uuid` differs from the one held: stores it and calls uuidChanged
    // with it. Nothing otherwise.
    void setUuid(const QUuid &uuid);

    // The project's database; Archive::kNoDatabase (-1) while none is open.
    [[nodiscard]] Archive::DatabaseId databaseId() const { return m_databaseId; }
    void setDatabaseId(Archive::DatabaseId id) { m_databaseId = id; }

    // The packed SoftwareVersion of the program that wrote the open database;
    // 0 until the frame has read it at open.
    [[nodiscard]] qint32 savedByVersion() const { return m_savedByVersion; }
    void setSavedByVersion(qint32 packedVersion) { m_savedByVersion = packedVersion; }

    [[nodiscard]] bool isModified() const { return m_modified; }
    // When `modified` differs from the flag held: stores it and calls
    // modifiedChanged. Nothing otherwise.
    void setModified(bool modified);

    // Called by the frame before the project database is opened (isNew
    // false) or created (isNew true); may fill in `params`. Default: nothing.
    virtual void prepareOpen(Archive::OpenParams &params, bool isNew);

protected:
    // Called after setModified stored a new value. Default: nothing.
    virtual void modifiedChanged(bool modified);
    // Called after setUuid stored a new value. Default: nothing.
    virtual void uuidChanged(const QUuid &uuid);

private:
    QUuid m_uuid;
    Archive::DatabaseId m_databaseId = Archive::kNoDatabase;
    qint32 m_savedByVersion = 0;
    bool m_modified = false;
};
