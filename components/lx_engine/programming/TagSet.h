#pragma once

// A tag set (array 46): a numbered, named group of settings of one kind. This
// base is also the first part of every kind, which overrides kind() and the
// trait queries.
//
// Placeholder: constructs with its factory defaults; the programming-content
// model completes it. Until then its stored form is refused (load and save
// throw, see UnbuiltStoredForm.h).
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

    TagSet() : TagSet(Defaults{}) {}

    const UserObjectId &identity() const { return m_identity; }
    bool flagA() const { return m_flagA; }
    qint32 valueA() const { return m_valueA; }
    qint32 valueB() const { return m_valueB; }
    quint8 modeA() const { return m_modeA; }
    qint32 valueC() const { return m_valueC; }
    bool flagB() const { return m_flagB; }
    bool flagC() const { return m_flagC; }
    bool flagD() const { return m_flagD; }
    const QList<qint32> &entries() const { return m_entries; }

    // The kind number: 255 for the base, 0 to 10 or 254 for the kinds.
    virtual quint8 kind() const { return 255; }
    // Constant per kind or the stored flagC, as each kind declares.
    virtual bool firstTrait() const { return m_flagC; }
    virtual bool secondTrait() const { return true; }
    virtual bool thirdTrait() const { return true; }
    virtual bool fourthTrait() const { return false; }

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
