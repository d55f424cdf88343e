#include "components/lx_engine/output/Fixture.h"

#include "components/lx_engine/output/FixtureElement.h"
#include "components/lx_engine/output/FixtureModel.h"
#include "components/lx_engine/output/SingleLineName.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <algorithm>

namespace {
const Archive::TypeRegistration s_registration{Fixture::kTypeCode, "Fixture", &Archive::factoryOf<Fixture>};

// typeKey's kind of a DALI fixture (a fixture in its second form).
constexpr quint8 kDaliFixtureKind = 7;

Archive::ConstObjectPtr<FixtureModel> findModel(qint32 modelId, Archive::DatabaseId databaseId)
{
    if (modelId < 0)
        return {};
    return Archive::getObjectInContext<FixtureModel>(Archive::ObjectId(modelId), databaseId);
}

Archive::ConstObjectPtr<FixtureModel> requireModel(qint32 modelId, Archive::DatabaseId databaseId)
{
    auto model = findModel(modelId, databaseId);
    if (!model)
        throw Archive::archive_exception(Archive::archive_exception::kObjectNotPresent, Archive::ObjectId(modelId),
                                         FixtureModel::kArrayId, databaseId);
    return model;
}

// The name a fixture bound to `model` gets.
QString modelFixtureName(const FixtureModel &model)
{
    const FixtureModelSpec &spec = model.spec();
    return singleLineName(spec.legacy ? spec.name + Fixture::legacyNameSuffix() : spec.name);
}
} // namespace

const QString &Fixture::legacyNameSuffix()
{
    static const QString suffix = QStringLiteral(" (Legacy)");
    return suffix;
}

quint32 Fixture::maxIntensityPercent() const
{
    return quint32((quint64(m_maxIntensity) * 100 + 32768) / 65536);
}

void Fixture::addRdmUid(quint64 uid)
{
    const auto it = std::lower_bound(m_rdmUids.begin(), m_rdmUids.end(), uid);
    if (it == m_rdmUids.end() || *it != uid)
        m_rdmUids.insert(it, uid);
}

void Fixture::removeRdmUid(quint64 uid)
{
    const auto it = std::lower_bound(m_rdmUids.begin(), m_rdmUids.end(), uid);
    if (it != m_rdmUids.end() && *it == uid)
        m_rdmUids.erase(it);
}

bool Fixture::hasRdmUid(quint64 uid) const
{
    return std::binary_search(m_rdmUids.begin(), m_rdmUids.end(), uid);
}

QString Fixture::takeModel(qint32 modelId, const FixtureModel &model)
{
    m_fixtureModelId = modelId;
    m_daliColourKind = quint8(model.daliColourKind());
    m_patchMap = model.patchMap();
    m_dimmerCurve = quint16(model.spec().dimmerCurve);
    return modelFixtureName(model);
}

void Fixture::setModel(qint32 modelId, Archive::DatabaseId databaseId)
{
    const auto model = requireModel(modelId, databaseId);

    // The elements first, so that a failure leaves this fixture unchanged.
    std::vector<quint32> elementIds;
    std::vector<quint32> visibleElementIds;
    const std::vector<FixtureModelElement> &modelElements = model->elements();
    for (std::size_t i = 0; i < modelElements.size(); ++i) {
        auto element = Archive::ObjectPtr<FixtureElement>::make();
        element->reset();
        element->setOwner(qint32(objectId()), quint16(i));
        Archive::ObjectId id = Archive::kAnyObject;
        Archive::createObject(FixtureElement::kArrayId, id, element, databaseId);
        elementIds.push_back(id);
        if (!(modelElements[i].flags & FixtureModelElement::kFlagHidden))
            visibleElementIds.push_back(id);
    }

    setName(takeModel(modelId, *model));
    m_elementIds = std::move(elementIds);
    m_visibleElementIds = std::move(visibleElementIds);
}

void Fixture::changeModel(qint32 modelId, Archive::DatabaseId databaseId)
{
    const auto newModel = requireModel(modelId, databaseId);
    if (const auto current = findModel(m_fixtureModelId, databaseId); current && name() == modelFixtureName(*current))
        setName(QString());
    const QString newName = takeModel(modelId, *newModel);
    if (name().isEmpty())
        setName(newName);
    for (const quint32 elementId : m_elementIds) {
        if (auto element = Archive::editObject<FixtureElement>(elementId, databaseId))
            element->clearSlotValues();
    }
}

int Fixture::elementIndex(quint32 elementId) const
{
    const auto it = std::find(m_elementIds.begin(), m_elementIds.end(), elementId);
    return it == m_elementIds.end() ? -1 : int(it - m_elementIds.begin());
}

QPoint Fixture::elementPosition(quint32 elementId, Archive::DatabaseId databaseId) const
{
    const int index = elementIndex(elementId);
    if (index < 0)
        return QPoint(0, 0);
    const auto model = findModel(m_fixtureModelId, databaseId);
    if (!model || std::size_t(index) >= model->spec().geometry.size())
        return QPoint(0, 0);
    const FixtureModelSpec &spec = model->spec();
    const QPoint point = spec.geometry[std::size_t(index)];
    return QPoint(int(qint64(spec.width) * point.x() / FixtureModelSpec::kCell),
                  int(qint64(spec.height) * point.y() / FixtureModelSpec::kCell));
}

int Fixture::elementChannelOffset(quint32 elementId, int patchGroup, Archive::DatabaseId databaseId) const
{
    const int index = elementIndex(elementId);
    if (index < 0)
        return -1;
    const auto model = findModel(m_fixtureModelId, databaseId);
    if (!model)
        return 0;
    const std::vector<FixtureModelElement> &elements = model->elements();
    const std::size_t count = std::min(elements.size(), m_elementIds.size());
    const auto positionOf = [&](std::size_t i) {
        return i < m_patchMap.size() ? int(m_patchMap[i].position) : int(PatchMapEntry::kNoPosition) + 1;
    };
    const int ownPosition = positionOf(std::size_t(index));
    int offset = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const bool before = m_patchMap.empty() ? i < std::size_t(index) : positionOf(i) < ownPosition;
        if (before)
            offset += elements[i].channelCount(patchGroup, true);
    }
    return offset;
}

FixOrGroupKey Fixture::typeKey() const
{
    const quint16 number = quint16(objectId());
    if (!isDali())
        return FixOrGroupKey(FixOrGroupKey::kFixture, number);
    return FixOrGroupKey::fromValue(FixOrGroupKey(kDaliFixtureKind, number).value() | quint64(m_daliColourKind) << 24);
}

void Fixture::copySettingsFrom(const Fixture &other, Archive::DatabaseId databaseId)
{
    setName(other.name());
    if (other.isDali())
        return;
    m_maxIntensity = other.m_maxIntensity;
    m_dimmerCurve = other.m_dimmerCurve;
    m_invertPan = other.m_invertPan;
    m_invertTilt = other.m_invertTilt;
    m_swapPanTilt = other.m_swapPanTilt;
    const std::size_t count = std::min(m_elementIds.size(), other.m_elementIds.size());
    for (std::size_t i = 0; i < count; ++i) {
        const auto source = Archive::getObjectInContext<FixtureElement>(other.m_elementIds[i], databaseId);
        if (!source)
            continue;
        if (auto target = Archive::editObject<FixtureElement>(m_elementIds[i], databaseId))
            target->copySlotValuesFrom(*source);
    }
}

std::vector<int> Fixture::modelPatchGroupFootprint(Archive::DatabaseId databaseId) const
{
    std::vector<int> groups;
    if (const auto model = findModel(m_fixtureModelId, databaseId)) {
        for (const auto &[group, channels] : model->patchGroupFootprint())
            groups.push_back(group);
    }
    return groups;
}

bool Fixture::hasRKavelModel(Archive::DatabaseId databaseId) const
{
    const auto model = findModel(m_fixtureModelId, databaseId);
    return model && model->spec().modelClass == FixtureModelSpec::kClassRkavel;
}

void Fixture::load(InStream &stream)
{
    const quint16 version = stream.version();
    LegacyStreamedData *legacy = LegacyStreamedData::fromStream(stream);
    const quint32 number = LegacyStreamedData::loadingObjectNumber(stream);

    // Fields a version leaves out keep their defaults.
    const Archive::ObjectId id = objectId();
    *this = Fixture();
    setObjectId(id);

    if (version >= kUserObjectIdVersion) {
        Archive::readValue(stream, m_userObjectId);
    } else {
        quint16 userNumber = 0;
        QString userName;
        stream >> userNumber >> userName;
        m_userObjectId = UserObjectId(userNumber, userName);
    }

    // Set when this stream's older data makes the fixture a DALI fixture.
    bool daliByOldData = false;
    if (version >= kModelNumberVersion) {
        quint32 model = 0;
        stream >> model;
        m_fixtureModelId = qint32(model);
    } else {
        FixtureModelSpec spec;
        Archive::readValue(stream, spec);
        m_dimmerCurve = quint16(spec.dimmerCurve);
        daliByOldData = spec.modelClass == FixtureModelSpec::kClassDali;
        if (legacy)
            legacy->fixtureModelSpecs[number] = std::move(spec);
    }

    Archive::readValue(stream, m_elementIds);
    Archive::readValue(stream, m_visibleElementIds);

    if (version < kModelNumberVersion) {
        std::map<quint32, QString> functionNames;
        Archive::readValue(stream, functionNames);
        if (legacy)
            legacy->fixtureFunctionNames[number] = std::move(functionNames);
    }

    Archive::readValue(stream, m_patchMap);

    if (version >= kUserObjectIdVersion && version <= kLastOldWordVersion) {
        quint32 dropped = 0;
        stream >> dropped;
    }

    stream >> m_maxIntensity;
    if (version >= kModelNumberVersion)
        stream >> m_invertPan >> m_invertTilt;
    stream >> m_swapPanTilt;
    if (version >= kModelNumberVersion)
        stream >> m_dimmerCurve;

    if (version >= kRdmUidsVersion) {
        Archive::readValue(stream, m_rdmUids);
        // The queries rely on the order; a damaged list is put right.
        std::sort(m_rdmUids.begin(), m_rdmUids.end());
        m_rdmUids.erase(std::unique(m_rdmUids.begin(), m_rdmUids.end()), m_rdmUids.end());
    }

    if (version >= kDaliColourKindVersion) {
        stream >> m_daliColourKind;
        if (isDali())
            Archive::readValue(stream, m_daliProperties);
    } else {
        if (version >= kModelNumberVersion)
            stream >> daliByOldData;
        if (daliByOldData && legacy)
            legacy->markDaliFixture(number);
        // The properties follow whenever the fixture counts as a DALI
        // fixture; without a context this stream's own mark decides.
        if (daliByOldData || (legacy && legacy->isDaliFixture(number)))
            Archive::readValue(stream, m_daliProperties);
    }

    if (version >= kUserObjectIdVersion) {
        quint32 reserved = 0;
        stream >> reserved;
        m_reservedId = qint32(reserved);
    }
}

void Fixture::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_userObjectId);
    stream << quint32(m_fixtureModelId);
    Archive::writeValue(stream, m_elementIds);
    Archive::writeValue(stream, m_visibleElementIds);
    Archive::writeValue(stream, m_patchMap);
    stream << m_maxIntensity << m_invertPan << m_invertTilt << m_swapPanTilt << m_dimmerCurve;
    Archive::writeValue(stream, m_rdmUids);
    stream << m_daliColourKind;
    if (isDali())
        Archive::writeValue(stream, m_daliProperties);
    stream << quint32(m_reservedId);
}

int Fixture::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> Fixture::clone() const
{
    auto copy = std::make_unique<Fixture>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
