#include "applications/common/appengine/ProjectResourceMigration.h"

#include "components/lx_engine/programming/BackgroundElement.h"
#include "components/lx_engine/programming/Layout.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/programming/MediaClip.h"
#include "components/lx_engine/programming/ProjectProperties.h"
#include "components/lx_engine/programming/ResourceKeys.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {

// From this version on resources are stored under their identity.
constexpr quint16 kResourceIdentityVersion = 62;
constexpr Archive::ObjectId kResourceKeysObject = 12;
const char kResourcesFolder[] = "resources";
const char *const kLegacyFolders[] = {"layouts", "media_clips"};

struct ResolvedResource
{
    QUuid identity;
    QString path;
};

// The key table's keys resolved to resources.
class KeyResolver
{
public:
    explicit KeyResolver(std::map<qint32, QString> keys) : m_keys(std::move(keys)) {}

    // Moves every file of `folder` that some key names into `resources`,
    // mapping those keys to the file's new identity and its name.
    void moveFolder(const QDir &working, const QString &folder, const QDir &resources)
    {
        const QDir source(working.filePath(folder));
        if (!source.exists())
            return;
        const QFileInfoList files =
            source.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
        for (const QFileInfo &file : files) {
            const QString relativePath = folder + QLatin1Char('/') + file.fileName();
            std::vector<qint32> keys;
            for (const auto &[key, path] : m_keys) {
                if (path == relativePath)
                    keys.push_back(key);
            }
            if (keys.empty())
                continue;
            const QUuid identity = QUuid::createUuid();
            const QString target =
                resources.filePath(identity.toString(QUuid::WithBraces) + QLatin1Char('.') + file.completeSuffix());
            if (!QFile::rename(file.filePath(), target))
                continue; // the file stays where it was; its keys resolve to nothing
            for (const qint32 key : keys)
                m_moved.insert_or_assign(key, ResolvedResource{identity, file.fileName()});
        }
    }

    std::optional<ResolvedResource> resolve(qint32 key)
    {
        if (const auto moved = m_moved.find(key); moved != m_moved.end())
            return moved->second;
        const auto entry = m_keys.find(key);
        if (entry == m_keys.end() || entry->second.isEmpty() || !QDir::isAbsolutePath(entry->second))
            return std::nullopt;
        auto [shared, isNew] = m_absolute.try_emplace(entry->second);
        if (isNew)
            shared->second = QUuid::createUuid();
        return ResolvedResource{shared->second, entry->second};
    }

private:
    std::map<qint32, QString> m_keys;
    std::map<qint32, ResolvedResource> m_moved;
    // One identity per absolute path.
    std::map<QString, QUuid> m_absolute;
};

void appendBackground(LayoutProperties &properties, Archive::ObjectId element)
{
    std::vector<qint32> elements = properties.backgroundElements();
    elements.push_back(qint32(element));
    properties.setBackgroundElements(std::move(elements));
}

// The background references of layouts and of the project properties (whose
// default layout properties hold the project's background list). Array 0
// holds objects of several classes: only object 0 as ProjectProperties is an
// owner there.
void migrateLayoutBackgrounds(const LegacyStreamedData &legacy, KeyResolver &resolver,
                              Archive::DatabaseId databaseId)
{
    for (const auto &[owner, reference] : legacy.legacyLayoutResources) {
        const auto &[arrayId, objectNumber] = owner;
        const bool ofLayout = arrayId == Layout::kArrayId;
        const bool ofProject =
            arrayId == ProjectProperties::kArrayId && objectNumber == ProjectProperties::kObjectNumber;
        if (ofLayout) {
            if (!Archive::getObjectInContext<Layout>(objectNumber, databaseId))
                continue;
        } else if (!ofProject || !Archive::getObjectInContext<ProjectProperties>(objectNumber, databaseId)) {
            continue;
        }
        const std::optional<ResolvedResource> resource = resolver.resolve(reference.first);
        if (!resource)
            continue;
        BackgroundElement element;
        element.setResource(resource->identity);
        element.setPath(resource->path);
        element.setFitMode(reference.second);
        element.setScale(BackgroundElement::kImageFileScale);
        Archive::ObjectId elementId = Archive::kAnyObject;
        Archive::createObject(BackgroundElement::kArrayId, elementId, Archive::ObjectPtr<BackgroundElement>::make(element),
                              databaseId);
        if (ofLayout) {
            Archive::ObjectPtr<Layout> layout = Archive::editObject<Layout>(objectNumber, databaseId);
            LayoutProperties properties = layout->properties();
            appendBackground(properties, elementId);
            layout->setProperties(properties);
        } else {
            Archive::ObjectPtr<ProjectProperties> project =
                Archive::editObject<ProjectProperties>(objectNumber, databaseId);
            LayoutProperties properties = project->defaultLayoutProperties();
            appendBackground(properties, elementId);
            project->setDefaultLayoutProperties(properties);
        }
    }
}

void migrateMediaClips(const LegacyStreamedData &legacy, KeyResolver &resolver, Archive::DatabaseId databaseId)
{
    for (const auto &[clipNumber, key] : legacy.legacyMediaClipResources) {
        if (!Archive::getObjectInContext<MediaClip>(clipNumber, databaseId))
            continue;
        const std::optional<ResolvedResource> resource = resolver.resolve(key);
        if (!resource)
            continue;
        Archive::ObjectPtr<MediaClip> clip = Archive::editObject<MediaClip>(clipNumber, databaseId);
        clip->setResource(resource->identity);
        clip->setPath(resource->path);
    }
}

} // namespace

void migrateProjectResources(const QString &workingFolder, Archive::DatabaseId databaseId, quint16 storedVersion,
                             const LegacyStreamedData &legacy)
{
    // Without a working folder there are no files to move, and an empty
    // path would name the process's current folder.
    if (storedVersion >= kResourceIdentityVersion || workingFolder.isEmpty())
        return;

    const QDir working(workingFolder);
    for (const char *folder : kLegacyFolders)
        working.mkpath(QLatin1String(folder));
    working.mkpath(QLatin1String(kResourcesFolder));
    const QDir resources(working.filePath(QLatin1String(kResourcesFolder)));

    const Archive::ConstObjectPtr<ResourceKeys> keyTable =
        Archive::getObjectInContext<ResourceKeys>(kResourceKeysObject, databaseId);
    KeyResolver resolver(keyTable ? keyTable->keys() : std::map<qint32, QString>());
    for (const char *folder : kLegacyFolders)
        resolver.moveFolder(working, QLatin1String(folder), resources);

    migrateLayoutBackgrounds(legacy, resolver, databaseId);
    migrateMediaClips(legacy, resolver, databaseId);

    if (keyTable)
        Archive::deleteObject(ResourceKeys::kArrayId, keyTable, databaseId);
}
