#pragma once

// The description of a page to be created (value code 271): what the
// new-interface wizard, the add-page command and page clipboard records hand
// to the page operation. Object numbers and theme indexes of -1 mean "none"
// (the operation chooses or adds one).
//
// The page's background gradient joins the record with the gradient value.
//
// Placeholder: constructs with its factory defaults; the touch-panel
// interface model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/interface/NavigationButtonData.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <vector>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT NewInterfacePageData
{
    static constexpr int kRecordTag = 271;

    QString name;
    quint32 icon = 0xFFFFFFFFu;   // theme icon index
    QByteArray iconImage;          // icon file bytes, used when icon is -1
    quint32 number = 0xFFFFFFFFu; // page number
    bool isDefaultPage = false;
    QString backgroundColour;
    quint32 backgroundImage = 0xFFFFFFFFu; // theme page-background index
    int imageScaling = 3;                   // 3 crop keeping the aspect ratio; stored as one byte
    QByteArray backgroundImageData;         // image file bytes, used when backgroundImage is -1
    QString layoutName;
    int switcherPosition = 0;        // stored as one byte
    int switcherButtonAlignment = 0; // stored as one byte
    qint32 switcherSpare = 0;        // carried unchanged
    quint32 pageSwitcherId = 0xFFFFFFFFu;
    std::vector<NavigationButtonData> navigationButtons;
    std::vector<quint32> controlIds; // controls the new page receives as copies

    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const NewInterfacePageData &, const NewInterfacePageData &) = default;
};
