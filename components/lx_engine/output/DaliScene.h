#pragma once

// A named DALI look (array 13): a DALI level per target, read by the playback
// engine and by the ballast configuration of the DALI commissioning.
//
// Targets are opaque 32-bit numbers chosen by the look editor and the DALI
// output that fill and read them; this class only stores them.
//
// Stored form (no version gates): QString name; "map" element of
// (u32 target, u8 level). A load empties the map first.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

#include <map>

class LX_ENGINE_EXPORT DaliScene : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 133;
    static constexpr Archive::ArrayId kArrayId = 13;
    // The type code of the stored directory of array kArrayId.
    static constexpr int kDirectoryTypeCode = 201;
    // The level of a target the scene has no entry for: the scene sets no
    // level there.
    static constexpr quint8 kNoLevel = 255;

    using Levels = std::map<quint32, quint8>;

    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

    // The stored level of `target`, or kNoLevel when the scene has none.
    quint8 level(quint32 target) const;
    void setLevel(quint32 target, quint8 level) { m_levels[target] = level; }
    void removeLevel(quint32 target) { m_levels.erase(target); }
    const Levels &levels() const { return m_levels; }
    void setLevels(const Levels &levels) { m_levels = levels; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    QString m_name;
    Levels m_levels;
};
