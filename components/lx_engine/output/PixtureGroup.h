#pragma once

// A numbered, named, ordered group of the pixtures of one pixture container
// (type code 406, archive array 44). User numbers are unique within the
// container: the usage tracker keeps one pool of array 44 per container.
// Members are pixture numbers within the container, in the group's order; a
// pixture may appear more than once.
//
// Stored form, in order (older versions in brackets):
//   id element 441 {number quint32, name QString} [before 300: number quint32
//   then name QString, bare, the name put on one line]; colour tag quint32
//   [from 773; 535 to 772 one quint8 kept when 1 to 6, else -1; before 535
//   none, -1]; container quint32; members "vector" (6) of quint32.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <memory>
#include <utility>
#include <vector>

class LX_ENGINE_EXPORT PixtureGroup : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 406;
    static constexpr Archive::ArrayId kArrayId = 44;

    // A new, empty group of `container` with an empty name. `number` 0 takes
    // the next free number of the container's pool; any other number must be
    // free there and is taken. Null, with nothing taken, when that number is
    // not free or when the pool has no free number left. The pool is the usage
    // tracker's (made for the container when it has none): needs an open
    // edit transaction on the current database; the database's
    // archive_exception otherwise.
    static std::unique_ptr<PixtureGroup> create(qint32 container, quint32 number);

    const UserObjectId &userObjectId() const { return m_id; }
    void setUserObjectId(const UserObjectId &id) { m_id = id; }
    quint32 number() const { return m_id.number(); }
    void setNumber(quint32 number) { m_id.setNumber(number); }
    const QString &name() const { return m_id.name(); }
    // Line feeds become spaces.
    void setName(const QString &name) { m_id.setName(name); }

    // The ColourTag object number; -1 for none.
    qint32 colourTag() const { return m_colourTag; }
    void setColourTag(qint32 tag) { m_colourTag = tag; }

    // Object number of the PixtureContainer; -1 for none.
    qint32 container() const { return m_container; }
    void setContainer(qint32 container) { m_container = container; }

    const std::vector<qint32> &members() const { return m_members; }
    qsizetype memberCount() const { return qsizetype(m_members.size()); }
    bool contains(qint32 pixture) const;
    // -1 when `index` is outside the list.
    qint32 memberAt(qsizetype index) const;
    // Index of the first occurrence; -1 when absent.
    qsizetype indexOf(qint32 pixture) const;
    // Puts `pixture` before the member at `position`; a negative position or
    // one at or past the end appends.
    void insert(qint32 pixture, qsizetype position);
    // Puts `pixtures`, in their order, before the member at `position` (at the
    // end for a negative position or one past the end). Returns the
    // half-open index range [first, end) where they now stand.
    std::pair<qsizetype, qsizetype> insertAll(const QList<qint32> &pixtures, qsizetype position);
    // Moves the member at `from` to `to`; the members between shift by one.
    // Nothing when either index is outside the list.
    void move(qsizetype from, qsizetype to);
    // Removes every member in `pixtures`, keeping the order of the rest.
    void removeAll(const QSet<qint32> &pixtures);
    void removeAll(const QList<qint32> &pixtures);
    // Replaces the members.
    void assign(const QList<qint32> &pixtures);

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    UserObjectId m_id;
    qint32 m_colourTag = -1;
    qint32 m_container = -1;
    std::vector<qint32> m_members;
};
