#pragma once

// One page of a touch-panel interface (array 24): its number and name, its
// background (colour, gradient or theme image), its icon, the layout it was
// made from, its controls in drawing order, its page switcher and, from
// older projects, a navigation-button bar. Object numbers and theme indexes
// of -1 (0xFFFFFFFF) mean none. A page takes no theme defaults.
//
// Stored form: element 441 {quint32 number, QString name}; quint32 icon;
// QString background colour; the gradient; quint32 gradient rotation;
// quint32 background image; quint8 image scaling; vector (6) of quint32
// control numbers; quint32 page switcher; quint32 configuration; QString
// layout name; element 144 (NavigationButtons). Older streams: before format
// version 300 a bare QString name (line feeds become spaces) and, from
// version 3, a bare quint32 number in place of element 441; before 41 a
// dropped qint32 follows; before 440 the controls are a set (9), appended in
// ascending order.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/interface/NavigationButtons.h"
#include "components/lx_engine/interface/ThemedInterfaceObject.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "components/lx_engine/programming/Gradient.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

#include <vector>

class LX_ENGINE_EXPORT InterfacePage : public Archive::ObjectBase, public ThemedInterfaceObject
{
public:
    static constexpr int kTypeCode = 145;
    static constexpr Archive::ArrayId kArrayId = 24;

    // The page number used by goto-page functions, and the page name.
    const UserObjectId &identity() const { return m_identity; }
    void setIdentity(const UserObjectId &identity) { m_identity = identity; }
    // Theme icon index shown on the page's switcher button.
    quint32 icon() const { return m_icon; }
    void setIcon(quint32 icon) { m_icon = icon; }
    // "#" and six hexadecimal digits; empty means no colour.
    const QString &backgroundColour() const { return m_backgroundColour; }
    // Stores the colour; the gradient becomes null and its rotation -1.
    void setBackgroundColour(const QString &colour);
    const Gradient &backgroundGradient() const { return m_backgroundGradient; }
    // Stores the gradient; a rotation of -1 becomes 0; the colour becomes
    // "#ffffff" for a null gradient and empty otherwise.
    void setBackgroundGradient(const Gradient &gradient);
    // Degrees; -1 while no gradient was set.
    int gradientRotation() const { return m_gradientRotation; }
    void setGradientRotation(int degrees) { m_gradientRotation = degrees; }
    quint32 backgroundImage() const { return m_backgroundImage; }
    void setBackgroundImage(quint32 image) { m_backgroundImage = image; }
    // 1 stretch, 2 fit, 3 crop (both keeping the aspect ratio), 4 tile,
    // 5 tile vertically, 6 tile horizontally.
    int imageScaling() const { return m_imageScaling; }
    void setImageScaling(int scaling) { m_imageScaling = scaling; }
    const std::vector<quint32> &controlIds() const { return m_controlIds; }
    // Appends unless listed already.
    void addControl(quint32 controlId);
    // Removes the first occurrence; nothing when absent.
    void removeControl(quint32 controlId);
    quint32 pageSwitcherId() const { return m_pageSwitcherId; }
    void setPageSwitcherId(quint32 switcherId) { m_pageSwitcherId = switcherId; }
    quint32 configurationId() const { return m_configurationId; }
    void setConfigurationId(quint32 configurationId) { m_configurationId = configurationId; }
    // The interface-layout library entry the page was made from.
    const QString &layoutName() const { return m_layoutName; }
    void setLayoutName(const QString &name) { m_layoutName = name; }
    const NavigationButtons &navigationButtons() const { return m_navigationButtons; }
    void setNavigationButtons(const NavigationButtons &buttons) { m_navigationButtons = buttons; }

    void render(AbstractInterfaceRenderer &renderer) const override;

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    UserObjectId m_identity;
    quint32 m_icon = 0xFFFFFFFFu;
    QString m_backgroundColour;
    Gradient m_backgroundGradient;
    int m_gradientRotation = -1; // stored as quint32
    quint32 m_backgroundImage = 0xFFFFFFFFu;
    int m_imageScaling = 3; // stored as one byte
    std::vector<quint32> m_controlIds;
    quint32 m_pageSwitcherId = 0xFFFFFFFFu;
    quint32 m_configurationId = 0xFFFFFFFFu;
    QString m_layoutName;
    NavigationButtons m_navigationButtons;
};

// The page's name, or when it has none the translated "Page %1" with its
// number (`defaulted`, when given, is then set). Empty for -1 or a number
// that names no page, `defaulted` untouched.
[[nodiscard]] LX_ENGINE_EXPORT QString pageDisplayName(quint32 pageId, bool *defaulted = nullptr,
                                                       Archive::DatabaseId databaseId = Archive::kCurrentDatabase);
