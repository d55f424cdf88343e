#pragma once

// The author or a contributor of an IO-module package (value code 282): a
// name, an e-mail address and a web address.
//
// Stored form: element 282 around {name QString, e-mail QString, the web
// address's fully encoded form as QByteArray}.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QString>
#include <QtCore/QUrl>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT IoMContributor
{
    static constexpr int kRecordTag = 282;

    QString name;
    QString email;
    QUrl url;

    void save(OutStream &stream) const;
    // The web address is parsed back from its encoded form.
    void load(InStream &stream);

    friend bool operator==(const IoMContributor &, const IoMContributor &) = default;
};
