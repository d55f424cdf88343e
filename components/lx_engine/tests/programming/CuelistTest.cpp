#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"

#include "components/lx_engine/programming/Cuelist.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/StreamCodes.h"

#include <QtCore/QTemporaryDir>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

std::string hexOf(const QByteArray &bytes)
{
    return bytes.toHex(' ').toStdString();
}

const Cuelist &asCuelist(const std::unique_ptr<Archive::ObjectBase> &object)
{
    const auto *list = dynamic_cast<const Cuelist *>(object.get());
    if (!list)
        throw std::logic_error("not a Cuelist");
    return *list;
}

std::vector<qint32> numbersOf(const Cuelist &list)
{
    std::vector<qint32> numbers;
    for (const Cue &cue : list.cues())
        numbers.push_back(cue.number());
    return numbers;
}

DaliMacro levelTarget()
{
    DaliMacro target;
    target.setInterfaceId(3);
    target.setKind(1);
    target.setFadeTime(4);
    target.setAddress(0x42);
    target.setCommandByte(0x80);
    return target;
}

Cuelist someCuelist()
{
    Cuelist list;
    Cue first(100);
    Lkel element;
    element.setElement(7);
    element.setType(Lkel::LKEL_REFERENCE);
    first.look().appendElement(element);
    first.look().setSpreadKind(2);
    first.macros().push_back(CueMacro(2, -9));
    first.macros().push_back(CueMacro(levelTarget()));
    Cue second(250);
    second.look().setFadeTime(Look::kNoFadeTime);
    second.macros().push_back(CueMacro(999, 0x7FFFFFFF)); // a kind of no known meaning keeps its value
    list.cues() = {first, second, Cue(-5)};                // stored order is kept even when unsorted
    return list;
}

} // namespace

TEST(Cuelist, NewCuesAndMacroKinds)
{
    const Cue cue(1500);
    EXPECT_EQ(cue.number(), 1500);
    EXPECT_EQ(cue.look().fadeTime(), Look::kCueFadeTime);
    EXPECT_TRUE(cue.look().elements().empty());
    EXPECT_TRUE(cue.macros().empty());
    EXPECT_EQ(Cue().number(), Cue::kNoNumber);
    EXPECT_EQ(Cue().look().fadeTime(), Look::kCueFadeTime);

    CueMacro macro(2, 17);
    EXPECT_EQ(macro.value(), 17);
    EXPECT_EQ(macro.daliTarget(), nullptr);
    macro.setKind(CueMacro::kDaliKind);
    ASSERT_NE(macro.daliTarget(), nullptr);
    EXPECT_EQ(*macro.daliTarget(), DaliMacro());
    EXPECT_EQ(macro.value(), 0);
    macro.setValue(44); // a DALI macro holds no value
    EXPECT_EQ(macro.value(), 0);
    macro.setDaliTarget(levelTarget());
    macro.setKind(3);
    EXPECT_EQ(macro.daliTarget(), nullptr);
    EXPECT_EQ(macro, CueMacro(3, 0));

    // A copy holds its own target with every byte, the payload bytes the
    // target's kind does not use included.
    DaliMacro wide = levelTarget();
    wide.setKind(9);
    wide.setRgbwaColour(1, 2, 3, 4, 5, 6);
    wide.setKind(1);
    CueMacro original(wide);
    CueMacro copy{CueMacro(levelTarget())};
    copy = original;
    ASSERT_NE(copy.daliTarget(), original.daliTarget());
    for (int i = 0; i < DaliMacro::kSize; ++i)
        EXPECT_EQ(copy.daliTarget()->byte(i), wide.byte(i)) << "byte " << i;
    original.setKind(0);
    EXPECT_NE(copy.daliTarget(), nullptr);
}

TEST(Cuelist, StoredBytes)
{
    const Cuelist empty;
    EXPECT_EQ(hexOf(ArchiveRoundTrip::store(empty)), hexOf(QByteArray::fromHex("00b0 0006 00000000")));
    EXPECT_TRUE(asCuelist(ArchiveRoundTrip::restore(QByteArray::fromHex("00b0 0006 00000000"))).cues().empty());

    Cuelist list;
    Cue cue(0x01020304);
    cue.macros() = {CueMacro(2, -2), CueMacro(levelTarget())};
    list.cues() = {cue};
    const QByteArray expected = QByteArray::fromHex(
        "00b0 0006 00000001"
        "00ae"                          // Cue
        "00ad 0006 00000000"            // Look: no elements
        "00c8 0000 0000 0001 0001"      // fade 200, spread kind, order, repeat, buddy
        "0008 00000000 0006 00000000 0006 00000000 0008 00000000"
        "0006 00000002"                 // two macros
        "0112 0002 fffffffe"            // kind 2, value -2
        "0112 0005 0193 0003 01 04 42 00 80" // kind 5: DALI target element
        "01020304");                    // number
    EXPECT_EQ(hexOf(ArchiveRoundTrip::store(list)), hexOf(expected));
    EXPECT_EQ(asCuelist(ArchiveRoundTrip::restore(expected)).cues(), list.cues());
}

TEST(Cuelist, RoundTripsBinaryTextAndClone)
{
    Cuelist list = someCuelist();
    list.setObjectId(6);
    EXPECT_EQ(asCuelist(ArchiveRoundTrip::restore(ArchiveRoundTrip::store(list))).cues(), list.cues());

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("cuelist.txt"));
    ArchiveRoundTrip::storeText(list, path);
    EXPECT_EQ(asCuelist(ArchiveRoundTrip::restoreText(path)).cues(), list.cues());

    const auto copy = list.clone();
    EXPECT_EQ(copy->objectId(), Archive::kNoObject);
    EXPECT_EQ(asCuelist(copy).cues(), list.cues());
    EXPECT_EQ(numbersOf(asCuelist(copy)), (std::vector<qint32>{100, 250, -5}));
}

TEST(Cuelist, LoadingReplacesTheCues)
{
    const Cuelist stored = someCuelist();
    LegacyStreamBuilder current(Archive::kCurrentFormatVersion);
    current.begin(Cuelist::kTypeCode).with([&](OutStream &out) { stored.save(out); }).end(Cuelist::kTypeCode);

    Cuelist target;
    target.cues() = {Cue(1), Cue(2), Cue(3), Cue(4)};
    current.read([&](InStream &in) {
        in.beginElement(Cuelist::kTypeCode);
        target.load(in);
        in.endElement(Cuelist::kTypeCode);
    });
    EXPECT_EQ(target.cues(), stored.cues());
}

TEST(Cuelist, FindInsertAndErase)
{
    Cuelist list;
    EXPECT_EQ(list.findCue(0), list.cues().end());

    for (const qint32 number : {300, 100, 200}) {
        const auto at = list.insertCue(list.findCue(number), number);
        EXPECT_EQ(at->number(), number);
        EXPECT_EQ(at->look().fadeTime(), Look::kCueFadeTime);
        EXPECT_TRUE(at->macros().empty());
    }
    EXPECT_EQ(numbersOf(list), (std::vector<qint32>{100, 200, 300}));

    struct Row
    {
        qint32 number;
        qsizetype index; // 3: the end
    } rows[] = {{-2147483647 - 1, 0}, {100, 0}, {101, 1}, {200, 1}, {300, 2}, {301, 3}, {2147483647, 3}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.number);
        EXPECT_EQ(list.findCue(row.number) - list.cues().cbegin(), row.index);
    }

    // Inserting at the end and before the first.
    // (The insert may move the cues: take begin() after it.)
    auto at = list.insertCue(list.cues().end(), 400);
    EXPECT_EQ(at - list.cues().cbegin(), 3);
    at = list.insertCue(list.cues().begin(), 50);
    EXPECT_EQ(at - list.cues().cbegin(), 0);
    EXPECT_EQ(numbersOf(list), (std::vector<qint32>{50, 100, 200, 300, 400}));

    // Erasing answers the cue that followed; the last one answers the end.
    auto next = list.eraseCue(list.findCue(200));
    EXPECT_EQ(next->number(), 300);
    next = list.eraseCue(list.findCue(400));
    EXPECT_EQ(next, list.cues().cend());
    EXPECT_EQ(numbersOf(list), (std::vector<qint32>{50, 100, 300}));
}

namespace {

// An empty look with fade `fade` as a stream of `version` writes it.
void writeEmptyLook(OutStream &out, quint16 version, quint16 fade)
{
    out.beginElement(Look::kTypeCode, true);
    Archive::writeValue(out, std::vector<Lkel>());
    out << fade << quint16(0) << quint16(0);
    if (version > 183)
        out << quint16(1) << quint16(1);
    if ((version >= 112 && version < 120) || version > 124)
        Archive::writeValue(out, std::map<quint32, quint32>());
    Archive::writeValue(out, std::vector<LookSequence>());
    if (version > 61)
        Archive::writeValue(out, std::vector<LookFragment>());
    if (version > 501)
        Archive::writeValue(out, std::map<quint32, DaliEl>());
    out.endElement(Look::kTypeCode);
}

// Packed DALI targets of older streams (decoded by DaliMacro's own readers).
constexpr quint32 kPacked32 = 0x64420901; // byte 6 0x64, address 0x42, kind 1
constexpr quint64 kPacked64 = (quint64(0x80) << 32) | 0x00000002;
constexpr quint32 kLegacyA = 0x00420301;
constexpr quint64 kLegacyB = 0x0000000000000055ull;

// Writes one stored macro of the given kind; kind 5 gets a DALI target.
using MacroWriter = std::function<void(OutStream &, qint16 kind)>;

} // namespace

TEST(Cuelist, OlderStoredFormsAtEveryGate)
{

    DaliMacro from32;
    from32.fromPacked32(kPacked32);
    DaliMacro from64;
    from64.fromPacked64(kPacked64);
    DaliMacro fromPair;
    fromPair.fromPackedLegacy(kLegacyA, kLegacyB);

    const MacroWriter int32Form = [](OutStream &out, qint16 kind) {
        out << kind << (kind == 5 ? kPacked32 : quint32(0xFFFFFFF0));
    };
    const MacroWriter int64Form = [](OutStream &out, qint16 kind) {
        out << kind << (kind == 5 ? kPacked64 : quint64(0x12345678FFFFFFF0ull));
    };
    const MacroWriter pairInElement = [](OutStream &out, qint16 kind) {
        out << kind;
        if (kind == 5) {
            out.beginElement(DaliMacro::kRecordTag, true);
            out << kLegacyA << kLegacyB;
            out.endElement(DaliMacro::kRecordTag);
        } else {
            out << qint32(-16);
        }
    };
    const MacroWriter current = [](OutStream &out, qint16 kind) {
        (kind == 5 ? CueMacro(levelTarget()) : CueMacro(kind, -16)).save(out);
    };

    struct Row
    {
        quint16 version;
        bool inlinePairs;
        MacroWriter writer;
        DaliMacro target;
    } rows[] = {
        {1, true, int32Form, from32},          {90, true, int32Form, from32},
        {91, false, int32Form, from32},        {119, false, int32Form, from32},
        {120, false, int64Form, from64},       {176, false, int64Form, from64},
        {177, false, pairInElement, fromPair}, {254, false, pairInElement, fromPair},
        {780, false, current, levelTarget()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.version);
        LegacyStreamBuilder old(row.version);
        old.begin(Cuelist::kTypeCode).begin(StreamCode::Vector) << quint32(2);
        for (const qint32 number : {20, 10}) {
            old.begin(Cue::kRecordTag);
            writeEmptyLook(old.out(), row.version, quint16(number + 1));
            if (row.inlinePairs) {
                old << quint32(77777) << qint16(2);
                old << qint16(2) << qint32(-16);
                old << qint16(5) << kPacked32;
            } else {
                old.begin(StreamCode::Vector) << quint32(2);
                for (const qint16 kind : {qint16(2), qint16(5)}) {
                    old.begin(CueMacro::kRecordTag);
                    row.writer(old.out(), kind);
                    old.end(CueMacro::kRecordTag);
                }
                old.end(StreamCode::Vector);
            }
            old << quint32(number);
            old.end(Cue::kRecordTag);
        }
        old.end(StreamCode::Vector).end(Cuelist::kTypeCode);

        const auto list = old.loadObjectAs<Cuelist>();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(numbersOf(*list), (std::vector<qint32>{20, 10})); // stored order, early number overwritten
        for (const Cue &cue : list->cues()) {
            EXPECT_EQ(cue.look().fadeTime(), cue.number() + 1);
            ASSERT_EQ(cue.macros().size(), 2u);
            EXPECT_EQ(cue.macros()[0], CueMacro(2, -16));
            ASSERT_NE(cue.macros()[1].daliTarget(), nullptr);
            EXPECT_EQ(cue.macros()[1].kind(), CueMacro::kDaliKind);
            EXPECT_EQ(*cue.macros()[1].daliTarget(), row.target);
        }
    }
}

TEST(Cuelist, DamagedInputFails)
{
    const auto failure = [](const char *hex) {
        return ArchiveRoundTrip::readFailure(QByteArray::fromHex(hex), [](InStream &in) {
            (void)ArchiveRoundTrip::readObject(in);
        });
    };
    const char *const rows[] = {
        "00b0 0006 ffffffff",                            // cue count beyond the cap
        "00b0 0006 00000002",                            // fewer cues than counted
        "00b0 0006 00000001 00ae 0006 00000000",         // no Look element
        "00b0 0006 00000001 00ae 00ad 0006 00000000 00c8 0000 0000 0001 0001"
        "0008 00000000 0006 00000000 0006 00000000 0008 00000000"
        "0006 7fffffff 0112 0002 00000001",              // macro count beyond the bytes
        "00b0 0006 00000001 00ae 00ad 0006 00000000 00c8 0000 0000 0001 0001"
        "0008 00000000 0006 00000000 0006 00000000 0008 00000000"
        "0006 00000001 0112 0005 00000001 00000000",     // kind 5 without its DALI element
    };
    for (const char *row : rows) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(failure(row).has_value());
    }
}

// The inline macros of streams up to version 90: an unsigned 16-bit count
// of bare (kind, value) pairs, read as a version-119 CueMacro reads the same
// pair; the int32 before the count is superseded by the time read last.
TEST(Cuelist, InlineMacrosOfTheOldestForm)
{
    const auto cueOf = [](const std::function<void(LegacyStreamBuilder &)> &pairs) {
        LegacyStreamBuilder old(90);
        old.begin(Cuelist::kTypeCode).begin(StreamCode::Vector) << quint32(1);
        old.begin(Cue::kRecordTag);
        writeEmptyLook(old.out(), 90, 5);
        pairs(old);
        old << qint32(1200);
        old.end(Cue::kRecordTag).end(StreamCode::Vector).end(Cuelist::kTypeCode);
        const auto list = old.loadObjectAs<Cuelist>();
        EXPECT_NE(list, nullptr);
        EXPECT_EQ(list ? list->cues().size() : 0u, 1u);
        return list && list->cues().size() == 1 ? list->cues()[0] : Cue();
    };

    const Cue plain = cueOf([](LegacyStreamBuilder &old) {
        old << qint32(7) << quint16(2) << quint16(1) << quint32(30) << quint16(0) << quint32(0);
    });
    EXPECT_EQ(plain.number(), 1200);
    EXPECT_EQ(plain.macros(), (std::vector<CueMacro>{CueMacro(1, 30), CueMacro(0, 0)}));

    // A DALI pair decodes exactly as a version-119 CueMacro of kind 5 does.
    LegacyStreamBuilder macro119(119);
    macro119.begin(CueMacro::kRecordTag) << qint16(5) << kPacked32;
    macro119.end(CueMacro::kRecordTag);
    const CueMacro expected = macro119.loadRecord<CueMacro>();
    ASSERT_NE(expected.daliTarget(), nullptr);
    const Cue dali = cueOf([](LegacyStreamBuilder &old) { old << qint32(0) << quint16(1) << quint16(5) << kPacked32; });
    EXPECT_EQ(dali.macros(), std::vector<CueMacro>{expected});

    // A count of 32768 or more is a count, not a negative number: that many
    // pairs are read (and a stream holding fewer fails).
    const Cue many = cueOf([](LegacyStreamBuilder &old) {
        old << qint32(0) << quint16(0x8001);
        for (int i = 0; i < 0x8001; ++i)
            old << quint16(2) << quint32(i);
    });
    ASSERT_EQ(many.macros().size(), 0x8001u);
    EXPECT_EQ(many.macros().back(), CueMacro(2, 0x8000));

    LegacyStreamBuilder truncated(90);
    truncated.begin(Cue::kRecordTag);
    writeEmptyLook(truncated.out(), 90, 5);
    truncated << qint32(0) << quint16(0xFFFF) << quint16(2) << quint32(1);
    std::optional<std::string> shortFailure;
    try {
        truncated.read([](InStream &in) {
            Cue cue;
            in.beginElement(Cue::kRecordTag);
            cue.load(in);
        });
    } catch (const std::runtime_error &error) {
        shortFailure = error.what();
    }
    EXPECT_EQ(shortFailure, std::optional<std::string>("Error reading from file"));
}

TEST(Cuelist, LengthIsTheTimeOfTheLastCue)
{
    Cuelist list;
    EXPECT_EQ(list.length(), 0);
    list.cues() = {Cue(300), Cue(100)};
    EXPECT_EQ(list.length(), 100); // the last cue, not the largest time
    list.cues() = {Cue(100), Cue(250)};
    EXPECT_EQ(list.length(), 250);
}

// The kind rules of a macro: a DALI target exists exactly for kind 5, and
// every setting of kind 5 starts from a new default target.
TEST(CueMacro, KindChangesAndClear)
{
    CueMacro macro(CueMacro::kDaliKind, 0);
    macro.setDaliTarget(levelTarget());
    macro.setKind(CueMacro::kDaliKind);
    ASSERT_NE(macro.daliTarget(), nullptr);
    EXPECT_EQ(*macro.daliTarget(), DaliMacro()) << "kind 5 again gives a new default target";

    macro.setDaliTarget(levelTarget());
    macro.clear();
    EXPECT_EQ(macro.kind(), 0);
    EXPECT_EQ(macro.daliTarget(), nullptr);
    EXPECT_EQ(macro.value(), 0);

    CueMacro number(2, 77);
    number.setKind(3); // a number survives a change between number kinds
    EXPECT_EQ(number, CueMacro(3, 77));
    number.clear();
    EXPECT_EQ(number, CueMacro(0, 77));

    // A copy owns its target: changing the copy leaves the first unchanged.
    const CueMacro first(levelTarget());
    CueMacro copy = first;
    DaliMacro other = levelTarget();
    other.setAddress(0x05);
    copy.setDaliTarget(other);
    EXPECT_EQ(*first.daliTarget(), levelTarget());
    EXPECT_EQ(copy.daliTarget()->address(), 0x05);
}
