// The registry of the project model: every archive type code a project file
// may carry is known under its registered name; each concrete class is made
// by its factory as the class whose typeId() is the code; abstract bases and
// value records are known without a factory; a name shared by several codes
// stands for the lowest of them.

#include "components/lx_engine/tests/ArchiveRoundTrip.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"

#include "zephon_core/archive/TypeRegistry.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

enum Kind { kClass, kAbstract, kRecord };

struct Registration
{
    int code;
    const char *name;
    Kind kind;
};

// The project model's codes 100 to 758 (296 registrations).
const std::vector<Registration> &projectModelTable()
{
    static const std::vector<Registration> table = {
    {100, "GuiFeatures", kClass},
    {101, "ProjectProperties", kClass},
    {102, "TimelineProperties", kRecord},
    {103, "UserInterfaceState", kClass},
    {104, "TimecodeBuses", kClass},
    {105, "AudioBuses", kClass},
    {106, "EthernetSources", kClass},
    {107, "Trigger", kClass},
    {108, "TriggerCondition", kClass},
    {109, "TriggerAction", kClass},
    {110, "Timeline", kClass},
    {111, "Controller", kClass},
    {112, "RangeMode", kRecord},
    {113, "ParamRange", kRecord},
    {114, "Parameter", kRecord},
    {115, "ConstChanInfo", kRecord},
    {116, "PatchPointData", kRecord},
    {117, "TimecodeBuses", kRecord},
    {118, "GeoCoord", kRecord},
    {119, "DaylightSavingRule", kRecord},
    {120, "Fixture", kClass},
    {121, "FixtureModelSpec", kRecord},
    {122, "FixtureInstance", kClass},
    {123, "Function", kClass},
    {124, "PatchMapEntry", kRecord},
    {125, "FixtureElement", kClass},
    {126, "Group", kClass},
    {127, "FixOrGroupKey", kRecord},
    {128, "PixelMatrix", kClass},
    {129, "LegacyStreamedData", kRecord},
    {130, "FixtureModelElement", kRecord},
    {131, "Layout", kClass},
    {132, "DaliGroup", kRecord},
    {133, "DaliScene", kClass},
    {134, "DaliInterface", kClass},
    {135, "InterfaceConfigurationHeader", kRecord},
    {136, "InterfaceConfiguration", kClass},
    {137, "InterfaceControl", kAbstract},
    {138, "InterfaceButton", kClass},
    {139, "InterfaceSlider", kClass},
    {140, "InterfaceColourPicker", kClass},
    {141, "InterfaceKeypad", kClass},
    {142, "InterfaceLabel", kClass},
    {143, "InterfaceClock", kClass},
    {144, "NavigationButtons", kRecord},
    {145, "InterfacePage", kClass},
    {146, "InterfacePageSwitcher", kClass},
    {147, "SkinTransition", kRecord},
    {148, "InterfaceSkin", kRecord},
    {149, "InterfaceSkinSet", kRecord},
    {150, "SkinPropertyKey", kRecord},
    {151, "SkinProperty", kAbstract},
    {152, "IntSkinProperty", kClass},
    {153, "DoubleSkinProperty", kClass},
    {154, "BoolSkinProperty", kClass},
    {155, "StringSkinProperty", kClass},
    {156, "ColourSkinProperty", kClass},
    {157, "ImageSkinProperty", kClass},
    {158, "ImageData", kRecord},
    {159, "SharedImageData", kRecord},
    {160, "InterfaceTheme", kClass},
    {161, "DateTimeMask", kRecord},
    {162, "RDKey", kRecord},
    {163, "MidiMessage", kRecord},
    {164, "SerialString", kRecord},
    {165, "PlanTransformData", kRecord},
    {166, "RemoteDevice", kClass},
    {167, "FrameArray", kClass},
    {168, "TriggerWildcard", kRecord},
    {169, "LayoutProperties", kRecord},
    {170, "TriggerDirectory", kClass},
    {171, "Lkel", kRecord},
    {172, "LookSequence", kRecord},
    {173, "Look", kRecord},
    {174, "Cue", kRecord},
    {175, "TimelineOptions", kRecord},
    {176, "Cuelist", kClass},
    {177, "WebInterfaceProperties", kClass},
    {178, "PixmatFixtureInfo", kRecord},
    {179, "ObjectFolder", kClass},
    {180, "MediaClip", kClass},
    {181, "DaliProjectProperties", kClass},
    {182, "CustomPreset", kClass},
    {183, "CustomPreset", kRecord},
    {184, "CustomPreset", kRecord},
    {185, "ColourGradient", kRecord},
    {186, "RGBData", kRecord},
    {187, "TriggerScript", kClass},
    {188, "DaliTestSchedule", kRecord},
    {189, "Universe", kClass},
    {190, "Universe", kRecord},
    {191, "StaticScene", kClass},
    {192, "TimelineTransformData", kRecord},
    {193, "TimelineEl", kRecord},
    {194, "ContourParameters", kRecord},
    {195, "TextProperties", kRecord},
    {196, "TimelineFragment", kRecord},
    {197, "DynamicText", kRecord},
    {198, "DynamicTextPart", kRecord},
    {199, "DaliFixtureProperties", kRecord},
    {200, "KinetPowerSupply", kClass},
    {201, "DaliSceneDirectory", kClass},
    {202, "FontData", kClass},
    {203, "CustomProperties", kClass},
    {204, "BitmapFont", kRecord},
    {205, "LegacyBitmapFontMetrics", kRecord},
    {206, "DaliTestSettings", kRecord},
    {207, "TextSlotValues", kClass},
    {208, "CrossfadePath", kClass},
    {209, "FxTable", kClass},
    {210, "DimmerCurve", kClass},
    {211, "ResourceKeys", kClass},
    {212, "DirectConnectAddresses", kClass},
    {213, "DaliMonitoring", kRecord},
    {214, "DaliMonitoring", kAbstract},
    {215, "DaliMonitoring", kClass},
    {216, "DaliMonitoring", kClass},
    {230, "FixtureModel", kClass},
    {250, "Composition", kClass},
    {251, "LookFragment", kRecord},
    {252, "XevPatchRecord", kRecord},
    {253, "ContentTarget", kRecord},
    {254, "FreeUserNumbers", kRecord},
    {255, "PixtureContainer", kClass},
    {256, "Pixture", kRecord},
    {257, "ContentTargetInstance", kRecord},
    {258, "LegacyStreamedData", kRecord},
    {259, "ColourDataState", kClass},
    {260, "BrowserState", kClass},
    {261, "LayoutManagerState", kClass},
    {262, "InterfaceManagerState", kClass},
    {263, "ReportWidgetState", kClass},
    {264, "ExportWizardState", kClass},
    {265, "PixelMatrixViewState", kClass},
    {266, "DaliViewState", kClass},
    {267, "TimelineViewState", kClass},
    {268, "TriggerViewState", kClass},
    {269, "BrowserModelPath", kRecord},
    {270, "HueTable", kRecord},
    {271, "NewInterfacePageData", kRecord},
    {272, "NavigationButtonData", kRecord},
    {273, "ParticleSystem", kRecord},
    {274, "CueMacro", kRecord},
    {275, "DaliEl", kRecord},
    {276, "IoModule", kClass},
    {277, "IoMPropertyEditorTemplate", kRecord},
    {278, "IoMPropertyTemplate", kRecord},
    {279, "IoMTriggerConditionActionTemplate", kRecord},
    {280, "IoMConfiguration", kRecord},
    {281, "IoMInstance", kClass},
    {282, "IoMContributor", kRecord},
    {283, "IoMPackage", kRecord},
    {284, "IoMTypeTracker", kClass},
    {285, "SourceCodeEditorData", kRecord},
    {295, "InterfaceFont", kClass},
    {296, "NewInterfaceData", kRecord},
    {297, "RdmKey", kRecord},
    {298, "Look", kRecord},
    {299, "DuplicateChanInfo", kRecord},
    {330, "IoMManagerState", kClass},
    {331, "IoMTypeKey", kRecord},
    {332, "WaypointSection", kRecord},
    {333, "WaypointSection", kRecord},
    {334, "PatchViewState", kClass},
    {335, "BitmapFont", kRecord},
    {336, "ProjectReplication", kClass},
    {350, "Yiv", kClass},
    {351, "Yiv", kClass},
    {352, "Yiv", kClass},
    {353, "Yiv", kClass},
    {354, "Scheduling", kClass},
    {355, "Yiv", kClass},
    {356, "Yiv", kAbstract},
    {357, "Yiv", kClass},
    {358, "Yiv", kClass},
    {359, "Yiv", kClass},
    {360, "Yiv", kClass},
    {361, "Yiv", kClass},
    {362, "Yiv", kClass},
    {363, "Yiv", kClass},
    {364, "Scheduling", kRecord},
    {365, "ProjectProvenance", kClass},
    {366, "ProvenanceRecord", kRecord},
    {376, "Yiv", kRecord},
    {377, "Yiv", kClass},
    {378, "LocationData", kRecord},
    {379, "Yiv", kClass},
    {380, "NodeKey", kRecord},
    {381, "Yiv", kClass},
    {382, "Yiv", kClass},
    {400, "LegacyStreamedData", kRecord},
    {401, "Adjustment", kClass},
    {402, "OutputMask", kRecord},
    {403, "DaliMacro", kRecord},
    {404, "Yiv", kClass},
    {405, "Yiv", kClass},
    {406, "PixtureGroup", kClass},
    {407, "Controller", kRecord},
    {408, "DaliEl", kRecord},
    {420, "IoMInstanceStatusVariable", kRecord},
    {421, "FixtureModelKey", kRecord},
    {441, "UserObjectId", kRecord},
    {442, "Space", kClass},
    {443, "Tag", kClass},
    {444, "TagSet", kClass},
    {445, "SpaceLocation", kRecord},
    {446, "Scene", kClass},
    {447, "FixtureSampler", kClass},
    {448, "FixtureSamplerGeometry", kRecord},
    {449, "StationModelClass", kRecord},
    {450, "StationModel", kRecord},
    {451, "Station", kClass},
    {452, "PageTemplateType", kRecord},
    {453, "PageSet", kRecord},
    {454, "TouchStation", kClass},
    {455, "PhysicalStation", kClass},
    {456, "LegacyStreamedData", kRecord},
    {457, "CustomTagSet", kClass},
    {458, "DayNightTagSet", kClass},
    {459, "AstroOrActualTimeTag", kClass},
    {460, "BackgroundElement", kClass},
    {461, "Theme", kClass},
    {462, "EmergencyTagSet", kClass},
    {463, "TwentyFourHourRhythmTagSet", kClass},
    {500, "PelvarConfigData", kClass},
    {501, "OccupancyTagSet", kClass},
    {502, "PresetTemplateState", kClass},
    {503, "RotaryDialTagSet", kClass},
    {504, "LegacyStreamedData", kRecord},
    {505, "DaysOfWeekTag", kClass},
    {506, "TypeOfDayTagSet", kClass},
    {507, "AnnualEventTag", kClass},
    {508, "SeasonTagSet", kClass},
    {509, "Orvel", kClass},
    {510, "PatchRecord", kRecord},
    {511, "Yiv", kRecord},
    {512, "OpeningTimesTagSet", kClass},
    {513, "OpenPeriod", kRecord},
    {514, "ScheduleViewState", kClass},
    {515, "ComplexScheduleTag", kClass},
    {516, "Scheduling", kRecord},
    {517, "OnboardingState", kClass},
    {518, "Scheduling", kRecord},
    {519, "HardwareInputTagSet", kClass},
    {520, "PlanItemMaskState", kClass},
    {521, "InteractionPropertyKey", kRecord},
    {522, "InteractionBinding", kClass},
    {523, "LocaleData", kRecord},
    {524, "FractionPairTransformDefinition", kClass},
    {525, "FractionThresholdTransformDefinition", kClass},
    {526, "SceneEqualityTransformDefinition", kClass},
    {527, "ScenePairTransformDefinition", kClass},
    {528, "TagEqualityTransformDefinition", kClass},
    {529, "TagPairTransformDefinition", kClass},
    {530, "FractionRaiseLowerTransformDefinition", kClass},
    {550, "PageIdentifier", kRecord},
    {551, "TagAdvanceTransformDefinition", kClass},
    {552, "SceneAdvanceTransformDefinition", kClass},
    {553, "SimpleEthernetApiSettings", kClass},
    {554, "WelcomePageSettings", kRecord},
    {555, "WelcomePageZoneSettings", kRecord},
    {570, "SceneLookupTransformDefinition", kClass},
    {571, "TouchStation", kRecord},
    {572, "SceneNumberTransformDefinition", kClass},
    {585, "TagFractionTransformDefinition", kClass},
    {620, "PlaybackGroup", kClass},
    {621, "DmxRecording", kClass},
    {622, "TagLookupTransformDefinition", kClass},
    {623, "AbLoopRegion", kRecord},
    {650, "RKavelOutputs", kClass},
    {651, "RKavelOutputs", kRecord},
    {652, "Scheduling", kRecord},
    {653, "TestSchedule", kRecord},
    {654, "RdmProjectProperties", kClass},
    {655, "RKavelScenes", kClass},
    {656, "RKavelOutputTagSet", kClass},
    {670, "FixtureOverrides", kClass},
    {671, "DaliDeviceInstances", kRecord},
    {672, "DaliDeviceInstances", kRecord},
    {673, "TaggableObject", kClass},
    {674, "FixtureToolTipOptionsState", kClass},
    {690, "RKavelScene", kClass},
    {691, "FlipBoolTransformDefinition", kClass},
    {692, "FixtureOverrides", kRecord},
    {710, "EdmxPassThroughBus", kClass},
    {711, "ThemeImageSourceLookup", kRecord},
    {712, "Group", kRecord},
    {750, "DaliIntegrationSettings", kClass},
    {751, "DaliIntegrationSettings", kRecord},
    {752, "ThirdPartyDevice", kClass},
    {753, "ThirdPartyDeviceKey", kRecord},
    {754, "ThirdPartyDevices", kRecord},
    {755, "Advatek", kRecord},
    {756, "MqttIntegrationSettings", kClass},
    {757, "ThirdPartyDevices", kRecord},
    {758, "ColourTag", kClass},
    };
    return table;
}

std::string failureOf(int code)
{
    try {
        (void)Archive::makeObject(code);
    } catch (const std::runtime_error &error) {
        return error.what();
    }
    return {};
}

} // namespace

TEST(ArchiveTypeRegistry, ProjectModelCodesAreExactlyTheTable)
{
    const std::vector<Registration> &table = projectModelTable();
    ASSERT_EQ(table.size(), 296u);
    std::set<int> registered;
    for (const Archive::RegistryEntry &entry : Archive::registeredTypes()) {
        if (entry.code >= 100 && entry.code <= 758)
            registered.insert(entry.code);
    }
    std::set<int> expected;
    for (const Registration &row : table)
        expected.insert(row.code);
    EXPECT_EQ(registered, expected);
}

TEST(ArchiveTypeRegistry, EveryCodeHasItsNameAndItsKindOfFactory)
{
    for (const Registration &row : projectModelTable()) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(Archive::typeNameOf(row.code), QString::fromLatin1(row.name));
        if (row.kind == kClass) {
            const std::unique_ptr<Archive::ObjectBase> object = Archive::makeObject(row.code);
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(object->typeId(), row.code);
            EXPECT_EQ(object->objectId(), Archive::kNoObject);
            const std::unique_ptr<Archive::ObjectBase> copy = object->clone();
            EXPECT_EQ(copy->typeId(), row.code);
            EXPECT_EQ(copy->objectId(), Archive::kNoObject);
        } else {
            EXPECT_EQ(failureOf(row.code), "Trying to make an abstract object, id " + std::to_string(row.code));
        }
    }
}

// A saved object of every class that stores itself comes back as the same
// class; classes whose stored form this version cannot handle refuse both
// ways with the same message.
TEST(ArchiveTypeRegistry, EveryClassComesBackAsItself)
{
    for (const Registration &row : projectModelTable()) {
        if (row.kind != kClass)
            continue;
        SCOPED_TRACE(row.code);
        const std::unique_ptr<Archive::ObjectBase> object = Archive::makeObject(row.code);
        QByteArray bytes;
        try {
            bytes = ArchiveRoundTrip::store(*object);
        } catch (const std::runtime_error &error) {
            EXPECT_EQ(std::string(error.what()), "Objects of type " + std::string(row.name) + " ("
                                                     + std::to_string(row.code)
                                                     + ") cannot be read or written by this version");
            continue;
        }
        const std::unique_ptr<Archive::ObjectBase> loaded = ArchiveRoundTrip::restore(bytes);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->typeId(), row.code);
        EXPECT_EQ(typeid(*loaded), typeid(*object));
    }
}

TEST(ArchiveTypeRegistry, SharedNamesStandForTheirLowestCode)
{
    const std::map<QString, int> lowest = {
        {QStringLiteral("TimecodeBuses"), 104}, {QStringLiteral("Controller"), 111},
        {QStringLiteral("Group"), 126},         {QStringLiteral("LegacyStreamedData"), 129},
        {QStringLiteral("Look"), 173},          {QStringLiteral("CustomPreset"), 182},
        {QStringLiteral("Universe"), 189},      {QStringLiteral("BitmapFont"), 204},
        {QStringLiteral("DaliMonitoring"), 213}, {QStringLiteral("DaliEl"), 275},
        {QStringLiteral("WaypointSection"), 332}, {QStringLiteral("Yiv"), 350},
        {QStringLiteral("Scheduling"), 354},    {QStringLiteral("TouchStation"), 454},
        {QStringLiteral("RKavelOutputs"), 650}, {QStringLiteral("FixtureOverrides"), 670},
        {QStringLiteral("DaliDeviceInstances"), 671}, {QStringLiteral("DaliIntegrationSettings"), 750},
        {QStringLiteral("ThirdPartyDevices"), 754},
    };
    for (const auto &[name, code] : lowest)
        EXPECT_EQ(Archive::typeCodeOf(name), code) << name.toStdString();
    EXPECT_EQ(Archive::typeNameOf(407), QStringLiteral("Controller"));
}

TEST(ArchiveTypeRegistry, UnknownAndBaseCodes)
{
    EXPECT_EQ(failureOf(759), "Bad registry lookup, id 759");
    const std::unique_ptr<Archive::ObjectBase> base = Archive::makeObject(52);
    EXPECT_EQ(base->typeId(), 52);
    EXPECT_EQ(typeid(*base), typeid(Archive::ObjectBase));
}
