#pragma once

// A colour tag (array 59, "colour_tag") that triggers, groups and pixture
// groups can be marked with: one 32-bit ARGB colour (0xAARRGGBB). Objects
// refer to a tag by its object number; kNoTag means none.
//
// A project whose array 59 is empty gets the six default tags, numbered 1 to
// 6 (object 0 stays empty) with the colours of kDefaultColours; a project
// holding any tag gets none, so deleted tags stay deleted.
//
// Stored form (inside the object's element, no version gate): uint32 colour.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction. The static helpers run
// on any thread.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

#include <array>

class LX_ENGINE_EXPORT ColourTag : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 758;
    static constexpr Archive::ArrayId kArrayId = 59;
    static constexpr qint32 kNoTag = -1;

    // The default tags 1 to 6, opaque.
    static constexpr qint32 kFirstDefaultTag = 1;
    static constexpr std::array<quint32, 6> kDefaultColours = {
        0xFFE18383u, 0xFFEDB283u, 0xFFF3DD75u, 0xFF80CA80u, 0xFF83C2C3u, 0xFFB47CB4u,
    };

    ColourTag() = default;
    explicit ColourTag(quint32 argb) : m_colour(argb) {}

    quint32 colour() const { return m_colour; }
    void setColour(quint32 argb) { m_colour = argb; }

    // The tag number of a one-byte tag index of older stream formats: 1 to 6
    // (the default tags) stay, every other value is kNoTag.
    static qint32 fromLegacyIndex(quint8 index);
    // "#rrggbb" in lower-case hexadecimal, alpha left out, as the reports
    // write a tag.
    static QString hexText(quint32 argb);

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    quint32 m_colour = 0;
};
