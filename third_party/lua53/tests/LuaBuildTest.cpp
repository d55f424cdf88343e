// Proves that the Lua linked into the system is the 32-bit build: scripts of
// controllers count on 32-bit integers that wrap and on single-precision floats.

#include <gtest/gtest.h>

#include <lua.hpp>

#include <memory>
#include <string>

namespace {

struct LuaStateDeleter
{
    void operator()(lua_State *state) const { lua_close(state); }
};
using LuaState = std::unique_ptr<lua_State, LuaStateDeleter>;

LuaState newState()
{
    LuaState state(luaL_newstate());
    luaL_openlibs(state.get());
    return state;
}

// Runs `chunk` and returns its single result as text, or the error message.
std::string evaluate(lua_State *state, const char *chunk)
{
    if (luaL_dostring(state, chunk) != LUA_OK)
        return std::string("error: ") + lua_tostring(state, -1);
    std::string result = luaL_tolstring(state, -1, nullptr);
    lua_settop(state, 0);
    return result;
}

} // namespace

TEST(LuaBuild, NumbersAreThirtyTwoBits)
{
    static_assert(sizeof(lua_Integer) == 4, "lua_Integer must be 32 bits");
    static_assert(sizeof(lua_Number) == 4, "lua_Number must be a 4-byte float");

    LuaState state = newState();
    EXPECT_EQ(evaluate(state.get(), "return math.maxinteger"), "2147483647");
    EXPECT_EQ(evaluate(state.get(), "return math.mininteger"), "-2147483648");
    EXPECT_EQ(evaluate(state.get(), "return math.maxinteger + 1 == math.mininteger"), "true");
    // 2^24 + 1 is the first integer a 4-byte float cannot hold.
    EXPECT_EQ(evaluate(state.get(), "return 16777216.0 + 1.0 == 16777216.0"), "true");
    EXPECT_EQ(evaluate(state.get(), "return string.packsize('n')"), "4");
    EXPECT_EQ(evaluate(state.get(), "return string.packsize('j')"), "4");
}

TEST(LuaBuild, StandardLibrariesAreOpen)
{
    LuaState state = newState();
    EXPECT_EQ(evaluate(state.get(), "return _VERSION"), "Lua 5.3");
    EXPECT_EQ(evaluate(state.get(), "return type(string) .. type(table) .. type(math) .. type(os)"),
              "tabletabletabletable");
}
