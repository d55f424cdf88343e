#include "components/lx_engine/programming/CueMacro.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{CueMacro::kRecordTag, "CueMacro"};
} // namespace

CueMacro::CueMacro(qint16 kind, qint32 value)
{
    setKind(kind);
    setValue(value);
}

CueMacro::CueMacro(const DaliMacro &target)
{
    setDaliTarget(target);
}

CueMacro &CueMacro::operator=(const CueMacro &other)
{
    if (this == &other)
        return *this;
    m_kind = other.m_kind;
    m_value = other.m_value;
    if (other.m_target)
        m_target.emplace(*other.m_target);
    else
        m_target.reset();
    return *this;
}

void CueMacro::setKind(qint16 kind)
{
    if (kind == kDaliKind || m_target) {
        // The value and the target never coexist: a macro changing to or from
        // a DALI target starts without a value.
        m_value = 0;
        m_target.reset();
    }
    m_kind = kind;
    if (kind == kDaliKind)
        m_target.emplace();
}

void CueMacro::clear()
{
    setKind(0);
}

void CueMacro::setValue(qint32 value)
{
    if (m_kind != kDaliKind)
        m_value = value;
}

void CueMacro::setDaliTarget(const DaliMacro &target)
{
    setKind(kDaliKind);
    // A new DaliMacro copies all fourteen bytes (assignment would keep the
    // old payload bytes that the new kind does not use).
    m_target.emplace(target);
}

CueMacro CueMacro::fromPacked32(qint16 kind, quint32 stored)
{
    if (kind != kDaliKind)
        return CueMacro(kind, qint32(stored));
    DaliMacro target;
    target.fromPacked32(stored);
    return CueMacro(target);
}

CueMacro CueMacro::fromPacked64(qint16 kind, quint64 stored)
{
    if (kind != kDaliKind)
        return CueMacro(kind, qint32(quint32(stored)));
    DaliMacro target;
    target.fromPacked64(stored);
    return CueMacro(target);
}

void CueMacro::load(InStream &stream)
{
    const quint16 version = stream.version();
    qint16 kind = 0;
    stream >> kind;
    if (version < kWideValueVersion) {
        quint32 stored = 0;
        stream >> stored;
        *this = fromPacked32(kind, stored);
        return;
    }
    if (version < kDaliElementVersion) {
        quint64 stored = 0;
        stream >> stored;
        *this = fromPacked64(kind, stored);
        return;
    }
    m_target.reset();
    m_kind = kind;
    m_value = 0;
    if (kind == kDaliKind) {
        DaliMacro target;
        stream.beginElement(DaliMacro::kRecordTag);
        target.read(stream);
        stream.endElement(DaliMacro::kRecordTag);
        m_target.emplace(target);
    } else {
        stream >> m_value;
    }
}

void CueMacro::save(OutStream &stream) const
{
    stream << qint16(m_kind);
    if (m_target) {
        stream.beginElement(DaliMacro::kRecordTag, true);
        m_target->write(stream);
        stream.endElement(DaliMacro::kRecordTag);
    } else {
        stream << m_value;
    }
}
