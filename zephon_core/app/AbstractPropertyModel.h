#pragma once

// Base of the newer property models, whose properties are named by int ids
// that the model lists itself. Thread: GUI; signals are delivered
// synchronously to the panels.
//
// This base fixes the signal interface that the models and their panels rely
// on; the operations that read and write properties belong to the concrete
// models. The meta-object holds two signals, valueChanged (index 0) and
// flagsChanged (index 1), and no properties, enums or class information.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QFlags>
#include <QtCore/QObject>
#include <QtCore/QVariant>

class ZEPHON_CORE_EXPORT AbstractPropertyModel : public QObject
{
    Q_OBJECT

public:
    enum Flag : quint32 {
        Enabled = 0x1,        // applies to the selection and may be edited
        Visible = 0x2,        // the panel shows the property's row
        DefaultValue = 0x100, // the value offered is a generated default
    };
    Q_DECLARE_FLAGS(Flags, Flag)

    static constexpr Flags kDefaultFlags{Enabled | Visible};

    explicit AbstractPropertyModel(QObject *parent);
    ~AbstractPropertyModel() override;

Q_SIGNALS:
    void valueChanged(int propertyId, const QVariant &value);
    void flagsChanged(int propertyId, AbstractPropertyModel::Flags flags);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(AbstractPropertyModel::Flags)
