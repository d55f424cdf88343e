#pragma once

// An IO module imported into the project (type code 276, archive array 40):
// the package description, what the module declares (its configuration), the
// numbers under which the project knows its triggers, conditions and actions,
// and the values of its module properties. Configured copies of it are
// IoMInstance objects.
//
// Number assignments are kept both ways: typeKeys maps each key (kind and
// number) to the template's position in the configuration's list of that
// kind; templateNumbers maps kind and position back to the number. The
// project-wide allocation of the numbers is IoMTypeTracker's.
//
// Stored form, in order (older versions in brackets):
//   sourcePath QString [read and dropped before 139]; package element 283;
//   configuration element 280; typeKeys "map" (8): element 331, then the
//   template index quint16; templateNumbers "map": kind quint32, then a "map"
//   of template index quint16 to number quint16; moduleValues "map" of
//   QString to QVariant [from 150; empty before].
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction. Owns all its records.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/IoMConfiguration.h"
#include "components/lx_engine/output/IoMPackage.h"
#include "components/lx_engine/output/IoMTypeKey.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantMap>

#include <map>

class LX_ENGINE_EXPORT IoModule : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 276;
    static constexpr Archive::ArrayId kArrayId = 40;
    // The template index that no template has.
    static constexpr quint16 kNoIndex = 0xFFFF;

    using TypeKeyMap = std::map<IoMTypeKey, quint16>;
    using TemplateNumberMap = std::map<quint32, std::map<quint16, quint16>>;

    // Where the module was imported from.
    const QString &sourcePath() const { return m_sourcePath; }
    void setSourcePath(const QString &path) { m_sourcePath = path; }

    const IoMPackage &package() const { return m_package; }
    void setPackage(const IoMPackage &package) { m_package = package; }

    const IoMConfiguration &configuration() const { return m_configuration; }
    // For the package reader, which builds the configuration in place.
    IoMConfiguration &configuration() { return m_configuration; }
    void setConfiguration(const IoMConfiguration &configuration) { m_configuration = configuration; }

    // The templates of `kind` (16, 17, 18); an empty list for a kind the
    // module does not declare.
    const IoMConfiguration::TemplateList &tcaDefinitions(quint32 kind) const;
    // The position of the template numbered `key` in its kind's list;
    // kNoIndex when the key is not this module's.
    quint16 tcaIndex(const IoMTypeKey &key) const;
    // The template numbered `key`. Throws std::out_of_range when the key is not
    // this module's or its position lies outside its kind's list (a damaged
    // project can hold such a position; it shows only here).
    const IoMTriggerConditionActionTemplate &tcaDefinition(const IoMTypeKey &key) const;
    // The number of the template at `index` of `kind`; IoMTypeKey::kNoNumber
    // when it has none.
    quint16 templateNumber(quint32 kind, quint16 index) const;
    // Gives the template at `index` of `key.kind` the number `key.number`, in
    // both directions.
    void recordNumber(const IoMTypeKey &key, quint16 index);
    // Empties both number maps.
    void forgetNumbers();
    const TypeKeyMap &typeKeys() const { return m_typeKeys; }
    const TemplateNumberMap &templateNumbers() const { return m_templateNumbers; }

    // The module property `name`; an invalid QVariant when it has no value.
    QVariant moduleValue(const QString &name) const { return m_moduleValues.value(name); }
    const QVariantMap &moduleValues() const { return m_moduleValues; }
    void setModuleValues(const QVariantMap &values) { m_moduleValues = values; }

    // Property name to starting value, from the instance properties (for a
    // new instance) or the module properties (for the module). A name
    // declared twice keeps the later declaration's value.
    QVariantMap defaultInstanceValues() const;
    QVariantMap defaultModuleValues() const;

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    QString m_sourcePath;
    IoMPackage m_package;
    IoMConfiguration m_configuration;
    TypeKeyMap m_typeKeys;
    TemplateNumberMap m_templateNumbers;
    QVariantMap m_moduleValues;
};
