#pragma once

// One status variable that every instance of an IO module publishes (value
// code 420): the key by which the instance's scripts set and read it, the
// label shown to the user, and its type (0, text, is the only one). Within one
// module the keys differ and the labels differ (IoMConfiguration keeps that
// rule).
//
// Stored form: element 420 around {key QString, label QString, type qint8}.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QString>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT IoMInstanceStatusVariable
{
    static constexpr int kRecordTag = 420;

    QString key;
    QString label;
    qint8 type = 0;

    void save(OutStream &stream) const;
    void load(InStream &stream);

    friend bool operator==(const IoMInstanceStatusVariable &, const IoMInstanceStatusVariable &) = default;
};
