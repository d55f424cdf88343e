#include "applications/lanterix/project/TanselLanterixProject.h"

#include "applications/lanterix/ProductNames.h"
#include "applications/lanterix/project/ControllerSaveSelection.h"
#include "applications/lanterix/project/EnsureSectionObject.h"
#include "applications/lanterix/project/ProjectContainer.h"
#include "applications/lanterix/project/ProjectFolderNames.h"
#include "components/lx_engine/programming/ColourDataState.h"
#include "components/lx_engine/programming/Gradient.h"
#include "os/DebugOutput.h"
#include "zephon_core/app/ZephonApp.h"
#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/Transaction.h"
#include "zephon_widgets/colour/ColourPalette.h"
#include "zephon_widgets/colour/ColourPaletteModel.h"
#include "zephon_widgets/colour/ColourSwatch.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

TanselLanterixProject::TanselLanterixProject(bool keepFolder, QObject *parent)
    : TanselLanterixProject(nullptr, keepFolder, parent)
{
}

TanselLanterixProject::TanselLanterixProject(TanselAppEngine *engine, bool keepFolder, QObject *parent)
    : QObject(parent)
    , TanselEditorProject(TanselProjectHeader::kDesignProjectKind, 0, keepFolder)
    , m_runMessageBox([](QMessageBox &box) {
        box.exec();
        return box.clickedButton();
    })
{
    m_engine = engine;
    header().origin = TanselProjectHeader::kOriginProject;
}

TanselLanterixProject::~TanselLanterixProject()
{
    releaseColourData();
}

void TanselLanterixProject::setMessageBoxRunner(MessageBoxRunner runner)
{
    m_runMessageBox = std::move(runner);
}

bool TanselLanterixProject::confirmBreakLock()
{
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(tr("Project is locked"));
    box.setText(tr("This project is open in another instance of %1. Do you want to break the lock?")
                    .arg(QLatin1String(kProductName)));
    box.setInformativeText(tr("Only break the lock if you are sure that the project is not in use. Otherwise, "
                              "this could lead to corruption of the project if another application is "
                              "editing it."));
    QPushButton *breakLock = box.addButton(tr("Break Lock"), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Cancel);
    return m_runMessageBox(box) == breakLock;
}

int TanselLanterixProject::readHeader(QIODevice *device, QString &errorText)
{
    const TanselProjectHeader before = header();
    const int result = TanselEditorProject::readHeader(device, errorText);
    if (result < 0 || header().projectKind == TanselProjectHeader::kDesignProjectKind)
        return result;
    header() = before;
    errorText = tr("%1 cannot open %2 projects").arg(QLatin1String(kProductName), QLatin1String(kOtherProductName));
    return TanselProjectHeader::kInvalid;
}

int TanselLanterixProject::prepareExistingFolder(const QString &folderPath, QString &errorText)
{
    static const QStringList cachedFolders = [] {
        QStringList names;
        for (const char *name : ProjectFolders::kClearedBeforeUnpacking)
            names.append(QLatin1String(name));
        return names;
    }();
    return removeCachedFolders(folderPath, cachedFolders, errorText);
}

bool TanselLanterixProject::writeContents(QIODevice *device, quint64 *counter, ProgressHandler *progress)
{
    ProjectContainerSources sources;
    sources.workingFolder = folderPath();
    sources.databaseId = databaseId();
    sources.folderLock = &m_folderLock;
    QString errorText;
    const bool written = saveProjectContainer(device, sources, ControllerSaveSelection::wholeProject(m_resourceTypeFlags),
                                              counter, progress, &errorText);
    if (!written)
        setErrorText(errorText);
    return written;
}

bool TanselLanterixProject::storeSwatchColours(const std::vector<quint32> &colours)
{
    if (databaseId() == Archive::kNoDatabase) {
        debugPrintf("The project's colours were not stored: no database is open\n");
        return false;
    }
    if (Archive::isCallingTransponders(databaseId())) {
        // Edits are refused while the changes are delivered; the swatch
        // changes then because a subscriber picked a colour.
        QMetaObject::invokeMethod(this, [this, colours] { storeSwatchColours(colours); }, Qt::QueuedConnection);
        return false;
    }
    return storeColours(ColourList::Swatch, colours);
}

bool TanselLanterixProject::storePaletteColours(const std::vector<quint32> &colours)
{
    return storeColours(ColourList::Palette, colours);
}

bool TanselLanterixProject::storeColours(ColourList list, const std::vector<quint32> &colours)
{
    const Archive::DatabaseId id = databaseId();
    if (id == Archive::kNoDatabase) {
        debugPrintf("The project's colours were not stored: no database is open\n");
        return false;
    }
    const bool stored = Archive::runTransaction(
        [&] {
            // Every project gets the object with its defaults; a damaged one
            // that lacks it gets it back rather than losing the colours.
            ensureSectionObject<ColourDataState>(ColourDataState::kArrayId, 0, id);
            Archive::ObjectPtr<ColourDataState> state = Archive::editObject<ColourDataState>(0, id);
            if (list == ColourList::Swatch)
                state->setSwatchColours(colours);
            else
                state->setPaletteColours(colours);
        },
        [](const Archive::archive_exception &error) {
            debugPrintf("The project's colours were not stored: %s\n", error.what());
        },
        {}, id);
    if (stored) {
        if (ZephonApp *app = ZephonApp::instance())
            app->setProjectModified(true);
        else
            setModified(true);
    }
    return stored;
}

void TanselLanterixProject::loadColourData()
{
    std::vector<quint32> swatchColours;
    std::vector<quint32> paletteColours;
    if (databaseId() != Archive::kNoDatabase) {
        if (const auto state = Archive::getObject<ColourDataState>(0, databaseId())) {
            swatchColours = state->swatchColours();
            paletteColours = state->paletteColours();
        }
    }
    releaseColourData();

    // Each push goes to the front, so the oldest goes in first.
    m_colourSwatch = std::make_unique<ColourSwatch>();
    m_colourSwatch->setSize(int(swatchColours.size()));
    for (auto it = swatchColours.crbegin(); it != swatchColours.crend(); ++it)
        m_colourSwatch->addColour(Gradient::unpackColour(*it));

    m_colourPalette = std::make_unique<ColourPalette>();
    for (const quint32 colour : paletteColours)
        m_colourPalette->appendColour(Gradient::unpackColour(colour));

    ColourSwatch::setActiveSwatch(m_colourSwatch.get());
    ColourPaletteModel::instance()->addPalette(m_colourPalette.get());
    connect(m_colourSwatch.get(), &ColourSwatch::swatchChanged, this, &TanselLanterixProject::onColourSwatchChanged);
    connect(m_colourPalette.get(), &ColourPalette::changed, this, &TanselLanterixProject::onColourPaletteChanged);
}

void TanselLanterixProject::releaseColourData()
{
    if (m_colourSwatch) {
        m_colourSwatch->disconnect(this);
        ColourSwatch::deactivate(m_colourSwatch.get());
        m_colourSwatch.reset();
    }
    if (m_colourPalette) {
        m_colourPalette->disconnect(this);
        ColourPaletteModel::instance()->removePalette(m_colourPalette.get());
        m_colourPalette.reset();
    }
}

void TanselLanterixProject::onColourSwatchChanged()
{
    if (!m_colourSwatch)
        return;
    std::vector<quint32> colours;
    colours.reserve(size_t(m_colourSwatch->colours().size()));
    for (const RGBData &colour : m_colourSwatch->colours())
        colours.push_back(Gradient::packColour(colour));
    // A change made while the database delivers its changes is queued there.
    storeSwatchColours(colours);
}

void TanselLanterixProject::onColourPaletteChanged()
{
    if (!m_colourPalette)
        return;
    std::vector<quint32> colours;
    colours.reserve(size_t(m_colourPalette->count()));
    for (const RGBData &colour : m_colourPalette->colours())
        colours.push_back(Gradient::packColour(colour));
    storePaletteColours(colours);
}
