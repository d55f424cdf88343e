#include "components/lx_engine/output/IoMPropertyEditorTemplate.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QVariantList>

namespace {
const Archive::TypeRegistration s_registration{IoMPropertyEditorTemplate::kRecordTag, "IoMPropertyEditorTemplate"};

IoMPropertyEditorTemplate::Parameters newParameters(quint8 kind)
{
    switch (kind) {
    case IoMPropertyEditorTemplate::Dropdown:
        return IoMDropdownParams{};
    case IoMPropertyEditorTemplate::Spinbox:
        return IoMSpinboxParams{};
    case IoMPropertyEditorTemplate::DoubleSpinbox:
        return IoMDoubleSpinboxParams{};
    case IoMPropertyEditorTemplate::IpAddress:
        return IoMIpAddressParams{};
    case IoMPropertyEditorTemplate::Toggle:
        return IoMToggleParams{};
    case IoMPropertyEditorTemplate::LineEdit:
        return IoMLineEditParams{};
    case IoMPropertyEditorTemplate::MultipleDropdown:
        return IoMMultipleDropdownParams{};
    case IoMPropertyEditorTemplate::MultipleLineEdit:
        return IoMMultipleLineEditParams{};
    default:
        return std::monostate{};
    }
}

template <class... F>
struct Overloaded : F...
{
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

} // namespace

void IoMPropertyEditorTemplate::setKind(quint8 kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    m_parameters = newParameters(kind);
}

QVariant IoMPropertyEditorTemplate::defaultValue() const
{
    return std::visit(
        Overloaded{
            [](std::monostate) { return QVariant(); },
            [](const IoMDropdownParams &p) {
                if (p.defaultIndex < 0 || std::size_t(p.defaultIndex) >= p.items.size())
                    return QVariant();
                return p.items[std::size_t(p.defaultIndex)].value;
            },
            [](const IoMSpinboxParams &p) { return QVariant(p.defaultValue); },
            [](const IoMDoubleSpinboxParams &p) { return QVariant(p.defaultValue); },
            [](const IoMIpAddressParams &p) { return QVariant(p.defaultValue); },
            [](const IoMToggleParams &p) { return QVariant(p.defaultValue); },
            [](const IoMLineEditParams &p) { return QVariant(p.defaultValue); },
            [](const IoMMultipleDropdownParams &p) {
                QVariantList values;
                for (std::size_t i = 0; i < p.items.size() && i < p.defaults.size(); ++i) {
                    if (p.defaults.test(i))
                        values.append(p.items[i].value);
                }
                return QVariant(values);
            },
            [](const IoMMultipleLineEditParams &p) { return QVariant(p.defaultValue); },
        },
        m_parameters);
}

bool IoMPropertyEditorTemplate::sameSettings(const IoMPropertyEditorTemplate &other) const
{
    if (m_kind != other.m_kind || m_parameters.index() != other.m_parameters.index())
        return false;
    return std::visit(
        [&other](const auto &mine) {
            using T = std::decay_t<decltype(mine)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return true;
            else
                return mine.sameSettings(std::get<T>(other.m_parameters));
        },
        m_parameters);
}

void IoMPropertyEditorTemplate::save(OutStream &stream) const
{
    stream << m_kind;
    std::visit(
        [&stream](const auto &parameters) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(parameters)>, std::monostate>)
                parameters.save(stream);
        },
        m_parameters);
}

void IoMPropertyEditorTemplate::load(InStream &stream)
{
    stream >> m_kind;
    m_parameters = newParameters(m_kind);
    std::visit(
        [&stream](auto &parameters) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(parameters)>, std::monostate>)
                parameters.load(stream);
        },
        m_parameters);
}
