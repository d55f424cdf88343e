#pragma once

// Names one property of one project object for an interaction binding (value
// code 521): the object's uuid, then the property's number, sub-number and
// parameter, whose numbering belongs to the object whose property is bound.
//
// Stored form: element 521 around {object QUuid, selector1 quint32,
// selector2 quint32, selector3 quint32}.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QUuid>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT InteractionPropertyKey
{
    static constexpr int kRecordTag = 521;
    static constexpr quint32 kNoProperty = 0xFFFFFFFF;

    QUuid object;
    // The property number; kNoProperty for none.
    quint32 selector1 = kNoProperty;
    // The property sub-number; kNoProperty for none.
    quint32 selector2 = kNoProperty;
    // The property parameter.
    quint32 selector3 = 0;

    // The fields inside element 521; load throws the stream's
    // std::runtime_error on short or damaged input.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const InteractionPropertyKey &, const InteractionPropertyKey &) = default;
};
