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

protected:
    // "Project is locked": true only when the user chose "Break Lock". The
    // box is parented to the active window.
    [[nodiscard]] bool confirmBreakLock() override;
    // The base's header read; a header of any project kind other than 1 then
    // fails with -1 and "%1 cannot open %2 projects", and the project keeps
    // the header it had before.
    [[nodiscard]] int readHeader(QIODevice *device, QString &errorText) override;

private:
    MessageBoxRunner m_runMessageBox;
};
