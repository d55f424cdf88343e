#include "components/lx_engine/output/FixtureElement.h"

#include "components/lx_engine/output/Fixture.h"
#include "components/lx_engine/output/FixtureModel.h"
#include "components/lx_engine/output/FixtureModelElement.h"
#include "components/lx_engine/output/LegacyPatchRecord.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <algorithm>
#include <set>

namespace {
const Archive::TypeRegistration s_registration{FixtureElement::kTypeCode, "FixtureElement",
                                               &Archive::factoryOf<FixtureElement>};

// Calls `use` with the model element of `element` (owning fixture, its model,
// the model's element of the element's index) and answers its result, or
// `missing` when any of them cannot be found.
template <class Result, class Use>
Result withModelElement(const FixtureElement &element, Archive::DatabaseId databaseId, Result missing, Use use)
{
    if (element.fixtureId() < 0)
        return missing;
    const auto fixture = Archive::getObjectInContext<Fixture>(Archive::ObjectId(element.fixtureId()), databaseId);
    if (!fixture || fixture->fixtureModelId() < 0)
        return missing;
    const auto model =
        Archive::getObjectInContext<FixtureModel>(Archive::ObjectId(fixture->fixtureModelId()), databaseId);
    if (!model || element.modelElementIndex() >= model->elements().size())
        return missing;
    return use(model->elements()[element.modelElementIndex()]);
}

// The model's name of range `index` of `functionId`; empty without one.
QString modelRangeName(const FixtureModelElement &modelElement, quint32 functionId, qint64 index)
{
    const Parameter *parameter = modelElement.parameter(functionId);
    if (!parameter || index < 0 || quint64(index) >= parameter->ranges.size())
        return QString();
    return parameter->ranges[std::size_t(index)].name;
}
} // namespace

void FixtureElement::reset()
{
    m_fixtureId = -1;
    m_modelElementIndex = 0;
    m_slotValues.clear();
}

void FixtureElement::setOwner(qint32 fixtureId, quint16 modelElementIndex)
{
    m_fixtureId = fixtureId;
    m_modelElementIndex = modelElementIndex;
}

QString FixtureElement::slotValue(quint32 functionId, quint32 slot) const
{
    const auto it = m_slotValues.find({functionId, slot});
    return it == m_slotValues.end() ? QString() : it->second;
}

std::map<quint32, QString> FixtureElement::slotValues(quint32 functionId) const
{
    std::map<quint32, QString> values;
    for (auto it = m_slotValues.lower_bound({functionId, 0}); it != m_slotValues.end() && it->first.first == functionId;
         ++it)
        values.emplace(it->first.second, it->second);
    return values;
}

void FixtureElement::clearSlotValue(quint32 functionId, quint32 slot)
{
    m_slotValues.erase({functionId, slot});
}

void FixtureElement::clearSlotValues()
{
    m_slotValues.clear();
}

void FixtureElement::copySlotValuesFrom(const FixtureElement &other)
{
    m_slotValues = other.m_slotValues;
}

bool FixtureElement::isValidSlot(const FixtureModelElement &modelElement, quint32 functionId, quint32 slot)
{
    const std::vector<int> slotIndices = modelElement.strobeRanges(functionId, false);
    return std::find(slotIndices.begin(), slotIndices.end(), qint64(slot)) != slotIndices.end();
}

bool FixtureElement::isValidSlot(quint32 functionId, quint32 slot, Archive::DatabaseId databaseId) const
{
    return withModelElement(*this, databaseId, false, [&](const FixtureModelElement &modelElement) {
        return isValidSlot(modelElement, functionId, slot);
    });
}

bool FixtureElement::setSlotValue(const FixtureModelElement &modelElement, quint32 functionId, quint32 slot,
                                  const QString &text)
{
    if (!isValidSlot(modelElement, functionId, slot))
        return false;
    m_slotValues[{functionId, slot}] = text;
    return true;
}

bool FixtureElement::setSlotValue(quint32 functionId, quint32 slot, const QString &text,
                                  Archive::DatabaseId databaseId)
{
    return withModelElement(*this, databaseId, false, [&](const FixtureModelElement &modelElement) {
        return setSlotValue(modelElement, functionId, slot, text);
    });
}

QString FixtureElement::slotText(const FixtureModelElement &modelElement, quint32 functionId, quint32 slot) const
{
    if (!isValidSlot(modelElement, functionId, slot))
        return QString();
    const QString value = slotValue(functionId, slot);
    return value.isEmpty() ? modelRangeName(modelElement, functionId, slot) : value;
}

QString FixtureElement::slotText(quint32 functionId, quint32 slot, Archive::DatabaseId databaseId) const
{
    return withModelElement(*this, databaseId, QString(), [&](const FixtureModelElement &modelElement) {
        return slotText(modelElement, functionId, slot);
    });
}

QString FixtureElement::rangeText(const FixtureModelElement &modelElement, quint32 functionId, int rangeIndex) const
{
    QString text = modelRangeName(modelElement, functionId, rangeIndex);
    for (const int slot : modelElement.strobeRanges(functionId, false)) {
        const QString value = slotValue(functionId, quint32(slot));
        if (value.isEmpty())
            continue;
        const QString slotName = modelRangeName(modelElement, functionId, slot);
        if (text.startsWith(slotName, Qt::CaseSensitive))
            text = value + text.mid(slotName.size());
    }
    return text;
}

QString FixtureElement::rangeText(quint32 functionId, int rangeIndex, Archive::DatabaseId databaseId) const
{
    return withModelElement(*this, databaseId, QString(), [&](const FixtureModelElement &modelElement) {
        return rangeText(modelElement, functionId, rangeIndex);
    });
}

void FixtureElement::load(InStream &stream)
{
    const quint16 version = stream.version();
    quint32 fixture = 0;
    stream >> fixture;
    m_fixtureId = qint32(fixture);

    m_slotValues.clear();
    if (version >= kModelElementIndexVersion) {
        stream >> m_modelElementIndex;
        Archive::readValue(stream, m_slotValues);
    } else {
        loadLegacyModelElement(stream);
    }

    if (version < kNoLegacyPatchVersion)
        loadLegacyPatch(stream);
}

void FixtureElement::loadLegacyModelElement(InStream &stream)
{
    FixtureModelElement stored;
    Archive::readValue(stream, stored);
    m_modelElementIndex = stored.index;
    for (const quint32 function : kLegacyNamedFunctions) {
        const Parameter *parameter = stored.parameter(function);
        if (!parameter)
            continue;
        // The index counts every range, named or not.
        for (std::size_t i = 0; i < parameter->ranges.size(); ++i) {
            const ParamRange &range = parameter->ranges[i];
            if (range.mode.isEmpty())
                m_slotValues[{function, quint32(i)}] = range.name;
        }
    }
    if (LegacyStreamedData *legacy = LegacyStreamedData::fromStream(stream))
        legacy->elementModelElements[LegacyStreamedData::loadingObjectNumber(stream)] = std::move(stored);
}

void FixtureElement::loadLegacyPatch(InStream &stream)
{
    std::set<LegacyPatchRecord> records;
    Archive::readValue(stream, records);
    LegacyStreamedData *legacy = LegacyStreamedData::fromStream(stream);
    if (!legacy || records.empty())
        return;
    std::vector<LegacyPatchRecord> &patch = legacy->elementPatches[LegacyStreamedData::loadingObjectNumber(stream)];
    patch.insert(patch.end(), records.begin(), records.end());
}

void FixtureElement::save(OutStream &stream) const
{
    stream << quint32(m_fixtureId) << m_modelElementIndex;
    Archive::writeValue(stream, m_slotValues);
}

int FixtureElement::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> FixtureElement::clone() const
{
    auto copy = std::make_unique<FixtureElement>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
