#include "components/lx_engine/programming/presets/CustomPresetScript.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <utility>

// Lua reports errors by longjmp: no function below may call a Lua function
// that can raise (anything that allocates, or lua_error itself) while an
// object with a destructor is alive in its frame. The C++ work of a
// declaration therefore happens in declare(), which touches the Lua stack
// only through calls that neither allocate nor raise, and reports its error
// text in a plain buffer that the caller raises afterwards.

namespace {

using namespace CustomPresetScript;

// How often the count hook runs, in instructions.
constexpr int kHookInterval = 1000;
constexpr std::size_t kErrorTextSize = 512;
const char kChunkName[] = "script";

// The allocator's bookkeeping and the run's instruction count; reached from
// the hook through lua_getallocf.
struct StateBudget
{
    std::size_t memoryCap = 0;
    std::size_t memoryUsed = 0;
    quint64 instructionsRun = 0;
    bool exhausted = false;
};

// lua_Alloc that refuses to grow the state's memory beyond its cap (Lua then
// raises a memory error inside the script).
void *boundedAlloc(void *userData, void *block, std::size_t oldSize, std::size_t newSize)
{
    auto *budget = static_cast<StateBudget *>(userData);
    const std::size_t previous = block ? oldSize : 0;
    if (newSize == 0) {
        std::free(block);
        budget->memoryUsed -= previous;
        return nullptr;
    }
    if (newSize > previous && newSize - previous > budget->memoryCap - budget->memoryUsed)
        return nullptr;
    void *grown = std::realloc(block, newSize);
    if (!grown)
        return nullptr;
    budget->memoryUsed = budget->memoryUsed - previous + newSize;
    return grown;
}

// Stops a run that used up its instructions. From then on the hook runs at
// every instruction, so a script that catches the error with pcall cannot
// execute a single instruction more outside it.
void countHook(lua_State *state, lua_Debug *)
{
    void *userData = nullptr;
    lua_getallocf(state, &userData);
    auto *budget = static_cast<StateBudget *>(userData);
    budget->instructionsRun += kHookInterval;
    if (budget->instructionsRun < kInstructionBudget)
        return;
    if (!budget->exhausted) {
        budget->exhausted = true;
        lua_sethook(state, countHook, LUA_MASKCOUNT, 1);
    }
    luaL_error(state, "script stopped: it ran too long");
}

// An unprotected error never happens by design (every call that can raise
// runs under lua_pcall); should one happen, Lua aborts after this returns.
int reportPanic(lua_State *state)
{
    std::fprintf(stderr, "Custom preset script: unprotected Lua error: %s\n", lua_tostring(state, -1));
    return 0;
}

// One Lua state with its own memory cap; closed with the object.
class BoundedState
{
public:
    explicit BoundedState(std::size_t memoryCap)
    {
        m_budget.memoryCap = memoryCap;
        m_state = lua_newstate(&boundedAlloc, &m_budget);
        if (m_state)
            lua_atpanic(m_state, &reportPanic);
    }
    ~BoundedState()
    {
        if (m_state)
            lua_close(m_state);
    }
    BoundedState(const BoundedState &) = delete;
    BoundedState &operator=(const BoundedState &) = delete;

    lua_State *get() const { return m_state; }

private:
    StateBudget m_budget;
    lua_State *m_state = nullptr;
};

int appendChunk(lua_State *, const void *data, std::size_t size, void *userData)
{
    static_cast<QByteArray *>(userData)->append(static_cast<const char *>(data), qsizetype(size));
    return 0;
}

// ---- The sandbox ------------------------------------------------------------

int ignorePrint(lua_State *)
{
    return 0;
}

// `load` restricted to text chunks: the mode argument is always "t". The
// standard function is the upvalue.
int loadTextOnly(lua_State *state)
{
    if (lua_gettop(state) < 3)
        lua_settop(state, 3); // an absent environment (argument 4) stays absent
    lua_pushliteral(state, "t");
    lua_replace(state, 3);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, LUA_MULTRET);
    return lua_gettop(state);
}

void removeField(lua_State *state, const char *table, const char *field)
{
    if (lua_getglobal(state, table) == LUA_TTABLE) {
        lua_pushnil(state);
        lua_setfield(state, -2, field);
    }
    lua_pop(state, 1);
}

void openSandboxLibraries(lua_State *state)
{
    static const luaL_Reg libraries[] = {
        {"_G", luaopen_base},           {LUA_TABLIBNAME, luaopen_table}, {LUA_STRLIBNAME, luaopen_string},
        {LUA_MATHLIBNAME, luaopen_math}, {LUA_UTF8LIBNAME, luaopen_utf8},
    };
    for (const luaL_Reg &library : libraries) {
        luaL_requiref(state, library.name, library.func, 1);
        lua_pop(state, 1);
    }
    for (const char *name : {"dofile", "loadfile", "require", "loadstring", "setmetatable", "collectgarbage"}) {
        lua_pushnil(state);
        lua_setglobal(state, name);
    }
    lua_getglobal(state, "load");
    lua_pushcclosure(state, &loadTextOnly, 1);
    lua_setglobal(state, "load");
    lua_pushcfunction(state, &ignorePrint);
    lua_setglobal(state, "print");
    for (const char *name : {"find", "match", "gmatch", "gsub", "dump"})
        removeField(state, LUA_STRLIBNAME, name);
}

// ---- Declarations -----------------------------------------------------------

using Kind = CustomPresetPropertyValue::Kind;

// What the property function gives the script's global after a declaration.
struct DeclaredValue
{
    int kind = Kind::kNone;
    bool boolean = false;
    qint32 integer = 0;
    double number = 0.0;
    quint8 red = 0;
    quint8 green = 0;
    quint8 blue = 0;
};

struct Declarations
{
    CustomPresetValues values;
};

// Toward zero, limited to the 32-bit range; NaN gives 0.
qint32 truncateToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    if (value >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    return qint32(std::trunc(value));
}

// Limited to 0 to 255, then truncated; NaN gives 0.
quint8 channelByte(double value)
{
    if (std::isnan(value) || value <= 0.0)
        return 0;
    if (value >= 255.0)
        return 255;
    return quint8(value);
}

bool isNumberAt(lua_State *state, int index)
{
    return lua_isnumber(state, index) != 0;
}

double numberAt(lua_State *state, int index)
{
    return double(lua_tonumberx(state, index, nullptr));
}

template <class... Args>
bool fail(char *error, const char *format, Args... args)
{
    std::snprintf(error, kErrorTextSize, format, args...);
    return false;
}

// Checks one declaration (arguments name, type, default ...) and enters it
// in `declarations`; on failure writes the script error into `error`. Reads
// the Lua stack only through calls that neither allocate nor raise (the
// caller has made argument 1 a string).
bool declare(lua_State *state, const char *name, Declarations &declarations, DeclaredValue &declared, char *error)
{
    const int argumentCount = lua_gettop(state);
    const QString key = QString::fromUtf8(name);
    if (declarations.values.count(key) != 0)
        return fail(error, "Duplicate property name found: %s", name);
    if (declarations.values.size() >= kMaxDeclarations)
        return fail(error, "Too many properties declared: %s", name);

    CustomPresetPropertyValue value;
    value.order = quint16(declarations.values.size());
    const int type = isNumberAt(state, 2) ? truncateToInt32(numberAt(state, 2)) : 0;
    switch (type) {
    case Kind::kBoolean:
        if (lua_type(state, 3) != LUA_TBOOLEAN)
            return fail(error, "Default value for property %s is wrong type", name);
        value.boolean = lua_toboolean(state, 3) != 0;
        declared.boolean = value.boolean;
        break;
    case Kind::kInteger: {
        if (argumentCount <= 2)
            return fail(error, "Missing default for property %s", name);
        if (!isNumberAt(state, 3))
            return fail(error, "Default value for property %s is wrong type, expected number", name);
        CustomPresetPropertyValue::Integer &integer = value.integer;
        integer = {truncateToInt32(numberAt(state, 3)), std::numeric_limits<qint32>::min(),
                   std::numeric_limits<qint32>::max(), 1};
        if (argumentCount >= 4) {
            if (!isNumberAt(state, 4))
                return fail(error, "Minimum value for property %s is wrong type, expected number", name);
            integer.minimum = truncateToInt32(numberAt(state, 4));
        }
        if (argumentCount >= 5) {
            if (!isNumberAt(state, 5))
                return fail(error, "Maximum value for property %s is wrong type, expected number", name);
            integer.maximum = truncateToInt32(numberAt(state, 5));
        }
        if (argumentCount >= 6) {
            if (!isNumberAt(state, 6))
                return fail(error, "Step value for property %s is wrong type, expected number", name);
            integer.step = truncateToInt32(numberAt(state, 6));
        }
        if (integer.value < integer.minimum)
            return fail(error, "Default value for property %s is less than minimum", name);
        if (integer.value > integer.maximum)
            return fail(error, "Default value for property %s is greater than maximum", name);
        declared.integer = integer.value;
        break;
    }
    case Kind::kNumber: {
        if (argumentCount <= 2)
            return fail(error, "Missing default for property %s", name);
        if (!isNumberAt(state, 3))
            return fail(error, "Default value for property %s is wrong type, expected number", name);
        CustomPresetPropertyValue::Number &number = value.number;
        number = {numberAt(state, 3), -std::numeric_limits<double>::infinity(),
                  std::numeric_limits<double>::infinity(), 2};
        if (argumentCount >= 4) {
            if (!isNumberAt(state, 4))
                return fail(error, "Minimum value for property %s is wrong type, expected number", name);
            number.minimum = numberAt(state, 4);
        }
        if (argumentCount >= 5) {
            if (!isNumberAt(state, 5))
                return fail(error, "Maximum value for property %s is wrong type, expected number", name);
            number.maximum = numberAt(state, 5);
        }
        if (argumentCount >= 6) {
            if (!isNumberAt(state, 6))
                return fail(error, "Resolution value for property %s is wrong type, expected number", name);
            const double resolution = numberAt(state, 6);
            if (resolution < 0.0)
                return fail(error, "Resolution value for property %s must be not be negative", name);
            number.decimals = quint8(quint32(truncateToInt32(resolution)) & 0xFF);
        }
        if (number.minimum > number.value)
            return fail(error, "Default value for property %s is less than minimum", name);
        if (number.value > number.maximum)
            return fail(error, "Default value for property %s is greater than maximum", name);
        declared.number = number.value;
        break;
    }
    case Kind::kColour:
        if (argumentCount <= 2)
            return fail(error, "Missing default for property %s", name);
        if (argumentCount != 5 || !isNumberAt(state, 3) || !isNumberAt(state, 4) || !isNumberAt(state, 5))
            return fail(error, "Default value for property %s should be 3 numbers (red, green, blue)", name);
        value.colour = {channelByte(numberAt(state, 3)), channelByte(numberAt(state, 4)),
                        channelByte(numberAt(state, 5))};
        declared.red = value.colour.red;
        declared.green = value.colour.green;
        declared.blue = value.colour.blue;
        break;
    case Kind::kGradient: {
        if (argumentCount <= 2)
            return fail(error, "Missing default for property %s", name);
        if ((argumentCount - 2) % 4 != 0)
            return fail(error, "Default value for property %s is malformed", name);
        auto gradient = std::make_unique<ColourGradient>();
        for (int first = 3; first + 3 <= argumentCount; first += 4) {
            for (int index = first; index < first + 4; ++index) {
                if (!isNumberAt(state, index))
                    return fail(error, "Default value for property %s is malformed", name);
            }
            const double position = std::clamp(numberAt(state, first), 0.0, 1.0);
            const RGBData colour{channelByte(numberAt(state, first + 1)), channelByte(numberAt(state, first + 2)),
                                 channelByte(numberAt(state, first + 3)), 255, 0x80, RGBData::kAllChannels};
            gradient->setStop(quint16(position * 65535.0), colour);
        }
        value.gradient = std::move(gradient);
        break;
    }
    default:
        return fail(error, "Invalid type for property '%s'", name);
    }
    value.kind = type;
    declared.kind = type;
    declarations.values.emplace(key, std::move(value));
    return true;
}

// property(name, type, default ...): declares a property and sets the global
// `name` to its default. Colours reach the script as a table of red, green
// and blue, gradients as an empty table: the discovery run only needs the
// names to exist.
int scriptProperty(lua_State *state)
{
    auto *declarations = static_cast<Declarations *>(lua_touserdata(state, lua_upvalueindex(1)));
    const int nameType = lua_type(state, 1);
    const char *name = (nameType == LUA_TSTRING || nameType == LUA_TNUMBER) ? lua_tostring(state, 1) : nullptr;
    if (!name || name[0] == '\0')
        return luaL_error(state, "Property names must not be empty");
    if (std::strpbrk(name, " \t\r\n\f\v"))
        return luaL_error(state, "Property names must not contain spaces: '%s'", name);
    if (!declarations)
        return luaL_error(state, "Internal error - failed to get properties");

    DeclaredValue declared;
    char error[kErrorTextSize] = {};
    bool declaredOk = false;
    // Lua is built as C: an exception must not cross its frames.
    try {
        declaredOk = declare(state, name, *declarations, declared, error);
    } catch (const std::exception &failure) {
        std::snprintf(error, kErrorTextSize, "Property %s could not be declared: %s", name, failure.what());
    }
    if (!declaredOk)
        return luaL_error(state, "%s", error);

    switch (declared.kind) {
    case Kind::kBoolean:
        lua_pushboolean(state, declared.boolean);
        break;
    case Kind::kInteger:
        lua_pushinteger(state, lua_Integer(declared.integer));
        break;
    case Kind::kNumber:
        lua_pushnumber(state, lua_Number(declared.number));
        break;
    case Kind::kColour:
        lua_createtable(state, 0, 3);
        lua_pushinteger(state, declared.red);
        lua_setfield(state, -2, "red");
        lua_pushinteger(state, declared.green);
        lua_setfield(state, -2, "green");
        lua_pushinteger(state, declared.blue);
        lua_setfield(state, -2, "blue");
        break;
    default:
        lua_newtable(state);
        break;
    }
    lua_setglobal(state, name);
    return 0;
}

// Sets up the discovery state (run under lua_pcall: it allocates).
int prepareDiscovery(lua_State *state)
{
    auto *declarations = lua_touserdata(state, 1);
    openSandboxLibraries(state);
    const std::pair<const char *, int> constants[] = {
        {"BOOLEAN", Kind::kBoolean}, {"INTEGER", Kind::kInteger},   {"FLOAT", Kind::kNumber},
        {"COLOUR", Kind::kColour},   {"GRADIENT", Kind::kGradient}, {"width", 0},
        {"height", 0},               {"frames", 0},
    };
    for (const auto &[name, number] : constants) {
        lua_pushinteger(state, number);
        lua_setglobal(state, name);
    }
    lua_pushlightuserdata(state, declarations);
    lua_pushcclosure(state, &scriptProperty, 1);
    lua_setglobal(state, "property");
    return 0;
}

// Answers (as a boolean) whether the global `pixel` is a function.
int hasPixelFunction(lua_State *state)
{
    lua_pushboolean(state, lua_getglobal(state, "pixel") == LUA_TFUNCTION);
    return 1;
}

bool runProtected(lua_State *state, lua_CFunction function, void *argument)
{
    lua_pushcfunction(state, function);
    lua_pushlightuserdata(state, argument);
    return lua_pcall(state, 1, 1, 0) == LUA_OK;
}

// Runs `chunk` in a fresh sandboxed state and collects its declarations;
// empty unless the run succeeds and leaves a global function `pixel`.
CustomPresetValues discoverDeclarations(const QByteArray &chunk)
{
    Declarations declarations;
    {
        BoundedState discovery(kDiscoveryMemoryCap);
        lua_State *state = discovery.get();
        if (!state || !runProtected(state, &prepareDiscovery, &declarations))
            return {};
        lua_settop(state, 0);
        // The chunk was compiled from text a moment ago: only this load may
        // take a binary chunk.
        if (luaL_loadbufferx(state, chunk.constData(), std::size_t(chunk.size()), kChunkName, "b") != LUA_OK)
            return {};
        lua_sethook(state, &countHook, LUA_MASKCOUNT, kHookInterval);
        if (lua_pcall(state, 0, 0, 0) != LUA_OK)
            return {};
        lua_settop(state, 0);
        if (!runProtected(state, &hasPixelFunction, nullptr) || !lua_toboolean(state, -1))
            return {};
    }
    return std::move(declarations.values);
}

} // namespace

bool compileCustomPresetScript(const QString &source, QByteArray &compiledChunk, CustomPresetValues &properties)
{
    compiledChunk.clear();
    properties.clear();
    {
        BoundedState compiler(kCompileMemoryCap);
        lua_State *state = compiler.get();
        if (!state)
            return false;
        const QByteArray text = source.toUtf8();
        if (luaL_loadbufferx(state, text.constData(), std::size_t(text.size()), kChunkName, "t") != LUA_OK)
            return false;
        if (lua_dump(state, &appendChunk, &compiledChunk, 0) != 0)
            compiledChunk.clear();
    }
    if (!compiledChunk.isEmpty())
        properties = discoverDeclarations(compiledChunk);
    return true;
}
