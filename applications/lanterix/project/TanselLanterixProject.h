#pragma once

// The design program's open project: refuses project files of the other
// product and asks the user before breaking the lock of a working folder
// that another instance holds. The header it writes marks the file as saved
// by the design program (kind 1, flag 0, origin 1). It also keeps the
// project's recent colours (swatch) and colour palette in the project's
// ColourDataState (array 35, object 0).
//
// Thread: GUI. Owned by the document frame while the project is open.

#include "applications/lanterix/LanterixGlobal.h"
#include "applications/lanterix/project/TanselEditorProject.h"

#include <QtCore/QObject>
#include <QtCore/QRecursiveMutex>

#include <functional>
#include <memory>
#include <vector>

class ColourPalette;
class ColourSwatch;
class QAbstractButton;
class QMessageBox;

class TanselAppEngine;

class LANTERIX_EXPORT TanselLanterixProject : public QObject, public TanselEditorProject
{
    Q_OBJECT

public:
    // Shows `box` modally and returns the button that was clicked, or null
    // when the box was closed without one.
    using MessageBoxRunner = std::function<QAbstractButton *(QMessageBox &box)>;

    // `keepFolder`: the working folder stays on disk when the project goes.
    // `engine`: the application engine the project belongs to (not owned;
    // null in tests that need none).
    explicit TanselLanterixProject(bool keepFolder, QObject *parent = nullptr);
    TanselLanterixProject(TanselAppEngine *engine, bool keepFolder, QObject *parent = nullptr);
    ~TanselLanterixProject() override;

    // Replaces how questions to the user are shown (default: QMessageBox::exec).
    void setMessageBoxRunner(MessageBoxRunner runner);

    // Which kinds of outside resources the whole-project save packs; set by
    // the application when it commits the project.
    void setResourceTypeFlags(quint32 flags) { m_resourceTypeFlags = flags; }

    TanselAppEngine *engine() const { return m_engine; }
    [[nodiscard]] quint32 resourceTypeFlags() const { return m_resourceTypeFlags; }
    // Held while the database folder is listed and copied for a save, so a
    // controller's save and a project save never see each other's files half-written.
    [[nodiscard]] QRecursiveMutex &folderLock() { return m_folderLock; }

    // The number of provenance records after the last commit; kept by the
    // commit.
    void setProvenanceCount(qint32 count) { m_provenanceCount = count; }
    [[nodiscard]] qint32 provenanceCount() const { return m_provenanceCount; }

    // Replaces the stored swatch colours (0xAARRGGBB, most recent first) of
    // the project database, in one edit transaction, and marks the project
    // modified. While the database delivers its changes on this thread no
    // edit is possible: the store is then queued to the event loop and runs
    // once the delivery is over. A failed transaction, or a project without
    // a database, is dropped (reported to the debug output only) and marks
    // nothing. Returns whether the colours were stored now.
    bool storeSwatchColours(const std::vector<quint32> &colours);
    // The same for the palette colours, in palette order; never queued (a
    // delivery in progress makes it fail).
    bool storePaletteColours(const std::vector<quint32> &colours);

    // Builds the project's swatch and palette from the stored colours of the
    // project database (an absent ColourDataState, or no database, gives an
    // empty swatch and palette), replacing any built before; makes the swatch
    // the active swatch, registers the palette with ColourPaletteModel, and
    // from then on stores every change of either. Building them stores and
    // marks nothing. A database error is thrown before anything is replaced.
    void loadColourData();
    // Stops storing colour changes, withdraws the swatch as the active swatch
    // and the palette from ColourPaletteModel, and deletes both. Nothing when
    // they were never built. Also run when the project is destroyed.
    void releaseColourData();
    // Null outside loadColourData() .. releaseColourData(). Owned here.
    [[nodiscard]] ColourSwatch *colourSwatch() const { return m_colourSwatch.get(); }
    [[nodiscard]] ColourPalette *colourPalette() const { return m_colourPalette.get(); }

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

private Q_SLOTS:
    // Store the swatch (most recent first) or the palette, through
    // storeSwatchColours / storePaletteColours.
    void onColourSwatchChanged();
    void onColourPaletteChanged();

private:
    TanselAppEngine *m_engine = nullptr;
    enum class ColourList { Swatch, Palette };
    bool storeColours(ColourList list, const std::vector<quint32> &colours);

    MessageBoxRunner m_runMessageBox;
    quint32 m_resourceTypeFlags = 0;
    QRecursiveMutex m_folderLock;
    qint32 m_provenanceCount = 0;
    std::unique_ptr<ColourSwatch> m_colourSwatch;
    std::unique_ptr<ColourPalette> m_colourPalette;
};
