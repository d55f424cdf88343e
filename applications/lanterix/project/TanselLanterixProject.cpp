#include "applications/lanterix/project/TanselLanterixProject.h"

#include "applications/lanterix/project/ControllerSaveSelection.h"
#include "applications/lanterix/project/ProjectContainer.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace {

const char *const kProductName = "Quelby Lanterix";
// The product whose projects carry a kind other than the design program's.
const char *const kOtherProductName = "Quelby Morvak";

} // namespace

TanselLanterixProject::TanselLanterixProject(bool keepFolder, QObject *parent)
    : QObject(parent)
    , TanselEditorProject(TanselProjectHeader::kDesignProjectKind, 0, keepFolder)
    , m_runMessageBox([](QMessageBox &box) {
        box.exec();
        return box.clickedButton();
    })
{
    header().origin = TanselProjectHeader::kOriginProject;
}

TanselLanterixProject::~TanselLanterixProject() = default;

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
    static const QStringList cachedFolders{
        QStringLiteral("archive.qeva"),       QStringLiteral("io_modules"),
        QStringLiteral("web_interface"),      QStringLiteral("custom_theme"),
        QStringLiteral("custom_certificate"), QStringLiteral("gobos"),
    };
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
