#include "applications/common/appengine/FixtureTypeFixups.h"

#include "applications/common/appengine/FixtureLibrary.h"
#include "components/lx_engine/output/Fixture.h"
#include "components/lx_engine/output/FixtureElement.h"
#include "components/lx_engine/output/FixtureModel.h"
#include "components/lx_engine/output/Function.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/programming/LoadFixupPrompts.h"

#include "components/lx_engine/output/UserObjectId.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/ArrayIterator.h"

#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "components/lx_engine/tests/programming/FixupTestDatabase.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr quint16 kHsb = FixtureModelElement::kFlagHsb;
constexpr int kDali = FixtureModelSpec::kClassDali;

class RecordingPrompts : public LoadFixupPrompts
{
public:
    void showCritical(const QString &title, const QString &text) override { notices.push_back({title, text}); }
    std::optional<FontChoice> chooseMissingFont(const QString &, const QString &) override { return std::nullopt; }

    std::vector<std::pair<QString, QString>> notices;
};

FixtureModelKey keyOf(quint32 manufacturer, quint32 model, quint32 mode = 0)
{
    return FixtureModelKey::fromIds(manufacturer, model, mode).value();
}

FixtureModelElement elementWith(std::initializer_list<quint32> functions, quint16 flags = 0)
{
    FixtureModelElement element;
    element.flags = flags;
    for (const quint32 function : functions)
        element.parameters[function] = Parameter();
    return element;
}

FixtureModel modelOf(std::vector<FixtureModelElement> elements, int modelClass = FixtureModelSpec::kClassLed,
                     FixtureModelKey key = FixtureModelKey::fromPacked(0))
{
    FixtureModel model;
    model.spec().modelClass = modelClass;
    model.spec().key = key;
    model.setElements(std::move(elements));
    return model;
}

Fixture fixtureOf(qint32 model, quint8 daliColourKind = Fixture::kNotDali)
{
    Fixture fixture;
    fixture.setFixtureModelId(model);
    fixture.setDaliColourKind(daliColourKind);
    return fixture;
}

// A fixture listing `elements`, without a model, read from its stored form
// (the only way to give a fixture its element list without its model).
Fixture fixtureListing(const std::vector<quint32> &elements, const std::vector<PatchMapEntry> &patchMap)
{
    LegacyStreamBuilder stored(780);
    stored.with([&](OutStream &out) {
        Archive::writeValue(out, UserObjectId(1, QStringLiteral("Fixture")));
        out << quint32(0xFFFFFFFF);
        Archive::writeValue(out, elements);
        Archive::writeValue(out, elements);
        Archive::writeValue(out, patchMap);
        out << quint32(Fixture::kFullIntensity) << false << false << false << quint16(0);
        Archive::writeValue(out, std::vector<quint64>());
        out << quint8(Fixture::kNotDali) << quint32(0xFFFFFFFF);
    });
    Fixture fixture;
    stored.read([&](InStream &in) { fixture.load(in); });
    return fixture;
}

Function functionOf(const QString &name, qint32 kind)
{
    Function function;
    function.setName(name);
    function.setKind(kind);
    return function;
}

// Function numbers of array 1 with their names.
std::map<quint32, QString> functionsIn(Archive::DatabaseId db)
{
    std::map<quint32, QString> result;
    Archive::ArrayIterator<Function> functions = Archive::arrayIterator(Function::kArrayId, db);
    while (functions.next())
        result[functions.current()->objectId()] = functions->name();
    return result;
}

// ---- Colour functions of the beta period -------------------------------------------

struct ColourCase
{
    const char *name;
    quint16 version;
    std::vector<std::vector<FixtureModelElement>> usedModels;
    std::vector<FixtureModelElement> unusedModel; // a model no fixture uses
    std::map<quint32, QString> functionsBefore;
    bool notice;
    std::map<quint32, QString> functionsAfter;
};

std::ostream &operator<<(std::ostream &out, const ColourCase &c)
{
    return out << c.name;
}

const std::map<quint32, QString> kHsbFunctions = {{25, "Hue"}, {26, "Saturation"}, {27, "Brightness"}};
const std::map<quint32, QString> kWhiteFunctions = {{23, "Warm White"}, {24, "Cool White"}};
const std::map<quint32, QString> kAllFunctions = {
    {23, "Warm White"}, {24, "Cool White"}, {25, "Hue"}, {26, "Saturation"}, {27, "Brightness"}};

class ColourFunctionsTest : public FixupTestDatabase, public ::testing::WithParamInterface<ColourCase>
{
};

TEST_P(ColourFunctionsTest, WarnsOnceAndCreatesTheMissingFunctions)
{
    const ColourCase &c = GetParam();
    for (const auto &[number, name] : c.functionsBefore)
        add(functionOf(name, 4), number);
    for (const auto &elements : c.usedModels)
        add(fixtureOf(qint32(add(modelOf(elements)))));
    if (!c.unusedModel.empty())
        add(modelOf(c.unusedModel));

    RecordingPrompts prompts;
    inTransaction([&] { fixupColourFunctions(c.version, m_db, prompts); });

    if (c.notice) {
        ASSERT_EQ(prompts.notices.size(), 1u);
        EXPECT_EQ(prompts.notices[0].first, "Unsupported fixture types");
        EXPECT_EQ(prompts.notices[0].second,
                  "This project contains fixture types that have changed during beta testing and may now not work "
                  "correctly.\nPlease contact support if you need to continue using this project.");
    } else {
        EXPECT_TRUE(prompts.notices.empty());
    }
    EXPECT_EQ(functionsIn(m_db), c.functionsAfter);
    for (const auto &[number, name] : c.functionsAfter) {
        if (!c.functionsBefore.contains(number))
            EXPECT_EQ(get<Function>(number)->kind(), Function::kKindAddedBySystem) << number;
        else
            EXPECT_EQ(get<Function>(number)->kind(), 4) << number;
    }
}

INSTANTIATE_TEST_SUITE_P(
    FixtureTypeFixups, ColourFunctionsTest,
    ::testing::Values(
        ColourCase{"hue element", 35, {{elementWith({0}), elementWith({25}, kHsb)}}, {}, {}, true, kHsbFunctions},
        ColourCase{"white element", 35, {{elementWith({23, 24})}}, {}, {}, true, kWhiteFunctions},
        ColourCase{"hue and white models", 35, {{elementWith({26}, kHsb)}, {elementWith({24})}}, {}, {}, true,
                   kAllFunctions},
        ColourCase{"version 36", 36, {{elementWith({26}, kHsb)}, {elementWith({24})}}, {}, {}, false, {}},
        ColourCase{"first beta element decides", 35, {{elementWith({23}), elementWith({25}, kHsb)}}, {}, {}, true,
                   kWhiteFunctions},
        ColourCase{"model no fixture uses", 35, {{elementWith({0})}}, {elementWith({25}, kHsb)}, {}, false, {}},
        ColourCase{"brightness alone is not a beta function", 35, {{elementWith({27, 4, 5, 6}, kHsb)}}, {}, {}, false,
                   {}},
        ColourCase{"existing functions stay", 35, {{elementWith({25}, kHsb)}}, {}, {{26, "Mine"}}, true,
                   {{25, "Hue"}, {26, "Mine"}, {27, "Brightness"}}}),
    [](const ::testing::TestParamInfo<ColourCase> &info) {
        std::string name = info.param.name;
        for (char &ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        }
        return name;
    });

// ---- DALI colour kind of flagged fixtures ----------------------------------------------

class FixtureTypeFixupsTest : public FixupTestDatabase
{
protected:
    LegacyStreamedData m_legacy;
    FixtureLibrary m_library;
};

TEST_F(FixtureTypeFixupsTest, FlaggedFixturesTakeTheDaliColourKindOfTheirModel)
{
    constexpr quint16 cmy = FixtureModelElement::kFlagCmy;
    struct Row
    {
        const char *name;
        qint32 model; // -2: a model made from `elements`
        std::vector<FixtureModelElement> elements;
        int modelClass;
        bool flagged;
        quint8 expected;
    };
    const std::vector<Row> rows = {
        {"CMY only", -2, {elementWith({1, 2, 3}, cmy)}, kDali, true, 1},
        {"CMY with amber", -2, {elementWith({1, 2, 3}, cmy), elementWith({5})}, kDali, true, 3},
        {"colour temperature", -2, {elementWith({0, 4})}, kDali, true, 2},
        {"white", -2, {elementWith({6})}, kDali, true, 3},
        {"intensity only", -2, {elementWith({0})}, kDali, true, 0},
        {"not a DALI model", -2, {elementWith({0})}, FixtureModelSpec::kClassLed, true, Fixture::kNotDali},
        {"no model", -1, {}, kDali, true, 9},
        {"missing model", 999, {}, kDali, true, 9},
        {"not flagged", -2, {elementWith({0, 4})}, kDali, false, 9},
    };
    std::vector<quint32> fixtures;
    for (const Row &row : rows) {
        const qint32 model = row.model == -2 ? qint32(add(modelOf(row.elements, row.modelClass))) : row.model;
        // 9: a kind no model gives, to see what is left alone.
        fixtures.push_back(add(fixtureOf(model, 9)));
        if (row.flagged)
            m_legacy.markDaliFixture(fixtures.back());
    }
    m_legacy.markDaliFixture(5000); // flags a fixture that is not there

    inTransaction([&] { fixupFixtureModes(380, m_db, m_legacy); });
    for (const quint32 fixture : fixtures)
        EXPECT_EQ(get<Fixture>(fixture)->daliColourKind(), 9);

    inTransaction([&] { fixupFixtureModes(379, m_db, m_legacy); });
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(get<Fixture>(fixtures[i])->daliColourKind(), rows[i].expected);
    }
}

// ---- Shared models for per-fixture models ------------------------------------------------

TEST_F(FixtureTypeFixupsTest, PerFixtureModelsBecomeOneSharedModelPerKey)
{
    m_library.setManufacturerName(7, QStringLiteral("Acme"));
    const FixtureModelKey parKey = keyOf(7, 3, 1);

    // Fixtures 10 and 11 carried the same model, fixture 12 another.
    auto fixtureWithElements = [&](quint32 number, std::vector<quint32> elements) {
        for (const quint32 element : elements) {
            FixtureElement stored;
            stored.setOwner(qint32(number), 9);
            add(stored, element);
        }
        std::vector<PatchMapEntry> patchMap(1);
        patchMap[0].patchGroup = int(number);
        patchMap[0].position = 0;
        add(fixtureListing(elements, patchMap), number);
    };
    fixtureWithElements(10, {100, 101});
    fixtureWithElements(11, {102});
    fixtureWithElements(12, {103});

    FixtureModelSpec par;
    par.key = parKey;
    par.name = QStringLiteral("Par");
    FixtureModelSpec parAgain = par;
    parAgain.name = QStringLiteral("Par read later");
    FixtureModelSpec wash;
    wash.key = keyOf(8, 1);
    wash.name = QStringLiteral("Wash");
    m_legacy.fixtureModelSpecs = {{10, par}, {11, parAgain}, {12, wash}, {40, wash}};
    FixtureModelElement a = elementWith({0});
    a.name = QStringLiteral("A");
    FixtureModelElement b = elementWith({1});
    b.name = QStringLiteral("B");
    m_legacy.elementModelElements = {{100, a}, {101, b}, {102, b}};
    m_legacy.fixtureFunctionNames[10] = {{3, QStringLiteral("Pan X")}};

    inTransaction([&] { fixupFixtureModels(62, m_db, m_library, m_legacy); });
    EXPECT_EQ(count(FixtureModel::kArrayId), 0u);
    EXPECT_EQ(get<Fixture>(10)->fixtureModelId(), -1);

    inTransaction([&] { fixupFixtureModels(61, m_db, m_library, m_legacy); });
    ASSERT_EQ(count(FixtureModel::kArrayId), 2u);
    const qint32 shared = get<Fixture>(10)->fixtureModelId();
    EXPECT_EQ(get<Fixture>(11)->fixtureModelId(), shared);
    EXPECT_NE(get<Fixture>(12)->fixtureModelId(), shared);
    EXPECT_GE(get<Fixture>(12)->fixtureModelId(), 0);

    const auto model = get<FixtureModel>(quint32(shared));
    EXPECT_EQ(model->spec().name, "Par");
    EXPECT_EQ(model->spec().key, parKey);
    EXPECT_EQ(model->note(), "Acme");
    ASSERT_EQ(model->elements().size(), 2u);
    EXPECT_EQ(model->elements()[0].name, "A");
    EXPECT_EQ(model->elements()[1].name, "B");
    EXPECT_EQ(model->elements()[0].index, 0);
    EXPECT_EQ(model->elements()[1].index, 1);
    EXPECT_EQ(model->patchMap(), get<Fixture>(10)->patchMap());
    EXPECT_EQ(model->patchGroupName(3), "Pan X");

    // Elements are renumbered by their place in their fixture, owner kept.
    for (const auto &[element, owner, index] :
         std::vector<std::tuple<quint32, qint32, int>>{{100, 10, 0}, {101, 10, 1}, {102, 11, 0}, {103, 12, 0}}) {
        SCOPED_TRACE(element);
        EXPECT_EQ(get<FixtureElement>(element)->fixtureId(), owner);
        EXPECT_EQ(get<FixtureElement>(element)->modelElementIndex(), index);
    }
    // Fixture 12's element had no legacy element: its model has none.
    const auto washModel = get<FixtureModel>(quint32(get<Fixture>(12)->fixtureModelId()));
    EXPECT_EQ(washModel->spec().name, "Wash");
    EXPECT_TRUE(washModel->elements().empty());
    EXPECT_EQ(washModel->note(), "Unknown manufacturer (Id 8)");
}

// ---- Hue-table functions -------------------------------------------------------------------

TEST_F(FixtureTypeFixupsTest, HueTablePositionsShareFunctionsFromTheLowestFreeNumber)
{
    add(functionOf(QStringLiteral("Taken"), 4), 32);
    FixtureModel first = modelOf({elementWith({0}), elementWith({0, 34})});
    first.setHueTables(std::vector<HueTable>(2));
    FixtureModel second = modelOf({elementWith({0})});
    second.setHueTables(std::vector<HueTable>(2)); // three entries, two tables
    const quint32 firstNumber = add(first);
    const quint32 secondNumber = add(second);
    m_legacy.elementHueData = {{firstNumber, {5, 6}}, {secondNumber, {7, 8, 9}}, {77, {1}}};

    inTransaction([&] { fixupFixtureModels(168, m_db, m_library, m_legacy); });
    EXPECT_EQ(count(Function::kArrayId), 1u);

    inTransaction([&] { fixupFixtureModels(167, m_db, m_library, m_legacy); });
    EXPECT_EQ(functionsIn(m_db), (std::map<quint32, QString>{
                                     {32, "Taken"}, {33, "Hue Table 0"}, {34, "Hue Table 1"}, {35, "Hue Table 2"}}));
    EXPECT_EQ(get<Function>(35)->kind(), Function::kKindAddedBySystem);

    const auto one = get<FixtureModel>(firstNumber);
    EXPECT_EQ(one->hueTables()[0].id, 33u);
    EXPECT_EQ(one->hueTables()[1].id, 34u);
    const Parameter *hue = one->elements()[0].parameter(33);
    ASSERT_NE(hue, nullptr);
    EXPECT_EQ(hue->type, Parameter::kLtp8Bit);
    EXPECT_EQ(hue->offset, 5);
    ASSERT_EQ(hue->ranges.size(), 1u);
    EXPECT_EQ(hue->ranges[0].from, 0);
    EXPECT_EQ(hue->ranges[0].to, 255);
    EXPECT_TRUE(hue->ranges[0].name.isEmpty());
    EXPECT_EQ(hue->ranges[0].flags, ParamRange::kFlagPercentage);
    EXPECT_EQ(one->elements()[0].parameter(34)->offset, 6);
    // A parameter the element already has is kept.
    EXPECT_EQ(*one->elements()[1].parameter(34), Parameter());

    const auto two = get<FixtureModel>(secondNumber);
    EXPECT_EQ(two->hueTables()[0].id, 33u);
    EXPECT_EQ(two->hueTables()[1].id, 34u);
    EXPECT_EQ(two->elements()[0].parameter(35)->offset, 9);
}

TEST_F(FixtureTypeFixupsTest, HueTableFunctionsNeverLeaveTheirNumberRange)
{
    for (quint32 number = 32; number < 127; ++number)
        add(functionOf(QStringLiteral("Used"), 1), number);
    FixtureModel model = modelOf({elementWith({0})});
    model.setHueTables(std::vector<HueTable>(3));
    const quint32 modelNumber = add(model);
    m_legacy.elementHueData = {{modelNumber, {1, 2, 3}}};

    inTransaction([&] { fixupFixtureModels(100, m_db, m_library, m_legacy); });
    EXPECT_EQ(count(Function::kArrayId), 96u);
    EXPECT_EQ(get<Function>(127)->name(), "Hue Table 0");
    const auto result = get<FixtureModel>(modelNumber);
    EXPECT_EQ(result->hueTables()[0].id, 127u);
    EXPECT_EQ(result->hueTables()[1].id, 0u);
    EXPECT_EQ(result->elements()[0].parameters.size(), 2u);
}

// ---- Model repairs ---------------------------------------------------------------------------

TEST_F(FixtureTypeFixupsTest, DaliModelsLoseTheirFootprintAndAreRenumbered)
{
    auto daliElement = [] {
        FixtureModelElement element = elementWith({0, 1, 2, 5});
        element.parameters[0].isVirtual = true;
        element.parameters[0].offset = 77;
        element.patchPoints = {PatchPointData{0, 4}, PatchPointData{1, 2}};
        return element;
    };
    const quint32 sequential = add(modelOf({daliElement(), daliElement()}, kDali, keyOf(0, 164)));
    const quint32 alsoSequential = add(modelOf({daliElement()}, kDali, keyOf(0, 169)));
    const quint32 flat = add(modelOf({daliElement()}, kDali, keyOf(3, 164)));
    const quint32 notDali = add(modelOf({daliElement()}, FixtureModelSpec::kClassLed, keyOf(0, 164)));
    const FixtureModel before = *get<FixtureModel>(notDali);

    auto offsets = [&](quint32 model, std::size_t element) {
        std::vector<int> result;
        for (const auto &[function, parameter] : get<FixtureModel>(model)->elements()[element].parameters)
            result.push_back(parameter.offset);
        return result;
    };

    inTransaction([&] { fixupFixtureModels(539, m_db, m_library, m_legacy); });
    EXPECT_EQ(offsets(sequential, 0), (std::vector<int>{77, 65535, 65535, 65535}));

    inTransaction([&] { fixupFixtureModels(538, m_db, m_library, m_legacy); });
    for (const auto &[model, expected] : std::vector<std::pair<quint32, std::vector<int>>>{
             {sequential, {77, 0, 1, 2}}, {alsoSequential, {77, 0, 1, 2}}, {flat, {77, 0, 0, 0}}}) {
        SCOPED_TRACE(model);
        for (std::size_t e = 0; e < get<FixtureModel>(model)->elements().size(); ++e) {
            const FixtureModelElement &element = get<FixtureModel>(model)->elements()[e];
            EXPECT_EQ(offsets(model, e), expected);
            EXPECT_TRUE(element.flags & FixtureModelElement::kFlagNoFootprint);
            for (const PatchPointData &point : element.patchPoints)
                EXPECT_EQ(point.channels, 1);
            EXPECT_EQ(element.patchPoints.front().patchGroup, 0);
        }
    }
    EXPECT_EQ(get<FixtureModel>(notDali)->elements(), before.elements());
}

TEST_F(FixtureTypeFixupsTest, HueTableParametersFollowAVirtualIntensityUpToVersion299)
{
    auto virtualElement = [](bool isVirtual) {
        FixtureModelElement element = elementWith({0, 40, 41});
        element.parameters[0].isVirtual = isVirtual;
        return element;
    };
    FixtureModel model = modelOf({virtualElement(true), virtualElement(false)});
    HueTable table;
    table.id = 40;
    model.addHueTable(table);
    FixtureModel withoutTables = modelOf({virtualElement(true)});

    for (const quint16 version : {quint16(300), quint16(299)}) {
        SCOPED_TRACE(version);
        const quint32 number = add(model);
        const quint32 plain = add(withoutTables);
        inTransaction([&] { fixupFixtureModels(version, m_db, m_library, m_legacy); });
        const auto result = get<FixtureModel>(number);
        EXPECT_EQ(result->elements()[0].parameter(40)->scaledByVirtualIntensity, version == 299);
        EXPECT_FALSE(result->elements()[0].parameter(41)->scaledByVirtualIntensity);
        EXPECT_FALSE(result->elements()[1].parameter(40)->scaledByVirtualIntensity);
        EXPECT_FALSE(get<FixtureModel>(plain)->elements()[0].parameter(40)->scaledByVirtualIntensity);
    }
}

// ---- Manufacturer names ----------------------------------------------------------------------

TEST_F(FixtureTypeFixupsTest, ModelsTakeTheLibrarysManufacturerNameBeforeVersion587)
{
    m_library.setManufacturerName(7, QStringLiteral("Acme"));
    FixtureModel known = modelOf({elementWith({0})}, FixtureModelSpec::kClassLed, keyOf(7, 1));
    known.setNote(QStringLiteral("old"));
    const quint32 knownNumber = add(known);
    FixtureModel unknown = modelOf({elementWith({0})}, FixtureModelSpec::kClassLed, keyOf(5, 1));
    const quint32 unknownNumber = add(unknown);
    FixtureModel invalid = modelOf({elementWith({0})}, FixtureModelSpec::kClassLed, FixtureModelKey());
    const quint32 invalidNumber = add(invalid);

    for (const quint16 version : {quint16(587), quint16(780)}) {
        inTransaction([&] { fixupFixtureModels(version, m_db, m_library, m_legacy); });
        EXPECT_EQ(get<FixtureModel>(knownNumber)->note(), "old");
        EXPECT_EQ(get<FixtureModel>(unknownNumber)->note(), "");
    }

    inTransaction([&] { fixupFixtureModels(586, m_db, m_library, m_legacy); });
    EXPECT_EQ(get<FixtureModel>(knownNumber)->note(), "Acme");
    EXPECT_EQ(get<FixtureModel>(unknownNumber)->note(), "Unknown manufacturer (Id 5)");
    EXPECT_EQ(get<FixtureModel>(invalidNumber)->note(), "Unknown manufacturer (Id 32767)");
}

} // namespace
