#pragma once

// A look: the compiled state that a scene, a cue, a timeline or the look
// editor hands to playback. Per fixture element a run of look elements
// (Lkel), tables of values and value sequences that the look elements refer
// to, element contents played as fragments, DALI elements, a look-wide fade
// time (compact code, CompactTime.h) and the parameters that spread that fade
// over the look's elements.
//
// The look elements are kept grouped by fixture element number, the groups
// in ascending element order: usedElements() and computeSpread() rely on it,
// and appendElement() leaves keeping it to the caller.
//
// Stored by its owner inside an element tagged kTypeCode, which the owner
// opens and closes around save() and load(); load() reads every format
// version back to the oldest. Fragments and DALI elements keep the stored
// forms of their own records.
//
// Thread: a plain value embedded in its owner; that of its owner.
// computeSpread() reads the database it is given (committed objects).

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/DaliEl.h"
#include "components/lx_engine/programming/Lkel.h"
#include "components/lx_engine/programming/LookFragment.h"
#include "components/lx_engine/programming/LookSequence.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/util/BitVector.h"

#include <map>
#include <vector>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT Look
{
public:
    static constexpr int kTypeCode = 173;
    // The element around the second-key map of one first key of the value
    // table (registered under the name "Look" as well).
    static constexpr int kValueTableTag = 298;

    static constexpr quint16 kNoFadeTime = 0xFFFF;
    // The fade code a cue's look starts with (2 s).
    static constexpr quint16 kCueFadeTime = 200;

    // One value of the value table and the fixture elements (bit n: element
    // number n) that take it.
    struct ValueRun
    {
        quint32 value = 0;
        BitVector elements;

        friend bool operator==(const ValueRun &, const ValueRun &) = default;
    };
    // First key -> second key -> runs.
    using ValueTable = std::map<quint32, std::map<quint32, std::vector<ValueRun>>>;

    // Spread kinds: 0 none; 1-6 the ways computeSpread() shares the fade.
    static constexpr quint16 kSpreadNone = 0;
    // Spread orders.
    enum SpreadOrder : quint16 {
        kSpreadForwards = 0,
        kSpreadReverse = 1,
        kSpreadMirrored = 2,
        kSpreadMirroredInwards = 3,
        kSpreadRandom = 4,
    };

    // Empties every container and restores the defaults (fade 0xFFFF, spread
    // kind and order 0, repeat and buddy 1).
    void clear();

    const std::vector<Lkel> &elements() const { return m_elements; }
    std::vector<Lkel> &elements() { return m_elements; }
    void appendElement(const Lkel &element);

    const ValueTable &valueTable() const { return m_valueTable; }
    // Appends a run under the two keys, creating the maps as needed.
    void addValueRun(quint32 firstKey, quint32 secondKey, quint32 value, const BitVector &elements);

    // The fade as its compact code, and as 10 ms units.
    quint16 fadeTime() const { return m_fadeTime; }
    void setFadeTime(quint16 code) { m_fadeTime = code; }
    qint32 fadeTimeValue() const;
    // Stores the compact code of `time` (10 ms units) as the fade.
    void setCompactFadeTime(qint32 time);

    quint16 spreadKind() const { return m_spreadKind; }
    void setSpreadKind(quint16 kind) { m_spreadKind = kind; }
    quint16 spreadOrder() const { return m_spreadOrder; }
    void setSpreadOrder(quint16 order) { m_spreadOrder = order; }
    quint16 spreadRepeat() const { return m_spreadRepeat; }
    void setSpreadRepeat(quint16 repeat) { m_spreadRepeat = repeat; }
    // 0 counts as 1 wherever the buddy size is used.
    quint16 spreadBuddy() const { return m_spreadBuddy; }
    void setSpreadBuddy(quint16 buddy) { m_spreadBuddy = buddy; }

    const std::vector<LookSequence> &sequences() const { return m_sequences; }
    // Answers the new sequence's index.
    qsizetype appendSequence(const LookSequence &sequence);
    // Precondition: index < sequences().size(); fatal otherwise.
    const LookSequence &sequence(qsizetype index) const;

    const std::vector<LookFragment> &fragments() const { return m_fragments; }
    // Appends a fragment playing a copy of `content` from `start` to `end`
    // (ms).
    void appendFragment(quint32 start, quint32 end, const TimelineEl &content);

    const std::map<quint32, DaliEl> &daliElements() const { return m_daliElements; }
    // Stores `element` under `key`, replacing an earlier one.
    void setDaliElement(quint32 key, const DaliEl &element);
    void setDaliElements(std::map<quint32, DaliEl> elements) { m_daliElements = std::move(elements); }

    // True when some look element names an element (not 0xFFFF) whose bit is
    // set in `elements` (bits beyond the set count as clear).
    bool usesAnyElement(const BitVector &elements) const;
    // One bit per element number that occurs, the set sized to the last look
    // element's number + 1; empty without look elements.
    BitVector usedElements() const;

    // Fills every look element's spread fade and delay from the look's fade
    // and spread parameters. Ranks the elements by (fixture user number,
    // index of the element in its fixture), read from the fixture elements
    // (array 3) and fixtures (array 2) of `databaseId`; an element whose
    // lookup fails ranks as (0xFFFF, 0xFFFF). Reads no database for spread
    // kind 0. Database errors (archive_exception) pass on.
    void computeSpread(Archive::DatabaseId databaseId = Archive::kCurrentDatabase);

    // The members between the owner's beginElement and endElement of
    // kTypeCode. Loading fills the look in place (containers emptied first;
    // streams before 184 keep the repeat and buddy the look had). Stream
    // errors pass on; counts are bounded.
    void save(OutStream &stream) const;
    void load(InStream &stream);

    friend bool operator==(const Look &, const Look &) = default;

private:
    void saveValueTable(OutStream &stream) const;
    void loadValueTable(InStream &stream);

    std::vector<Lkel> m_elements;
    ValueTable m_valueTable;
    quint16 m_fadeTime = kNoFadeTime;
    quint16 m_spreadKind = kSpreadNone;
    quint16 m_spreadOrder = kSpreadForwards;
    quint16 m_spreadRepeat = 1;
    quint16 m_spreadBuddy = 1;
    std::vector<LookSequence> m_sequences;
    std::vector<LookFragment> m_fragments;
    std::map<quint32, DaliEl> m_daliElements;
};
