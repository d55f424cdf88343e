// Fixture model queries: channel counts, footprints, channel values, the
// colour questions, function renumbering and the hue-table conversion with
// its built-in colour component tables.

#include "components/lx_engine/output/ColourComponentTables.h"
#include "components/lx_engine/output/FixtureModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace {

using Element = FixtureModelElement;

Parameter param(int type, quint16 offset, quint16 defaultValue = 0, quint16 highlight = 0, bool isVirtual = false)
{
    Parameter p;
    p.type = type;
    p.offset = offset;
    p.defaultValue = defaultValue;
    p.highlight = highlight;
    p.isVirtual = isVirtual;
    ParamRange range;
    range.from = 0;
    range.to = p.fullValue();
    p.ranges.push_back(range);
    return p;
}

Parameter virtualParam()
{
    return param(Parameter::kLtp8Bit, Parameter::kNoOffset, 0, 0, true);
}

Element elementWith(std::initializer_list<PatchPointData> points, quint16 flags = 0)
{
    Element e;
    e.patchPoints = points;
    e.flags = flags;
    return e;
}

FixtureModel modelOf(std::vector<Element> elements, int modelClass = FixtureModelSpec::kClassSpot)
{
    FixtureModel model;
    model.spec().modelClass = modelClass;
    model.setElements(std::move(elements));
    return model;
}

// A buffer of `size` channels followed by guard bytes, all 0xEE.
struct Buffer
{
    static constexpr int kGuard = 8;
    std::vector<quint8> bytes;
    explicit Buffer(int size) : bytes(size + kGuard, 0xEE) {}
    quint8 *data() { return bytes.data(); }
    bool guardIntact(int size) const
    {
        return std::all_of(bytes.begin() + size, bytes.end(), [](quint8 b) { return b == 0xEE; });
    }
};

} // namespace

// --- Channel counts and footprint ----------------------------------------------

TEST(FixtureModelQueries, ChannelCountsAndFootprint)
{
    Element first = elementWith({{1, 2}, {0, 3}});
    first.constChannels = {{0, 9}};
    const Element second = elementWith({{2, 1}, {0, 4}, {1, 1}});
    FixtureModel model = modelOf({first, second});

    EXPECT_EQ(model.channelCount(Element::kAllPatchGroups, true), 11);
    EXPECT_EQ(model.channelCount(Element::kAllPatchGroups, false), 10);
    EXPECT_EQ(model.channelCount(0, true), 7);
    EXPECT_EQ(model.channelCount(1, false), 2); // the constant channel is in group 1
    EXPECT_EQ(model.channelCount(5, true), 0);

    // Order of first appearance, counts summed.
    const FixtureModel::Footprint expected{{1, 3}, {0, 7}, {2, 1}};
    EXPECT_EQ(model.patchGroupFootprint(), expected);
    EXPECT_FALSE(model.isSinglePatchGroup()); // two elements

    // Replacing the elements replaces the cached footprint.
    model.setElements({elementWith({{0, 3}, {0, 2}})});
    EXPECT_EQ(model.patchGroupFootprint(), (FixtureModel::Footprint{{0, 5}}));
    EXPECT_TRUE(model.isSinglePatchGroup());
    model.element(0).patchPoints.push_back({1, 1});
    EXPECT_EQ(model.patchGroupFootprint(), (FixtureModel::Footprint{{0, 5}, {1, 1}}));
    EXPECT_FALSE(model.isSinglePatchGroup());

    FixtureModel dali = modelOf({elementWith({{0, 1}})}, FixtureModelSpec::kClassDali);
    EXPECT_FALSE(dali.isSinglePatchGroup());
    EXPECT_FALSE(modelOf({}).isSinglePatchGroup());
}

// --- Channel values ------------------------------------------------------------

TEST(FixtureModelChannelValues, RunOfTheRequestedGroup)
{
    // One element, patch points (group 0, 3 channels) and (group 1, 2
    // channels): group 1's run starts at element channel 3.
    Element e = elementWith({{0, 3}, {1, 2}});
    e.parameters[10] = param(Parameter::kLtp8Bit, 4, 0x11, 0x22);
    e.parameters[11] = param(Parameter::kLtp8Bit, 1, 0x33, 0x44);
    const FixtureModel model = modelOf({e});

    Buffer buffer(2);
    EXPECT_EQ(model.writeChannelValues(1, 0, buffer.data(), 2, false), 2);
    EXPECT_EQ(buffer.bytes[0], 0xEE); // offset 1 is in group 0: skipped
    EXPECT_EQ(buffer.bytes[1], 0x11);
    EXPECT_TRUE(buffer.guardIntact(2));

    EXPECT_EQ(model.writeChannelValues(1, 0, buffer.data(), 2, true), 2);
    EXPECT_EQ(buffer.bytes[1], 0x22);

    Buffer groupZero(3);
    EXPECT_EQ(model.writeChannelValues(0, 0, groupZero.data(), 3, false), 3);
    EXPECT_EQ(groupZero.bytes[1], 0x33);
    EXPECT_EQ(groupZero.bytes[0], 0xEE);
    EXPECT_TRUE(groupZero.guardIntact(3)); // offset 4 is beyond group 0's run
    EXPECT_EQ(model.writeChannelValues(7, 0, groupZero.data(), 3, false), 0);
}

TEST(FixtureModelChannelValues, SixteenBitValuesAreCoarseFirstAndWholeOrNothing)
{
    Element e = elementWith({{0, 5}});
    e.parameters[20] = param(Parameter::kLtp16Bit, 0, 0x1234, 0xABCD);
    e.parameters[21] = param(Parameter::kHtp16Bit, 3, 0x5678, 0x9ABC);
    e.parameters[22] = param(Parameter::kHtp8Bit, 2, 0x01FF, 0x0180); // low 8 bits only
    e.parameters[23] = param(-1, 4, 0x77, 0x77);                      // unset type writes nothing
    const FixtureModel model = modelOf({e});

    Buffer buffer(5);
    EXPECT_EQ(model.writeChannelValues(0, 0, buffer.data(), 5, false), 5);
    EXPECT_EQ(buffer.bytes[0], 0x12); // coarse
    EXPECT_EQ(buffer.bytes[1], 0x34); // fine
    EXPECT_EQ(buffer.bytes[2], 0xFF);
    EXPECT_EQ(buffer.bytes[3], 0x56);
    EXPECT_EQ(buffer.bytes[4], 0x78);
    EXPECT_TRUE(buffer.guardIntact(5));

    model.writeChannelValues(0, 0, buffer.data(), 5, true);
    EXPECT_EQ(buffer.bytes[0], 0xAB);
    EXPECT_EQ(buffer.bytes[1], 0xCD);
    EXPECT_EQ(buffer.bytes[2], 0x80);

    // Room for four channels: the 16-bit value at 3 would need channel 4, so
    // neither of its bytes is written.
    Buffer shortBuffer(4);
    EXPECT_EQ(model.writeChannelValues(0, 0, shortBuffer.data(), 4, false), 5);
    EXPECT_EQ(shortBuffer.bytes[2], 0xFF);
    EXPECT_EQ(shortBuffer.bytes[3], 0xEE);
    EXPECT_TRUE(shortBuffer.guardIntact(4));
}

TEST(FixtureModelChannelValues, ElementsFollowOneAnotherInsideTheBuffer)
{
    Element a = elementWith({{0, 3}, {1, 1}});
    a.parameters[0] = param(Parameter::kLtp8Bit, 0, 0x10, 0xF0);
    a.parameters[1] = param(Parameter::kLtp8Bit, 1, 0x11, 0xF1, true); // virtual: nothing
    a.parameters[2] = param(Parameter::kLtp8Bit, 3, 0x12, 0xF2);       // group 1: not in group 0's run
    a.constChannels = {{2, 0x99}, {3, 0x98}};
    Element skipped = elementWith({{0, 4}}, Element::kFlagNoFootprint);
    skipped.parameters[0] = param(Parameter::kLtp8Bit, 0, 0x55, 0x55);
    Element b = elementWith({{0, 3}});
    b.parameters[0] = param(Parameter::kLtp8Bit, 0, 0x20, 0xE0);
    b.duplicates = {{0, 2}, {0, 7}}; // the second target is outside the run
    const Element noGroup = elementWith({{1, 2}});
    const FixtureModel model = modelOf({a, skipped, noGroup, b});

    Buffer buffer(6);
    EXPECT_EQ(model.writeChannelValues(0, 10, buffer.data(), 16, false), 6);
    const std::vector<quint8> expected{0x10, 0xEE, 0x99, 0x20, 0xEE, 0x20};
    EXPECT_EQ(std::vector<quint8>(buffer.bytes.begin(), buffer.bytes.begin() + 6), expected);
    EXPECT_TRUE(buffer.guardIntact(6));

    // Room for four channels from `first`: the second element gets one.
    Buffer shortBuffer(4);
    EXPECT_EQ(model.writeChannelValues(0, 100, shortBuffer.data(), 104, false), 6);
    EXPECT_EQ(shortBuffer.bytes[3], 0x20);
    EXPECT_TRUE(shortBuffer.guardIntact(4));

    // A buffer with no room writes nothing and still counts the channels.
    Buffer none(0);
    EXPECT_EQ(model.writeChannelValues(0, 5, none.data(), 5, false), 6);
    EXPECT_EQ(model.writeChannelValues(0, 9, none.data(), 5, false), 6);
    EXPECT_TRUE(none.guardIntact(0));
}

TEST(FixtureModelChannelValues, ValueOutsideItsOwnRunDoesNotLandOnTheNextElement)
{
    // The parameter at offset 2 belongs to group 1; asked for group 0 with a
    // buffer for both elements, it must not land on the second element's
    // first channel.
    Element a = elementWith({{0, 2}, {1, 2}});
    a.parameters[0] = param(Parameter::kLtp8Bit, 2, 0x42, 0x42);
    Element b = elementWith({{0, 2}});
    const FixtureModel model = modelOf({a, b});
    Buffer buffer(4);
    EXPECT_EQ(model.writeChannelValues(0, 0, buffer.data(), 4, false), 4);
    EXPECT_EQ(buffer.bytes[2], 0xEE);
}

// --- Colour questions -------------------------------------------------------------

TEST(FixtureModelQueries, FunctionsAndIntensity)
{
    Element cmy = elementWith({{0, 1}}, Element::kFlagCmy);
    cmy.parameters[Element::kCyan] = param(0, 0);
    Element hueTable = elementWith({{0, 1}}, Element::kFlagHueTable);
    hueTable.parameters[Element::kIntensity] = virtualParam();
    const Element plain = elementWith({{0, 1}});

    EXPECT_TRUE(modelOf({plain, cmy}).hasFunction(Element::kCyan));
    EXPECT_FALSE(modelOf({plain, cmy}).hasFunction(Element::kMagenta));
    EXPECT_TRUE(modelOf({plain, cmy}).hasColourMixing());
    EXPECT_TRUE(modelOf({hueTable}).hasColourMixing());
    EXPECT_FALSE(modelOf({plain}).hasColourMixing());
    EXPECT_TRUE(modelOf({plain, hueTable}).hasVirtualIntensity());
    EXPECT_FALSE(modelOf({cmy}).hasVirtualIntensity());

    // Gel: no iris (11), no colour wheel (13), no CMY.
    Element iris = plain;
    iris.parameters[11] = param(0, 0);
    Element wheel = plain;
    wheel.parameters[13] = param(0, 0);
    EXPECT_TRUE(modelOf({plain, hueTable}).takesGel());
    EXPECT_FALSE(modelOf({plain, iris}).takesGel());
    EXPECT_FALSE(modelOf({wheel}).takesGel());
    EXPECT_FALSE(modelOf({cmy}).takesGel());
}

TEST(FixtureModelQueries, RealIntensityBesideVirtualColour)
{
    const auto element = [](quint16 flags, int intensity) { // intensity: 0 none, 1 real, 2 virtual
        Element e = elementWith({{0, 1}}, flags);
        if (intensity == 1)
            e.parameters[Element::kIntensity] = param(0, 0);
        else if (intensity == 2)
            e.parameters[Element::kIntensity] = virtualParam();
        return e;
    };
    const quint16 v = Element::kFlagVirtualColourMixing;
    const struct
    {
        const char *name;
        std::vector<Element> elements;
        bool expected;
    } rows[] = {
        {"first walked element with real intensity", {element(v, 0), element(v, 1), element(0, 0)}, true},
        {"virtual intensity", {element(v, 2), element(v, 1)}, false},
        {"element without virtual colour ends the walk", {element(v, 0), element(0, 1)}, false},
        {"other functions end the walk", {element(v | Element::kFlagOtherFunctions, 1)}, false},
        {"no intensity anywhere", {element(v, 0)}, false},
        {"no elements", {}, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(modelOf(row.elements).hasRealIntensityBesideVirtualColour(), row.expected);
    }
}

TEST(FixtureModelQueries, RgbPixelModel)
{
    const auto pixel = [](int intensity, int realColours, std::vector<quint32> extra = {}) {
        Element e = elementWith({{0, 4}});
        if (intensity == 1)
            e.parameters[Element::kIntensity] = param(0, 3);
        else if (intensity == 2)
            e.parameters[Element::kIntensity] = virtualParam();
        const quint32 colours[] = {Element::kCyan, Element::kMagenta, Element::kYellow};
        for (int i = 0; i < 3; ++i)
            e.parameters[colours[i]] = i < realColours ? param(0, quint16(i)) : virtualParam();
        for (quint32 id : extra)
            e.parameters[id] = param(0, 0);
        return e;
    };
    const struct
    {
        const char *name;
        int modelClass;
        std::vector<Element> elements;
        bool expected;
    } rows[] = {
        {"real RGB, virtual intensity", FixtureModelSpec::kClassLed, {pixel(2, 3), pixel(0, 3)}, true},
        {"real RGB and real intensity", FixtureModelSpec::kClassLed, {pixel(1, 3)}, false},
        {"real intensity, fewer colours", FixtureModelSpec::kClassLed, {pixel(1, 0), pixel(1, 2)}, true},
        {"two real colours, no intensity", FixtureModelSpec::kClassLed, {pixel(0, 2)}, false},
        {"amber and white allowed", FixtureModelSpec::kClassLed, {pixel(0, 3, {Element::kAmber, Element::kWhite})}, true},
        {"another function", FixtureModelSpec::kClassLed, {pixel(0, 3, {Element::kColourTemperature})}, false},
        {"element without parameters", FixtureModelSpec::kClassLed, {pixel(0, 3), elementWith({{0, 1}})}, false},
        {"no elements", FixtureModelSpec::kClassLed, {}, true},
        {"not an LED model", FixtureModelSpec::kClassWash, {pixel(0, 3)}, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(modelOf(row.elements, row.modelClass).isRgbPixelModel(), row.expected);
    }
}

TEST(FixtureModelQueries, DaliColourKind)
{
    const auto element = [](quint16 flags, std::vector<quint32> functions) {
        Element e = elementWith({{0, 1}}, flags);
        for (quint32 id : functions)
            e.parameters[id] = param(0, 0);
        return e;
    };
    const quint16 cmy = Element::kFlagCmy;
    const struct
    {
        const char *name;
        int modelClass;
        std::vector<Element> elements;
        int expected;
    } rows[] = {
        {"colour mixing with white", FixtureModelSpec::kClassDali, {element(cmy, {1, 2, 3, 6})}, 3},
        {"colour mixing alone", FixtureModelSpec::kClassDali, {element(cmy, {1, 2, 3})}, 1},
        {"colour temperature", FixtureModelSpec::kClassDali, {element(0, {0, 4})}, 2},
        {"amber without mixing", FixtureModelSpec::kClassDali, {element(0, {5})}, 3},
        {"colour mixing with amber and temperature", FixtureModelSpec::kClassDali, {element(cmy, {5}), element(0, {4})}, 2},
        {"intensity only", FixtureModelSpec::kClassDali, {element(0, {0})}, 0},
        {"not DALI", FixtureModelSpec::kClassLed, {element(cmy, {1})}, 255},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(modelOf(row.elements, row.modelClass).daliColourKind(), row.expected);
    }
}

TEST(FixtureModelQueries, PatchLayoutDiffers)
{
    const FixtureModel base = modelOf({elementWith({{0, 3}, {1, 2}}), elementWith({{0, 1}})});
    Element renamed = elementWith({{0, 3}, {1, 2}});
    renamed.name = QStringLiteral("other");
    renamed.parameters[0] = param(0, 0);
    const struct
    {
        const char *name;
        std::vector<Element> elements;
        bool expected;
    } rows[] = {
        {"same patch points, other content", {renamed, elementWith({{0, 1}})}, false},
        {"fewer elements", {elementWith({{0, 3}, {1, 2}})}, true},
        {"fewer patch points", {elementWith({{0, 3}}), elementWith({{0, 1}})}, true},
        {"other group", {elementWith({{0, 3}, {2, 2}}), elementWith({{0, 1}})}, true},
        {"other size", {elementWith({{0, 3}, {1, 2}}), elementWith({{0, 2}})}, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(base.patchLayoutDiffers(modelOf(row.elements)), row.expected);
        EXPECT_EQ(modelOf(row.elements).patchLayoutDiffers(base), row.expected);
    }
}

TEST(FixtureModelQueries, RemapFunctions)
{
    Element e = elementWith({{0, 4}});
    e.parameters[0] = param(0, 0, 1);
    e.parameters[7] = param(0, 1, 7);
    e.parameters[8] = param(0, 2, 8);
    e.parameters[9] = param(0, 3, 9); // not in the map: dropped
    FixtureModel model = modelOf({e});
    HueTable mapped;
    mapped.id = 8;
    HueTable unmapped;
    unmapped.id = 50;
    model.setHueTables({mapped, unmapped});

    testing::internal::CaptureStderr();
    model.remapFunctions({{0, 0}, {7, 30}, {8, 30}});
    const std::string log = testing::internal::GetCapturedStderr();

    const auto &parameters = model.elements()[0].parameters;
    ASSERT_EQ(parameters.size(), 2u);
    EXPECT_EQ(parameters.at(0).defaultValue, 1);
    EXPECT_EQ(parameters.at(30).defaultValue, 7); // the first met keeps the new id
    EXPECT_EQ(model.hueTables()[0].id, 30u);
    EXPECT_EQ(model.hueTables()[1].id, 50u);

    int warnings = 0;
    for (std::size_t at = log.find("Function not mapped, internal error"); at != std::string::npos;
         at = log.find("Function not mapped, internal error", at + 1))
        ++warnings;
    EXPECT_EQ(warnings, 2); // function 9 and table 50
}

// --- Colour component tables --------------------------------------------------------

TEST(ColourComponentTables, LevelsAtTheTurningPoints)
{
    namespace C = ColourComponentTables;
    const struct
    {
        int component;
        int step;
        int level;
    } rows[] = {
        {C::kRed, 0, 255},     {C::kRed, 341, 255},   {C::kRed, 342, 254},   {C::kRed, 681, 0},
        {C::kRed, 1365, 0},    {C::kRed, 1366, 1},    {C::kRed, 1705, 255},  {C::kRed, 2047, 255},
        {C::kGreen, 0, 0},     {C::kGreen, 1, 1},     {C::kGreen, 339, 254}, {C::kGreen, 340, 255},
        {C::kGreen, 1023, 255}, {C::kGreen, 1024, 254}, {C::kGreen, 1364, 0}, {C::kGreen, 2047, 0},
        {C::kBlue, 682, 0},    {C::kBlue, 683, 1},    {C::kBlue, 1023, 255}, {C::kBlue, 1706, 255},
        {C::kBlue, 2047, 0},
        {C::kAmber, 0, 0},     {C::kAmber, 125, 254}, {C::kAmber, 126, 255}, {C::kAmber, 341, 255},
        {C::kAmber, 342, 254}, {C::kAmber, 681, 0},   {C::kAmber, 1705, 0},
        {C::kRedBesideAmber, 125, 255}, {C::kRedBesideAmber, 126, 253}, {C::kRedBesideAmber, 164, 6},
        {C::kRedBesideAmber, 165, 0},   {C::kRedBesideAmber, 1365, 0},  {C::kRedBesideAmber, 1366, 1},
        {C::kGreenBesideAmber, 165, 0}, {C::kGreenBesideAmber, 166, 1}, {C::kGreenBesideAmber, 339, 253},
        {C::kGreenBesideAmber, 340, 255}, {C::kGreenBesideAmber, 1024, 254},
        {C::kWhite, 0, 0},     {C::kWhiteAdditive, 1000, 0},
        {-1, 0, 0},            {8, 5, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << "component " << row.component << " step " << row.step);
        EXPECT_EQ(C::levels(row.component)[row.step], row.level);
    }
    // The ramps only move one way.
    const auto &amber = C::levels(C::kAmber);
    const auto &redBeside = C::levels(C::kRedBesideAmber);
    const auto &greenBeside = C::levels(C::kGreenBesideAmber);
    for (int s = 1; s <= 125; ++s)
        EXPECT_GT(amber[s], amber[s - 1]) << s;
    for (int s = 127; s <= 164; ++s)
        EXPECT_LT(redBeside[s], redBeside[s - 1]) << s;
    for (int s = 167; s <= 339; ++s)
        EXPECT_GE(greenBeside[s], greenBeside[s - 1]) << s;

    EXPECT_EQ(C::name(C::kRedBesideAmber), QStringLiteral("Red"));
    EXPECT_EQ(C::name(C::kGreenBesideAmber), QStringLiteral("Green"));
    EXPECT_EQ(C::name(C::kAmber), QStringLiteral("Amber"));
    EXPECT_EQ(C::name(C::kWhiteAdditive), QStringLiteral("White"));
    EXPECT_EQ(C::name(9), QString());
}

TEST(ColourComponentTables, ComponentsOfAnElement)
{
    namespace C = ColourComponentTables;
    const auto element = [](quint16 flags, std::vector<std::pair<quint32, quint16>> functionOffsets) {
        Element e = elementWith({{0, 5}}, flags);
        for (const auto &[id, offset] : functionOffsets)
            e.parameters[id] = param(0, offset);
        return e;
    };
    using Components = std::optional<std::vector<int>>;
    Element twoRanges = element(0, {{1, 0}, {2, 1}});
    twoRanges.parameters[2].ranges.push_back(ParamRange());
    const struct
    {
        const char *name;
        Element element;
        Components expected;
    } rows[] = {
        {"RGB", element(0, {{1, 0}, {2, 1}, {3, 2}}), std::vector<int>{C::kRed, C::kGreen, C::kBlue}},
        {"by offset", element(0, {{1, 2}, {2, 0}, {3, 1}}), std::vector<int>{C::kGreen, C::kBlue, C::kRed}},
        {"amber", element(Element::kFlagHasAmber, {{1, 0}, {2, 1}, {3, 2}, {5, 3}}),
         std::vector<int>{C::kRedBesideAmber, C::kGreenBesideAmber, C::kBlue, C::kAmber}},
        {"white and additive white", element(Element::kFlagWhiteAdditive, {{6, 0}, {1, 1}}),
         std::vector<int>{C::kWhiteAdditive, C::kRed}},
        {"white", element(0, {{6, 3}, {3, 0}}), std::vector<int>{C::kBlue, C::kWhite}},
        {"same offset: the later replaces", element(0, {{1, 0}, {5, 0}}), std::vector<int>{C::kAmber}},
        {"more than one range", twoRanges, std::nullopt},
        {"no colour functions", element(0, {{0, 0}, {4, 1}}), std::nullopt},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(C::hueComponents(row.element), row.expected);
    }
}

// --- Hue-table conversion -----------------------------------------------------------

namespace {

// A colour-mixing element: virtual intensity, cyan, magenta, yellow at 0, 1,
// 2 and amber at 3 (8-bit, one range each).
Element amberMixer()
{
    Element e = elementWith({{0, 4}}, Element::kFlagCmy | Element::kFlagHasAmber);
    e.parameters[Element::kIntensity] = virtualParam();
    e.parameters[Element::kCyan] = param(Parameter::kLtp8Bit, 0, 5);
    e.parameters[Element::kMagenta] = param(Parameter::kLtp8Bit, 1, 5);
    e.parameters[Element::kYellow] = param(Parameter::kLtp8Bit, 2, 5);
    e.parameters[Element::kAmber] = param(Parameter::kLtp8Bit, 3, 5);
    return e;
}

FixtureModel mixerModel(std::vector<Element> elements, int modelClass = FixtureModelSpec::kClassLed)
{
    FixtureModel model = modelOf(std::move(elements), modelClass);
    model.spec().key = *FixtureModelKey::fromIds(7, 20, 3);
    return model;
}

const std::vector<quint32> kHueFunctions{100, 101, 102, 103, 104};

} // namespace

TEST(FixtureModelHueTables, ElementsWithEqualComponentsShareOneSetOfTables)
{
    Element white = elementWith({{0, 4}}, Element::kFlagCmy | Element::kFlagHasWhite);
    white.parameters[Element::kCyan] = param(Parameter::kLtp16Bit, 0);
    white.parameters[Element::kMagenta] = param(Parameter::kLtp8Bit, 2);
    white.parameters[Element::kYellow] = param(Parameter::kLtp8Bit, 3);
    FixtureModel model = mixerModel({amberMixer(), white, amberMixer()});
    HueTable stale;
    stale.id = 999;
    model.setHueTables({stale, stale, stale, stale, stale, stale});
    ASSERT_TRUE(model.needsHueTableConversion());

    EXPECT_TRUE(model.convertToHueTables(kHueFunctions));

    namespace C = ColourComponentTables;
    const int components[] = {C::kRedBesideAmber, C::kGreenBesideAmber, C::kBlue, C::kAmber};
    ASSERT_EQ(model.hueTables().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const HueTable &table = model.hueTables()[i];
        EXPECT_EQ(table.id, kHueFunctions[i]);
        EXPECT_EQ(table.name, C::name(components[i]));
        EXPECT_EQ(table.white, 255); // no white component in the list
        EXPECT_EQ(table.levels, C::levels(components[i]));
    }

    for (const std::size_t index : {std::size_t(0), std::size_t(2)}) {
        SCOPED_TRACE(index);
        const Element &converted = model.elements()[index];
        EXPECT_EQ(converted.flags, Element::kFlagHasAmber | Element::kFlagHueTable | Element::kFlagVirtualColourMixing);
        EXPECT_TRUE(converted.parameters.at(Element::kCyan).isVirtual);
        EXPECT_TRUE(converted.parameters.at(Element::kYellow).isVirtual);
        EXPECT_FALSE(converted.parameters.contains(Element::kAmber)); // removed, not made virtual
        for (int i = 0; i < 4; ++i) {
            const Parameter &added = converted.parameters.at(kHueFunctions[i]);
            EXPECT_EQ(added.type, Parameter::kLtp8Bit);
            EXPECT_EQ(added.offset, i);
            EXPECT_EQ(added.defaultValue, 0);
            EXPECT_EQ(added.highlight, 255);
            EXPECT_EQ(added.crossfade, 1);
            EXPECT_FALSE(added.isVirtual);
            EXPECT_TRUE(added.scaledByVirtualIntensity); // the element's intensity is virtual
            ASSERT_EQ(added.ranges.size(), 1u);
            EXPECT_EQ(added.ranges[0].to, 255);
            EXPECT_EQ(added.ranges[0].flags, ParamRange::kFlagPercentage);
            EXPECT_EQ(added.ranges[0].name, C::name(components[i]));
        }
        EXPECT_FALSE(converted.parameters.contains(kHueFunctions[4]));
    }
    // Other components: left alone, and the result stays true.
    EXPECT_EQ(model.elements()[1], white);
    EXPECT_EQ(model.spec().key.modeId(), 67u);
    EXPECT_TRUE(model.needsHueTableConversion()); // the element left alone still qualifies
}

TEST(FixtureModelHueTables, WhiteShareAndSixteenBitParameters)
{
    Element e = elementWith({{0, 5}}, Element::kFlagCmy | Element::kFlagHasWhite);
    e.parameters[Element::kIntensity] = param(Parameter::kLtp8Bit, 4); // real intensity
    e.parameters[Element::kCyan] = param(Parameter::kLtp16Bit, 0);
    e.parameters[Element::kMagenta] = param(Parameter::kLtp8Bit, 2);
    e.parameters[Element::kWhite] = param(Parameter::kLtp8Bit, 3);
    FixtureModel model = mixerModel({e});
    EXPECT_TRUE(model.convertToHueTables(kHueFunctions));

    ASSERT_EQ(model.hueTables().size(), 3u);
    EXPECT_EQ(model.hueTables()[0].white, 0);   // red, beside a white component
    EXPECT_EQ(model.hueTables()[1].white, 0);   // green
    EXPECT_EQ(model.hueTables()[2].white, 255); // the white component
    const Element &converted = model.elements()[0];
    EXPECT_EQ(converted.parameters.at(100).highlight, 65535);
    EXPECT_EQ(converted.parameters.at(100).ranges[0].to, 65535);
    EXPECT_FALSE(converted.parameters.at(100).scaledByVirtualIntensity);
    EXPECT_FALSE(converted.parameters.contains(Element::kWhite));
    EXPECT_EQ(converted.parameters.at(102).offset, 3);
}

TEST(FixtureModelHueTables, ElementsLeftAloneAndFailures)
{
    Element twoRanges = amberMixer();
    twoRanges.parameters[Element::kCyan].ranges.push_back(ParamRange());
    Element warmCool = amberMixer();
    warmCool.flags |= Element::kFlagWarmCoolWhite;
    Element virtualMixing = amberMixer();
    virtualMixing.flags |= Element::kFlagVirtualColourMixing;
    Element noAmberNoWhite = amberMixer();
    noAmberNoWhite.flags = Element::kFlagCmy;

    const struct
    {
        const char *name;
        std::vector<Element> elements;
        int modelClass;
        std::vector<quint32> ids;
        bool result;
    } rows[] = {
        {"no qualifying element", {noAmberNoWhite, warmCool, virtualMixing}, FixtureModelSpec::kClassLed, kHueFunctions, true},
        {"DALI model", {amberMixer()}, FixtureModelSpec::kClassDali, kHueFunctions, true},
        {"components not found", {twoRanges}, FixtureModelSpec::kClassLed, kHueFunctions, false},
        {"fewer ids than components", {amberMixer()}, FixtureModelSpec::kClassLed, {100, 101, 102}, false},
        {"no ids at all", {amberMixer()}, FixtureModelSpec::kClassLed, {}, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        FixtureModel model = mixerModel(row.elements, row.modelClass);
        EXPECT_EQ(model.convertToHueTables(row.ids), row.result);
        EXPECT_EQ(model.elements(), row.elements);
        EXPECT_TRUE(model.hueTables().empty());
        EXPECT_EQ(model.spec().key.modeId(), 67u); // mode 3 becomes a converted mode anyway
    }

    // A failing element does not stop a later one.
    FixtureModel mixed = mixerModel({twoRanges, amberMixer()});
    EXPECT_FALSE(mixed.convertToHueTables(kHueFunctions));
    EXPECT_EQ(mixed.elements()[0], twoRanges);
    EXPECT_EQ(mixed.hueTables().size(), 4u);
    EXPECT_TRUE(mixed.elements()[1].flags & Element::kFlagHueTable);

    // A mode already converted keeps its id.
    FixtureModel converted = mixerModel({});
    converted.spec().key = *FixtureModelKey::fromIds(7, 20, 70);
    EXPECT_TRUE(converted.convertToHueTables(kHueFunctions));
    EXPECT_EQ(converted.spec().key.modeId(), 70u);
}
