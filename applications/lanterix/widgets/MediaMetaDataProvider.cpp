#include "applications/lanterix/widgets/MediaMetaDataProvider.h"

MediaMetaDataProvider::MediaMetaDataProvider(QObject *parent)
    : QObject(parent)
{
}

MediaMetaDataProvider::~MediaMetaDataProvider() = default;

void MediaMetaDataProvider::setProjectPath(const QString &path)
{
    m_projectPath = path;
}

void MediaMetaDataProvider::deactivateProject()
{
}
