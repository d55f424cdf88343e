#pragma once

// A configured copy of an IO module (type code 281, archive array 41): the
// module it belongs to, the values of its instance properties, and its user
// number and name. User numbers are unique among the instances of one module
// (1 to 256, the usage tracker's pool of array 41 for that module).
//
// Stored form, in order (older versions in brackets):
//   module quint32; second value quint32 [from 142; -4 before]; values "map"
//   (8) of QString to QVariant; id element 441 [from 300; before: name
//   QString then user number quint16, the name put on one line].
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantMap>

#include <memory>

class IoModule;

class LX_ENGINE_EXPORT IoMInstance : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 281;
    static constexpr Archive::ArrayId kArrayId = 41;
    static constexpr qint32 kDefaultSecondValue = -4;

    // A new instance of `module` (object number `moduleNumber`): its module,
    // the module's instance default values and the next free user number
    // among that module's instances, taken from the usage tracker's pool of
    // the module. The number is 0 when the module has all 256 instances.
    // Needs an open edit transaction on the current database (its usage
    // records hold the pools); the database's archive_exception otherwise.
    static std::unique_ptr<IoMInstance> create(const IoModule &module, qint32 moduleNumber);

    // Object number of the IoModule; -1 for none.
    qint32 module() const { return m_module; }
    void setModule(qint32 module) { m_module = module; }

    // A value the IO-module runtime gives meaning to; stored and copied here.
    qint32 secondValue() const { return m_secondValue; }
    void setSecondValue(qint32 value) { m_secondValue = value; }

    // The instance property `name`; an invalid QVariant when it has no value.
    QVariant value(const QString &name) const { return m_values.value(name); }
    const QVariantMap &values() const { return m_values; }
    void setValues(const QVariantMap &values) { m_values = values; }

    const UserObjectId &userObjectId() const { return m_id; }
    void setUserObjectId(const UserObjectId &id) { m_id = id; }
    quint32 number() const { return m_id.number(); }
    void setNumber(quint32 number) { m_id.setNumber(number); }
    const QString &name() const { return m_id.name(); }
    // Line feeds become spaces.
    void setName(const QString &name) { m_id.setName(name); }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    qint32 m_module = -1;
    qint32 m_secondValue = kDefaultSecondValue;
    QVariantMap m_values;
    UserObjectId m_id;
};
