#pragma once

// A user-written effect (array 10): a named Lua script and the current values
// of the properties the script declares. Timeline elements of preset type 206
// ("Custom") name a custom preset by its object number and may carry their
// own overriding values in the same property-map form
// (CustomPresetPropertyValue.h).
//
// The compiled script is kept in memory and copied with the object but never
// stored: every project load compiles the source again.
//
// Stored form:
//   QString name, QString source,
//   (streams older than version 70 only) QByteArray old compiled chunk, read
//   and dropped,
//   element 183 holding the property map (readCustomPresetValues /
//   writeCustomPresetValues).
// A load replaces every stored field, or none when it fails.
//
// Thread: a stored object, read-only once committed; edits work on the calling
// thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/CustomPresetPropertyValue.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <set>
#include <utility>

class LX_ENGINE_EXPORT CustomPreset : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 182;
    static constexpr Archive::ArrayId kArrayId = 10;
    // From this version on no compiled chunk is stored.
    static constexpr quint16 kNoStoredChunkVersion = 70;

    // (property name, kind) of the properties the user has edited since the
    // script declared them.
    using EditedProperties = std::set<std::pair<QString, qint32>>;

    const QString &name() const { return m_name; }
    // Line feeds become spaces: names are shown on one line.
    void setName(const QString &name);
    // The script text.
    const QString &source() const { return m_source; }
    void setSource(const QString &source) { m_source = source; }
    // The compiled script (empty when the source does not compile); kept in
    // memory, never stored.
    const QByteArray &compiledChunk() const { return m_compiledChunk; }
    void setCompiledChunk(const QByteArray &chunk) { m_compiledChunk = chunk; }
    // Property name to current value.
    const CustomPresetValues &properties() const { return m_properties; }
    void setProperties(const CustomPresetValues &properties) { m_properties = properties; }

    // Rebuilds `stored` so that it holds exactly the properties of `declared`
    // (a fresh run of the script: defaults, ranges and declaration order).
    // A declared property takes the declared value as it is when `stored`
    // lacks it, holds it with another kind, or when its (name, kind) is not in
    // `edited`; otherwise the stored value is kept (its `uniform` included),
    // with `order` taken from the declaration and, for integers, minimum,
    // maximum and step, for numbers minimum, maximum and decimals. Kept values
    // are not clamped into the new range: the editors and the builder range
    // them. Properties no longer declared are dropped.
    static void mergeDeclarations(CustomPresetValues &stored, const CustomPresetValues &declared,
                                  const EditedProperties &edited);

    // Stream errors (a wrong tag, short data, a damaged property map) fail
    // with std::runtime_error and leave the preset unchanged.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A deep copy (compiled chunk included) with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    QString m_name;
    QString m_source;
    QByteArray m_compiledChunk;
    CustomPresetValues m_properties;
};
