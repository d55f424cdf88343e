#pragma once

// A tag set of opening times: a list of open periods.
//
// Stored form: the TagSet fields, then element "vector" (6) holding the
// count and one element "OpenPeriod" (513) per period.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/OpenPeriod.h"
#include "components/lx_engine/programming/TagSet.h"

#include <QtCore/QList>

#include <memory>

class LX_ENGINE_EXPORT OpeningTimesTagSet : public TagSet
{
public:
    static constexpr int kTypeCode = 512;

    OpeningTimesTagSet();

    const QList<OpenPeriod> &periods() const { return m_periods; }
    void setPeriods(const QList<OpenPeriod> &periods) { m_periods = periods; }

    quint8 kind() const override { return 4; }
    bool firstTrait() const override { return true; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    QList<OpenPeriod> m_periods;
};
