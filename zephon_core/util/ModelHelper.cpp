#include "zephon_core/util/ModelHelper.h"

#include "zephon_core/util/BitVectorHelpers.h"

#include <QtCore/QAbstractItemModel>

#include <utility>
#include <vector>

ModelHelper::~ModelHelper() = default;

void ModelHelper::emitBatchedDataChanged(const QAbstractItemModel *model, const BitVector &rows, int firstColumn,
                                         int lastColumn)
{
    if (!model || rows.none())
        return;
    if (firstColumn == -1)
        firstColumn = 0;
    if (lastColumn == -1)
        lastColumn = model->columnCount() - 1;
    forEachBitRun(rows, [&](std::size_t first, std::size_t last) {
        emitDataChanged(model->index(int(first), firstColumn), model->index(int(last), lastColumn));
    });
}

void Zephon::removeModelRows(const BitVector &rows, const std::function<void(int first, int last)> &removeRun)
{
    std::size_t removed = 0;
    forEachBitRun(rows, [&](std::size_t first, std::size_t last) {
        removeRun(int(first - removed), int(last - removed));
        removed += last - first + 1;
    });
}

void forEachModelIndex(const QAbstractItemModel *model,
                       const std::function<void(const QModelIndex &index, int depth)> &visit)
{
    if (!model)
        return;
    // Pending indexes, the next to visit on top: children are pushed last
    // first, so they come off in row, then column order.
    std::vector<std::pair<QModelIndex, int>> pending;
    pending.emplace_back(QModelIndex(), 0);
    while (!pending.empty()) {
        const auto [index, depth] = std::move(pending.back());
        pending.pop_back();
        if (index.isValid()) {
            if (index.model() != model)
                continue;
            visit(index, depth);
        }
        if (model->flags(index).testFlag(Qt::ItemNeverHasChildren) || !model->hasChildren(index))
            continue;
        const int rowCount = model->rowCount(index);
        const int columnCount = model->columnCount(index);
        for (int row = rowCount - 1; row >= 0; --row) {
            for (int column = columnCount - 1; column >= 0; --column)
                pending.emplace_back(model->index(row, column, index), depth + 1);
        }
    }
}
