// The checks a freshly read fixture definition passes: parameters, elements
// and the whole model, each failure with its exact message.

#include "components/lx_engine/output/FixtureModel.h"
#include "components/lx_engine/output/FixtureModelValidation.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Element = FixtureModelElement;

const QString kUntouched = QStringLiteral("untouched");

Parameter rangedParameter(int type, quint16 offset, bool isVirtual = false)
{
    Parameter p;
    p.type = type;
    p.offset = offset;
    p.isVirtual = isVirtual;
    p.ranges.push_back(ParamRange());
    return p;
}

// One element: an 8-bit parameter on one channel of group 0.
Element validElement()
{
    Element e;
    e.parameters[0] = rangedParameter(Parameter::kLtp8Bit, 0);
    e.patchPoints = {{0, 1}};
    return e;
}

// A wash model of two visible elements that passes every test.
FixtureModel validModel()
{
    FixtureModel model;
    FixtureModelSpec &spec = model.spec();
    spec.name = QStringLiteral("Wash");
    spec.modelClass = FixtureModelSpec::kClassWash;
    spec.key = *FixtureModelKey::fromIds(5, 1, 0);
    spec.setSize(100, 100);
    spec.geometry = {QPoint(0, 0), QPoint(65536, 0)};
    model.setElements({validElement(), validElement()});
    return model;
}

} // namespace

TEST(FixtureModelValidation, Parameter)
{
    const struct
    {
        const char *name;
        Parameter parameter;
        quint32 function;
        const char *message; // null: passes
    } rows[] = {
        {"8-bit", rangedParameter(0, 0), 0, nullptr},
        {"16-bit, highest function", rangedParameter(3, 7), 65534, nullptr},
        {"unset type passes the type test", rangedParameter(-1, 0), 0, nullptr},
        {"virtual without offset", rangedParameter(0, 65535, true), 0, nullptr},
        {"type 4", rangedParameter(4, 0), 0, "Invalid parameter type"},
        {"type checked before function", rangedParameter(200, 0), 65535, "Invalid parameter type"},
        {"function 65535", rangedParameter(0, 0), 65535, "Invalid parameter function"},
        {"function far beyond", rangedParameter(0, 0), 0xFFFFFFFF, "Invalid parameter function"},
        {"no offset", rangedParameter(0, 65535), 0, "Invalid patch offset"},
        {"no ranges", Parameter{0, 1, 0, 0, 1, false, false, 0, {}}, 0, "No paramranges specified"},
        {"virtual still needs a range", Parameter{0, 65535, 0, 0, 1, true, false, 0, {}}, 0, "No paramranges specified"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QString message = kUntouched;
        EXPECT_EQ(FixtureModelValidation::validateParameter(row.parameter, row.function, message), row.message == nullptr);
        EXPECT_EQ(message, row.message ? QString::fromLatin1(row.message) : kUntouched);
    }
}

TEST(FixtureModelValidation, Element)
{
    const auto changed = [](const std::function<void(Element &)> &change) {
        Element e = validElement();
        change(e);
        return e;
    };
    const struct
    {
        const char *name;
        Element element;
        const char *message;
    } rows[] = {
        {"one 8-bit parameter", validElement(), nullptr},
        {"only constant channels",
         changed([](Element &e) {
             e.parameters.clear();
             e.constChannels = {{0, 1}, {1, 2}};
             e.patchPoints = {{0, 2}};
         }),
         nullptr},
        {"16-bit, 8-bit and a duplicate need four channels",
         changed([](Element &e) {
             e.parameters[0] = rangedParameter(Parameter::kLtp16Bit, 0);
             e.parameters[1] = rangedParameter(Parameter::kLtp8Bit, 2);
             e.parameters[2] = rangedParameter(Parameter::kLtp8Bit, 65535, true);
             e.duplicates = {{2, 3}};
             e.patchPoints = {{0, 3}, {1, 1}};
         }),
         nullptr},
        {"one channel short",
         changed([](Element &e) {
             e.parameters[0] = rangedParameter(Parameter::kHtp16Bit, 0);
         }),
         "Number of channels in element doesn't match total footprint"},
        {"one channel too many", changed([](Element &e) { e.patchPoints = {{0, 1}, {1, 1}}; }),
         "Number of channels in element doesn't match total footprint"},
        {"no footprint passes any count",
         changed([](Element &e) {
             e.flags = Element::kFlagNoFootprint;
             e.patchPoints = {{0, 9}};
         }),
         nullptr},
        {"nothing to patch", changed([](Element &e) { e.parameters.clear(); }), "No parameters specified"},
        {"no patch points", changed([](Element &e) { e.patchPoints.clear(); }), "No patch points specified"},
        {"patch point without group", changed([](Element &e) { e.patchPoints = {{256, 1}}; }),
         "Invalid patch point specified"},
        {"patch point of group -1", changed([](Element &e) { e.patchPoints = {{0, 1}, {-1, 0}}; }),
         "Invalid patch point specified"},
        {"empty patch point", changed([](Element &e) { e.patchPoints = {{0, 0}, {256, 1}}; }),
         "Empty patch point specified"},
        {"no footprint still needs valid patch points",
         changed([](Element &e) {
             e.flags = Element::kFlagNoFootprint;
             e.patchPoints = {{0, 0}};
         }),
         "Empty patch point specified"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QString message = kUntouched;
        EXPECT_EQ(FixtureModelValidation::validateElement(row.element, message), row.message == nullptr);
        EXPECT_EQ(message, row.message ? QString::fromLatin1(row.message) : kUntouched);
    }
}

TEST(FixtureModelValidation, Model)
{
    using Change = std::function<void(FixtureModel &)>;
    const auto setSpec = [](const std::function<void(FixtureModelSpec &)> &change) {
        return Change([change](FixtureModel &model) { change(model.spec()); });
    };
    const auto hiddenThird = [](FixtureModel &model) {
        Element hidden = validElement();
        hidden.flags = Element::kFlagHidden;
        model.addElement(hidden);
    };
    const struct
    {
        const char *name;
        Change change;
        const char *message;
    } rows[] = {
        {"valid", [](FixtureModel &) {}, nullptr},
        {"no name", setSpec([](FixtureModelSpec &s) { s.name.clear(); }), "No name specified"},
        {"name before class", setSpec([](FixtureModelSpec &s) { s.name.clear(); s.modelClass = 40; }), "No name specified"},
        {"class 12", setSpec([](FixtureModelSpec &s) { s.modelClass = 12; }), "Invalid model class"},
        {"class 255", setSpec([](FixtureModelSpec &s) { s.modelClass = 255; }), "Invalid model class"},
        {"class unknown", setSpec([](FixtureModelSpec &s) { s.modelClass = 0; }), "Model class is not set"},
        {"manufacturer not set", setSpec([](FixtureModelSpec &s) { s.key = *FixtureModelKey::fromIds(32767, 1, 0); }),
         "Invalid manufacturer id"},
        {"invalid key", setSpec([](FixtureModelSpec &s) { s.key = FixtureModelKey(); }), "Invalid manufacturer id"},
        {"custom without model or uuid", setSpec([](FixtureModelSpec &s) { s.key = FixtureModelKey::newCustomKey(); }),
         "Invalid model key"},
        {"custom without model, with uuid", setSpec([](FixtureModelSpec &s) {
             s.key = FixtureModelKey::newCustomKey();
             s.uuid = QUuid::createUuid();
         }),
         nullptr},
        {"custom model 1023 with uuid", setSpec([](FixtureModelSpec &s) {
             s.key = *FixtureModelKey::fromIds(100, 1023, 0);
             s.uuid = QUuid::createUuid();
         }),
         nullptr},
        {"custom with model and mode", setSpec([](FixtureModelSpec &s) { s.key = *FixtureModelKey::fromIds(100, 4, 1); }),
         nullptr},
        {"model id not set", setSpec([](FixtureModelSpec &s) { s.key = *FixtureModelKey::fromIds(5, 1023, 0); }),
         "ModelId not set"},
        {"mode id not set, uuid does not help", setSpec([](FixtureModelSpec &s) {
             s.key = *FixtureModelKey::fromIds(5, 1, 127);
             s.uuid = QUuid::createUuid();
         }),
         "ModelId not set"},
        {"no elements", [](FixtureModel &m) { m.setElements({}); }, "No elements specified"},
        {"hidden element needs no point", hiddenThird, nullptr},
        {"too many points", setSpec([](FixtureModelSpec &s) { s.geometry.push_back(QPoint(0, 65536)); }),
         "Geometry does not match visible element count"},
        {"too few points", setSpec([](FixtureModelSpec &s) { s.geometry.pop_back(); }),
         "Geometry does not match visible element count"},
        {"patch map 1, 0", [](FixtureModel &m) { m.setPatchMap({{0, 1}, {0, 0}}); }, nullptr},
        {"patch map too short", [](FixtureModel &m) { m.setPatchMap({{0, 0}}); },
         "Patch Lookup size doesn't match element count"},
        {"patch map repeats", [](FixtureModel &m) { m.setPatchMap({{0, 1}, {0, 1}}); },
         "Patchmap contains duplicate or invalid entries"},
        {"patch map beyond", [](FixtureModel &m) { m.setPatchMap({{0, 0}, {0, 2}}); },
         "Patchmap contains duplicate or invalid entries"},
        {"patch map hostile", [](FixtureModel &m) { m.setPatchMap({{0, 65535}, {0, 0}}); },
         "Patchmap contains duplicate or invalid entries"},
        {"width not set", setSpec([](FixtureModelSpec &s) { s.width = 65535; }), "Element dimensions not initialised"},
        {"height not set", setSpec([](FixtureModelSpec &s) { s.height = 65535; }), "Element dimensions not initialised"},
        {"square wash", setSpec([](FixtureModelSpec &s) { s.shape = FixtureModelSpec::kShapeSquare; }),
         "Only LED and fountain fixtures can have a shape that isn't round"},
        {"shape 7 spot", setSpec([](FixtureModelSpec &s) {
             s.modelClass = FixtureModelSpec::kClassSpot;
             s.shape = 7;
         }),
         "Only LED and fountain fixtures can have a shape that isn't round"},
        {"square LED", setSpec([](FixtureModelSpec &s) {
             s.modelClass = FixtureModelSpec::kClassLed;
             s.shape = FixtureModelSpec::kShapeSquare;
         }),
         nullptr},
        {"square rkavel", setSpec([](FixtureModelSpec &s) {
             s.modelClass = FixtureModelSpec::kClassRkavel;
             s.shape = FixtureModelSpec::kShapeSquare;
         }),
         nullptr},
        {"square fountain", setSpec([](FixtureModelSpec &s) {
             s.modelClass = FixtureModelSpec::kClassFountain;
             s.shape = FixtureModelSpec::kShapeSquare;
         }),
         nullptr},
        {"round fountain", setSpec([](FixtureModelSpec &s) { s.modelClass = FixtureModelSpec::kClassFountain; }),
         "Fountain fixtures must have a square shape"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        FixtureModel model = validModel();
        row.change(model);
        QString message = kUntouched;
        EXPECT_EQ(model.validate(message), row.message == nullptr);
        EXPECT_EQ(message, row.message ? QString::fromLatin1(row.message) : kUntouched);
    }
}

TEST(FixtureModelValidation, PatchMapGroupsAreStampedIntoTheElements)
{
    FixtureModel model = validModel();
    Element twoPoints = validElement();
    twoPoints.parameters[1] = rangedParameter(Parameter::kLtp8Bit, 1);
    twoPoints.patchPoints = {{0, 1}, {0, 1}};
    model.setElements({validElement(), twoPoints});
    ASSERT_EQ(model.patchGroupFootprint(), (FixtureModel::Footprint{{0, 3}}));
    model.setPatchMap({{4, 1}, {2, 0}});
    model.spec().width = 65535; // fails after the stamping

    QString message;
    EXPECT_FALSE(model.validate(message));
    EXPECT_EQ(message, QStringLiteral("Element dimensions not initialised"));
    EXPECT_EQ(model.elements()[0].patchPoints.front().patchGroup, 4);
    EXPECT_EQ(model.elements()[1].patchPoints.front().patchGroup, 2);
    EXPECT_EQ(model.elements()[1].patchPoints.back().patchGroup, 0); // only the first point
    EXPECT_EQ(model.patchGroupFootprint(), (FixtureModel::Footprint{{4, 1}, {2, 1}, {0, 1}}));

    // A rejected patch map stamps nothing.
    FixtureModel rejected = validModel();
    rejected.setPatchMap({{4, 0}, {2, 0}});
    EXPECT_FALSE(rejected.validate(message));
    EXPECT_EQ(rejected.elements()[0].patchPoints.front().patchGroup, 0);
}
