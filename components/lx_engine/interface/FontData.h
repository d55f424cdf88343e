#pragma once

// A project font from which bitmap glyphs are rendered (array 11): its
// number and name, family, pixel size at 96 dots per inch, style flags
// (bit 0 bold, bit 1 italic, bit 2 anti-aliased), the character ranges its
// glyph table covers (bit 0 Latin, 1 Latin extended, 2 Greek, 3 Cyrillic,
// 4 Arabic) and the glyph table.
//
// Placeholder: constructs with its factory defaults; the touch-panel
// interface model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/interface/BitmapFont.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

class LX_ENGINE_EXPORT FontData : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 202;
    static constexpr Archive::ArrayId kArrayId = 11;

    const UserObjectId &identity() const { return m_identity; }
    const QString &family() const { return m_family; }
    quint32 size() const { return m_size; } // pixels at 96 dots per inch
    quint8 styleFlags() const { return m_styleFlags; }
    quint8 characterRanges() const { return m_characterRanges; }
    const BitmapFont &bitmapFont() const { return m_bitmapFont; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    UserObjectId m_identity;
    QString m_family;
    quint32 m_size = 16;
    quint8 m_styleFlags = 0;
    quint8 m_characterRanges = 1;
    BitmapFont m_bitmapFont;
};
