#pragma once

// One macro of a cue: a side effect that playing the cue triggers. A macro is
// a kind and, for kind kDaliKind, a DALI target (DaliMacro); for every other
// kind an int32 value whose meaning belongs to the kind's player.
//
// The DALI target exists exactly while the kind is kDaliKind: setting the kind
// to it creates a new target with the DaliMacro defaults (also when the macro
// already had that kind), setting another kind releases it. Copies copy the
// target.
//
// Stored form inside the element the cue opens for it (tag kRecordTag): int16
// kind, then for kDaliKind an element DaliMacro::kRecordTag holding the
// target, for other kinds int32 value. Older streams: up to 119 an int32 in
// place of both (for kDaliKind the oldest packed DALI form), 120 to 176 an
// int64 (for kDaliKind the wide packed DALI form; other kinds keep its low 32
// bits). Kinds are stored in 16 bits, hence the int16 setter.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/util/DaliMacro.h"

#include <optional>
#include <utility>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT CueMacro
{
public:
    static constexpr int kRecordTag = 274;
    // The kind whose macro sends a DALI command.
    static constexpr qint16 kDaliKind = 5;
    // Streams before these versions hold the int32 form, then the int64 form.
    static constexpr quint16 kWideValueVersion = 120;
    static constexpr quint16 kDaliElementVersion = 177;

    // Kind 0, value 0.
    CueMacro() = default;
    // A macro of `kind`; for kDaliKind a default target (the value is then
    // not held).
    CueMacro(qint16 kind, qint32 value);
    // A kDaliKind macro sending `target`.
    explicit CueMacro(const DaliMacro &target);
    CueMacro(const CueMacro &other) = default;
    // Assignment copies all fourteen bytes of the target (DaliMacro's own
    // assignment keeps the payload bytes its kind does not use).
    CueMacro &operator=(const CueMacro &other);
    CueMacro &operator=(CueMacro &&other) { return *this = std::as_const(other); }

    qint32 kind() const { return m_kind; }
    // kDaliKind: a new default target, value 0. Any other kind: a DALI target
    // is released (value 0); a value of a non-DALI kind is kept.
    void setKind(qint16 kind);
    // Kind 0; a DALI target is released (value 0), another kind's value kept.
    void clear();
    // 0 for a kDaliKind macro.
    qint32 value() const { return m_value; }
    // Ignored by a kDaliKind macro, which holds no value.
    void setValue(qint32 value);

    // Null unless kind() is kDaliKind.
    const DaliMacro *daliTarget() const { return m_target ? &*m_target : nullptr; }
    // Makes this a kDaliKind macro sending `target`.
    void setDaliTarget(const DaliMacro &target);

    // The kDaliKind macro of a stored packed DALI target: the oldest form
    // (int32) and the wide form (int64) applied to the DaliMacro defaults.
    static CueMacro fromPacked32(qint16 kind, quint32 stored);
    static CueMacro fromPacked64(qint16 kind, quint64 stored);

    // The fields inside the owner's element of kRecordTag, read at the
    // stream's version. Stream errors pass on.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const CueMacro &, const CueMacro &) = default;

private:
    qint32 m_kind = 0;
    qint32 m_value = 0;
    std::optional<DaliMacro> m_target;
};
