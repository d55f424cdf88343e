#pragma once

// A tag set (array 46): a numbered, named group of settings of one kind. This
// base is also the first part of every kind, which overrides kind() and the
// trait queries and appends its own field to the stored form. The system only
// keeps these settings; the controllers give them their meaning.
//
// Stored form (every version back to the oldest read):
//   element UserObjectId (441); bool flagA; int32 valueA; int32 valueB (before
//   434 in units a hundred times larger: multiplied by 100 on load, saturated
//   at the int32 range); int8 modeA; int32 valueC (from 361; older 0); bool
//   flagB; bool flagC; element "vector" (6) {count, int32...} entries; bool
//   flagD (from 735; older keeps the kind's default); then the kind's field.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QList>

#include <memory>

class LX_ENGINE_EXPORT TagSet : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 444;
    static constexpr Archive::ArrayId kArrayId = 46;

    // Format versions at which the stored form changed.
    static constexpr quint16 kValueBInHundredthsSince = 434;
    static constexpr quint16 kValueCSince = 361;
    static constexpr quint16 kFlagDSince = 735;

    TagSet() : TagSet(Defaults{}) {}

    const UserObjectId &identity() const { return m_identity; }
    void setIdentity(const UserObjectId &identity) { m_identity = identity; }
    bool flagA() const { return m_flagA; }
    void setFlagA(bool flag) { m_flagA = flag; }
    qint32 valueA() const { return m_valueA; }
    void setValueA(qint32 value) { m_valueA = value; }
    qint32 valueB() const { return m_valueB; }
    void setValueB(qint32 value) { m_valueB = value; }
    quint8 modeA() const { return m_modeA; }
    void setModeA(quint8 mode) { m_modeA = mode; }
    qint32 valueC() const { return m_valueC; }
    void setValueC(qint32 value) { m_valueC = value; }
    bool flagB() const { return m_flagB; }
    void setFlagB(bool flag) { m_flagB = flag; }
    bool flagC() const { return m_flagC; }
    void setFlagC(bool flag) { m_flagC = flag; }
    bool flagD() const { return m_flagD; }
    void setFlagD(bool flag) { m_flagD = flag; }
    const QList<qint32> &entries() const { return m_entries; }
    void setEntries(const QList<qint32> &entries) { m_entries = entries; }

    // The kind number: 255 for the base, 0 to 10 or 254 for the kinds (no kind
    // answers 7).
    virtual quint8 kind() const { return 255; }
    // Constant per kind or the stored flagC, as each kind declares.
    virtual bool firstTrait() const { return m_flagC; }
    virtual bool secondTrait() const { return true; }
    virtual bool thirdTrait() const { return true; }
    virtual bool fourthTrait() const { return false; }

    // The base fields; a kind calls these first and then reads or writes its
    // own field. Throws what the stream throws (wrong tag, short stream, a
    // count beyond the stored-count limit).
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

protected:
    // The base fields a kind may give other defaults.
    struct Defaults
    {
        qint32 valueA = 0;
        qint32 valueB = 0;
        quint8 modeA = 0;
        bool flagB = true;
        bool flagC = true;
        bool flagD = false;
    };
    explicit TagSet(const Defaults &defaults);

private:
    UserObjectId m_identity;
    bool m_flagA = true;
    qint32 m_valueA = 0;
    qint32 m_valueB = 0;
    quint8 m_modeA = 0;
    qint32 m_valueC = 0;
    bool m_flagB = true;
    bool m_flagC = true;
    bool m_flagD = false;
    QList<qint32> m_entries;
};
