#include "components/lx_engine/programming/CustomPreset.h"

#include "components/lx_engine/output/SingleLineName.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{CustomPreset::kTypeCode, "CustomPreset", &Archive::factoryOf<CustomPreset>};

using Value = CustomPresetPropertyValue;
} // namespace

void CustomPreset::setName(const QString &name)
{
    m_name = singleLineName(name);
}

void CustomPreset::mergeDeclarations(CustomPresetValues &stored, const CustomPresetValues &declared,
                                     const EditedProperties &edited)
{
    // A declaration merged into itself keeps every value as it is.
    if (&stored == &declared)
        return;
    CustomPresetValues old = std::move(stored);
    stored.clear();
    for (const auto &[name, fresh] : declared) {
        const auto found = old.find(name);
        if (found == old.end() || found->second.kind != fresh.kind || !edited.count({name, fresh.kind})) {
            stored.emplace(name, fresh);
            continue;
        }
        Value kept = std::move(found->second);
        kept.order = fresh.order;
        if (kept.kind == Value::kInteger) {
            kept.integer.minimum = fresh.integer.minimum;
            kept.integer.maximum = fresh.integer.maximum;
            kept.integer.step = fresh.integer.step;
        } else if (kept.kind == Value::kNumber) {
            kept.number.minimum = fresh.number.minimum;
            kept.number.maximum = fresh.number.maximum;
            kept.number.decimals = fresh.number.decimals;
        }
        stored.emplace(name, std::move(kept));
    }
}

void CustomPreset::load(InStream &stream)
{
    QString name;
    QString source;
    stream >> name >> source;
    if (stream.version() < kNoStoredChunkVersion) {
        // Older files kept the compiled script; it is always compiled afresh.
        QByteArray droppedChunk;
        stream >> droppedChunk;
    }
    CustomPresetValues properties;
    stream.beginElement(CustomPresetPropertyValue::kMapRecordTag);
    readCustomPresetValues(stream, properties);
    stream.endElement(CustomPresetPropertyValue::kMapRecordTag);

    m_name = std::move(name);
    m_source = std::move(source);
    m_properties = std::move(properties);
}

void CustomPreset::save(OutStream &stream) const
{
    stream << m_name << m_source;
    stream.beginElement(CustomPresetPropertyValue::kMapRecordTag, true);
    writeCustomPresetValues(stream, m_properties);
    stream.endElement(CustomPresetPropertyValue::kMapRecordTag);
}

int CustomPreset::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> CustomPreset::clone() const
{
    auto copy = std::make_unique<CustomPreset>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
