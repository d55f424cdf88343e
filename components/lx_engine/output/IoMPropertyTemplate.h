#pragma once

// One property that an IO module declares (value code 278): for every
// instance, for the module itself, or for one of its triggers, conditions or
// actions. Carries the property's name and other names, its value type byte,
// its editor and whether variables may stand for its value.
//
// Stored form: element 278 around {name QString; type quint8; editor element
// 277; from version 127 the other names as a "list" (element 7) of QString;
// from version 143 the variables flag as bool}.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/IoMPropertyEditorTemplate.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT IoMPropertyTemplate
{
    static constexpr int kRecordTag = 278;
    // The value type byte when the module did not set one.
    static constexpr quint8 kNoType = 0xFF;

    bool variablesEnabled = false;
    QString name;
    QStringList aliases;
    quint8 type = kNoType;
    IoMPropertyEditorTemplate editor;

    // The value a new instance or module starts with (see
    // IoMPropertyEditorTemplate::defaultValue).
    QVariant defaultValue() const { return editor.defaultValue(); }

    // Equal declarations: same name, editor kind and editor settings, the same
    // other names in the same order and the same type; the variables flag
    // does not count. The IO-module editor uses it to tell whether a module's
    // declared properties changed.
    friend LX_ENGINE_EXPORT bool operator==(const IoMPropertyTemplate &a, const IoMPropertyTemplate &b);

    void save(OutStream &stream) const;
    void load(InStream &stream);
};
