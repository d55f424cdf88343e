#pragma once

// A project font from which bitmap glyphs are rendered (array 11): its
// number and name, family, pixel size at 96 dots per inch, style flags
// (bit 0 bold, bit 1 italic, bit 2 anti-aliased), the character ranges its
// glyph table covers (bit 0 Latin, 1 Latin extended, 2 Greek, 3 Cyrillic,
// 4 Arabic) and the glyph table.
//
// Stored form: element 441 {quint32 number, QString name}; QString family;
// quint32 size; quint8 style flags; quint8 character ranges; the glyph table
// (element 204, see BitmapFont.h). Older streams: before format version 300
// a bare QString name (line feeds become spaces) and then a bare quint32
// number in place of element 441; before 137 no character ranges (1 is
// taken) and the glyph table in its strip form.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction. Rendering glyphs
// (rebuildGlyphs, ensureReplacementGlyph) needs the GUI thread.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/interface/BitmapFont.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

class QFont;

class LX_ENGINE_EXPORT FontData : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 202;
    static constexpr Archive::ArrayId kArrayId = 11;

    static constexpr quint8 kBold = 0x01;
    static constexpr quint8 kItalic = 0x02;
    static constexpr quint8 kAntialiased = 0x04;

    const UserObjectId &identity() const { return m_identity; }
    void setIdentity(const UserObjectId &identity) { m_identity = identity; }
    const QString &family() const { return m_family; }
    void setFamily(const QString &family) { m_family = family; }
    quint32 size() const { return m_size; } // pixels at 96 dots per inch
    void setSize(quint32 size) { m_size = size; }
    quint8 styleFlags() const { return m_styleFlags; }
    void setStyleFlags(quint8 flags) { m_styleFlags = flags; }
    quint8 characterRanges() const { return m_characterRanges; }
    void setCharacterRanges(quint8 ranges) { m_characterRanges = ranges; }
    const BitmapFont &bitmapFont() const { return m_bitmapFont; }
    void setBitmapFont(const BitmapFont &font) { m_bitmapFont = font; }

    // The Qt font of the settings: the family at size x 72 / 96 points,
    // weight 700 when bold else 400, italic from bit 1, no anti-aliasing
    // unless bit 2.
    QFont qtFont() const;
    // Replaces the glyph table with one rendered from the settings, the
    // replacement character's glyph included.
    void rebuildGlyphs();
    // When the table has no glyph for its replacement character, renders it
    // from the settings, or inserts an empty glyph (all zero) when the font
    // cannot draw it, so that every drawn text has a fallback.
    void ensureReplacementGlyph();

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
