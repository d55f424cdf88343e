#pragma once

// Helpers for item models that change many rows at once: the ModelHelper
// mix-in, which turns a bit set of changed rows into one dataChanged per run
// of consecutive rows; Zephon::removeModelRows, which removes a bit set of
// rows run by run; and forEachModelIndex, which walks every index of a model.
//
// Thread: the model's (GUI). Models are borrowed for the call.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/util/BitVector.h"

#include <QtCore/QModelIndex>

#include <functional>

class QAbstractItemModel;

// Mix-in for a model: the model implements emitDataChanged by emitting its
// own dataChanged (dataChanged is protected, so only the model can).
class ZEPHON_CORE_EXPORT ModelHelper
{
public:
    virtual ~ModelHelper();

    // Emits dataChanged(topLeft, bottomRight) with an empty role list.
    virtual void emitDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight) = 0;

    // One emitDataChanged per run of set bits of `rows` (row numbers of
    // `model`'s top level), in ascending order, from (first row, firstColumn)
    // to (last row, lastColumn). A first column of -1 means 0, a last column
    // of -1 the model's column count - 1. Nothing when no bit is set or the
    // model is null.
    void emitBatchedDataChanged(const QAbstractItemModel *model, const BitVector &rows, int firstColumn = -1,
                                int lastColumn = -1);
};

namespace Zephon {

// Removes the rows whose bits are set, one run of consecutive rows per call
// of removeRun(first, last), in ascending order. The numbers handed over are
// shifted down by the rows the earlier runs removed, so they are valid rows
// of the model at the moment of each call. Nothing when no bit is set.
ZEPHON_CORE_EXPORT void removeModelRows(const BitVector &rows, const std::function<void(int first, int last)> &removeRun);

} // namespace Zephon

// Calls visit(index, depth) for every index of `model`, depth first: each
// index before its children, children row by row and within a row column by
// column. Top-level items have depth 1. Indexes flagged
// Qt::ItemNeverHasChildren, and those the model says have no children, are
// not descended into; an index that belongs to another model is skipped with
// its branch. Nothing for a null model. Deep trees do not use the call stack.
ZEPHON_CORE_EXPORT void forEachModelIndex(const QAbstractItemModel *model,
                                          const std::function<void(const QModelIndex &index, int depth)> &visit);
