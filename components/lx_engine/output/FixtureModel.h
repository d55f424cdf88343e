#pragma once

// One personality (one DMX mode) of a lighting fixture as the fixture
// library describes it (type code 230, array 34): its header record (key,
// class, size, layout), its elements with their parameters and footprints,
// the patch map, the named patch groups and the hue tables of hue-table
// elements. A project keeps a copy of every model its fixtures use; fixtures
// refer to it by object number. The model answers the channel, footprint and
// colour questions of playback, patch, plan views and the fixture library,
// checks a freshly read definition (validate) and renumbers or converts its
// functions for the library.
//
// Stored form (current; older forms in FixtureModel.cpp):
//   element 121 around the FixtureModelSpec
//   note QString (from version 587)
//   elements "vector" of FixtureModelElement (element 130 each)
//   patchMap "vector" of PatchMapEntry (element 124 each)
//   patchGroups "map" of id quint32 to name QString
//   hueTables "vector" of HueTable (element 270 each; from version 73)
//   definitionResource QUuid, definitionPath QString (from version 609)
// The footprint cache is never stored.
//
// Channel values (writeChannelValues) put a 16-bit value's coarse (high)
// byte on the parameter's first channel and the fine (low) byte on the next,
// the order in which the output drivers read a 16-bit parameter.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction. The footprint query fills
// a cache on first use, so one model must not be queried from two threads at
// once. Owns all its records.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/FixtureModelElement.h"
#include "components/lx_engine/output/FixtureModelSpec.h"
#include "components/lx_engine/output/HueTable.h"
#include "components/lx_engine/output/PatchMapEntry.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <map>
#include <utility>
#include <vector>

class LX_ENGINE_EXPORT FixtureModel : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 230;
    static constexpr Archive::ArrayId kArrayId = 34;

    // Format versions at which the stored form or its meaning changed.
    static constexpr quint16 kHueTablesVersion = 73;        // hue tables stored from here on
    static constexpr quint16 kLastOldHighlightVersion = 255; // hue-table highlights fixed up to here
    static constexpr quint16 kRenumberedModesVersion = 266;  // manufacturer 0 modes renumbered before this
    static constexpr quint16 kNoteVersion = 587;             // note stored from here on
    static constexpr quint16 kDefinitionVersion = 609;       // definition resource and path from here on

    // Patch group ids the definition reader gives to "intensity" and "fixture".
    static constexpr quint32 kIntensityPatchGroup = 0;
    static constexpr quint32 kFixturePatchGroup = 1;

    // daliColourKind of a model that is not a DALI model.
    static constexpr int kNotDali = 255;

    // Channels per patch group, in order of first appearance.
    using Footprint = std::vector<std::pair<int, quint16>>;

    // An empty model (see reset).
    FixtureModel();

    // The FixtureModelSpec record reset (its legacy flag kept), every
    // element, the patch map, patch groups, hue tables and the footprint cache
    // emptied. Note, definition resource and definition path stay.
    void reset();

    // --- Content -------------------------------------------------------

    const FixtureModelSpec &spec() const { return m_spec; }
    FixtureModelSpec &spec() { return m_spec; }

    const QString &note() const { return m_note; }
    void setNote(const QString &note) { m_note = note; }

    const std::vector<FixtureModelElement> &elements() const { return m_elements; }
    // Each of these empties the footprint cache, which then follows the new
    // elements.
    void setElements(std::vector<FixtureModelElement> elements);
    void addElement(FixtureModelElement element);
    // Precondition: index < elements().size(). The reference lives until the
    // element list changes; a footprint query made while it is held and the
    // element's patch points are then changed answers from the old patch
    // points until the next call of element() or another change.
    FixtureModelElement &element(std::size_t index);

    const std::vector<PatchMapEntry> &patchMap() const { return m_patchMap; }
    void setPatchMap(std::vector<PatchMapEntry> patchMap) { m_patchMap = std::move(patchMap); }

    const std::map<quint32, QString> &patchGroups() const { return m_patchGroups; }
    void setPatchGroupName(quint32 id, const QString &name) { m_patchGroups[id] = name; }
    // The group's name, or an empty text.
    QString patchGroupName(quint32 id) const;

    const std::vector<HueTable> &hueTables() const { return m_hueTables; }
    void setHueTables(std::vector<HueTable> tables) { m_hueTables = std::move(tables); }
    void addHueTable(HueTable table) { m_hueTables.push_back(std::move(table)); }
    bool hasHueTable(quint32 id) const;
    // The name of the first table with `id`, or an empty text.
    QString hueTableName(quint32 id) const;

    // The project resource holding a copy of the custom definition file the
    // model was read from (null when none) and that file's path.
    const QUuid &definitionResource() const { return m_definitionResource; }
    void setDefinitionResource(const QUuid &resource) { m_definitionResource = resource; }
    const QString &definitionPath() const { return m_definitionPath; }
    void setDefinitionPath(const QString &path) { m_definitionPath = path; }

    // --- Queries -------------------------------------------------------

    // Channels in `patchGroup` over all elements (FixtureModelElement::
    // kAllPatchGroups: every group), less constant channels unless
    // `includeConstant`.
    int channelCount(int patchGroup, bool includeConstant) const;
    // The elements' patch points summed per group in order of first
    // appearance (counts saturate at 65535). Built on first use and kept; the
    // reference lives until the model's elements change.
    const Footprint &patchGroupFootprint() const;
    // One element, one patch group and not a DALI model.
    bool isSinglePatchGroup() const;
    bool hasFunction(quint32 function) const;
    // Some element mixes colour (CMY or hue table).
    bool hasColourMixing() const;
    bool hasVirtualIntensity() const;
    // From the first element on, while elements mix colour virtually
    // (kFlagVirtualColourMixing without kFlagOtherFunctions): the first that
    // has an intensity parameter tells whether it is real.
    bool hasRealIntensityBesideVirtualColour() const;
    // No element has functions 11 or 13 or mixes CMY: a gel gives the colour.
    bool takesGel() const;
    // An "led" model whose every element is a plain RGB pixel: only functions
    // 0, 1, 2, 3, 5 and 6, and either three real colour parameters without
    // real intensity or a real intensity with fewer than three.
    bool isRgbPixelModel() const;
    // kNotDali unless a "dali" model; then 1 for CMY without amber or white,
    // 2 for colour temperature, 3 for other colour, 0 for none.
    int daliColourKind() const;
    // Element count, patch point count, or a patch point's group or size
    // differs.
    bool patchLayoutDiffers(const FixtureModel &other) const;
    // Some element qualifies for convertToHueTables.
    bool needsHueTableConversion() const;

    // Writes the rest values (or the highlight values when `useHighlight`) of
    // the model's channels first .. end - 1 of `patchGroup` into `buffer`,
    // which must hold end - first bytes; buffer[0] is channel `first`. The
    // channels are laid out element after element (elements with
    // kFlagNoFootprint take none), each element's run being its first patch
    // point in the group. A value lands only inside its own element's run and
    // inside the buffer; a 16-bit value whose second channel is outside
    // writes neither byte. 16-bit values are written coarse (high) byte
    // first. Constant channels take their value; duplicates copy a channel
    // written before them. Channels nothing writes keep their bytes.
    // Returns the channels the elements take in the group, whether or not
    // they fitted the buffer.
    int writeChannelValues(int patchGroup, int first, quint8 *buffer, int end, bool useHighlight) const;

    // --- Changes for the fixture library ----------------------------------

    // Renumbers every parameter and hue table from old to new function ids.
    // A parameter whose id is missing from `map` is dropped; a hue table
    // whose id is missing keeps it; each missing id prints "Function not
    // mapped, internal error" and the model stays usable. Where two old ids
    // map to one new id in an element, the lower old id's parameter is kept.
    void remapFunctions(const std::map<quint32, quint32> &map);

    // Turns the colour-mixing elements (kFlagCmy with amber or white, not
    // virtual, not warm/cool white, not in a DALI model) into hue-table
    // elements driven by new parameters under `functionIds` (one id per
    // component, in component order) and builds the model's hue tables from
    // the built-in component tables. Elements whose components cannot be
    // found, or need more ids than given, are left alone and make the result
    // false; elements whose components differ from the first converted
    // element's are left alone. Afterwards the key's mode id has bit 6 set
    // (a converted mode), whatever was converted.
    bool convertToHueTables(const std::vector<quint32> &functionIds);

    // --- Validation ----------------------------------------------------

    // Checks a model the definition reader has built: name, class, key,
    // elements against geometry and patch map, size and shape. On failure
    // returns false with the first failing test's message (translatable,
    // context "QObject") in `message`; `message` is untouched on success.
    // Once the patch map has passed, each element's first patch point takes
    // its patch map entry's group, also when a later test fails.
    bool validate(QString &message);

    // --- Stored form ---------------------------------------------------

    // Reads the fields the stream's version holds, then fixes hue-table
    // highlights (version 255 and older) and renumbers the modes of
    // manufacturer 0 (before version 266). Throws the stream's
    // std::runtime_error on short or damaged input, the generic forms' and
    // records' errors (a hue table of more than 2048 levels, a key field out
    // of range); the caller then discards the partly loaded model.
    void load(InStream &stream) override;
    // Always the current form.
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A deep copy (footprint cache included) with no object id.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    void applyOldHueTableHighlights();
    void stampPatchMapGroups();
    void convertElementToHueTables(FixtureModelElement &element, const std::vector<int> &components,
                                   const std::vector<quint32> &functionIds) const;
    bool qualifiesForHueTables(const FixtureModelElement &element) const;

    FixtureModelSpec m_spec;
    QString m_note;
    std::vector<FixtureModelElement> m_elements;
    std::vector<PatchMapEntry> m_patchMap;
    mutable Footprint m_footprintCache; // empty until first asked for
    std::map<quint32, QString> m_patchGroups;
    std::vector<HueTable> m_hueTables;
    QUuid m_definitionResource;
    QString m_definitionPath;
};
