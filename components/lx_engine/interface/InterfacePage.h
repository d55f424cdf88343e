#pragma once

// One page of a touch-panel interface (array 24): its number and name, its
// background (colour or theme image), its icon, the layout it was made from,
// its controls in drawing order, its page switcher and, from older projects,
// a navigation-button bar. Object numbers and theme indexes of -1
// (0xFFFFFFFF) mean none.
//
// The background gradient and its rotation join the page with the gradient
// value.
//
// Placeholder: constructs with its factory defaults; the touch-panel
// interface model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/interface/NavigationButtons.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

#include <vector>

class LX_ENGINE_EXPORT InterfacePage : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 145;
    static constexpr Archive::ArrayId kArrayId = 24;

    // The page number used by goto-page functions, and the page name.
    const UserObjectId &identity() const { return m_identity; }
    // Theme icon index shown on the page's switcher button.
    quint32 icon() const { return m_icon; }
    // "#" and six hexadecimal digits; empty means no colour.
    const QString &backgroundColour() const { return m_backgroundColour; }
    quint32 backgroundImage() const { return m_backgroundImage; }
    // 1 stretch, 2 fit, 3 crop (both keeping the aspect ratio), 4 tile,
    // 5 tile vertically, 6 tile horizontally.
    int imageScaling() const { return m_imageScaling; }
    const std::vector<quint32> &controlIds() const { return m_controlIds; }
    quint32 pageSwitcherId() const { return m_pageSwitcherId; }
    quint32 configurationId() const { return m_configurationId; }
    // The interface-layout library entry the page was made from.
    const QString &layoutName() const { return m_layoutName; }
    const NavigationButtons &navigationButtons() const { return m_navigationButtons; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    UserObjectId m_identity;
    quint32 m_icon = 0xFFFFFFFFu;
    QString m_backgroundColour;
    quint32 m_backgroundImage = 0xFFFFFFFFu;
    int m_imageScaling = 3; // stored as one byte
    std::vector<quint32> m_controlIds;
    quint32 m_pageSwitcherId = 0xFFFFFFFFu;
    quint32 m_configurationId = 0xFFFFFFFFu;
    QString m_layoutName;
    NavigationButtons m_navigationButtons;
};
