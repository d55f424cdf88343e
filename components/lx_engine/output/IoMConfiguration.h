#pragma once

// What an IO module declares to the project (value code 280): its short name
// and icon, the properties of every instance and of the module itself, its
// trigger, condition and action templates by kind (16, 17, 18), whether its
// triggers may match any instance, and the status variables of its
// instances. The package reader fills it through the building operations
// below; the project model stores, loads and copies it.
//
// Stored form (element 280 around), older versions in brackets:
//   shortName QString; instance properties "vector" (6) of element 278;
//   module properties, the same [from 150]; templates "map" (8): kind quint32,
//   then a "vector" of element 279; triggersCanMatchAnyInstance bool [from
//   150]; status variables "vector" of element 420 [from 206]; icon QString
//   [from 207]. Streams before 540 get each template's category from its kind
//   and every property of a condition flagged; before 143 every property of
//   an action flagged too.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/IoMInstanceStatusVariable.h"
#include "components/lx_engine/output/IoMPropertyTemplate.h"
#include "components/lx_engine/output/IoMTriggerConditionActionTemplate.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <map>
#include <vector>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT IoMConfiguration
{
public:
    static constexpr int kRecordTag = 280;
    // The most status variables a module may declare.
    static constexpr qsizetype kMaxStatusVariables = 50;

    using TemplateList = std::vector<IoMTriggerConditionActionTemplate>;

    const QString &shortName() const { return m_shortName; }
    void setShortName(const QString &name) { m_shortName = name; }
    // The module icon's path inside the package.
    const QString &icon() const { return m_icon; }
    void setIcon(const QString &path) { m_icon = path; }
    bool triggersCanMatchAnyInstance() const { return m_triggersCanMatchAnyInstance; }
    void setTriggersCanMatchAnyInstance(bool matchAny) { m_triggersCanMatchAnyInstance = matchAny; }

    const std::vector<IoMPropertyTemplate> &instanceProperties() const { return m_instanceProperties; }
    const std::vector<IoMPropertyTemplate> &moduleProperties() const { return m_moduleProperties; }
    void addInstanceProperty(const IoMPropertyTemplate &property);
    void addModuleProperty(const IoMPropertyTemplate &property);

    // The templates of `kind` (16, 17 or 18); an empty list for a kind the
    // module does not declare. Valid until the configuration changes.
    const TemplateList &templates(quint32 kind) const;
    // Gives `kind` this list, replacing any it had (an empty list is kept as
    // a declared, empty kind).
    void setTemplates(quint32 kind, const TemplateList &templates);
    const std::map<quint32, TemplateList> &allTemplates() const { return m_templates; }

    const std::vector<IoMInstanceStatusVariable> &instanceStatusVariables() const { return m_statusVariables; }
    // Appends `variable` and returns what it breaks of the list's rules: its
    // key, then its label, when an earlier variable has it ("The key %1 is
    // used by other status variables", "The label %1 is used by other status
    // variables"); the variable is appended all the same. A list already
    // holding kMaxStatusVariables refuses it and returns
    // statusVariableCountProblem of one more, so no list is ever held that
    // the load would refuse.
    [[nodiscard]] QStringList addInstanceStatusVariable(const IoMInstanceStatusVariable &variable);
    // "instanceStatusVariables has %1 entries. The maximum is %2" for a count
    // above kMaxStatusVariables; empty otherwise.
    [[nodiscard]] static QString statusVariableCountProblem(qsizetype count);

    void save(OutStream &stream) const;
    // Clears every list and map before filling it. A stored status-variable
    // count above kMaxStatusVariables fails the load (std::runtime_error with
    // statusVariableCountProblem's text) before any entry is read; stream
    // errors pass on.
    void load(InStream &stream);

private:
    void applyOldTemplateRules(quint16 version);

    QString m_shortName;
    QString m_icon;
    std::vector<IoMPropertyTemplate> m_instanceProperties;
    std::vector<IoMPropertyTemplate> m_moduleProperties;
    std::map<quint32, TemplateList> m_templates;
    bool m_triggersCanMatchAnyInstance = false;
    std::vector<IoMInstanceStatusVariable> m_statusVariables;
};
