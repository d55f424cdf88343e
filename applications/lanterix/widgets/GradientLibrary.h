#pragma once

// The application-wide list of named gradients that the user picks from
// wherever a gradient is chosen: built-in gradient files shipped with the
// program (read-only) and the user's gradient files.
//
// Stand-in: it lacks the rows, the reading and writing of gradient files and
// the look-ups; it keeps the two folders it was loaded from. Its subsystem
// (tool windows, gradients and preset editors) completes it.
//
// Thread: GUI. One instance, made by the first load, alive until the process
// ends.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QString>
#include <QtGui/QStandardItemModel>

class LANTERIX_EXPORT GradientLibrary : public QStandardItemModel
{
    Q_OBJECT

public:
    // Null before the first load.
    static GradientLibrary *instance();
    // Makes the library on the first call, then loads the gradients of both
    // folders (an empty path is skipped).
    static GradientLibrary &load(const QString &builtInFolder, const QString &userFolder);

    const QString &builtInFolder() const { return m_builtInFolder; }
    const QString &userFolder() const { return m_userFolder; }

private:
    GradientLibrary();
    ~GradientLibrary() override;

    QString m_builtInFolder;
    QString m_userFolder;
};
