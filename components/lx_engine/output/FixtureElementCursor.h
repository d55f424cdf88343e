#pragma once

// Walks fixture elements one at a time while keeping their fixture and that
// fixture's model at hand, so that a run over many elements of the same
// fixture reads the fixture and the model once. The element is read as
// committed (array 3); the fixture (array 2) and its model (array 34) are
// read as the calling thread's edit context sees them.
//
// Thread: the one that seeks; the objects it reads are those of the given
// database on that thread. The cursor holds shared read-only pointers: what
// it hands out stays valid until the next seek or the cursor's end, and is a
// snapshot (later edits of the database are seen only after the fixture
// changes).

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/ConstObjectPtr.h"

class Fixture;
class FixtureElement;
class FixtureModel;
struct FixtureModelElement;

class LX_ENGINE_EXPORT FixtureElementCursor
{
public:
    // Starts on no element and no fixture (fixture number -1).
    explicit FixtureElementCursor(Archive::DatabaseId databaseId = Archive::kCurrentDatabase);

    // Moves to fixture element `elementId`. When the element belongs to the
    // current fixture, answers false and keeps the fixture and model;
    // otherwise reads the element's fixture and that fixture's model, makes
    // that fixture current and answers true. A missing element, or one with
    // no owner, belongs to fixture -1; a fixture that is not stored, or has
    // no model stored, leaves the fixture or the model null.
    bool seek(quint32 elementId);

    // The current fixture element; null when it is missing.
    const FixtureElement *fixtureElement() const;
    // The current fixture; null for none or one that is not stored.
    const Fixture *fixture() const;
    // The current fixture's model; null when there is none.
    const FixtureModel *model() const;
    // The current fixture's number; -1 for none.
    qint32 fixtureId() const { return m_fixtureId; }

    // The current element's record in the model: the model's element list
    // at the element's index. Null when the element, the model or that
    // index is missing.
    const FixtureModelElement *element() const;

private:
    Archive::DatabaseId m_databaseId;
    Archive::ConstObjectPtr<FixtureElement> m_element;
    Archive::ConstObjectPtr<Fixture> m_fixture;
    Archive::ConstObjectPtr<FixtureModel> m_model;
    qint32 m_fixtureId = -1;
};
