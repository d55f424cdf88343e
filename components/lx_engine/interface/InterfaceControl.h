#pragma once

// An active element of an interface page (array 26): a button, slider,
// colour picker, keypad, label or clock. Abstract base of the six kinds
// (type code 137, registered without a factory). Holds what every kind has:
// its page, its rectangle on the page, the control key by which the running
// panel addresses it, its caption and the theme skin it starts with.
//
// Placeholder: the six kinds construct with their factory defaults; the
// touch-panel interface model completes them. Until then their stored forms
// are refused (load and save throw, see UnbuiltStoredForm.h).
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QRect>
#include <QtCore/QString>

class LX_ENGINE_EXPORT InterfaceControl : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 137;
    static constexpr Archive::ArrayId kArrayId = 26;

    // The object number of the page that holds the control; -1 until placed.
    quint32 pageId() const { return m_pageId; }
    // Page pixels; null when new.
    const QRect &geometry() const { return m_geometry; }
    const QString &controlKey() const { return m_controlKey; }
    const QString &caption() const { return m_caption; }
    // Name of a theme skin; empty when none is chosen.
    const QString &startupSkin() const { return m_startupSkin; }

    int typeId() const override = 0;
    std::unique_ptr<Archive::ObjectBase> clone() const override = 0;

protected:
    InterfaceControl() = default;
    InterfaceControl(const InterfaceControl &) = default;
    InterfaceControl &operator=(const InterfaceControl &) = default;

private:
    quint32 m_pageId = 0xFFFFFFFFu;
    QRect m_geometry;
    QString m_controlKey;
    QString m_caption;
    QString m_startupSkin;
};
