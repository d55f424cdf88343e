#pragma once

// One separately controlled part of a fixture (type code 125, array 3): a
// cell, head or channel group, tied to one element of the fixture's model,
// with the texts the user gave to the model's plain ranges (the slots) of
// some functions. The owning fixture's list of element numbers is the only
// ordering of its elements.
//
// Slots: a slot of a function is the index of one of the ranges that
// FixtureModelElement::strobeRanges(function, false) lists for the model
// element (its plain ranges, without "open"). Only valid slots take texts.
// The model element is found through the database: the owning fixture
// (array 2), its model (array 34), the model's element modelElementIndex;
// the overloads that take the model element serve callers that hold it.
//
// Stored form (current): fixtureId quint32; modelElementIndex quint16;
// slotValues "map" of "pair" {function quint32, slot quint32} to QString.
// Streams before 62 hold, in place of the last two, the whole model element
// (element 130); streams before 362 end with the element's old patch, a
// "set" of LegacyPatchRecord (129). Both go to the load context (see
// load()).
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction. The queries that resolve
// the model read the given database on the calling thread.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

#include <map>
#include <utility>

struct FixtureModelElement;

class LX_ENGINE_EXPORT FixtureElement : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 125;
    static constexpr Archive::ArrayId kArrayId = 3;

    // Format versions at which the stored form changed.
    static constexpr quint16 kModelElementIndexVersion = 62; // index and slot map from here
    static constexpr quint16 kNoLegacyPatchVersion = 362;    // no old patch set from here

    // (function id, slot) -> text, ordered by function id, then slot.
    using SlotKey = std::pair<quint32, quint32>;
    using SlotValueMap = std::map<SlotKey, QString>;

    // Object number of the owning Fixture (array 2); -1 for none.
    qint32 fixtureId() const { return m_fixtureId; }
    // Index of the element in the model's element list.
    quint16 modelElementIndex() const { return m_modelElementIndex; }
    const SlotValueMap &allSlotValues() const { return m_slotValues; }

    // No owner, index 0, no slot texts.
    void reset();
    void setOwner(qint32 fixtureId, quint16 modelElementIndex);

    // The stored text of a slot; empty when there is none.
    QString slotValue(quint32 functionId, quint32 slot) const;
    // All texts of one function, by slot.
    std::map<quint32, QString> slotValues(quint32 functionId) const;
    // Removes the text of a slot, if any.
    void clearSlotValue(quint32 functionId, quint32 slot);
    // Removes every slot text (the model changed).
    void clearSlotValues();
    // Replaces all slot texts by a copy of `other`'s.
    void copySlotValuesFrom(const FixtureElement &other);

    // True when `slot` is a slot of `functionId` in the model element.
    static bool isValidSlot(const FixtureModelElement &modelElement, quint32 functionId, quint32 slot);
    bool isValidSlot(quint32 functionId, quint32 slot, Archive::DatabaseId databaseId = Archive::kCurrentDatabase) const;

    // Stores `text` for a valid slot (creating the entry) and answers true;
    // an invalid slot, or a model element that cannot be found, stores
    // nothing and answers false.
    bool setSlotValue(const FixtureModelElement &modelElement, quint32 functionId, quint32 slot, const QString &text);
    bool setSlotValue(quint32 functionId, quint32 slot, const QString &text,
                      Archive::DatabaseId databaseId = Archive::kCurrentDatabase);

    // For a valid slot the stored text when it is not empty, otherwise the
    // model's name of range `slot`; empty for an invalid slot.
    QString slotText(const FixtureModelElement &modelElement, quint32 functionId, quint32 slot) const;
    QString slotText(quint32 functionId, quint32 slot, Archive::DatabaseId databaseId = Archive::kCurrentDatabase) const;

    // The model's name of range `rangeIndex` of the function (empty when
    // there is no such range) in which, for each valid slot in the order of
    // FixtureModelElement::strobeRanges, a leading part equal to the slot
    // range's model name (case-sensitive) is replaced by the slot's stored
    // text when that is not empty.
    QString rangeText(const FixtureModelElement &modelElement, quint32 functionId, int rangeIndex) const;
    QString rangeText(quint32 functionId, int rangeIndex, Archive::DatabaseId databaseId = Archive::kCurrentDatabase) const;

    // Reads the stored form of the stream's format version. The model
    // element of streams before 62 gives the index and, for the functions of
    // kLegacyNamedFunctions, the slot texts: every range of that function
    // without range-mode bits gives (function, its index) its name. That
    // model element and the old patch records go to the load context (value
    // 2) under the loading object's number (value 0); without a context they
    // are read and dropped. Throws std::runtime_error (the stream's, or the
    // generic forms' for counts beyond their limits) on damaged input.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A deep copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Functions whose old range names become slot texts on loading streams
    // before 62.
    static constexpr quint32 kLegacyNamedFunctions[] = {11, 13, 15, 19};

private:
    void loadLegacyModelElement(InStream &stream);
    void loadLegacyPatch(InStream &stream);

    qint32 m_fixtureId = -1;
    quint16 m_modelElementIndex = 0;
    SlotValueMap m_slotValues;
};
