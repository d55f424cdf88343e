#pragma once

// The emergency-test settings of DALI (value code 206), held once for the
// whole project (DaliProjectProperties) and, for its own use, by each DALI
// interface: whether the tests run, whether alternate ballasts are tested
// rather than all at once, and the schedules of the function test (index 0)
// and the duration test (index 1).
//
// Stored form, inside element 206 (no version gate): bool tests enabled,
// bool alternate ballasts, the function test schedule and the duration test
// schedule, each in its element 188.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/DaliTestSchedule.h"

class InStream;
class OutStream;

class LX_ENGINE_EXPORT DaliTestSettings
{
public:
    static constexpr int kRecordTag = 206;
    static constexpr int kFunctionTest = 0;
    static constexpr int kDurationTest = 1;

    bool testsEnabled = false;
    bool testAlternateBallasts = false;
    DaliTestSchedule functionTestSchedule;
    DaliTestSchedule durationTestSchedule;

    // The schedule of test `index` (kFunctionTest or kDurationTest); the
    // default schedule for any other index.
    DaliTestSchedule schedule(int index) const;
    // Sets the schedule of test `index`; any other index changes nothing and
    // returns false.
    bool setSchedule(int index, const DaliTestSchedule &schedule);

    // The fields inside element 206; the owner (or Archive::writeValue)
    // brackets them. Load throws the stream's std::runtime_error on short or
    // damaged input.
    void save(OutStream &stream) const;
    void load(InStream &stream);

    friend bool operator==(const DaliTestSettings &, const DaliTestSettings &) = default;
};
