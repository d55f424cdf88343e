#pragma once

// One mapping of a video controller's output onto its layout (array 36): a
// numbered, named set of content targets (ContentTarget.h), each placed on
// the controller's layout as one or more instances. Timelines, triggers and
// editors address one instance through its content-target id (target << 4 |
// instance); the id operations below walk the instances in (target,
// instance) order and answer kNoContentTargetId (255) for "none".
//
// Only targets 0 to 15 and instances 0 to 14 can be named by an id; entries
// beyond them (possible only in damaged or foreign files) are kept and
// stored but skipped by the id walks.
//
// Invariants kept by the operations: a target holds at most eight instances
// (0 to 7), and removing a target's last instance through
// removeContentTargetInstance removes the target.
//
// Stored form (element 250 around these, written by the database):
//   version 300 on: element 441 (UserObjectId); older: QString name, then
//   quint32 user number, bare (line feeds in the name become spaces);
//   qint32 controller;
//   version 62 on: the content-target map (ContentTarget.h); older streams
//   have no content targets.
//
// Thread: a stored object, read-only once committed; edits work on the calling
// thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "components/lx_engine/programming/ContentTarget.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QPointF>
#include <QtCore/QSize>

#include <memory>

class LX_ENGINE_EXPORT Composition : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 250;
    static constexpr Archive::ArrayId kArrayId = 36;

    // Version gates of the stored form.
    static constexpr quint16 kContentTargetsVersion = 62;
    static constexpr quint16 kUserObjectIdVersion = 300;

    const UserObjectId &identity() const { return m_identity; }
    void setIdentity(const UserObjectId &identity) { m_identity = identity; }
    quint32 number() const { return m_identity.number(); }
    void setNumber(quint32 number) { m_identity.setNumber(number); }
    const QString &name() const { return m_identity.name(); }
    // The name is put on one line (line feeds become spaces).
    void setName(const QString &name) { m_identity.setName(name); }

    // Number of the video controller (array 19) whose layout it maps; -1
    // none.
    qint32 controller() const { return m_controller; }
    void setController(qint32 controller) { m_controller = controller; }

    // Target number to content target, ascending.
    const ContentTargets &contentTargets() const { return m_contentTargets; }
    void setContentTargets(const ContentTargets &targets) { m_contentTargets = targets; }

    // The target numbered `target`; null when there is none. The pointer
    // stays valid until that target is removed.
    const ContentTarget *contentTarget(quint8 target) const;
    ContentTarget *contentTarget(quint8 target);
    bool hasContentTarget(quint8 target) const { return m_contentTargets.count(target) != 0; }
    // True when target id >> 4 exists and holds instance id & 15.
    bool hasContentTargetInstance(ContentTargetId id) const;
    // Inserts `content` under `target`; false, changing nothing, when the
    // number is taken or above 15 (an id could not name it).
    bool insertContentTarget(quint8 target, const ContentTarget &content);
    // Adds an instance at `position` to target `target`, first creating a
    // default target of `size` when there is none (an existing target keeps
    // its size), and answers the new instance's id. kNoContentTargetId when
    // the target already holds eight instances (a target created here then
    // stays, empty) or `target` is above 15 (nothing changes).
    ContentTargetId addContentTargetInstance(quint8 target, const QSize &size, const QPointF &position);
    // Removes the target and its instances; nothing when there is none.
    void removeContentTarget(quint8 target);
    // Removes the instance `id` names; when that was the target's last
    // instance the target goes too. Nothing when there is no such instance.
    void removeContentTargetInstance(ContentTargetId id);

    // The first or last instance in (target, instance) order, skipping
    // targets without instances; kNoContentTargetId when there is none.
    ContentTargetId firstContentTargetId() const;
    ContentTargetId lastContentTargetId() const;
    // The instance after `id`: the next instance of id's target above id &
    // 15 (instance 15 has none above it), else the first instance of the next
    // target that has any. kNoContentTargetId when target id >> 4 does not
    // exist or nothing follows.
    ContentTargetId nextContentTargetId(ContentTargetId id) const;
    // The mirror image: the highest instance of id's target below id & 15
    // (for instance 15, its highest instance), else the last instance of the
    // nearest preceding target that has any. kNoContentTargetId when target
    // id >> 4 does not exist or nothing precedes.
    ContentTargetId previousContentTargetId(ContentTargetId id) const;
    // The instances of all targets together.
    int instanceCount() const;

    // Takes over `other`'s name (on one line), controller and, unless
    // `other` is this composition, its content targets. The user number and
    // the object number stay.
    void assign(const Composition &other);

    // Reads the stored form of the stream's version, converting older forms.
    // The composition changes only when the whole read succeeds; the
    // stream's errors and those of the content-target reader pass on.
    void load(InStream &stream) override;
    // The current form.
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing: the maps are copied, mask images
    // stay shared.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Identity, controller and content targets (not the object number).
    friend bool operator==(const Composition &a, const Composition &b)
    {
        return a.m_identity == b.m_identity && a.m_controller == b.m_controller
               && a.m_contentTargets == b.m_contentTargets;
    }

private:
    UserObjectId m_identity;
    qint32 m_controller = -1;
    ContentTargets m_contentTargets;
};
