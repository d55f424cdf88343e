#include "components/lx_engine/programming/presets/CustomPresetScript.h"

#include <gtest/gtest.h>

#include <QtCore/QString>

#include <cmath>
#include <limits>
#include <vector>

namespace {

struct Compiled
{
    bool ok = false;
    QByteArray chunk;
    CustomPresetValues properties;
};

Compiled compile(const char *source)
{
    Compiled result;
    result.chunk = "stale";
    result.properties[QStringLiteral("stale")].kind = CustomPresetPropertyValue::kBoolean;
    result.ok = compileCustomPresetScript(QString::fromUtf8(source), result.chunk, result.properties);
    return result;
}

const char kPixel[] = "function pixel(frame, x, y) return 0, 0, 0 end\n";

TEST(CustomPresetScript, CollectsEveryKindOfDeclaration)
{
    const QString source = QStringLiteral(
        "property('on', BOOLEAN, true)\n"
        "property('count', INTEGER, 5, 0, 10, 2)\n"
        "property('speed', FLOAT, 0.5, 0, 1, 3)\n"
        "property('tint', COLOUR, 300, -5, 12.7)\n"
        "property('fade', GRADIENT, 0, 255, 0, 0, 1, 0, 0, 255)\n"
        "property('plain', INTEGER, 7)\n"
        "assert(count == 5 and on == true and tint.red == 255 and width == 0 and frames == 0)\n")
        + QString::fromLatin1(kPixel);
    QByteArray chunk;
    CustomPresetValues properties;
    ASSERT_TRUE(compileCustomPresetScript(source, chunk, properties));
    EXPECT_TRUE(chunk.startsWith("\x1bLua")) << "a precompiled chunk";
    ASSERT_EQ(properties.size(), 6u);

    const CustomPresetPropertyValue &on = properties.at(QStringLiteral("on"));
    EXPECT_EQ(on.order, 0);
    EXPECT_EQ(on.kind, CustomPresetPropertyValue::kBoolean);
    EXPECT_TRUE(on.boolean);

    const CustomPresetPropertyValue &count = properties.at(QStringLiteral("count"));
    EXPECT_EQ(count.order, 1);
    EXPECT_EQ(count.kind, CustomPresetPropertyValue::kInteger);
    EXPECT_EQ(count.integer.value, 5);
    EXPECT_EQ(count.integer.minimum, 0);
    EXPECT_EQ(count.integer.maximum, 10);
    EXPECT_EQ(count.integer.step, 2);

    const CustomPresetPropertyValue &plain = properties.at(QStringLiteral("plain"));
    EXPECT_EQ(plain.integer.minimum, std::numeric_limits<qint32>::min());
    EXPECT_EQ(plain.integer.maximum, std::numeric_limits<qint32>::max());
    EXPECT_EQ(plain.integer.step, 1);

    const CustomPresetPropertyValue &speed = properties.at(QStringLiteral("speed"));
    EXPECT_EQ(speed.kind, CustomPresetPropertyValue::kNumber);
    EXPECT_DOUBLE_EQ(speed.number.value, 0.5);
    EXPECT_DOUBLE_EQ(speed.number.maximum, 1.0);
    EXPECT_EQ(speed.number.decimals, 3);

    const CustomPresetPropertyValue &tint = properties.at(QStringLiteral("tint"));
    EXPECT_EQ(tint.kind, CustomPresetPropertyValue::kColour);
    EXPECT_EQ(tint.colour.red, 255);
    EXPECT_EQ(tint.colour.green, 0);
    EXPECT_EQ(tint.colour.blue, 12);

    const CustomPresetPropertyValue &fade = properties.at(QStringLiteral("fade"));
    EXPECT_EQ(fade.kind, CustomPresetPropertyValue::kGradient);
    ASSERT_TRUE(fade.gradient);
    ASSERT_EQ(fade.gradient->stops().size(), 2u);
    EXPECT_EQ(fade.gradient->stops().begin()->second.colour.red, 255);
    EXPECT_EQ(fade.gradient->stops().rbegin()->first, 65535);
    EXPECT_EQ(fade.gradient->stops().rbegin()->second.colour.blue, 255);
}

// Scripts that compile but whose discovery run fails or is stopped: the
// chunk is made, no declaration is kept, and the call returns.
TEST(CustomPresetScript, FailedRunsKeepTheChunkAndNoDeclarations)
{
    struct Case
    {
        const char *what;
        const char *source;
        bool definesPixel = true;
    };
    const std::vector<Case> cases = {
        {"no pixel function", "property('a', BOOLEAN, true)", false},
        {"runtime error", "property('a', BOOLEAN, true) error('boom')"},
        {"endless loop", "property('a', BOOLEAN, true) while true do end"},
        {"loop that catches the stop",
         "property('a', BOOLEAN, true) while true do pcall(function() while true do end end) end"},
        {"memory hog", "property('a', BOOLEAN, true) local s = 'x' while true do s = s .. s end"},
        {"table hog", "property('a', BOOLEAN, true) local t = {} for i = 1, 1e9 do t[i] = i end"},
        {"os.execute", "property('a', BOOLEAN, true) os.execute('touch /tmp/custom-preset-escape')"},
        {"io.open", "property('a', BOOLEAN, true) io.open('/etc/passwd')"},
        {"require", "property('a', BOOLEAN, true) require('os')"},
        {"dofile", "property('a', BOOLEAN, true) dofile('/etc/passwd')"},
        {"debug", "property('a', BOOLEAN, true) debug.sethook()"},
        {"finaliser that never ends",
         "property('a', BOOLEAN, true) setmetatable({}, {__gc = function() while true do end end})"},
        {"pattern backtracking", "property('a', BOOLEAN, true) string.find(string.rep('a', 5000), '.-.-.-.-b')"},
        {"duplicate property", "property('a', BOOLEAN, true) property('a', BOOLEAN, false)"},
        {"name with a space", "property('a b', BOOLEAN, true)"},
        {"default below minimum", "property('a', INTEGER, 5, 10)"},
        {"negative resolution", "property('a', FLOAT, 1, 0, 2, -1)"},
        {"two colour numbers", "property('a', COLOUR, 1, 2)"},
        {"malformed gradient", "property('a', GRADIENT, 0, 1, 2, 3, 4)"},
        {"unknown type", "property('a', 9, 1)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray source = c.definesPixel ? QByteArray(c.source) + "\n" + kPixel : QByteArray(c.source);
        const Compiled result = compile(source.constData());
        EXPECT_TRUE(result.ok);
        EXPECT_FALSE(result.chunk.isEmpty());
        EXPECT_TRUE(result.properties.empty());
    }
}

TEST(CustomPresetScript, SourceThatDoesNotCompileLeavesBothOutputsEmpty)
{
    for (const char *source : {"function pixel(", "\x1bLua\x53", "property('a', BOOLEAN, true) end"}) {
        SCOPED_TRACE(source);
        const Compiled result = compile(source);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.chunk.isEmpty());
        EXPECT_TRUE(result.properties.empty());
    }
}

// load stays available for text; a binary chunk handed to it is refused.
TEST(CustomPresetScript, ScriptsLoadTextChunksOnly)
{
    const Compiled result = compile("local f = load('return 1')\n"
                                    "if f and f() == 1 then property('text', BOOLEAN, true) end\n"
                                    "local binary = '\\27Lua\\83\\0'\n"
                                    "if load(binary) == nil and load(binary, 'x', 'b') == nil then\n"
                                    "  property('binaryRefused', BOOLEAN, true)\n"
                                    "end\n"
                                    "function pixel() end\n");
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.properties.count(QStringLiteral("text")), 1u);
    EXPECT_EQ(result.properties.count(QStringLiteral("binaryRefused")), 1u);
}

} // namespace
