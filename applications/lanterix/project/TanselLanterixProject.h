#pragma once

// The design program's open project: refuses project files of the other
// product and asks the user before breaking the lock of a working folder
// that another instance holds. The header it writes marks the file as saved
// by the design program (kind 1, flag 0, origin 1).
//
// Thread: GUI. Owned by the document frame while the project is open.

#include "applications/lanterix/LanterixGlobal.h"
#include "applications/lanterix/project/TanselEditorProject.h"

#include <QtCore/QObject>
#include <QtCore/QRecursiveMutex>

#include <functional>

class QAbstractButton;
class QMessageBox;

class LANTERIX_EXPORT TanselLanterixProject : public QObject, public TanselEditorProject
{
    Q_OBJECT

public:
    // Shows `box` modally and returns the button that was clicked, or null
    // when the box was closed without one.
    using MessageBoxRunner = std::function<QAbstractButton *(QMessageBox &box)>;

    // `keepFolder`: the working folder stays on disk when the project goes.
    explicit TanselLanterixProject(bool keepFolder, QObject *parent = nullptr);
    ~TanselLanterixProject() override;

    // Replaces how questions to the user are shown (default: QMessageBox::exec).
    void setMessageBoxRunner(MessageBoxRunner runner);

    // Which kinds of outside resources the whole-project save packs; set by
    // the application when it commits the project.
    void setResourceTypeFlags(quint32 flags) { m_resourceTypeFlags = flags; }
    [[nodiscard]] quint32 resourceTypeFlags() const { return m_resourceTypeFlags; }
    // Held while the database folder is listed and copied for a save, so a
    // controller's save and a project save never see each other's files half-written.
    [[nodiscard]] QRecursiveMutex &folderLock() { return m_folderLock; }

protected:
    // "Project is locked": true only when the user chose "Break Lock". The
    // box is parented to the active window.
    [[nodiscard]] bool confirmBreakLock() override;
    // The base's header read; a header of any project kind other than 1 then
    // fails with -1 and "%1 cannot open %2 projects", and the project keeps
    // the header it had before.
    [[nodiscard]] int readHeader(QIODevice *device, QString &errorText) override;
    // Clears the folders the container rewrites on every open ("archive.qeva",
    // "io_modules", "web_interface", "custom_theme", "custom_certificate",
    // "gobos"); 1 with "Failed to remove old cached data" when one cannot go.
    [[nodiscard]] int prepareExistingFolder(const QString &folderPath, QString &errorText) override;
    // Writes the whole-project container after the header; false (with the
    // reason as the error text) when any member could not be written.
    [[nodiscard]] bool writeContents(QIODevice *device, quint64 *counter, ProgressHandler *progress) override;

private:
    MessageBoxRunner m_runMessageBox;
    quint32 m_resourceTypeFlags = 0;
    QRecursiveMutex m_folderLock;
};
