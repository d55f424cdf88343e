#pragma once

// The key of the legacy credentials tables: the controller's identity and a
// text. Keys order by the controller key, then by the text. The text is not
// stored: every key read from a stream has it empty.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/NodeKey.h"

#include <QtCore/QString>

namespace Yiv {

struct LX_ENGINE_EXPORT CredentialsKey
{
    NodeKey nodeKey;
    QString keyText;

    friend bool operator==(const CredentialsKey &a, const CredentialsKey &b)
    {
        return a.nodeKey == b.nodeKey && a.keyText == b.keyText;
    }
    friend bool operator<(const CredentialsKey &a, const CredentialsKey &b)
    {
        if (a.nodeKey < b.nodeKey)
            return true;
        if (b.nodeKey < a.nodeKey)
            return false;
        return a.keyText < b.keyText;
    }
};

} // namespace Yiv
