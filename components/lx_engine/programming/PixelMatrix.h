#pragma once

// A grid of cells onto which fixtures and fixture elements are mapped (array
// 8).
//
// Placeholder: constructs with its factory defaults; the programming-content
// model completes it. Until then its stored form is refused (load and save
// throw, see UnbuiltStoredForm.h). The cell index, rebuilt from the entries
// and never stored, joins with the model.
//
// Thread: a stored object, read-only once committed; edits work on the calling
// thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "components/lx_engine/programming/PixelMatrixContentEntry.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QSize>

#include <map>
#include <utility>

class LX_ENGINE_EXPORT PixelMatrix : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 128;
    static constexpr Archive::ArrayId kArrayId = 8;

    const UserObjectId &identity() const { return m_identity; }
    // Columns and rows.
    const QSize &size() const { return m_size; }
    // By fixture number, then element (-1 the whole fixture).
    const std::map<std::pair<quint32, qint32>, PixelMatrixContentEntry> &entries() const { return m_entries; }
    qint32 gridSubdivisions() const { return m_gridSubdivisions; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    UserObjectId m_identity;
    QSize m_size{50, 50};
    std::map<std::pair<quint32, qint32>, PixelMatrixContentEntry> m_entries;
    qint32 m_gridSubdivisions = 4;
};
