#pragma once

// The project's Pelvar configuration data (array 0, object 17): two byte
// arrays, a text and three maps from a text to an ordered set of numbers.
// Created, loaded, saved and copied with the project; nothing else in this
// program reads or changes it, so it is kept as it was stored.
//
// Stored form (inside the object's element): byte array; byte array; text
// (from format version 354; always written); then the three maps in order,
// each a map element of text keys and set elements of uint32. Loading empties
// each map first; a key that repeats reuses its entry and takes the set read
// last.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <array>
#include <map>
#include <set>

class LX_ENGINE_EXPORT PelvarConfigData : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 500;
    static constexpr Archive::ArrayId kArrayId = 0;
    static constexpr Archive::ObjectId kObjectNumber = 17;
    static constexpr int kMapCount = 3;

    using NumberSets = std::map<QString, std::set<quint32>>;

    const QByteArray &firstData() const { return m_firstData; }
    void setFirstData(const QByteArray &data) { m_firstData = data; }
    const QByteArray &secondData() const { return m_secondData; }
    void setSecondData(const QByteArray &data) { m_secondData = data; }
    const QString &text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    // Map 0, 1 or 2.
    const std::array<NumberSets, kMapCount> &maps() const { return m_maps; }
    void setMaps(const std::array<NumberSets, kMapCount> &maps) { m_maps = maps; }

    // Stream errors pass on; stored counts are capped before reading. A
    // stream older than the text leaves it as it was (empty when fresh).
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    QByteArray m_firstData;
    QByteArray m_secondData;
    QString m_text;
    std::array<NumberSets, kMapCount> m_maps;
};
