#pragma once

// A preset whose content a user script computes (array 10).
//
// Placeholder: constructs with its factory defaults; the programming-content
// model completes it. Until then its stored form is refused (load and save
// throw, see UnbuiltStoredForm.h). It already holds its property map
// (CustomPresetPropertyValue.h), whose stored form the model's load and save
// use inside element 183.
//
// Thread: a stored object, read-only once committed; edits work on the calling
// thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/CustomPresetPropertyValue.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

class LX_ENGINE_EXPORT CustomPreset : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 182;
    static constexpr Archive::ArrayId kArrayId = 10;

    const QString &name() const { return m_name; }
    // The script text.
    const QString &source() const { return m_source; }
    // The compiled script; kept in memory, never stored.
    const QByteArray &compiledChunk() const { return m_compiledChunk; }
    // Property name to current value.
    const CustomPresetValues &properties() const { return m_properties; }
    void setProperties(const CustomPresetValues &properties) { m_properties = properties; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    QString m_name;
    QString m_source;
    QByteArray m_compiledChunk;
    CustomPresetValues m_properties;
};
