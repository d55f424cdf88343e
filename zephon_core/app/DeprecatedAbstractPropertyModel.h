#pragma once

// Base of the older property models: the adapter through which a property
// panel reads and writes the common value of the current selection, property
// by property. Properties are addressed by an int id that each model chooses.
// Thread: GUI; signals are delivered synchronously to the panels.
//
// This base fixes the signal interface that every model of the family and
// every panel listening to one rely on, and the virtual operations with their
// defaults. The properties themselves and their reading and writing belong to
// the concrete models.
//
// The meta-object holds two signals, valueChanged (index 0) and flagsChanged
// (index 1), and no properties, enums or class information.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QFlags>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace Deprecated {

class ZEPHON_CORE_EXPORT AbstractPropertyModel : public QObject
{
    Q_OBJECT

public:
    enum Flag : quint32 {
        Enabled = 0x1,       // applies to the selection and may be edited
        Visible = 0x2,       // the panel shows the property's row
        DefaultValue = 0x100, // the value offered is a generated default
    };
    Q_DECLARE_FLAGS(Flags, Flag)

    static constexpr Flags kDefaultFlags{Enabled | Visible};

    explicit AbstractPropertyModel(QObject *parent);
    ~AbstractPropertyModel() override;

    // The virtual operations in their slot order. Ids outside a model's range
    // are legal everywhere and give the defaults.

    // Empty by default.
    virtual QString propertyName(int propertyId) const;
    // The number of property ids (0 to count - 1); 0 by default.
    virtual int propertyCount() const;
    // The common value of the property; invalid when there is none (default).
    virtual QVariant value(int propertyId) const;
    // Absolute write of one property; true when taken. Writes nothing and
    // returns false by default.
    virtual bool setValue(int propertyId, const QVariant &value);
    // Relative write (the delta is added to every selected object's value);
    // true when taken. Writes nothing and returns false by default.
    virtual bool offsetValue(int propertyId, const QVariant &delta);
    // Enabled | Visible (3) by default.
    virtual Flags flags(int propertyId) const;
    // 0 by default; no model gives it a meaning yet.
    virtual int propertyHint(int propertyId) const;
    // Does nothing by default; no model gives it a meaning yet.
    virtual void refresh();
    // Reads value(propertyId) now and emits valueChanged with it.
    virtual void emitValueChanged(int propertyId);

    // Reads flags(propertyId) now and emits flagsChanged with them.
    void emitFlagsChanged(int propertyId);

Q_SIGNALS:
    // The offered value of one property changed; an invalid value means that
    // there is no common value.
    void valueChanged(int propertyId, const QVariant &value);
    void flagsChanged(int propertyId, Deprecated::AbstractPropertyModel::Flags flags);
};

} // namespace Deprecated

Q_DECLARE_OPERATORS_FOR_FLAGS(Deprecated::AbstractPropertyModel::Flags)
