#pragma once

// A tag set of the type of day, switching at a time of day.
//
// Stored form: the TagSet fields, then QTime timeOfDay.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/TagSet.h"

#include <QtCore/QTime>

#include <memory>

class LX_ENGINE_EXPORT TypeOfDayTagSet : public TagSet
{
public:
    static constexpr int kTypeCode = 506;

    TypeOfDayTagSet();

    const QTime &timeOfDay() const { return m_timeOfDay; }
    void setTimeOfDay(const QTime &time) { m_timeOfDay = time; }

    quint8 kind() const override { return 3; }
    bool firstTrait() const override { return true; }
    bool secondTrait() const override { return false; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    QTime m_timeOfDay = QTime(0, 0);
};
