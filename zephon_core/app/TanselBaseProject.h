#pragma once

// The project object level of the lighting system's project file: owns the
// file header, reads and writes it for the working folder, places working
// folders under the application-local data folder and brings database files
// of older programs to their current names after expansion. The project's
// UUID is the header's, so the next save writes whatever UUID the project
// was given.
//
// Thread: GUI. Owned by the document frame while the project is open.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/app/ArchiveProject.h"
#include "zephon_core/app/TanselProjectHeader.h"

class ZEPHON_CORE_EXPORT TanselBaseProject : public ArchiveProject
{
public:
    // The database folder inside the working folder.
    static constexpr const char *kDatabaseFolderName = "archive.qeva";

    // The header gets `projectKind` and `kindFlag`; its other fields keep
    // their defaults. The working folder keeps at most five old folders.
    TanselBaseProject(qint8 projectKind, qint8 kindFlag, bool keepFolder);
    ~TanselBaseProject() override;

    // The header's UUID.
    [[nodiscard]] QUuid uuid() const override;
    // The writable application-local data folder followed by "/projects/";
    // empty when the platform has none.
    [[nodiscard]] QString baseFolder() const override;

    // The header the next save writes; after a successful open, the one read.
    [[nodiscard]] const TanselProjectHeader &header() const { return m_header; }
    [[nodiscard]] TanselProjectHeader &header() { return m_header; }

protected:
    // Writes the header (always version 4).
    [[nodiscard]] bool writeHeader(QIODevice *device) override;
    // TanselProjectHeader::read. The header is replaced only when the read
    // succeeds, so a refused file leaves the project's header as it was.
    [[nodiscard]] int readHeader(QIODevice *device, QString &errorText) override;
    // Inside the folder's database folder: renames "palette.qeva" to
    // "static_scene.qeva", and for files of header version below 3 also
    // "scene.qeva" (the static scenes' name then). A rename onto an existing
    // file fails and is ignored; returns true.
    [[nodiscard]] bool afterExpand(const QString &folderPath) override;
    // Copies the new UUID into the header.
    void uuidChanged(const QUuid &uuid) override;

private:
    TanselProjectHeader m_header;
};
