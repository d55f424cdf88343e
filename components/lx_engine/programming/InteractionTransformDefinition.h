#pragma once

// The transform an interaction binding passes a value through on its way from
// one property to the other: the abstract base of the fourteen transform
// kinds. Each kind has one static descriptor (the kinds of value it accepts
// and produces, and its translatable texts, context "Interactions") that all
// its instances point to; the kind's own parameters live in the subclass.
//
// The classes hold data. Where a kind's parameters alone fix what an incoming
// value maps to (the toggles, the matches, the look-ups, the scene numbers and
// the tag levels) the kind answers that with a const query; applying a binding
// (watching the source property, keeping a current level or position, and the
// meaning of the option bytes, the threshold direction and the raise/lower
// amount) belongs to the controllers that evaluate bindings.
//
// Transforms are made from their type codes through the archive registry, so
// the family derives Archive::ObjectBase; a transform is stored inside its
// binding's element, never in an array of its own, and its object number
// stays unused (kNoObject).
//
// Thread: a stored value of its binding, read-only once committed; that of
// its owner. Bindings share one transform between copies, so a committed
// transform is never changed in place: an edit installs a new copy.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

#include <memory>

// The static description of one transform kind.
struct InteractionTransformDescriptor
{
    // A value kind of InteractionTransformDefinition::ValueKind.
    qint32 inputKind = 0;
    qint32 outputKind = 0;
    // Translated texts: short name, one-line description, editor title.
    QString (*name)() = nullptr;
    QString (*description)() = nullptr;
    QString (*editTitle)() = nullptr;
};

class LX_ENGINE_EXPORT InteractionTransformDefinition : public Archive::ObjectBase
{
public:
    // The kinds of value that flow along a binding.
    enum ValueKind : qint32 {
        OnOff = 2,
        Number = 3,
        Level = 4, // a fraction, 0 to 1
        TagValue = 5,
        SceneValue = 6,
    };

    // Scene and tag numbers that name nothing.
    static constexpr quint32 kNoNumber = 0xFFFFFFFF;

    ~InteractionTransformDefinition() override;

    // The kind's descriptor; the same object for every instance of a kind.
    const InteractionTransformDescriptor &descriptor() const { return *m_descriptor; }
    qint32 inputKind() const { return m_descriptor->inputKind; }
    qint32 outputKind() const { return m_descriptor->outputKind; }
    QString name() const { return m_descriptor->name(); }
    QString description() const { return m_descriptor->description(); }
    QString editTitle() const { return m_descriptor->editTitle(); }

    // A new copy of the same kind with equal parameters, owned by the shared
    // pointer; what an edit changes before installing it in a binding.
    std::shared_ptr<InteractionTransformDefinition> cloneShared() const;

protected:
    explicit InteractionTransformDefinition(const InteractionTransformDescriptor &descriptor)
        : m_descriptor(&descriptor)
    {
    }
    InteractionTransformDefinition(const InteractionTransformDefinition &) = default;
    InteractionTransformDefinition &operator=(const InteractionTransformDefinition &) = default;

private:
    // Static storage of the concrete kind; never null, never owned.
    const InteractionTransformDescriptor *m_descriptor;
};

// The parts every concrete kind has in common: its descriptor, type code and
// copy. `Kind` declares `static constexpr int kTypeCode` and
// `static const InteractionTransformDescriptor &kindDescriptor()`.
template <class Kind>
class InteractionTransformKind : public InteractionTransformDefinition
{
public:
    int typeId() const override { return Kind::kTypeCode; }
    // A copy with no object number.
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        auto copy = std::make_unique<Kind>(static_cast<const Kind &>(*this));
        copy->setObjectId(Archive::kNoObject);
        return copy;
    }

protected:
    InteractionTransformKind() : InteractionTransformDefinition(Kind::kindDescriptor()) {}
};
