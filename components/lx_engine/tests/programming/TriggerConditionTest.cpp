// Trigger conditions and trigger scripts: the condition record's kind-aware
// setters, the stored forms of every kind (round trip, golden bytes), older
// forms at the edges of their version gates and hostile input; the stored
// forms of the byte string and the IO-module payload they carry.

#include "components/lx_engine/programming/IoMTriggerData.h"
#include "components/lx_engine/programming/SerialString.h"
#include "components/lx_engine/programming/TriggerCondition.h"
#include "components/lx_engine/programming/TriggerConditionData.h"
#include "components/lx_engine/programming/TriggerParameterWord.h"
#include "components/lx_engine/programming/TriggerScript.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/output/OldVersionStream.h"
#include "zephon_core/util/DaliMacro.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace TriggerParameterWord;
using Data = TriggerConditionData;

namespace {

enum : int { P1 = 0, P2, P3, P4, P5 };

QByteArray savedBytes(const Data &data)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream stream(ArchiveRoundTrip::kMemoryVersion);
    stream.setDevice(&buffer);
    data.save(stream);
    stream.setDevice(nullptr);
    return out;
}

template <class T>
std::unique_ptr<T> restoreAs(const QByteArray &bytes)
{
    std::unique_ptr<Archive::ObjectBase> object = ArchiveRoundTrip::restore(bytes);
    return std::unique_ptr<T>(dynamic_cast<T *>(object.release()));
}

TriggerCondition filledCondition(qint32 kind)
{
    TriggerCondition condition;
    condition.setTriggerNumber(8);
    condition.setNegated(kind % 2 == 0);
    Data &data = condition.data();
    data.setType(kind);
    for (int i = 0; i < 5; ++i)
        data.setParameter(i, qint32(0x05060708u * quint32(i + 1) + quint32(kind)));
    if (kind == Data::kAstronomical) {
        // The low bytes choose the layout: a fixed-time start, an offset end.
        data.setParameter(P1, 0x0102);
        data.setParameter(P2, 0x0100);
    }
    DateTimeMask mask;
    mask.setTime(7, 30, -1);
    mask.setWeekdaysOnly();
    data.setDateTimeMask(mask);
    data.setSource(RDKey{101, 3});
    SerialString text;
    text.setBytes("Go");
    text.setWildcards({{1, 0, 2, 0, 0xFFFF}});
    data.setDataString(text);
    data.setScriptSource(QStringLiteral("return true"));
    if (kind == Data::kIoModule) {
        IoMTriggerData payload;
        payload.typeNumber = 1;
        payload.instanceNumber = 2;
        payload.properties.insert(QStringLiteral("on"), true);
        data.setIoModuleData(payload);
    }
    return condition;
}

std::unique_ptr<TriggerCondition> loadOld(quint16 version, const std::function<void(OutStream &)> &content)
{
    return OldVersionStream::loadAs<TriggerCondition>(version, content);
}

} // namespace

TEST(TriggerConditionData, SetTypeAndKindAwareSetters)
{
    Data data;
    data.setType(Data::kIoModule);
    ASSERT_NE(data.ioModuleData(), nullptr);
    EXPECT_EQ(*data.ioModuleData(), IoMTriggerData());
    data.setIoModuleInstance(12);
    EXPECT_EQ(data.ioModuleFlags(), 12);
    const Data copy = data;
    data.setIoModuleInstance(13);
    EXPECT_EQ(copy.ioModuleFlags(), 12) << "copies keep their own payload";
    data.setType(Data::kIoModule);
    EXPECT_EQ(data.ioModuleFlags(), 13);
    data.setType(Data::kScript);
    EXPECT_EQ(data.ioModuleData(), nullptr);
    data.setIoModuleInstance(3);
    EXPECT_EQ(data.ioModuleFlags(), -1);

    struct Case
    {
        qint32 kind;
        qint32 p1;
        qint32 p2;
    };
    const qint32 start = 0x12345678;
    for (const Case c : {Case{0, start, 9}, Case{1, start, 9}, Case{15, start, 9}, Case{13, -1, start},
                         Case{14, 0x1234FFFF, start}, Case{2, start, start}}) {
        SCOPED_TRACE(c.kind);
        Data d;
        d.setType(c.kind);
        d.setParameter(P1, start);
        d.setParameter(P2, start);
        d.setPlaybackGroup(9);
        d.setDaliInterface(-1);
        EXPECT_EQ(d.parameters()[P1], c.p1);
        EXPECT_EQ(d.parameters()[P2], c.p2);
    }

    EXPECT_EQ(Data::typeName(11, QStringLiteral("Keypad")), QStringLiteral("Keypad Button"));
    EXPECT_EQ(Data::typeName(20, {}), QStringLiteral("Remote Site is Disconnected"));
    EXPECT_EQ(Data::typeName(23, {}), QStringLiteral("Unknown"));
}

TEST(TriggerCondition, EveryKindRoundTrips)
{
    QTemporaryDir folder;
    for (qint32 kind = 0; kind <= 24; ++kind) {
        SCOPED_TRACE(kind);
        const TriggerCondition original = filledCondition(kind);
        const QByteArray bytes = ArchiveRoundTrip::store(original);
        const std::unique_ptr<TriggerCondition> loaded = restoreAs<TriggerCondition>(bytes);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(ArchiveRoundTrip::store(*loaded), bytes);
        EXPECT_EQ(loaded->triggerNumber(), 8);
        EXPECT_EQ(loaded->isNegated(), kind % 2 == 0);
        EXPECT_EQ(loaded->data().type(), kind);
        EXPECT_EQ(loaded->data().ioModuleData() != nullptr, kind == Data::kIoModule);

        const QString path = folder.filePath(QStringLiteral("condition%1.txt").arg(kind));
        ArchiveRoundTrip::storeText(original, path);
        std::unique_ptr<Archive::ObjectBase> text = ArchiveRoundTrip::restoreText(path);
        auto *textCondition = dynamic_cast<TriggerCondition *>(text.get());
        ASSERT_NE(textCondition, nullptr);
        EXPECT_EQ(textCondition->data(), loaded->data());
        EXPECT_EQ(textCondition->isNegated(), loaded->isNegated());

        const std::unique_ptr<Archive::ObjectBase> copy = loaded->clone();
        EXPECT_EQ(copy->objectId(), Archive::kNoObject);
        EXPECT_EQ(static_cast<TriggerCondition &>(*copy).data(), loaded->data());
    }

    const std::unique_ptr<TriggerCondition> realTime = restoreAs<TriggerCondition>(ArchiveRoundTrip::store(filledCondition(2)));
    EXPECT_EQ(realTime->data().dateTimeMask(), filledCondition(2).data().dateTimeMask());
    const std::unique_ptr<TriggerCondition> touch = restoreAs<TriggerCondition>(ArchiveRoundTrip::store(filledCondition(21)));
    EXPECT_EQ(touch->data().dataString(), filledCondition(21).data().dataString());
    EXPECT_EQ(touch->data().source(), (RDKey{101, 3}));
    const std::unique_ptr<TriggerCondition> io = restoreAs<TriggerCondition>(ArchiveRoundTrip::store(filledCondition(16)));
    EXPECT_EQ(*io->data().ioModuleData(), *filledCondition(16).data().ioModuleData());
    const std::unique_ptr<TriggerCondition> script = restoreAs<TriggerCondition>(ArchiveRoundTrip::store(filledCondition(5)));
    EXPECT_EQ(script->data().scriptSource(), QStringLiteral("return true"));
}

TEST(TriggerCondition, GoldenBytes)
{
    // Astronomical: start reference 2 stores two bytes, end reference 0 one
    // 16-bit value.
    Data astro;
    astro.setType(Data::kAstronomical);
    astro.setParameter(P1, 2);
    astro.setParameter(P2, 0);
    astro.setParameter(P3, qint32(0xFFF61E07));
    EXPECT_EQ(savedBytes(astro).toHex(), QByteArray("03" "02" "00" "07" "1e" "fff6"));
    astro.setParameter(P1, 1);
    astro.setParameter(P2, 2);
    EXPECT_EQ(savedBytes(astro).toHex(), QByteArray("03" "01" "02" "1e07" "f6" "ff"));

    Data dmx;
    dmx.setType(Data::kDmxInput);
    dmx.setSource(RDKey{100, 0});
    dmx.setParameter(P1, qint32(0x80100201));
    dmx.setParameter(P2, 2);
    EXPECT_EQ(savedBytes(dmx).toHex(), QByteArray("09" "00a2" "64" "00" "0201" "10" "80" "02"));

    TriggerCondition condition;
    condition.setTriggerNumber(3);
    condition.setNegated(true);
    condition.data().setType(Data::kControllerOnline);
    condition.data().setParameter(P1, 4);
    const QByteArray stored = ArchiveRoundTrip::store(condition);
    EXPECT_TRUE(stored.endsWith(QByteArray::fromHex("00000003" "01" "16" "00000004"))) << stored.toHex().constData();
}

TEST(TriggerCondition, OlderForms)
{
    struct Case
    {
        const char *name;
        quint16 version;
        std::function<void(OutStream &)> content; // after the trigger number
        std::function<void(const TriggerCondition &)> check;
    };
    const auto head = [](quint8 kind) {
        return [kind](OutStream &o) {
            // Streams before 100 hold the kind before the negated flag.
            if (o.version() < 100)
                o << kind << false;
            else
                o << false << kind;
            if (o.version() >= 136 && o.version() <= 139)
                o << qint32(0x5555);
        };
    };
    const auto timeline = [head](OutStream &o) {
        head(0)(o);
        const quint16 v = o.version();
        o << qint32(5);
        if (v >= 606)
            o << qint32(2);
        if (v >= 699)
            o << true;
        if (v >= 759)
            o << true;
    };
    const auto timelineCheck = [](quint16 v) {
        return [v](const TriggerCondition &c) {
            EXPECT_EQ(c.data().parameters()[P1], 5);
            EXPECT_EQ(c.data().playbackGroupId(), v >= 606 ? 2 : -1);
            EXPECT_EQ(byte(c.data().parameters()[P3], 0), v >= 699 ? 1 : 0);
            EXPECT_EQ(byte(c.data().parameters()[P3], 1), v >= 759 ? 1 : 0);
        };
    };
    const auto scene = [head](OutStream &o) {
        head(15)(o);
        const quint16 v = o.version();
        o << qint32(5);
        if ((v >= 620 && v <= 649) || v >= 654)
            o << qint32(3);
    };
    const auto sceneCheck = [](bool stored) {
        return [stored](const TriggerCondition &c) { EXPECT_EQ(c.data().playbackGroupId(), stored ? 3 : -1); };
    };
    const auto dmx = [head](OutStream &o) {
        head(9)(o);
        RDKey{101, 6}.write(o);
        o << quint16(512) << quint8(10) << quint8(200);
        if (o.version() >= 780)
            o << quint8(2);
    };
    const auto dmxCheck = [](quint16 v) {
        return [v](const TriggerCondition &c) {
            EXPECT_EQ(c.data().source(), v >= 775 ? (RDKey{101, 6}) : (RDKey{100, 0}));
            EXPECT_EQ(c.data().parameters()[P1], qint32(0xC80A0200));
            EXPECT_EQ(c.data().parameters()[P2], v >= 780 ? 2 : 0);
        };
    };

    std::vector<Case> cases = {
        {"kind before the negated flag at 99", 99,
         [](OutStream &o) { o << quint8(22) << true << quint16(0xFFFE); },
         [](const TriggerCondition &c) {
             EXPECT_TRUE(c.isNegated());
             EXPECT_EQ(c.data().type(), 22);
             EXPECT_EQ(c.data().parameters()[P1], 0xFFFE);
         }},
        {"kind inside the data at 100", 100, [](OutStream &o) { o << true << quint8(22) << quint16(0xFFFE); },
         [](const TriggerCondition &c) {
             EXPECT_TRUE(c.isNegated());
             EXPECT_EQ(c.data().parameters()[P1], 0xFFFE);
         }},
        {"dropped word at 135", 135, [](OutStream &o) { o << false << quint8(10); RDKey{101, 2}.write(o); },
         [](const TriggerCondition &c) { EXPECT_EQ(c.data().source(), (RDKey{101, 2})); }},
        {"dropped word at 136", 136,
         [](OutStream &o) {
             o << false << quint8(10) << qint32(77);
             RDKey{101, 2}.write(o);
         },
         [](const TriggerCondition &c) { EXPECT_EQ(c.data().source(), (RDKey{101, 2})); }},
        {"dropped word at 139", 139,
         [](OutStream &o) {
             o << false << quint8(10) << qint32(77);
             RDKey{101, 2}.write(o);
         },
         [](const TriggerCondition &c) { EXPECT_EQ(c.data().source(), (RDKey{101, 2})); }},
        {"script 525", 525, [](OutStream &o) { o << false << quint8(5) << qint32(3); },
         [](const TriggerCondition &c) {
             EXPECT_EQ(c.data().parameters()[P1], 3);
             EXPECT_TRUE(c.data().scriptSource().isEmpty());
         }},
        {"script 526", 526, [](OutStream &o) { o << false << quint8(5) << qint32(3) << QStringLiteral("x"); },
         [](const TriggerCondition &c) { EXPECT_EQ(c.data().scriptSource(), QStringLiteral("x")); }},
        {"controller online 580", 580, [](OutStream &o) { o << false << quint8(22) << quint16(40000); },
         [](const TriggerCondition &c) { EXPECT_EQ(c.data().parameters()[P1], 40000); }},
        {"controller online 581", 581, [](OutStream &o) { o << false << quint8(22) << qint32(-3); },
         [](const TriggerCondition &c) { EXPECT_EQ(c.data().parameters()[P1], -3); }},
        {"touch button 617", 617,
         [](OutStream &o) {
             o << false << quint8(21);
             o.beginElement(SerialString::kRecordTag, true);
             SerialString().save(o);
             o.endElement(SerialString::kRecordTag);
         },
         [](const TriggerCondition &c) { EXPECT_EQ(c.data().source().type, 255); }},
        {"pass-through 703", 703, [](OutStream &o) { o << false << quint8(12) << quint8(2); },
         [](const TriggerCondition &c) {
             EXPECT_EQ(c.data().parameters()[P1], 2);
             EXPECT_EQ(c.data().parameters()[P2], 0xFFFF);
         }},
        {"pass-through 705", 705, [](OutStream &o) { o << false << quint8(12) << qint32(300); },
         [](const TriggerCondition &c) { EXPECT_EQ(c.data().parameters()[P2], 0xFFFF); }},
        {"pass-through 706", 706, [](OutStream &o) { o << false << quint8(12) << qint32(300) << quint16(4); },
         [](const TriggerCondition &c) {
             EXPECT_EQ(c.data().parameters()[P1], 300);
             EXPECT_EQ(c.data().parameters()[P2], 4);
         }},
        {"ballast errors 119", 119,
         [](OutStream &o) { o << false << quint8(14) << quint32(0x40050302) << quint16(9) << quint8(3) << true; },
         [](const TriggerCondition &c) {
             EXPECT_EQ(c.data().daliInterfaceId(), 2);
             EXPECT_EQ(c.data().parameters()[P2], 0x004000FF);
             EXPECT_EQ(c.data().parameters()[P4], 0x00090000);
             EXPECT_EQ(c.data().parameters()[P5], 0x0103);
         }},
        {"ballast errors 255", 255,
         [](OutStream &o) {
             o << false << quint8(14);
             o.beginElement(DaliMacro::kRecordTag, true);
             o << quint8(0xFF) << quint8(3) << quint8(0xFF) << quint8(5) << quint8(0x40);
             o.endElement(DaliMacro::kRecordTag);
             o << quint16(9) << quint8(3) << true;
         },
         [](const TriggerCondition &c) {
             EXPECT_EQ(c.data().daliInterfaceId(), -1);
             EXPECT_EQ(c.data().parameters()[P1], 0x0305FFFF);
         }},
    };
    for (const quint16 v : {99, 100, 605, 606, 698, 699, 758, 759})
        cases.push_back({"timeline running", v, timeline, timelineCheck(v)});
    for (const quint16 v : {619, 620, 649, 650, 653, 654})
        cases.push_back({"scene onstage", v, scene, sceneCheck(v == 620 || v == 649 || v == 654)});
    for (const quint16 v : {774, 775, 779, 780})
        cases.push_back({"DMX input", v, dmx, dmxCheck(v)});

    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " at " << c.version);
        const std::unique_ptr<TriggerCondition> condition = loadOld(c.version, [&](OutStream &o) {
            o << qint32(4);
            c.content(o);
        });
        ASSERT_NE(condition, nullptr);
        EXPECT_EQ(condition->triggerNumber(), 4);
        c.check(*condition);
    }
}

TEST(TriggerCondition, HostileInputFailsTheLoad)
{
    const std::vector<std::pair<const char *, const char *>> cases = {
        {"serial string count above the limit", "006c" "00000001" "00" "15" "00a4" "0006" "7fffffff"},
        {"date-time mask under another tag", "006c" "00000001" "00" "02" "00a2"},
        {"source under another tag", "006c" "00000001" "00" "0a" "00a4"},
        {"IO payload cut short", "006c" "00000001" "00" "10" "0001"},
    };
    for (const auto &[name, hex] : cases) {
        SCOPED_TRACE(name);
        const std::optional<std::string> failure = ArchiveRoundTrip::readFailure(
            QByteArray::fromHex(hex), [](InStream &in) { ArchiveRoundTrip::readObject(in); });
        EXPECT_TRUE(failure.has_value());
    }

    // Unknown kinds store nothing after the kind.
    TriggerCondition unknown;
    unknown.data().setType(90);
    const std::unique_ptr<TriggerCondition> loaded = restoreAs<TriggerCondition>(ArchiveRoundTrip::store(unknown));
    EXPECT_EQ(loaded->data().type(), 90);
}

TEST(TriggerScript, StoredForms)
{
    TriggerScript script;
    script.setIdentity(UserObjectId(7, QStringLiteral("Fade out")));
    script.setScriptText(QStringLiteral("local x = 1\nreturn x"));
    const QByteArray bytes = ArchiveRoundTrip::store(script);
    EXPECT_TRUE(bytes.startsWith(QByteArray::fromHex("00bb" "01b9" "00000007"))) << bytes.toHex().constData();
    const std::unique_ptr<TriggerScript> loaded = restoreAs<TriggerScript>(bytes);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->identity(), script.identity());
    EXPECT_EQ(loaded->scriptText(), script.scriptText());

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("script.txt"));
    ArchiveRoundTrip::storeText(script, path);
    const std::unique_ptr<Archive::ObjectBase> text = ArchiveRoundTrip::restoreText(path);
    const auto *textScript = dynamic_cast<TriggerScript *>(text.get());
    ASSERT_NE(textScript, nullptr);
    EXPECT_EQ(textScript->identity(), script.identity());
    EXPECT_EQ(textScript->scriptText(), script.scriptText());
    EXPECT_EQ(loaded->clone()->objectId(), Archive::kNoObject);

    for (const quint16 v : {69, 70, 299, 300}) {
        SCOPED_TRACE(v);
        const auto old = OldVersionStream::loadAs<TriggerScript>(v, [v](OutStream &o) {
            if (v < 300) {
                o << QStringLiteral("Old\nname") << quint32(4);
            } else {
                o.beginElement(UserObjectId::kRecordTag, true);
                UserObjectId(4, QStringLiteral("Old name")).save(o);
                o.endElement(UserObjectId::kRecordTag);
            }
            o << QStringLiteral("print(2)");
            if (v <= 69)
                o << QByteArray("compiled");
        });
        ASSERT_NE(old, nullptr);
        EXPECT_EQ(old->identity(), UserObjectId(4, QStringLiteral("Old name")));
        EXPECT_EQ(old->scriptText(), QStringLiteral("print(2)"));
    }
}

TEST(SerialString, StoredFormInItsElement)
{
    SerialString text;
    text.setBytes(QByteArray::fromHex("00ff"));
    text.setWildcards({{3, 1, 1, 0, 2}});
    EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(text), text);
    EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(SerialString()), SerialString());
}

TEST(IoMTriggerData, StoredForm)
{
    IoMTriggerData payload;
    payload.typeNumber = 3;
    payload.instanceNumber = -1;
    payload.properties.insert(QStringLiteral("a"), 5);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream stream(ArchiveRoundTrip::kMemoryVersion);
    stream.setDevice(&buffer);
    payload.save(stream);
    stream.setDevice(nullptr);
    EXPECT_TRUE(out.startsWith(QByteArray::fromHex("0003" "ffffffff" "0008" "00000001")));

    IoMTriggerData loaded;
    loaded.properties.insert(QStringLiteral("stale"), 1);
    EXPECT_FALSE(ArchiveRoundTrip::readFailure(out, [&](InStream &in) { loaded.load(in); }));
    EXPECT_EQ(loaded, payload);
}
