#include "applications/common/appengine/FixtureTypeFixups.h"

#include "applications/common/appengine/BuiltInFixtureFunctions.h"
#include "applications/common/appengine/FixtureLibrary.h"
#include "components/lx_engine/output/Fixture.h"
#include "components/lx_engine/output/FixtureElement.h"
#include "components/lx_engine/output/FixtureModel.h"
#include "components/lx_engine/output/Function.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/programming/LoadFixupPrompts.h"
#include "zephon_core/archive/ArrayEditor.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <vector>

namespace {

// Format versions below which (or up to which) the steps act.
constexpr quint16 kLastPerFixtureModelVersion = 61;
constexpr quint16 kHueTableFunctionsVersion = 168;
constexpr quint16 kLastVirtualHueScaleVersion = 299;
constexpr quint16 kModelRepairsVersion = 539;
constexpr quint16 kManufacturerNamesVersion = 587;
constexpr quint16 kFixtureModesVersion = 380;
constexpr quint16 kColourFunctionsVersion = 36;

// The numbers hue-table functions may take; those below are reserved for
// the library's standard functions.
constexpr quint32 kFirstHueTableFunction = 32;
constexpr quint32 kEndHueTableFunction = 128;

// Built-in models of manufacturer 0 whose DALI parameters are numbered one
// channel after another.
constexpr quint32 kSequentialDaliModels[] = {164, 169};

quint16 manufacturerOf(const FixtureModelKey &key)
{
    return quint16(key.manufacturerId());
}

QString standardFunctionName(quint32 number)
{
    for (const BuiltInFixtureFunction &function : builtInFixtureFunctions()) {
        if (function.objectNumber == number)
            return function.name;
    }
    return {};
}

// Adds a function of the system's kind under `number` (which must be free).
void createFunction(quint32 number, const QString &name, Archive::DatabaseId databaseId)
{
    auto function = Archive::ObjectPtr<Function>::make();
    function->setName(name);
    function->setKind(Function::kKindAddedBySystem);
    Archive::ObjectId id = number;
    Archive::createObject(Function::kArrayId, id, function, databaseId);
}

// Per-fixture model records of the oldest projects become shared models.
void makeSharedModels(Archive::DatabaseId databaseId, const FixtureLibrary &library,
                      const LegacyStreamedData &legacy)
{
    std::map<quint32, Archive::ObjectId> modelByKey;
    for (const auto &[fixtureNumber, record] : legacy.fixtureModelSpecs) {
        Archive::ObjectPtr<Fixture> fixture = Archive::editObject<Fixture>(fixtureNumber, databaseId);
        if (!fixture)
            continue;
        const std::vector<quint32> elementIds = fixture->elementIds();

        Archive::ObjectId modelNumber = Archive::kAnyObject;
        if (const auto found = modelByKey.find(record.key.packed()); found != modelByKey.end()) {
            modelNumber = found->second;
        } else {
            auto model = Archive::ObjectPtr<FixtureModel>::make();
            model->spec() = record;
            model->setNote(library.manufacturerName(manufacturerOf(record.key)));
            for (const quint32 elementId : elementIds) {
                if (const auto element = legacy.elementModelElements.find(elementId);
                    element != legacy.elementModelElements.end())
                    model->addElement(element->second);
            }
            model->setPatchMap(fixture->patchMap());
            if (const auto names = legacy.fixtureFunctionNames.find(fixtureNumber);
                names != legacy.fixtureFunctionNames.end()) {
                for (const auto &[function, name] : names->second)
                    model->setPatchGroupName(function, name);
            }
            Archive::createObject(FixtureModel::kArrayId, modelNumber, model, databaseId);
            modelByKey.emplace(record.key.packed(), modelNumber);
        }
        fixture->setFixtureModelId(qint32(modelNumber));

        // Elements take their position in the fixture's list as their index
        // in the model; an element index is 16 bits wide.
        Archive::ObjectPtr<FixtureModel> model = Archive::editObject<FixtureModel>(modelNumber, databaseId);
        const std::size_t count = std::min<std::size_t>(elementIds.size(), std::numeric_limits<quint16>::max() + 1u);
        for (std::size_t i = 0; i < count; ++i) {
            const auto index = quint16(i);
            const auto element = Archive::getObjectInContext<FixtureElement>(elementIds[i], databaseId);
            if (element && element->modelElementIndex() != index) {
                Archive::ObjectPtr<FixtureElement> edited =
                    Archive::editObject<FixtureElement>(elementIds[i], databaseId);
                edited->setOwner(edited->fixtureId(), index);
            }
            if (i < model->elements().size() && model->elements()[i].index != index)
                model->element(i).index = index;
        }
    }
}

// The parameter that drives hue table entry `offset` of an element.
Parameter hueTableParameter(quint16 offset)
{
    Parameter parameter;
    parameter.type = Parameter::kLtp8Bit;
    parameter.offset = offset;
    ParamRange range;
    range.from = 0;
    range.to = 255;
    range.flags = ParamRange::kFlagPercentage;
    parameter.ranges.push_back(range);
    return parameter;
}

// Older hue tables named no function; each table position gets one, shared
// by every model.
void makeHueTableFunctions(Archive::DatabaseId databaseId, const LegacyStreamedData &legacy)
{
    if (legacy.elementHueData.empty())
        return;

    std::set<quint32> pool;
    for (quint32 number = kFirstHueTableFunction; number < kEndHueTableFunction; ++number)
        pool.insert(number);
    // Any object in a slot keeps its number from the pool, whatever its class.
    Archive::ArrayIterator<Archive::ObjectBase> functions =
        Archive::arrayIteratorInContext(Function::kArrayId, databaseId);
    while (functions.next())
        pool.erase(functions.current()->objectId());

    std::vector<quint32> created; // by table position
    for (const auto &[modelNumber, entries] : legacy.elementHueData) {
        if (entries.empty() || (created.empty() && pool.empty()))
            continue;
        Archive::ObjectPtr<FixtureModel> model = Archive::editObject<FixtureModel>(modelNumber, databaseId);
        if (!model)
            continue;
        std::vector<HueTable> tables = model->hueTables();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (i == created.size()) {
                // Numbers beyond the pool would collide with those the
                // library or later versions use: positions without a number
                // get no function.
                if (pool.empty())
                    break;
                const quint32 number = *pool.begin();
                pool.erase(pool.begin());
                createFunction(number, QStringLiteral("Hue Table %1").arg(i), databaseId);
                created.push_back(number);
            }
            const quint32 function = created[i];
            if (i < tables.size())
                tables[i].id = function;
            const Parameter parameter = hueTableParameter(entries[i]);
            for (std::size_t e = 0; e < model->elements().size(); ++e) {
                if (!model->elements()[e].parameters.contains(function))
                    model->element(e).parameters.emplace(function, parameter);
            }
        }
        model->setHueTables(std::move(tables));
    }
}

// Two repairs of model data that older versions stored differently.
void repairModels(quint16 storedVersion, Archive::DatabaseId databaseId)
{
    Archive::ArrayEditor<FixtureModel> editor(Archive::arrayEditor(FixtureModel::kArrayId, databaseId));
    while (editor.next()) {
        const FixtureModel &current = *editor;
        std::vector<FixtureModelElement> elements = current.elements();

        // Hue-table parameters of an element with a virtual intensity are
        // scaled by it.
        if (storedVersion <= kLastVirtualHueScaleVersion && !current.hueTables().empty()) {
            for (FixtureModelElement &element : elements) {
                if (!element.intensityIsVirtual())
                    continue;
                for (auto &[function, parameter] : element.parameters) {
                    if (current.hasHueTable(function))
                        parameter.scaledByVirtualIntensity = true;
                }
            }
        }

        // DALI models have no DMX footprint: one channel per patch point,
        // and the real parameters numbered in function order (one after
        // another for the sequential built-in models, all 0 otherwise).
        if (current.spec().modelClass == FixtureModelSpec::kClassDali) {
            const FixtureModelKey &key = current.spec().key;
            const bool sequential =
                key.manufacturerId() == 0
                && std::find(std::begin(kSequentialDaliModels), std::end(kSequentialDaliModels), key.modelId())
                       != std::end(kSequentialDaliModels);
            const quint16 step = sequential ? 1 : 0;
            for (FixtureModelElement &element : elements) {
                element.flags |= FixtureModelElement::kFlagNoFootprint;
                for (PatchPointData &point : element.patchPoints)
                    point.channels = 1;
                quint16 counter = 0;
                for (auto &[function, parameter] : element.parameters) {
                    if (parameter.isVirtual)
                        continue;
                    parameter.offset = counter;
                    counter = quint16(counter + step);
                }
            }
        }

        if (elements != current.elements())
            editor.edit()->setElements(std::move(elements));
    }
}

void setManufacturerNames(Archive::DatabaseId databaseId, const FixtureLibrary &library)
{
    Archive::ArrayEditor<FixtureModel> editor(Archive::arrayEditor(FixtureModel::kArrayId, databaseId));
    while (editor.next()) {
        const QString name = library.manufacturerName(manufacturerOf(editor->spec().key));
        if (editor->note() != name)
            editor.edit()->setNote(name);
    }
}

} // namespace

void fixupFixtureModels(quint16 storedVersion, Archive::DatabaseId databaseId, const FixtureLibrary &library,
                        const LegacyStreamedData &legacy)
{
    if (storedVersion <= kLastPerFixtureModelVersion)
        makeSharedModels(databaseId, library, legacy);
    if (storedVersion < kHueTableFunctionsVersion)
        makeHueTableFunctions(databaseId, legacy);
    if (storedVersion < kModelRepairsVersion)
        repairModels(storedVersion, databaseId);
    if (storedVersion < kManufacturerNamesVersion)
        setManufacturerNames(databaseId, library);
}

void fixupFixtureModes(quint16 storedVersion, Archive::DatabaseId databaseId, const LegacyStreamedData &legacy)
{
    if (storedVersion >= kFixtureModesVersion)
        return;
    const BitVector &flagged = legacy.daliFixtures;
    for (auto bit = flagged.find_first(); bit != BitVector::npos; bit = flagged.find_next(bit)) {
        const auto number = Archive::ObjectId(bit);
        const auto fixture = Archive::getObjectInContext<Fixture>(number, databaseId);
        if (!fixture || fixture->fixtureModelId() < 0)
            continue;
        const auto model =
            Archive::getObjectInContext<FixtureModel>(Archive::ObjectId(fixture->fixtureModelId()), databaseId);
        if (!model)
            continue;
        const auto kind = quint8(model->daliColourKind());
        if (fixture->daliColourKind() != kind)
            Archive::editObject<Fixture>(number, databaseId)->setDaliColourKind(kind);
    }
}

void fixupColourFunctions(quint16 storedVersion, Archive::DatabaseId databaseId, LoadFixupPrompts &prompts)
{
    if (storedVersion >= kColourFunctionsVersion)
        return;

    static constexpr quint32 kBetaColourFunctions[] = {
        FixtureModelElement::kWarmWhite, FixtureModelElement::kCoolWhite, FixtureModelElement::kHue,
        FixtureModelElement::kSaturation};
    bool hueElement = false;
    bool whiteElement = false;
    Archive::ArrayIterator<Fixture> fixtures(Archive::arrayIteratorInContext(Fixture::kArrayId, databaseId));
    while (fixtures.next() && !(hueElement && whiteElement)) {
        if (fixtures->fixtureModelId() < 0)
            continue;
        const auto model =
            Archive::getObjectInContext<FixtureModel>(Archive::ObjectId(fixtures->fixtureModelId()), databaseId);
        if (!model)
            continue;
        for (const FixtureModelElement &element : model->elements()) {
            const bool beta = std::any_of(std::begin(kBetaColourFunctions), std::end(kBetaColourFunctions),
                                          [&](quint32 function) { return element.parameters.contains(function); });
            if (!beta)
                continue;
            if (element.flags & FixtureModelElement::kFlagHsb)
                hueElement = true;
            else
                whiteElement = true;
            break;
        }
    }
    if (!hueElement && !whiteElement)
        return;

    prompts.showCritical(QCoreApplication::translate("LoadFixups", "Unsupported fixture types"),
                         QCoreApplication::translate("LoadFixups",
                                                     "This project contains fixture types that have changed during "
                                                     "beta testing and may now not work correctly.\nPlease contact "
                                                     "support if you need to continue using this project."));

    std::vector<quint32> needed;
    if (hueElement)
        needed.insert(needed.end(),
                      {FixtureModelElement::kHue, FixtureModelElement::kSaturation, FixtureModelElement::kBrightness});
    if (whiteElement)
        needed.insert(needed.end(), {FixtureModelElement::kWarmWhite, FixtureModelElement::kCoolWhite});
    for (const quint32 number : needed) {
        // Any object in the slot, whatever its class, keeps the number taken.
        if (!Archive::getObjectInContext(Function::kArrayId, number, databaseId))
            createFunction(number, standardFunctionName(number), databaseId);
    }
}
