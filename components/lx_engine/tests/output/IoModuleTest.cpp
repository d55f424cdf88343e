// The IO-module objects of a project: the module, the project-wide allocator
// of template numbers and the module's instances.

#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/output/OldVersionStream.h"

#include "components/lx_engine/appengine/UsageTracker.h"
#include "components/lx_engine/tests/appengine/UsageTestDatabase.h"
#include "components/lx_engine/output/IoMInstance.h"
#include "components/lx_engine/output/IoMTypeTracker.h"
#include "components/lx_engine/output/IoModule.h"
#include "zephon_core/archive/StreamCodes.h"

#include <QtCore/QTemporaryDir>

#include <stdexcept>

namespace {

IoMPropertyTemplate toggleProperty(const QString &name, bool defaultValue)
{
    IoMPropertyTemplate property;
    property.name = name;
    property.type = 3;
    property.editor.setKind(IoMPropertyEditorTemplate::Toggle);
    property.editor.parametersAs<IoMToggleParams>()->defaultValue = defaultValue;
    return property;
}

IoMPropertyTemplate lineProperty(const QString &name, const QString &defaultValue)
{
    IoMPropertyTemplate property;
    property.name = name;
    property.type = 1;
    property.editor.setKind(IoMPropertyEditorTemplate::LineEdit);
    property.editor.parametersAs<IoMLineEditParams>()->defaultValue = defaultValue;
    return property;
}

IoMTriggerConditionActionTemplate namedTemplate(const QString &name, quint8 category)
{
    IoMTriggerConditionActionTemplate result;
    result.name = name;
    result.category = category;
    return result;
}

// A module with two triggers and one action, numbered 4 and 9 (triggers) and
// 4 (action).
IoModule someModule()
{
    IoModule module;
    module.setSourcePath(QStringLiteral("/modules/mqtt"));
    IoMPackage package;
    package.uuid = QUuid(QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
    package.name = QStringLiteral("MQTT");
    package.version = SoftwareVersion(1, 2, 3);
    module.setPackage(package);
    IoMConfiguration &configuration = module.configuration();
    configuration.setShortName(QStringLiteral("mqtt"));
    configuration.addInstanceProperty(lineProperty(QStringLiteral("host"), QStringLiteral("broker")));
    configuration.addInstanceProperty(toggleProperty(QStringLiteral("tls"), false));
    configuration.addInstanceProperty(toggleProperty(QStringLiteral("tls"), true)); // declared twice
    configuration.addModuleProperty(lineProperty(QStringLiteral("prefix"), QStringLiteral("site/")));
    configuration.setTemplates(IoMTypeKey::kTriggerKind,
                               {namedTemplate(QStringLiteral("received"), 0), namedTemplate(QStringLiteral("lost"), 0)});
    configuration.setTemplates(IoMTypeKey::kActionKind, {namedTemplate(QStringLiteral("publish"), 2)});
    module.recordNumber({IoMTypeKey::kTriggerKind, 4}, 0);
    module.recordNumber({IoMTypeKey::kTriggerKind, 9}, 1);
    module.recordNumber({IoMTypeKey::kActionKind, 4}, 0);
    module.setModuleValues({{QStringLiteral("prefix"), QStringLiteral("plaza/")}, {QStringLiteral("qos"), 1}});
    return module;
}

QByteArray storedForm(const Archive::ObjectBase &object)
{
    return ArchiveRoundTrip::store(object);
}

template <class T>
const T &as(const std::unique_ptr<Archive::ObjectBase> &object)
{
    const T *typed = dynamic_cast<const T *>(object.get());
    EXPECT_NE(typed, nullptr);
    return *typed;
}

} // namespace

TEST(IoModule, NewModuleAndRegistration)
{
    const auto made = Archive::makeObject(IoModule::kTypeCode);
    const auto &module = dynamic_cast<const IoModule &>(*made);
    EXPECT_EQ(Archive::typeNameOf(276), QStringLiteral("IoModule"));
    EXPECT_EQ(IoModule::kArrayId, 40u);
    EXPECT_TRUE(module.sourcePath().isEmpty());
    EXPECT_EQ(module.package(), IoMPackage());
    EXPECT_TRUE(module.configuration().allTemplates().empty());
    EXPECT_TRUE(module.typeKeys().empty());
    EXPECT_TRUE(module.templateNumbers().empty());
    EXPECT_TRUE(module.moduleValues().isEmpty());

    const struct
    {
        int code;
        const char *name;
    } names[] = {{277, "IoMPropertyEditorTemplate"}, {278, "IoMPropertyTemplate"},
                 {279, "IoMTriggerConditionActionTemplate"}, {280, "IoMConfiguration"}, {281, "IoMInstance"},
                 {282, "IoMContributor"}, {283, "IoMPackage"}, {284, "IoMTypeTracker"}, {331, "IoMTypeKey"},
                 {420, "IoMInstanceStatusVariable"}};
    for (const auto &row : names) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(Archive::typeNameOf(row.code), QString::fromLatin1(row.name));
    }
}

TEST(IoModule, RoundTripsBinaryTextAndClone)
{
    IoModule module = someModule();
    module.setObjectId(3);
    const QByteArray bytes = storedForm(module);

    const auto binary = ArchiveRoundTrip::restore(bytes);
    const IoModule &loaded = as<IoModule>(binary);
    EXPECT_EQ(loaded.sourcePath(), module.sourcePath());
    EXPECT_EQ(loaded.package(), module.package());
    EXPECT_EQ(loaded.typeKeys(), module.typeKeys());
    EXPECT_EQ(loaded.templateNumbers(), module.templateNumbers());
    EXPECT_EQ(loaded.moduleValues(), module.moduleValues());
    EXPECT_EQ(storedForm(loaded), bytes);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("module.txt"));
    ArchiveRoundTrip::storeText(module, path);
    EXPECT_EQ(storedForm(*ArchiveRoundTrip::restoreText(path)), bytes);

    const auto copy = module.clone();
    EXPECT_EQ(copy->objectId(), Archive::kNoObject);
    EXPECT_EQ(storedForm(*copy), bytes);
}

TEST(IoModule, TemplateNumbersBothWays)
{
    IoModule module = someModule();
    EXPECT_EQ(module.tcaIndex({IoMTypeKey::kTriggerKind, 9}), 1);
    EXPECT_EQ(module.tcaIndex({IoMTypeKey::kActionKind, 4}), 0);
    EXPECT_EQ(module.tcaIndex({IoMTypeKey::kConditionKind, 4}), IoModule::kNoIndex);
    EXPECT_EQ(module.tcaDefinition({IoMTypeKey::kTriggerKind, 9}).name, QStringLiteral("lost"));
    EXPECT_EQ(module.tcaDefinition({IoMTypeKey::kActionKind, 4}).name, QStringLiteral("publish"));
    EXPECT_EQ(module.templateNumber(IoMTypeKey::kTriggerKind, 1), 9);
    EXPECT_EQ(module.templateNumber(IoMTypeKey::kTriggerKind, 2), IoMTypeKey::kNoNumber);
    EXPECT_EQ(module.templateNumber(IoMTypeKey::kConditionKind, 0), IoMTypeKey::kNoNumber);
    EXPECT_TRUE(module.tcaDefinitions(IoMTypeKey::kConditionKind).empty());

    // A key that is not the module's, and a position beyond its kind's list
    // (as a damaged project can hold), are raised when fetched.
    EXPECT_THROW(module.tcaDefinition({IoMTypeKey::kConditionKind, 1}), std::out_of_range);
    module.recordNumber({IoMTypeKey::kActionKind, 7}, 5);
    EXPECT_EQ(module.templateNumber(IoMTypeKey::kActionKind, 5), 7);
    EXPECT_THROW(module.tcaDefinition({IoMTypeKey::kActionKind, 7}), std::out_of_range);

    module.forgetNumbers();
    EXPECT_TRUE(module.typeKeys().empty());
    EXPECT_TRUE(module.templateNumbers().empty());
}

TEST(IoModule, DefaultAndModuleValues)
{
    const IoModule module = someModule();
    // "tls" declared twice keeps the later declaration's value.
    EXPECT_EQ(module.defaultInstanceValues(),
              (QVariantMap{{QStringLiteral("host"), QStringLiteral("broker")}, {QStringLiteral("tls"), true}}));
    EXPECT_EQ(module.defaultModuleValues(), (QVariantMap{{QStringLiteral("prefix"), QStringLiteral("site/")}}));
    EXPECT_EQ(module.moduleValue(QStringLiteral("qos")), QVariant(1));
    EXPECT_FALSE(module.moduleValue(QStringLiteral("absent")).isValid());
}

// Each row stores the module of its version by hand: the source path is
// dropped before 139 and the module values exist from 150.
TEST(IoModule, LoadsOlderFormsAtTheirGates)
{
    const quint16 versions[] = {120, 138, 139, 149, 150, 780};
    for (const quint16 version : versions) {
        SCOPED_TRACE(version);
        const auto module = OldVersionStream::loadAs<IoModule>(version, [version](OutStream &out) {
            out << QStringLiteral("/old/path");
            out.beginElement(IoMPackage::kRecordTag, true);
            out << QUuid() << quint32(1) << quint32(0) << quint32(0) << quint32(0);
            out << quint32(0) << quint32(0) << quint32(0) << quint32(0) << quint16(0) << QString() << QString();
            out.beginElement(IoMContributor::kRecordTag, true);
            out << QString() << QString() << QByteArray();
            out.endElement(IoMContributor::kRecordTag);
            out.beginElement(StreamCode::Vector, true);
            out << quint32(0);
            out.endElement(StreamCode::Vector);
            out << QString() << QString();
            if (version >= 150)
                out << QString();
            if (version >= 130) {
                out.beginElement(StreamCode::Set, true);
                out << quint32(0);
                out.endElement(StreamCode::Set);
            }
            if (version >= 300)
                out << QString() << QString();
            out.endElement(IoMPackage::kRecordTag);

            out.beginElement(IoMConfiguration::kRecordTag, true);
            out << QStringLiteral("short");
            out.beginElement(StreamCode::Vector, true);
            out << quint32(0);
            out.endElement(StreamCode::Vector);
            if (version >= 150) {
                out.beginElement(StreamCode::Vector, true);
                out << quint32(0);
                out.endElement(StreamCode::Vector);
            }
            out.beginElement(StreamCode::Map, true);
            out << quint32(0);
            out.endElement(StreamCode::Map);
            if (version >= 150)
                out << false;
            if (version >= 206) {
                out.beginElement(StreamCode::Vector, true);
                out << quint32(0);
                out.endElement(StreamCode::Vector);
            }
            if (version >= 207)
                out << QString();
            out.endElement(IoMConfiguration::kRecordTag);

            out.beginElement(StreamCode::Map, true);
            out << quint32(1);
            out.beginElement(IoMTypeKey::kRecordTag, true);
            out << quint32(16) << quint16(12);
            out.endElement(IoMTypeKey::kRecordTag);
            out << quint16(0);
            out.endElement(StreamCode::Map);

            out.beginElement(StreamCode::Map, true);
            out << quint32(1) << quint32(16);
            out.beginElement(StreamCode::Map, true);
            out << quint32(1) << quint16(0) << quint16(12);
            out.endElement(StreamCode::Map);
            out.endElement(StreamCode::Map);

            if (version >= 150) {
                out.beginElement(StreamCode::Map, true);
                out << quint32(1) << QStringLiteral("qos") << QVariant(2);
                out.endElement(StreamCode::Map);
            }
        });
        EXPECT_EQ(module->sourcePath(), version >= 139 ? QStringLiteral("/old/path") : QString());
        EXPECT_EQ(module->package().version, SoftwareVersion(1, 0, 0));
        EXPECT_EQ(module->configuration().shortName(), QStringLiteral("short"));
        EXPECT_EQ(module->tcaIndex({16, 12}), 0);
        EXPECT_EQ(module->templateNumber(16, 0), 12);
        EXPECT_EQ(module->moduleValues(),
                  (version >= 150 ? QVariantMap{{QStringLiteral("qos"), 2}} : QVariantMap()));
    }
}

TEST(IoMTypeTracker, AllocatesLowestFirstAndReusesReleasedNumbers)
{
    IoMTypeTracker tracker;
    EXPECT_EQ(tracker.allocate(IoMTypeKey::kTriggerKind, 1), IoMTypeKey::kNoNumber); // no pool yet
    tracker.createPools(3, 2, 2);

    EXPECT_EQ(tracker.allocate(IoMTypeKey::kTriggerKind, 1), 0);
    EXPECT_EQ(tracker.allocate(IoMTypeKey::kTriggerKind, 1), 1);
    EXPECT_EQ(tracker.allocate(IoMTypeKey::kTriggerKind, 2), 2);
    EXPECT_EQ(tracker.ownerOf({IoMTypeKey::kTriggerKind, 2}), 2);
    EXPECT_EQ(tracker.ownerOf({IoMTypeKey::kConditionKind, 0}), -1);

    // Exhausted: nothing changes.
    const QByteArray before = ArchiveRoundTrip::store(tracker);
    EXPECT_EQ(tracker.allocate(IoMTypeKey::kTriggerKind, 3), IoMTypeKey::kNoNumber);
    EXPECT_EQ(tracker.allocate(19, 3), IoMTypeKey::kNoNumber);
    EXPECT_EQ(ArchiveRoundTrip::store(tracker), before);

    // Module 1 holds trigger numbers 0 and 1; releasing it hands them out
    // again, lowest first.
    IoModule module;
    module.recordNumber({IoMTypeKey::kTriggerKind, 0}, 0);
    module.recordNumber({IoMTypeKey::kTriggerKind, 1}, 1);
    tracker.releaseNumbers(1, module);
    EXPECT_EQ(tracker.ownerOf({IoMTypeKey::kTriggerKind, 0}), -1);
    EXPECT_EQ(tracker.allocate(IoMTypeKey::kTriggerKind, 5), 0);
    EXPECT_EQ(tracker.allocate(IoMTypeKey::kTriggerKind, 5), 1);
    EXPECT_EQ(tracker.allocate(IoMTypeKey::kTriggerKind, 5), IoMTypeKey::kNoNumber);
}

TEST(IoMTypeTracker, ClaimGrowsPoolsAndReleaseLeavesOtherModulesNumbers)
{
    IoMTypeTracker tracker;
    tracker.createPools(4, 4, 4);

    IoModule module;
    module.recordNumber({IoMTypeKey::kTriggerKind, 2}, 0);
    module.recordNumber({IoMTypeKey::kActionKind, 10}, 0); // beyond the action pool
    module.recordNumber({21, 1}, 0);                        // a kind without a pool
    EXPECT_TRUE(tracker.claimNumbers(7, module));
    EXPECT_EQ(tracker.ownerOf({IoMTypeKey::kTriggerKind, 2}), 7);
    EXPECT_EQ(tracker.ownerOf({IoMTypeKey::kActionKind, 10}), 7);
    const BitVector *actions = tracker.freeNumbers(IoMTypeKey::kActionKind);
    ASSERT_EQ(actions->size(), 11u);
    EXPECT_FALSE(actions->test(10));
    EXPECT_TRUE(actions->test(4)); // the numbers added are free
    ASSERT_NE(tracker.freeNumbers(21), nullptr);
    EXPECT_FALSE(tracker.freeNumbers(21)->test(1));
    EXPECT_FALSE(tracker.freeNumbers(IoMTypeKey::kTriggerKind)->test(2));

    // The number that is never valid is refused, the others are claimed.
    IoModule odd;
    odd.recordNumber({IoMTypeKey::kConditionKind, IoMTypeKey::kNoNumber}, 0);
    odd.recordNumber({IoMTypeKey::kConditionKind, 1}, 1);
    EXPECT_FALSE(tracker.claimNumbers(8, odd));
    EXPECT_EQ(tracker.ownerOf({IoMTypeKey::kConditionKind, 1}), 8);
    EXPECT_EQ(tracker.freeNumbers(IoMTypeKey::kConditionKind)->size(), 4u);

    // Another module claiming trigger 2 takes it over; releasing module 7
    // then leaves it taken.
    IoModule other;
    other.recordNumber({IoMTypeKey::kTriggerKind, 2}, 0);
    tracker.claimNumbers(9, other);
    tracker.releaseNumbers(7, module);
    EXPECT_EQ(tracker.ownerOf({IoMTypeKey::kTriggerKind, 2}), 9);
    EXPECT_FALSE(tracker.freeNumbers(IoMTypeKey::kTriggerKind)->test(2));
    EXPECT_EQ(tracker.ownerOf({IoMTypeKey::kActionKind, 10}), -1);
    EXPECT_TRUE(tracker.freeNumbers(IoMTypeKey::kActionKind)->test(10));
}

TEST(IoMTypeTracker, RoundTripsBinaryTextAndClone)
{
    IoMTypeTracker tracker;
    tracker.createPools(40, 0, 7);
    tracker.allocate(IoMTypeKey::kTriggerKind, 3);
    tracker.allocate(IoMTypeKey::kActionKind, 0x7FFFFFFF);
    tracker.allocate(IoMTypeKey::kActionKind, -1);
    const QByteArray bytes = ArchiveRoundTrip::store(tracker);

    const auto loaded = ArchiveRoundTrip::restore(bytes);
    EXPECT_EQ(as<IoMTypeTracker>(loaded).owners(), tracker.owners());
    EXPECT_EQ(ArchiveRoundTrip::store(*loaded), bytes);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("tracker.txt"));
    ArchiveRoundTrip::storeText(tracker, path);
    EXPECT_EQ(ArchiveRoundTrip::store(*ArchiveRoundTrip::restoreText(path)), bytes);
    EXPECT_EQ(ArchiveRoundTrip::store(*tracker.clone()), bytes);
}

TEST(IoMTypeTracker, LoadsTheOldIdentityTableAndDropsIt)
{
    for (const quint16 version : {quint16(100), quint16(121), quint16(122), quint16(780)}) {
        SCOPED_TRACE(version);
        const auto tracker = OldVersionStream::loadAs<IoMTypeTracker>(version, [version](OutStream &out) {
            out.beginElement(StreamCode::Map, true);
            out << quint32(1);
            out.beginElement(IoMTypeKey::kRecordTag, true);
            out << quint32(17) << quint16(3);
            out.endElement(IoMTypeKey::kRecordTag);
            out << quint32(6);
            out.endElement(StreamCode::Map);
            if (version < 122) {
                out.beginElement(StreamCode::Map, true);
                out << quint32(2) << QUuid::createUuid() << quint32(6) << QUuid::createUuid() << quint32(8);
                out.endElement(StreamCode::Map);
            }
            out.beginElement(StreamCode::Map, true);
            BitVector pool(5);
            pool.set().reset(3);
            out << quint32(1) << quint32(17) << pool;
            out.endElement(StreamCode::Map);
        });
        EXPECT_EQ(tracker->ownerOf({17, 3}), 6);
        ASSERT_NE(tracker->freeNumbers(17), nullptr);
        EXPECT_EQ(tracker->freeNumbers(17)->size(), 5u);
        EXPECT_FALSE(tracker->freeNumbers(17)->test(3));
    }
}

TEST(IoMTypeTracker, StoredCountsBeyondCapacityAreRefused)
{
    const auto streamWith = [](const std::function<void(OutStream &)> &content) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        BinaryOutStream stream(ArchiveRoundTrip::kMemoryVersion);
        stream.setDevice(&buffer);
        stream.beginElement(IoMTypeTracker::kTypeCode, true);
        content(stream);
        stream.setDevice(nullptr);
        return bytes;
    };
    const auto emptyOwners = [](OutStream &s) {
        s.beginElement(StreamCode::Map, true);
        s << quint32(0);
        s.endElement(StreamCode::Map);
    };
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *error;
    } rows[] = {
        {"owners", streamWith([](OutStream &s) {
             s.beginElement(StreamCode::Map, true);
             s << quint32(0xFFFFFFFF);
         }),
         "IoMTypeTracker owner count out of range"},
        {"pools", streamWith([&](OutStream &s) {
             emptyOwners(s);
             s.beginElement(StreamCode::Map, true);
             s << quint32(257);
         }),
         "IoMTypeTracker pool count out of range"},
        {"pool of 65536 numbers", streamWith([&](OutStream &s) {
             emptyOwners(s);
             s.beginElement(StreamCode::Map, true);
             s << quint32(1) << quint32(16) << BitVector(65536);
         }),
         "IoMTypeTracker pool size out of range"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const auto failure = ArchiveRoundTrip::readFailure(row.bytes, [](InStream &stream) {
            ArchiveRoundTrip::readObject(stream);
        });
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(*failure, row.error);
    }
}

namespace {

void expectSameInstance(const IoMInstance &actual, const IoMInstance &expected)
{
    EXPECT_EQ(actual.module(), expected.module());
    EXPECT_EQ(actual.secondValue(), expected.secondValue());
    EXPECT_EQ(actual.values(), expected.values());
    EXPECT_EQ(actual.userObjectId(), expected.userObjectId());
}

} // namespace

TEST(IoMInstance, NewInstanceRoundTripsAndClones)
{
    const auto made = Archive::makeObject(IoMInstance::kTypeCode);
    const auto &fresh = dynamic_cast<const IoMInstance &>(*made);
    EXPECT_EQ(IoMInstance::kArrayId, 41u);
    EXPECT_EQ(fresh.module(), -1);
    EXPECT_EQ(fresh.secondValue(), -4);
    EXPECT_TRUE(fresh.values().isEmpty());
    EXPECT_EQ(fresh.userObjectId(), UserObjectId());

    IoMInstance instance;
    instance.setModule(12);
    instance.setSecondValue(-4);
    instance.setValues({{QStringLiteral("host"), QStringLiteral("10.0.0.2")}, {QStringLiteral("port"), 1883}});
    instance.setUserObjectId(UserObjectId(3, QStringLiteral("Roof\nbroker")));
    EXPECT_EQ(instance.name(), QStringLiteral("Roof broker"));
    EXPECT_EQ(instance.value(QStringLiteral("port")), QVariant(1883));
    EXPECT_FALSE(instance.value(QStringLiteral("absent")).isValid());

    expectSameInstance(as<IoMInstance>(ArchiveRoundTrip::restore(ArchiveRoundTrip::store(instance))), instance);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("instance.txt"));
    ArchiveRoundTrip::storeText(instance, path);
    expectSameInstance(as<IoMInstance>(ArchiveRoundTrip::restoreText(path)), instance);
    instance.setObjectId(4);
    const auto copy = instance.clone();
    EXPECT_EQ(copy->objectId(), Archive::kNoObject);
    expectSameInstance(dynamic_cast<const IoMInstance &>(*copy), instance);
}

TEST(IoMInstance, WritesCurrentFormGoldenBytes)
{
    IoMInstance instance;
    instance.setModule(2);
    instance.setUserObjectId(UserObjectId(1, QStringLiteral("A")));
    const QByteArray expected("\x01\x19"                 // element 281
                              "\x00\x00\x00\x02"         // module 2
                              "\xFF\xFF\xFF\xFC"         // second value -4
                              "\x00\x08"                 // map of values
                              "\x00\x00\x00\x00"         // empty
                              "\x01\xB9"                 // element 441
                              "\x00\x00\x00\x01"         // number 1
                              "\x00\x00\x00\x02\x00\x41", // name "A"
                              28);
    EXPECT_EQ(ArchiveRoundTrip::store(instance).toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    expectSameInstance(as<IoMInstance>(ArchiveRoundTrip::restore(expected)), instance);
}

TEST(IoMInstance, LoadsOlderFormsAtTheirGates)
{
    const quint16 versions[] = {100, 141, 142, 299, 300, 780};
    for (const quint16 version : versions) {
        SCOPED_TRACE(version);
        const auto instance = OldVersionStream::loadAs<IoMInstance>(version, [version](OutStream &out) {
            out << quint32(5);
            if (version >= 142)
                out << quint32(9);
            out.beginElement(StreamCode::Map, true);
            out << quint32(1) << QStringLiteral("port") << QVariant(80);
            out.endElement(StreamCode::Map);
            if (version >= 300) {
                out.beginElement(441, true);
                out << quint32(70000) << QStringLiteral("Hall\nnorth");
                out.endElement(441);
            } else {
                out << QStringLiteral("Hall\nnorth") << quint16(17);
            }
        });
        EXPECT_EQ(instance->module(), 5);
        EXPECT_EQ(instance->secondValue(), version >= 142 ? 9 : -4);
        EXPECT_EQ(instance->value(QStringLiteral("port")), QVariant(80));
        EXPECT_EQ(instance->userObjectId(), UserObjectId(version >= 300 ? 70000 : 17, QStringLiteral("Hall north")));
    }
}

// A new instance takes its module's instance defaults and the next free
// number among that module's instances, 1 to 256.
TEST(IoMInstance, CreateNumbersInstancesPerModule)
{
    const IoModule module = someModule();
    UsageTestDatabase usage;
    Archive::Transaction transaction;

    const auto first = IoMInstance::create(module, 3);
    EXPECT_EQ(first->module(), 3);
    EXPECT_EQ(first->number(), 1u);
    EXPECT_EQ(first->values(), module.defaultInstanceValues());
    EXPECT_EQ(first->secondValue(), -4);
    EXPECT_EQ(IoMInstance::create(module, 3)->number(), 2u);
    EXPECT_EQ(IoMInstance::create(module, 8)->number(), 1u); // another module, its own numbers

    // A number taken by hand (a restored instance) is skipped.
    UsageTracker::takeNumber(IoMInstance::kArrayId, 3, false, 3);
    EXPECT_EQ(IoMInstance::create(module, 3)->number(), 4u);
    for (quint32 expected = 5; expected <= 256; ++expected)
        ASSERT_EQ(IoMInstance::create(module, 3)->number(), expected);
    EXPECT_EQ(IoMInstance::create(module, 3)->number(), 0u); // all 256 used
    EXPECT_EQ(IoMInstance::create(module, 8)->number(), 2u);
}
