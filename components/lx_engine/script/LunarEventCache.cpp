#include "components/lx_engine/script/LunarEventCache.h"

#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>

namespace LunarEventCache {

namespace {

struct Table
{
    QMutex mutex;
    std::array<std::array<PackedDateTime, kColumns>, kRows> entries;

    Table()
    {
        for (auto &row : entries)
            row.fill(unsetEntry());
    }
};

Table &table()
{
    static Table instance;
    return instance;
}

} // namespace

PackedDateTime unsetEntry()
{
    return {255, 255, 255, 7, 255, 255, 255};
}

PackedDateTime entry(int row, int column)
{
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns)
        return unsetEntry();
    Table &t = table();
    const QMutexLocker lock(&t.mutex);
    return t.entries[size_t(row)][size_t(column)];
}

} // namespace LunarEventCache
