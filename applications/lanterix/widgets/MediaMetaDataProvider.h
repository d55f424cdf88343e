#pragma once

// Probes the media clips of the open project on worker threads for their metadata (format, frame
// rate, duration, size, thumbnail).
//
// Stand-in: it lacks the probing, its worker threads and the cached results; it keeps the
// project path only.
//
// Thread: GUI (probes would run on its own threads). Owned by the application engine.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QString>
#include <QtCore/QObject>

class LANTERIX_EXPORT MediaMetaDataProvider : public QObject
{
    Q_OBJECT

public:
    explicit MediaMetaDataProvider(QObject *parent = nullptr);
    ~MediaMetaDataProvider() override;

    // The working folder of the open project; empty when none.
    const QString &projectPath() const { return m_projectPath; }

    // Takes the working folder of the opened project.
    void setProjectPath(const QString &path);

    // Waits until every pending probe is done and forgets the results (project
    // deactivation). Blocks the calling thread.
    void deactivateProject();

private:
    QString m_projectPath;
};
