#pragma once

// The project's switches of optional program features (array 0, object 2):
// for every feature identifier its state, chosen by the user.
//
// Stored form (the same at every stream version): uint8 entry count, then per
// entry in identifier order uint8 identifier and uint8 state. Loading starts
// from the defaults and overwrites or adds the entries it reads, so a feature
// newer than the stream keeps its default. A stored Auto for a feature of 14
// to 50 that offers no Auto loads as Disabled. Save refuses
// (std::runtime_error) a state that does not fit its byte.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <map>

class LX_ENGINE_EXPORT GuiFeatures : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 100;
    static constexpr Archive::ArrayId kArrayId = 0;
    static constexpr Archive::ObjectId kObjectId = 2;
    // Features 0 to 51 exist; identifiers are stored in projects.
    static constexpr qint32 kFeatureCount = 52;

    // The stored numbers of the states.
    enum State : qint32 {
        Disabled = 0, // never available
        Auto = 1,     // available when the project needs it
        Enabled = 2,  // always available
    };

    // Holds every feature 0 to 51 with its default state.
    GuiFeatures();

    // Whether Auto is a valid state for the feature.
    static bool offersAuto(qint32 feature);
    // The state a new project gives the feature (Disabled for an unknown one).
    static State defaultState(qint32 feature);

    // The stored state; an identifier without an entry reads as Disabled.
    State state(qint32 feature) const;
    // Replaces the state of an identifier that has an entry; others are
    // ignored. No validation of the state here: a state outside 0 to 255
    // makes save fail.
    void setState(qint32 feature, State state);
    const std::map<qint32, qint32> &states() const { return m_states; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    std::map<qint32, qint32> m_states;
};
