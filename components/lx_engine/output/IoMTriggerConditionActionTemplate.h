#pragma once

// One trigger, condition or action that an IO module declares (value code
// 279): its name and other names, its icon, the properties a trigger object
// of this type carries, and its category (0 trigger, 1 condition, 2 action,
// 0xFF none).
//
// Stored form: element 279 around {name QString; icon QString; the property
// list, a "vector" (element 6) of element 278; from version 127 the other
// names as a "list" (element 7) of QString; from version 540 the category
// quint8}. Older streams leave the category for the configuration to set
// from the list the template sits in.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/IoMPropertyTemplate.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT IoMTriggerConditionActionTemplate
{
    static constexpr int kRecordTag = 279;
    static constexpr quint8 kTrigger = 0;
    static constexpr quint8 kCondition = 1;
    static constexpr quint8 kAction = 2;
    static constexpr quint8 kNoCategory = 0xFF;

    QString name;
    QStringList aliases;
    QString icon;
    std::vector<IoMPropertyTemplate> properties;
    quint8 category = kNoCategory;

    void save(OutStream &stream) const;
    void load(InStream &stream);
};
