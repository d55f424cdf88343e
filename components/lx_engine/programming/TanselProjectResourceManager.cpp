#include "components/lx_engine/programming/TanselProjectResourceManager.h"

#include "components/lx_engine/interface/InterfaceConfiguration.h"
#include "components/lx_engine/interface/InterfaceFont.h"
#include "components/lx_engine/interface/InterfaceTheme.h"
#include "components/lx_engine/output/DmxRecording.h"
#include "components/lx_engine/output/FixtureModel.h"
#include "components/lx_engine/programming/Adjustment.h"
#include "components/lx_engine/programming/BackgroundElement.h"
#include "components/lx_engine/programming/Composition.h"
#include "components/lx_engine/programming/Layout.h"
#include "components/lx_engine/programming/MediaClip.h"
#include "components/lx_engine/programming/ProjectProperties.h"
#include "os/DebugOutput.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <functional>
#include <set>

namespace {

const char kContext[] = "TanselProjectResourceManager";
const char kResourcesFolder[] = "resources";

QString tr(const char *text)
{
    return QCoreApplication::translate(kContext, text);
}

// Sets a reference's identity and/or path (null pointers leave the field)
// on the edit copy of its object.
using ReferenceSetter = std::function<void(const QUuid *identity, const QString *path)>;

struct Reference
{
    quint16 kind = 0;
    QUuid identity;
    QString path;
    QString name;
    ReferenceSetter set;
};

// Which output masks a walk visits.
enum class MaskFilter {
    ImageKind,          // image masks (indexing, rebinding)
    ImageKindWithPath,  // image masks with a path (extraction)
    Any,                // every mask (counting)
    AnyWithPath,        // every mask with a path (export)
};

// Which themes a walk visits, and the order of the two splash images.
enum class ThemeWalk {
    PerConfiguration,  // the theme of each configuration in turn: landscape, portrait, maps
    AllLandscapeFirst, // every theme once: landscape, portrait, maps
    AllPortraitFirst,  // every theme once: portrait, landscape, maps
};

struct WalkOptions
{
    ResourceTypeMask kinds = ~ResourceTypeMask(0);
    bool inContext = true;
    MaskFilter masks = MaskFilter::ImageKind;
    ThemeWalk themes = ThemeWalk::AllLandscapeFirst;
};

template <class T>
Archive::ConstObjectPtr<T> read(Archive::ObjectId number, Archive::DatabaseId db, bool inContext)
{
    return inContext ? Archive::getObjectInContext<T>(number, db) : Archive::getObject<T>(number, db);
}

template <class T, class Visit>
void forEach(Archive::DatabaseId db, bool inContext, Visit visit)
{
    if (!Archive::findArray(T::kArrayId, db))
        return;
    Archive::ArrayIterator<T> iterator =
        inContext ? Archive::arrayIteratorInContext(T::kArrayId, db) : Archive::arrayIterator(T::kArrayId, db);
    while (iterator.next())
        visit(*iterator.current());
}

// The edit copy of object `number` of T, or null when it is gone.
template <class T>
Archive::ObjectPtr<T> edit(Archive::ObjectId number, Archive::DatabaseId db)
{
    return Archive::editObject<T>(number, db);
}

bool masked(MaskFilter filter, const OutputMask &mask)
{
    switch (filter) {
    case MaskFilter::ImageKind:
        return mask.kind == OutputMask::kImage;
    case MaskFilter::ImageKindWithPath:
        return mask.kind == OutputMask::kImage && !mask.imagePath.isEmpty();
    case MaskFilter::Any:
        return true;
    case MaskFilter::AnyWithPath:
        return !mask.imagePath.isEmpty();
    }
    return false;
}

void applyToMask(OutputMask &mask, const QUuid *identity, const QString *path)
{
    if (identity)
        mask.imageId = *identity;
    if (path)
        mask.imagePath = *path;
}

// MD5 of the whole file; empty when it cannot be read.
QByteArray fileDigest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&file))
        return {};
    return hash.result();
}

// The places of a theme's image references.
enum class ThemeSlot { Landscape, Portrait, Background, Icon, Control, Skin };

void applyToThemeImage(ThemeImageSourceLookup &image, const QUuid *identity, const QString *path)
{
    if (identity)
        image.resourceId = *identity;
    if (path) {
        image.sourcePath = *path;
        // Setting the path re-reads the file; an unreadable file keeps the old digest.
        const QByteArray digest = fileDigest(*path);
        if (!digest.isEmpty())
            image.contentHash = digest;
    }
}

void editThemeImage(Archive::ObjectId theme, Archive::DatabaseId db, ThemeSlot slot, quint32 key,
                    const QUuid *identity, const QString *path)
{
    Archive::ObjectPtr<InterfaceTheme> edited = edit<InterfaceTheme>(theme, db);
    if (!edited)
        return;
    auto editTable = [&](const InterfaceTheme::ImageTable &table, auto setTable) {
        InterfaceTheme::ImageTable copy = table;
        const auto entry = copy.find(key);
        if (entry == copy.end())
            return;
        applyToThemeImage(entry->second, identity, path);
        (edited.get()->*setTable)(copy);
    };
    switch (slot) {
    case ThemeSlot::Landscape:
    case ThemeSlot::Portrait: {
        const int orientation = slot == ThemeSlot::Landscape ? 1 : 2;
        ThemeImageSourceLookup image = edited->splashImage(orientation);
        applyToThemeImage(image, identity, path);
        edited->setSplashImage(orientation, image);
        break;
    }
    case ThemeSlot::Background:
        editTable(edited->pageBackgroundImages(), &InterfaceTheme::setPageBackgroundImages);
        break;
    case ThemeSlot::Icon:
        editTable(edited->icons(), &InterfaceTheme::setIcons);
        break;
    case ThemeSlot::Control:
        editTable(edited->controlImages(), &InterfaceTheme::setControlImages);
        break;
    case ThemeSlot::Skin:
        editTable(edited->skinImages(), &InterfaceTheme::setSkinImages);
        break;
    }
}

void addThemeReferences(const InterfaceTheme &theme, Archive::DatabaseId db, bool portraitFirst,
                        std::vector<Reference> &out)
{
    const Archive::ObjectId number = theme.objectId();
    auto add = [&](const ThemeImageSourceLookup &image, ThemeSlot slot, quint32 key, const QString &what) {
        out.push_back({kResourceInterfaceImages, image.resourceId, image.sourcePath,
                       tr("Interface Image %1").arg(what),
                       [number, db, slot, key](const QUuid *identity, const QString *path) {
                           editThemeImage(number, db, slot, key, identity, path);
                       }});
    };
    const auto landscape = [&] { add(theme.landscapeSplashImage(), ThemeSlot::Landscape, 0, tr("landscape splash")); };
    const auto portrait = [&] { add(theme.portraitSplashImage(), ThemeSlot::Portrait, 0, tr("portrait splash")); };
    if (portraitFirst) {
        portrait();
        landscape();
    } else {
        landscape();
        portrait();
    }
    const std::pair<const InterfaceTheme::ImageTable *, std::pair<ThemeSlot, const char *>> tables[] = {
        {&theme.pageBackgroundImages(), {ThemeSlot::Background, "background image"}},
        {&theme.icons(), {ThemeSlot::Icon, "icon"}},
        {&theme.controlImages(), {ThemeSlot::Control, "control image"}},
        {&theme.skinImages(), {ThemeSlot::Skin, "skin image"}},
    };
    for (const auto &[table, slot] : tables) {
        for (const auto &[key, image] : *table)
            add(image, slot.first, key, tr(slot.second) + QString::number(key));
    }
}

QString layoutName(const Layout &layout)
{
    const QString &name = layout.identity().name();
    return name.isEmpty() ? tr("Layout %1").arg(layout.identity().number()) : name;
}

// Every reference of the kinds in `options.kinds`, in the order: layout
// backgrounds (the project's defaults, then layout by layout), media clips,
// DMX recordings, custom fixture profiles, adjustment masks, content-target
// masks (composition by composition, targets in order), interface fonts,
// interface images. References with a null identity are left out.
std::vector<Reference> references(Archive::DatabaseId db, const WalkOptions &options)
{
    std::vector<Reference> out;
    const bool inContext = options.inContext;
    const auto wanted = [&](quint16 kind) { return (options.kinds & kind) != 0; };

    if (wanted(kResourceLayoutBackgrounds)) {
        auto addBackgrounds = [&](const std::vector<qint32> &elements, const QString &name) {
            for (const qint32 number : elements) {
                if (number < 0)
                    continue;
                const auto element = read<BackgroundElement>(Archive::ObjectId(number), db, inContext);
                if (!element)
                    continue;
                const Archive::ObjectId id = element->objectId();
                out.push_back({kResourceLayoutBackgrounds, element->resource(), element->path(), name,
                               [id, db](const QUuid *identity, const QString *path) {
                                   if (auto edited = edit<BackgroundElement>(id, db)) {
                                       if (identity)
                                           edited->setResource(*identity);
                                       if (path)
                                           edited->setPath(*path);
                                   }
                               }});
            }
        };
        if (const auto project = read<ProjectProperties>(ProjectProperties::kObjectNumber, db, inContext))
            addBackgrounds(project->defaultLayoutProperties().backgroundElements(), tr("Default layout background"));
        forEach<Layout>(db, inContext, [&](const Layout &layout) {
            addBackgrounds(layout.properties().backgroundElements(), layoutName(layout));
        });
    }
    if (wanted(kResourceMediaClips)) {
        forEach<MediaClip>(db, inContext, [&](const MediaClip &clip) {
            const Archive::ObjectId id = clip.objectId();
            out.push_back({kResourceMediaClips, clip.resource(), clip.path(), tr("%1").arg(clip.name()),
                           [id, db](const QUuid *identity, const QString *path) {
                               if (auto edited = edit<MediaClip>(id, db)) {
                                   if (identity)
                                       edited->setResource(*identity);
                                   if (path)
                                       edited->setPath(*path);
                               }
                           }});
        });
    }
    if (wanted(kResourceDmxRecordings)) {
        forEach<DmxRecording>(db, inContext, [&](const DmxRecording &recording) {
            const Archive::ObjectId id = recording.objectId();
            out.push_back({kResourceDmxRecordings, recording.resourceId(), recording.filePath(), recording.name(),
                           [id, db](const QUuid *identity, const QString *path) {
                               if (auto edited = edit<DmxRecording>(id, db)) {
                                   if (identity)
                                       edited->setResourceId(*identity);
                                   if (path)
                                       edited->setFilePath(*path);
                               }
                           }});
        });
    }
    if (wanted(kResourceCustomFixtureProfiles)) {
        forEach<FixtureModel>(db, inContext, [&](const FixtureModel &model) {
            const Archive::ObjectId id = model.objectId();
            QString name = model.spec().name;
            if (model.spec().legacy)
                name += FixtureModelSpec::legacySuffix();
            out.push_back({kResourceCustomFixtureProfiles, model.definitionResource(), model.definitionPath(), name,
                           [id, db](const QUuid *identity, const QString *path) {
                               if (auto edited = edit<FixtureModel>(id, db)) {
                                   if (identity)
                                       edited->setDefinitionResource(*identity);
                                   if (path)
                                       edited->setDefinitionPath(*path);
                               }
                           }});
        });
    }
    if (wanted(kResourceOutputMaskImages)) {
        forEach<Adjustment>(db, inContext, [&](const Adjustment &adjustment) {
            if (!masked(options.masks, adjustment.outputMask))
                return;
            const Archive::ObjectId id = adjustment.objectId();
            const QString name =
                adjustment.name().isEmpty() ? tr("Adjustment %1").arg(adjustment.number()) : adjustment.name();
            out.push_back({kResourceOutputMaskImages, adjustment.outputMask.imageId, adjustment.outputMask.imagePath,
                           name, [id, db](const QUuid *identity, const QString *path) {
                               if (auto edited = edit<Adjustment>(id, db))
                                   applyToMask(edited->outputMask, identity, path);
                           }});
        });
        forEach<Composition>(db, inContext, [&](const Composition &composition) {
            const Archive::ObjectId id = composition.objectId();
            const QString compositionName = composition.name().isEmpty()
                ? tr("Composition %1").arg(composition.number())
                : composition.name();
            for (const auto &[target, content] : composition.contentTargets()) {
                if (!masked(options.masks, content.outputMask))
                    continue;
                const quint8 number = target;
                out.push_back({kResourceOutputMaskImages, content.outputMask.imageId, content.outputMask.imagePath,
                               compositionName + QStringLiteral(" - ") + ContentTarget::displayName(target),
                               [id, db, number](const QUuid *identity, const QString *path) {
                                   auto edited = edit<Composition>(id, db);
                                   if (!edited)
                                       return;
                                   if (ContentTarget *content = edited->contentTarget(number))
                                       applyToMask(content->outputMask, identity, path);
                               }});
            }
        });
    }
    if (wanted(kResourceInterfaceFonts)) {
        forEach<InterfaceFont>(db, inContext, [&](const InterfaceFont &font) {
            const Archive::ObjectId id = font.objectId();
            out.push_back({kResourceInterfaceFonts, font.resourceId(), font.filePath(),
                           tr("Font %1").arg(font.serial()), [id, db](const QUuid *identity, const QString *path) {
                               if (auto edited = edit<InterfaceFont>(id, db)) {
                                   if (identity)
                                       edited->setResourceId(*identity);
                                   if (path)
                                       edited->setFilePath(*path);
                               }
                           }});
        });
    }
    if (wanted(kResourceInterfaceImages)) {
        if (options.themes == ThemeWalk::PerConfiguration) {
            forEach<InterfaceConfiguration>(db, inContext, [&](const InterfaceConfiguration &configuration) {
                if (const auto theme = read<InterfaceTheme>(configuration.themeId(), db, inContext))
                    addThemeReferences(*theme, db, false, out);
            });
        } else {
            forEach<InterfaceTheme>(db, inContext, [&](const InterfaceTheme &theme) {
                addThemeReferences(theme, db, options.themes == ThemeWalk::AllPortraitFirst, out);
            });
        }
    }
    std::erase_if(out, [](const Reference &reference) { return reference.identity.isNull(); });
    return out;
}

} // namespace

QString TanselProjectResourceManager::kindText(quint16 kind)
{
    switch (kind) {
    case kResourceLayoutBackgrounds:
        return tr("Layout backgrounds");
    case kResourceMediaClips:
        return tr("Media clips");
    case kResourceInterfaceFonts:
        return tr("Interface fonts");
    case kResourceOutputMaskImages:
        return tr("Output mask images");
    case kResourceDmxRecordings:
        return tr("DMX recordings");
    case kResourceCustomFixtureProfiles:
        return tr("Custom fixture profiles");
    case kResourceInterfaceImages:
        return tr("Interface images");
    default:
        return {};
    }
}

void TanselProjectResourceManager::indexProject(const QString &projectFolder, Archive::DatabaseId databaseId)
{
    // A fresh table: the counters below must count each reference once, and
    // records of an earlier index must not outlive the objects that used them.
    static_cast<ResourceManager &>(*this) = ResourceManager();
    m_projectFolder = projectFolder;
    if (!projectFolder.isEmpty())
        scanFolder(QDir(projectFolder).filePath(QLatin1String(kResourcesFolder)));
    indexUsedResources(databaseId);
    countResourceUsage(databaseId);
}

void TanselProjectResourceManager::indexUsedResources(Archive::DatabaseId databaseId)
{
    m_changedResources.clear();
    m_pendingUpdates.clear();
    WalkOptions options;
    options.themes = ThemeWalk::PerConfiguration;
    for (const Reference &reference : references(databaseId, options)) {
        if (reference.path.isEmpty())
            continue; // no source to compare with: the stored copy stays
        const Registration outcome = registerFile(reference.kind, reference.identity, reference.path);
        if (outcome.status != kRegisterConflict)
            continue;
        m_changedResources.push_back({reference.name, reference.identity, reference.path, reference.kind});
        if (!m_pendingUpdates.contains(reference.identity))
            m_pendingUpdates.append(reference.identity);
    }
}

void TanselProjectResourceManager::countResourceUsage(Archive::DatabaseId databaseId)
{
    WalkOptions options;
    options.masks = MaskFilter::Any;
    for (const Reference &reference : references(databaseId, options))
        setFileUsage(reference.identity, reference.kind, true);
}

void TanselProjectResourceManager::removePendingUpdates(const QList<QUuid> &identities)
{
    for (const QUuid &identity : identities)
        m_pendingUpdates.removeAll(identity);
}

bool TanselProjectResourceManager::applyPendingUpdates(Archive::DatabaseId databaseId)
{
    if (m_pendingUpdates.isEmpty())
        return false;
    bool changed = false;
    for (const Reference &reference : references(databaseId, WalkOptions())) {
        if (!m_pendingUpdates.contains(reference.identity))
            continue;
        // A source gone since the index would become an empty record: the
        // stored copy stays in use instead.
        QFile source(reference.path);
        if (reference.path.isEmpty() || !source.open(QIODevice::ReadOnly))
            continue;
        source.close();
        const QUuid identity = addFile(reference.path);
        if (identity.isNull())
            continue;
        setFileUsage(reference.identity, reference.kind, false);
        setFileUsage(identity, reference.kind, true);
        reference.set(&identity, nullptr);
        changed = true;
    }
    return changed;
}

void TanselProjectResourceManager::extractResources(ResourceTypeMask kinds, const QString &folder,
                                                    Archive::DatabaseId databaseId)
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    WalkOptions options;
    options.kinds = kinds;
    options.masks = MaskFilter::ImageKindWithPath;
    options.themes = ThemeWalk::AllPortraitFirst;
    for (const Reference &reference : references(databaseId, options)) {
        const QString copy = copyTo(folder, reference.identity, QFileInfo(reference.path).fileName());
        if (copy.isEmpty())
            continue;
        reference.set(nullptr, &copy);
    }
}

void TanselProjectResourceManager::exportResources(ResourceTypeMask kinds, const QString &folder,
                                                   Archive::DatabaseId databaseId) const
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    WalkOptions options;
    options.kinds = kinds;
    options.inContext = false;
    options.masks = MaskFilter::AnyWithPath;
    options.themes = ThemeWalk::AllPortraitFirst;
    for (const Reference &reference : references(databaseId, options))
        (void)copyTo(folder, reference.identity, QFileInfo(reference.path).fileName());
}

void TanselProjectResourceManager::setProjectFolder(const QString &path)
{
    if (m_projectFolder.isEmpty())
        return;
    const QString oldFolder = QDir::cleanPath(m_projectFolder);
    const QString newFolder = QDir::cleanPath(path);
    if (oldFolder == newFolder)
        return;
    rebasePaths(oldFolder, newFolder);
    m_projectFolder = path;
}

QList<QUuid> TanselProjectResourceManager::outsideResources(ResourceTypeMask kinds) const
{
    QList<QUuid> identities;
    for (const Resource &record : records()) {
        if (record.localPath.isEmpty() && !record.sourcePath.isEmpty() && (record.kindFlags & kinds) != 0
            && isUsedFor(record.uuid, kinds))
            identities.append(record.uuid);
    }
    return identities;
}

QList<QUuid> TanselProjectResourceManager::unreviewedOutsideResources(ResourceTypeMask kinds) const
{
    QList<QUuid> identities = outsideResources(kinds);
    identities.removeIf([this](const QUuid &identity) { return !m_unreviewed.contains(identity); });
    return identities;
}

QSet<QUuid> TanselProjectResourceManager::withheldResources() const
{
    QSet<QUuid> withheld;
    for (const QUuid &identity : m_unreviewed) {
        const Resource *record = find(identity);
        if (record && record->localPath.isEmpty())
            withheld.insert(identity);
    }
    return withheld;
}

void TanselProjectResourceManager::writeToArchive(FileArchive &writer, const QString &prefix, quint32 mask,
                                                  const QSet<QUuid> &include, const QSet<QUuid> &nameOnly,
                                                  ProgressHandler *progress) const
{
    const QSet<QUuid> withheld = withheldResources();
    for (const QUuid &identity : withheld) {
        const Resource *record = find(identity);
        if (include.contains(identity) || (isUsedFor(identity, mask) && (record->kindFlags & mask) != 0))
            debugPrintf("The file %s is left out of the project file: the user has not allowed it to be copied "
                        "into the project\n",
                        qUtf8Printable(record->sourcePath));
    }
    ResourceManager::writeToArchive(writer, prefix, mask, include, nameOnly, withheld, progress);
}

std::unique_ptr<Archive::ObjectBase> TanselProjectResourceManager::clone() const
{
    auto copy = std::make_unique<TanselProjectResourceManager>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
