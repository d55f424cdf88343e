#pragma once

// Base of editors that change a value continuously (dragging a handle,
// turning a knob) and must turn that stream of small changes into a few
// undoable edits. An edit is requested; the subclass's commit() runs once when
// the gate delay has passed. Commits that follow each other for one property
// within the merge window carry the same generation number, so the subclass
// can let their undo commands merge into one undo step.
//
// Thread: GUI (the timers run on the editor's thread). Owns its two timers.
//
// Destruction: a subclass must call commitPending() first thing in its
// destructor, so that an edit still waiting for its gate is committed rather
// than lost; this base cannot do it, as commit() belongs to the subclass,
// which is already gone when the base destructor runs. The base destructor
// reports an edit that was dropped all the same.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/util/SingleShotTimer.h"

#include <QtCore/QObject>

#include <memory>

namespace Zephon::Deprecated {

class ZEPHON_CORE_EXPORT GatedEditor : public QObject
{
    Q_OBJECT

public:
    // Commits for one property within this time of each other share a generation.
    static constexpr int kMergeWindowMs = 5000;

    // `timerFactory` makes the gate and merge timers (tests); empty: QTimers.
    explicit GatedEditor(QObject *parent, const SingleShotTimer::Factory &timerFactory = {});
    ~GatedEditor() override;

    // The inherited dynamic-property accessors stay usable beside ours.
    using QObject::property;
    using QObject::setProperty;

    // The property the pending and recent edits concern; 0 for none.
    int property() const { return m_property; }
    int generation() const { return m_generation; }
    // An edit waits for its gate.
    bool isCommitPending() const;

    // Commits after `delayMs` unless a commit is already pending: a running
    // gate is neither restarted nor extended, so the first request fixes when
    // the commit happens. The editors use 250 ms.
    void requestCommit(int delayMs);

    // Commits at once, whether or not an edit was pending, and returns
    // commit()'s result.
    bool commitNow();

    // Commits an edit that waits for its gate at once; nothing otherwise.
    // Returns commit()'s result, or true when nothing was pending.
    bool commitPending();

    // Another property: a pending edit is committed at once under the old
    // property and generation, then the generation goes up and the new
    // property is stored. The same property: nothing. 0 closes an edit.
    void setProperty(int property);

protected:
    // Applies the collected change as an undo command for `property`; commits
    // that share `generation` may merge. The result goes back to the caller of
    // commitNow().
    virtual bool commit(int property, int generation) = 0;

private:
    bool commitAndOpenMergeWindow();

    int m_property = 0;
    int m_generation = 0;
    std::unique_ptr<SingleShotTimer> m_gateTimer;
    std::unique_ptr<SingleShotTimer> m_mergeTimer;
};

} // namespace Zephon::Deprecated
