#include "applications/lanterix/project/TanselEditorProject.h"

#include "applications/lanterix/ProjectDatabaseFormat.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "zephon_core/archive/OpenParams.h"

#include <QtCore/QFileInfo>
#include <QtCore/QVariant>

TanselEditorProject::TanselEditorProject(qint8 projectKind, qint8 kindFlag, bool keepFolder)
    : TanselBaseProject(projectKind, kindFlag, keepFolder)
{
}

TanselEditorProject::~TanselEditorProject() = default;

void TanselEditorProject::setInitialisationData(std::unique_ptr<InitialisationData> data)
{
    m_initialisationData = std::move(data);
}

std::unique_ptr<TanselEditorProject::InitialisationData> TanselEditorProject::takeInitialisationData()
{
    return std::move(m_initialisationData);
}

void TanselEditorProject::releaseLegacyData()
{
    m_legacyData.reset();
}

void TanselEditorProject::prepareOpen(Archive::OpenParams &params, bool isNew)
{
    if (isNew)
        return;
    m_legacyData = std::make_shared<LegacyStreamedData>();
    params.contextValue = QVariant::fromValue(m_legacyData);
}

QDateTime TanselEditorProject::folderLastUsed(const QString &folderPath) const
{
    const QString headerFileName =
        makeProjectFormatInfo(kProjectQuietAutoSaveMs, kProjectMaxAutoSaveMs).headerFileName;
    const QFileInfo headerFile(folderPath + QLatin1Char('/') + QLatin1String(kDatabaseFolderName)
                               + QLatin1Char('/') + headerFileName);
    return headerFile.exists() ? headerFile.lastModified() : QDateTime();
}
