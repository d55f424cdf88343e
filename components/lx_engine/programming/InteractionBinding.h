#pragma once

// An interaction binding (type code 522): ties a property of one project
// object (sourceKey) to a property of another (targetKey), optionally through
// a transform that converts the value on the way. Data only: nothing here
// evaluates a binding.
//
// Copies share the transform: clone() gives a binding with both keys copied
// and the same transform instance, which stays alive as long as any binding
// holds it. The shared transform is read-only (a committed binding and its
// writable copy hold the same one), so an edit installs a new transform with
// setTransform() rather than changing it in place.
//
// Stored form (no version gates): element 521 around sourceKey; element 521
// around targetKey; then the transform in the object pointer form: the
// element of its type code around its own stored form, or the empty "NULL"
// element (18) when there is none.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/InteractionPropertyKey.h"
#include "components/lx_engine/programming/InteractionTransformDefinition.h"
#include "zephon_core/archive/ObjectBase.h"

#include <memory>

class LX_ENGINE_EXPORT InteractionBinding : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 522;
    static constexpr Archive::ArrayId kArrayId = 53;

    const InteractionPropertyKey &sourceKey() const { return m_sourceKey; }
    void setSourceKey(const InteractionPropertyKey &key) { m_sourceKey = key; }
    const InteractionPropertyKey &targetKey() const { return m_targetKey; }
    void setTargetKey(const InteractionPropertyKey &key) { m_targetKey = key; }

    // Null when the value passes unchanged.
    const std::shared_ptr<const InteractionTransformDefinition> &transform() const { return m_transform; }
    // Takes shared ownership of `transform` (which may be null), releasing the
    // previous one.
    void setTransform(std::shared_ptr<const InteractionTransformDefinition> transform)
    {
        m_transform = std::move(transform);
    }

    // Replaces every field. Throws std::runtime_error when the input is short
    // or damaged, when the transform's code is unknown ("Bad registry lookup,
    // id %1") or has no factory ("Trying to make an abstract object, id %1"),
    // or when it names a registered class that is not a transform.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object number that shares this binding's transform.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    InteractionPropertyKey m_sourceKey;
    InteractionPropertyKey m_targetKey;
    std::shared_ptr<const InteractionTransformDefinition> m_transform;
};
