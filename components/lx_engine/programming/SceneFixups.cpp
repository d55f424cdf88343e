#include "components/lx_engine/programming/SceneFixups.h"

#include "components/lx_engine/output/Fixture.h"
#include "components/lx_engine/output/FixtureElement.h"
#include "components/lx_engine/output/FixtureElementCursor.h"
#include "components/lx_engine/output/FixtureModel.h"
#include "components/lx_engine/output/Function.h"
#include "components/lx_engine/programming/Adjustment.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/programming/StaticScene.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

constexpr quint16 kLookElementRepairVersion = 262;
constexpr quint16 kSceneDaliElementsLastVersion = 501;
constexpr quint16 kControllerAdjustmentsVersion = 172;

// Look-element flag of an element whose function the hue tables translate.
constexpr quint8 kHueFunctionFlag = 0x10;
// Look-element type that never goes through the hue tables.
constexpr quint8 kNoHueElementType = 1;
// Function type bit of the functions that the hue tables translate.
constexpr quint8 kHueFunctionTypeBit = 0x80;

bool functionUsesHueTables(Archive::DatabaseId db, quint8 function)
{
    const auto object = Archive::getObjectInContext<Function>(function, db);
    return object && (quint8(object->kind()) & kHueFunctionTypeBit) != 0;
}

// The scene's elements after the repair; `changed` tells whether any was
// dropped or flagged.
std::vector<Lkel> repairedElements(Archive::DatabaseId db, FixtureElementCursor &cursor,
                                   const std::vector<Lkel> &elements, bool &changed)
{
    std::vector<Lkel> repaired;
    repaired.reserve(elements.size());
    changed = false;
    for (const Lkel &element : elements) {
        if (!Archive::getObjectInContext<FixtureElement>(element.element(), db)) {
            changed = true;
            continue;
        }
        cursor.seek(element.element());
        const FixtureModel *model = cursor.model();
        Lkel kept = element;
        if (model != nullptr && !model->hueTables().empty() && element.type() != kNoHueElementType
            && functionUsesHueTables(db, element.lowByte())) {
            kept.setFlags5(quint8(element.flags5() | kHueFunctionFlag));
            changed = changed || kept.flags5() != element.flags5();
        }
        repaired.push_back(kept);
    }
    return repaired;
}

void repairLookElements(Archive::DatabaseId db)
{
    FixtureElementCursor cursor(db);
    Archive::ArrayIterator<StaticScene> scenes = Archive::arrayIteratorInContext(StaticScene::kArrayId, db);
    while (scenes.next()) {
        bool changed = false;
        std::vector<Lkel> elements = repairedElements(db, cursor, scenes->look().elements(), changed);
        if (!changed)
            continue;
        Archive::ObjectPtr<StaticScene> scene = Archive::editObject<StaticScene>(scenes->objectId(), db);
        if (scene)
            scene->look().elements() = std::move(elements);
    }
}

bool hasMode(const BitVector &fixturesWithMode, quint32 fixture)
{
    return fixture < fixturesWithMode.size() && fixturesWithMode.test(fixture);
}

void moveSceneDaliElements(Archive::DatabaseId db, const BitVector &fixturesWithMode, const LegacyStreamedData &legacy)
{
    for (const auto &[sceneId, byFixture] : legacy.sceneDaliElements) {
        std::map<quint32, DaliEl> byElement;
        for (const auto &[fixtureId, daliElement] : byFixture) {
            if (!hasMode(fixturesWithMode, fixtureId))
                continue;
            const auto fixture = Archive::getObjectInContext<Fixture>(fixtureId, db);
            if (!fixture || fixture->elementIds().empty())
                continue;
            byElement[fixture->elementIds().front()] = daliElement;
        }
        const auto scene = Archive::getObjectInContext<StaticScene>(sceneId, db);
        if (!scene || scene->look().daliElements() == byElement)
            continue;
        Archive::editObject<StaticScene>(sceneId, db)->look().setDaliElements(std::move(byElement));
    }
}

quint8 limitedToByte(qint32 value)
{
    return quint8(std::clamp(value, 0, 255));
}

void createControllerAdjustments(Archive::DatabaseId db, const LegacyStreamedData &legacy)
{
    for (const auto &[key, output] : legacy.videoOutputs) {
        const auto &[controller, number] = key;
        Adjustment adjustment;
        adjustment.setNumber(quint32(number) + 1);
        adjustment.setName(output.name);
        adjustment.setController(qint32(controller));
        adjustment.setPosition(output.position);
        adjustment.size = output.size;
        adjustment.rotation = qint32(output.angle);
        adjustment.rotationCentre = output.rotationCentre;
        adjustment.setRedGain(output.redGain);
        adjustment.setGreenGain(output.greenGain);
        adjustment.setBlueGain(output.blueGain);
        adjustment.setIntensityGain(output.intensityGain);
        if (output.roundness != 0 || output.feathering != 0)
            adjustment.outputMask.setShape(output.size, limitedToByte(output.roundness),
                                           limitedToByte(output.feathering));
        Archive::ObjectId id = Archive::kAnyObject;
        Archive::createObject(Adjustment::kArrayId, id, Archive::ObjectPtr<Adjustment>::make(std::move(adjustment)),
                              db);
    }
}

void remaskAdjustments(Archive::DatabaseId db, const LegacyStreamedData &legacy)
{
    const BitVector &marked = legacy.adjustmentsToRemask;
    for (auto bit = marked.find_first(); bit != BitVector::npos; bit = marked.find_next(bit)) {
        const auto id = Archive::ObjectId(bit);
        if (!Archive::getObjectInContext<Adjustment>(id, db))
            continue;
        Archive::ObjectPtr<Adjustment> adjustment = Archive::editObject<Adjustment>(id, db);
        OutputMask &mask = adjustment->outputMask;
        mask.setShape(adjustment->size, mask.roundness, mask.feathering);
    }
}

} // namespace

void fixupStaticScenes(quint16 storedVersion, Archive::DatabaseId databaseId, const BitVector &fixturesWithMode,
                       const LegacyStreamedData &legacy)
{
    if (storedVersion < kLookElementRepairVersion)
        repairLookElements(databaseId);
    if (storedVersion <= kSceneDaliElementsLastVersion)
        moveSceneDaliElements(databaseId, fixturesWithMode, legacy);
}

void fixupAdjustments(quint16 storedVersion, Archive::DatabaseId databaseId, const LegacyStreamedData &legacy)
{
    if (storedVersion < kControllerAdjustmentsVersion)
        createControllerAdjustments(databaseId, legacy);
    remaskAdjustments(databaseId, legacy);
}
