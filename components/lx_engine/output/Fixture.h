#pragma once

// One lighting fixture of the installation as the patch and the programming
// see it (type code 120, array 2): an instance of a fixture model (array 34)
// with its user number and name, the fixture elements made for the model's
// elements (array 3), its own copy of the model's patch map, its output
// adjustments (maximum intensity, pan/tilt inversion and swap, dimmer
// curve), the RDM device UIDs bound to it and, for a DALI fixture, its DALI
// gear settings. Where the fixture is placed on a layout is held elsewhere.
//
// A fixture is a DALI fixture when daliColourKind is not kNotDali; it then
// holds the model's DALI colour kind.
//
// Stored form (current): element 441 UserObjectId; fixtureModelId quint32;
// elementIds and visibleElementIds "vector" of quint32; patchMap "vector"
// of PatchMapEntry (124); maxIntensity quint32; invertPan, invertTilt,
// swapPanTilt bool; dimmerCurve quint16; rdmUids "vector" of quint64;
// daliColourKind quint8; element 199 DaliFixtureProperties only when
// daliColourKind is not kNotDali; reservedId quint32. Older forms change at
// versions 62, 300, 380, 504 and 583 (see load()).
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction. The operations that
// read the model or the elements use the given database on the calling
// thread; those that create or edit elements need that thread's open edit
// transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/DaliFixtureProperties.h"
#include "components/lx_engine/output/PatchMapEntry.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "components/lx_engine/programming/FixOrGroupKey.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QPoint>
#include <QtCore/QString>

#include <vector>

class FixtureModel;

class LX_ENGINE_EXPORT Fixture : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 120;
    static constexpr Archive::ArrayId kArrayId = 2;

    static constexpr quint8 kNotDali = 255;
    static constexpr quint32 kFullIntensity = 65536; // 16.16: 100 %

    // Format versions at which the stored form changed.
    static constexpr quint16 kModelNumberVersion = 62;   // model number, pan/tilt, dimmer curve
    static constexpr quint16 kUserObjectIdVersion = 300; // UserObjectId element, reservedId
    static constexpr quint16 kDaliColourKindVersion = 380;
    static constexpr quint16 kLastOldWordVersion = 503; // an unused quint32 from 300 to here
    static constexpr quint16 kRdmUidsVersion = 583;

    // The text appended to the name of a fixture of a legacy model.
    static const QString &legacyNameSuffix(); // " (Legacy)"

    const UserObjectId &userObjectId() const { return m_userObjectId; }
    void setUserObjectId(const UserObjectId &id) { m_userObjectId = id; }
    quint32 number() const { return m_userObjectId.number(); }
    void setNumber(quint32 number) { m_userObjectId.setNumber(number); }
    const QString &name() const { return m_userObjectId.name(); }
    // Line feeds become spaces.
    void setName(const QString &name) { m_userObjectId.setName(name); }

    // Object number of the FixtureModel (array 34); -1 for none.
    qint32 fixtureModelId() const { return m_fixtureModelId; }
    // The number alone: elements, name and patch map stay (the load
    // migrations repair older fixtures in place). setModel binds a model.
    void setFixtureModelId(qint32 modelId) { m_fixtureModelId = modelId; }
    // Object numbers of the fixture's elements (array 3), in model order.
    const std::vector<quint32> &elementIds() const { return m_elementIds; }
    // The elements whose model element is not hidden, same order.
    const std::vector<quint32> &visibleElementIds() const { return m_visibleElementIds; }
    const std::vector<PatchMapEntry> &patchMap() const { return m_patchMap; }
    void setPatchMap(const std::vector<PatchMapEntry> &patchMap) { m_patchMap = patchMap; }

    // 16.16 fixed point; kFullIntensity is 100 %.
    quint32 maxIntensity() const { return m_maxIntensity; }
    void setMaxIntensity(quint32 value) { m_maxIntensity = value; }
    // maxIntensity in whole percent, rounded half up.
    quint32 maxIntensityPercent() const;
    bool invertPan() const { return m_invertPan; }
    void setInvertPan(bool invert) { m_invertPan = invert; }
    bool invertTilt() const { return m_invertTilt; }
    void setInvertTilt(bool invert) { m_invertTilt = invert; }
    bool swapPanTilt() const { return m_swapPanTilt; }
    void setSwapPanTilt(bool swap) { m_swapPanTilt = swap; }
    // Coded as the model's dimmer curve.
    quint16 dimmerCurve() const { return m_dimmerCurve; }
    void setDimmerCurve(quint16 curve) { m_dimmerCurve = curve; }

    // Sorted ascending, no repeats.
    const std::vector<quint64> &rdmUids() const { return m_rdmUids; }
    // Inserts `uid` at its sorted place unless present.
    void addRdmUid(quint64 uid);
    void removeRdmUid(quint64 uid);
    bool hasRdmUid(quint64 uid) const;

    quint8 daliColourKind() const { return m_daliColourKind; }
    // The kind alone (kNotDali: not a DALI fixture); the DALI properties stay.
    void setDaliColourKind(quint8 kind) { m_daliColourKind = kind; }
    bool isDali() const { return m_daliColourKind != kNotDali; }
    const DaliFixtureProperties &daliProperties() const { return m_daliProperties; }
    void setDaliProperties(const DaliFixtureProperties &properties) { m_daliProperties = properties; }

    // Stored, copied and defaulted; nothing here reads it.
    qint32 reservedId() const { return m_reservedId; }
    void setReservedId(qint32 id) { m_reservedId = id; }

    // Binds the fixture to model `modelId` (array 34): takes the model's
    // number, DALI colour kind, name (with legacyNameSuffix for a legacy
    // model), patch map and dimmer curve, then creates one FixtureElement
    // per model element in array 3 (owner: this fixture's object number) and
    // lists them. Elements listed before are not deleted. Needs the calling
    // thread's edit transaction; throws Archive::archive_exception when the
    // model does not exist or an element cannot be created.
    void setModel(qint32 modelId, Archive::DatabaseId databaseId = Archive::kCurrentDatabase);
    // Switches to model `modelId` keeping the elements: a name equal to the
    // one the current model would give is emptied first; the model's number,
    // DALI colour kind, patch map and dimmer curve are taken; an empty name
    // gets the new model's; every listed element's slot texts are cleared
    // (elements missing from the database are skipped). Needs the calling
    // thread's edit transaction; throws Archive::archive_exception when the
    // new model does not exist.
    void changeModel(qint32 modelId, Archive::DatabaseId databaseId = Archive::kCurrentDatabase);

    // Position of `elementId` in elementIds; -1 when absent.
    int elementIndex(quint32 elementId) const;
    // (model width × x / 65536, model height × y / 65536) for the model's
    // geometry point (x, y) at the element's position; (0, 0) for an element
    // that is not the fixture's, or without model or point.
    QPoint elementPosition(quint32 elementId, Archive::DatabaseId databaseId = Archive::kCurrentDatabase) const;
    // The element's first channel in the fixture's footprint for one patch
    // group (-1: all groups), constant channels counted: without a patch map
    // the channels of the model elements before it, otherwise of the model
    // elements whose patch-map position is lower than its own (an element
    // without an entry sorts last). -1 for an element that is not the
    // fixture's; 0 without the model.
    int elementChannelOffset(quint32 elementId, int patchGroup,
                             Archive::DatabaseId databaseId = Archive::kCurrentDatabase) const;

    // Kind 1 for a fixture that is not a DALI fixture, 7 with daliColourKind
    // in byte 3 for a DALI fixture; the low 16 bits of the object number.
    FixOrGroupKey typeKey() const;

    // Takes `other`'s name; when `other` is not a DALI fixture also its
    // maxIntensity, dimmerCurve, invertPan, invertTilt and swapPanTilt and,
    // element by element at equal positions, its elements' slot texts (this
    // fixture's elements are edited in the calling thread's transaction;
    // elements missing on either side are skipped).
    void copySettingsFrom(const Fixture &other, Archive::DatabaseId databaseId = Archive::kCurrentDatabase);

    // The patch-group ids of the model's footprint, in order; empty
    // without the model.
    std::vector<int> modelPatchGroupFootprint(Archive::DatabaseId databaseId = Archive::kCurrentDatabase) const;
    // True when the model has the "rkavel" class.
    bool hasRKavelModel(Archive::DatabaseId databaseId = Archive::kCurrentDatabase) const;

    // Reads the stored form of the stream's format version. Older streams'
    // data that has no place here goes to the load context (value 2) under
    // the loading object's number (value 0): the model record and function
    // texts of streams before 62 and the DALI mark; without a context they
    // are read and dropped. Throws std::runtime_error (the stream's, or the
    // generic forms' for counts beyond their limits) on damaged input.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A deep copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    // Takes number, DALI colour kind, patch map and dimmer curve of the
    // model; answers the name the model gives a fixture.
    QString takeModel(qint32 modelId, const FixtureModel &model);

    UserObjectId m_userObjectId;
    qint32 m_fixtureModelId = -1;
    std::vector<quint32> m_elementIds;
    std::vector<quint32> m_visibleElementIds;
    std::vector<PatchMapEntry> m_patchMap;
    quint32 m_maxIntensity = kFullIntensity;
    bool m_invertPan = false;
    bool m_invertTilt = false;
    bool m_swapPanTilt = false;
    quint16 m_dimmerCurve = 0;
    std::vector<quint64> m_rdmUids;
    quint8 m_daliColourKind = kNotDali;
    DaliFixtureProperties m_daliProperties;
    qint32 m_reservedId = -1;
};
