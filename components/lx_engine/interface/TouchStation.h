#pragma once

// A station with a touch screen (array 50): its page sets, a theme reference,
// identified entries and a number of settings and flags whose meaning on the
// device is left to the station editors.
//
// Placeholder: constructs with its factory defaults; the touch-panel
// interface model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/interface/PageSet.h"
#include "components/lx_engine/interface/Station.h"
#include "components/lx_engine/interface/TouchStationIdentifiedEntry.h"
#include "zephon_core/util/BitVector.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <list>
#include <map>
#include <utility>

class LX_ENGINE_EXPORT TouchStation : public Station
{
public:
    static constexpr int kTypeCode = 454;

    const std::list<PageSet> &pageSets() const { return m_pageSets; }
    const std::map<quint8, QString> &textMap() const { return m_textMap; }
    // A theme id (null) and number (-1).
    const std::pair<QUuid, quint32> &themeRef() const { return m_themeRef; }
    quint8 selectorA() const { return m_selectorA; }
    quint32 numberA() const { return m_numberA; }
    const std::map<quint32, quint8> &flagMap() const { return m_flagMap; }
    quint8 levelA() const { return m_levelA; }
    bool flagA() const { return m_flagA; }
    bool flagB() const { return m_flagB; }
    bool flagC() const { return m_flagC; }
    qint32 valueA() const { return m_valueA; }
    qint32 valueB() const { return m_valueB; }
    const std::map<quint8, TouchStationIdentifiedEntry> &identifiedEntries() const { return m_identifiedEntries; }
    bool flagD() const { return m_flagD; }
    quint8 modeE() const { return m_modeE; }
    bool flagF() const { return m_flagF; }
    bool flagG() const { return m_flagG; }
    qint32 valueH() const { return m_valueH; }
    const BitVector &bitSet() const { return m_bitSet; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    std::list<PageSet> m_pageSets;
    std::map<quint8, QString> m_textMap;
    std::pair<QUuid, quint32> m_themeRef{QUuid(), 0xFFFFFFFFu};
    quint8 m_selectorA = 0xFF;
    quint32 m_numberA = 0xFFFFFFFFu;
    std::map<quint32, quint8> m_flagMap;
    quint8 m_levelA = 127;
    bool m_flagA = false;
    bool m_flagB = false;
    bool m_flagC = false;
    qint32 m_valueA = 0;
    qint32 m_valueB = 4;
    std::map<quint8, TouchStationIdentifiedEntry> m_identifiedEntries;
    bool m_flagD = true;
    quint8 m_modeE = 0;
    bool m_flagF = true;
    bool m_flagG = true;
    qint32 m_valueH = 0;
    BitVector m_bitSet;
};
