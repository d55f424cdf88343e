#pragma once

// Names the project object, or the part of one, that carries something (the
// device a DALI interface sits on): array id, object number and part (0
// unless a sub-item such as a remote device's port is meant). All -1 means
// "not filled in yet".
//
// A plain value; thread: that of its owner.

#include <QtCore/qglobal.h>

#include <compare>

namespace UsageTracker {

struct UserReference
{
    qint32 arrayId = -1;
    qint32 objectNumber = -1;
    qint32 part = -1;

    friend auto operator<=>(const UserReference &, const UserReference &) = default;
};

} // namespace UsageTracker
