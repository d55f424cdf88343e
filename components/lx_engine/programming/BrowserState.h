#pragma once

// The saved state of the project browser (array 35, object 1): the expanded
// rows, the factors applied to the base row height of ordinary and of audio
// rows (the browser clamps both to 1 to 4 when it reads them), and whether
// audio rows are pinned.
//
// Stored form (inside the object's element): set of BrowserModelPath
// (element 269 each); from stream version 525 the row height scale (double);
// from 753 the audio row height scale (double; streams 525 to 752 load it
// equal to the row scale); from 760 the pin-audio-rows bool. Save writes all.
//
// Thread: a stored object, read-only once committed; the operations work on
// the calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/BrowserModelPath.h"
#include "zephon_core/archive/ObjectBase.h"

#include <set>

class LX_ENGINE_EXPORT BrowserState : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 260;
    static constexpr Archive::ArrayId kArrayId = 35;
    static constexpr quint16 kRowScaleVersion = 525;
    static constexpr quint16 kAudioScaleVersion = 753;
    static constexpr quint16 kPinAudioRowsVersion = 760;

    const std::set<BrowserModelPath> &expandedPaths() const { return m_expandedPaths; }
    void setExpandedPaths(const std::set<BrowserModelPath> &paths) { m_expandedPaths = paths; }
    double rowHeightScale() const { return m_rowHeightScale; }
    double audioRowHeightScale() const { return m_audioRowHeightScale; }
    void setRowHeightScales(double row, double audio)
    {
        m_rowHeightScale = row;
        m_audioRowHeightScale = audio;
    }
    bool pinAudioRows() const { return m_pinAudioRows; }
    void setPinAudioRows(bool pin) { m_pinAudioRows = pin; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    std::set<BrowserModelPath> m_expandedPaths;
    double m_rowHeightScale = 1.0;
    double m_audioRowHeightScale = 4.0;
    bool m_pinAudioRows = true;
};
