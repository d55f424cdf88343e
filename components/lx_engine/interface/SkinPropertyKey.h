#pragma once

// Names one skin property of one item kind (value code 150); keys a theme's
// skin-image usage table. Keys order by item kind, then by key (case-sensitive,
// by UTF-16 code units).
// Stored form: quint32 item kind; QString key.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QString>

#include <compare>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT SkinPropertyKey
{
    static constexpr int kRecordTag = 150;

    int itemType = 0; // Interface::ThemedItemType: 1 button ... 7 clock
    QString key;

    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const SkinPropertyKey &, const SkinPropertyKey &) = default;
    friend std::strong_ordering operator<=>(const SkinPropertyKey &a, const SkinPropertyKey &b)
    {
        if (const auto byType = a.itemType <=> b.itemType; byType != 0)
            return byType;
        const int byKey = QString::compare(a.key, b.key, Qt::CaseSensitive);
        return byKey < 0 ? std::strong_ordering::less
                         : (byKey > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
    }
};
