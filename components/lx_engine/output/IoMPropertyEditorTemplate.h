#pragma once

// How one property of an IO module is edited (value code 277): the editor
// kind byte and the parameter record of that kind (IoMEditorParams.h). Kinds
// outside the table below carry no parameters, and neither does 0xFF (none).
//
//   0 "dropdown"  1 "spinbox"  2 "doubleSpinbox"  3 "ipAddress"  4 "toggle"
//   5 "lineEdit"  11 "multidropdown"  12 "multiLineEdit"
//
// Stored form: element 277 around {kind quint8, the kind's parameters}.
//
// Thread: a plain value; that of its owner. Owns its parameter record.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/IoMEditorParams.h"

#include <QtCore/QVariant>

#include <variant>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT IoMPropertyEditorTemplate
{
public:
    static constexpr int kRecordTag = 277;

    enum Kind : quint8 {
        Dropdown = 0,
        Spinbox = 1,
        DoubleSpinbox = 2,
        IpAddress = 3,
        Toggle = 4,
        LineEdit = 5,
        MultipleDropdown = 11,
        MultipleLineEdit = 12,
        None = 0xFF,
    };

    using Parameters =
        std::variant<std::monostate, IoMDropdownParams, IoMSpinboxParams, IoMDoubleSpinboxParams, IoMIpAddressParams,
                     IoMToggleParams, IoMLineEditParams, IoMMultipleDropdownParams, IoMMultipleLineEditParams>;

    quint8 kind() const { return m_kind; }
    // Nothing when `kind` is the current kind; otherwise drops the old
    // parameters and gives the new kind the parameters of a new record (none
    // for an unknown kind or 0xFF).
    void setKind(quint8 kind);

    const Parameters &parameters() const { return m_parameters; }
    // The parameters of kind T, or null when the editor is of another kind.
    template <class T>
    const T *parametersAs() const
    {
        return std::get_if<T>(&m_parameters);
    }
    template <class T>
    T *parametersAs()
    {
        return std::get_if<T>(&m_parameters);
    }

    // The value a property edited this way starts with: the item value at the
    // drop-down's default index (invalid for a negative index or one past the
    // items), the spin box default (an int or a double), the IP-address and
    // text defaults, the toggle default, the list of the values of the
    // preselected items of a multiple drop-down in item order (selected bits
    // past the items are skipped); an invalid QVariant with no parameters.
    QVariant defaultValue() const;

    // Same kind and, for a known kind, the same settings by the kind's rule
    // (IoMEditorParams.h).
    bool sameSettings(const IoMPropertyEditorTemplate &other) const;

    void save(OutStream &stream) const;
    // A kind the table does not know reads nothing more and leaves the editor
    // without parameters.
    void load(InStream &stream);

private:
    quint8 m_kind = None;
    Parameters m_parameters;
};
