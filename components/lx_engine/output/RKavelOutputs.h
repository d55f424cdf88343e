#pragma once

// The output table of a controller's rKavel lighting network link (type code
// 650): a list of outputs, each an 8-bit output number with its output
// record (value code 651, registered under "RKavelOutputs"). The program only
// carries the list through loading, saving and copying.
//
// Stored form (format version 601 and later): a "vector" (6) of "pair" (16)
// elements, each the output number quint8 and element 651 holding the
// record's 8-bit value quint8 and 32-bit value quint32.
// Below 601 the outputs were a fixed table of 16 records indexed by output
// number, stored as an "array" (34); the load turns every slot whose 8-bit
// value is not 0 into an entry numbered by its slot, in slot order. A stored
// table of more than 16 records fails the load as a damaged stream.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <utility>
#include <vector>

class LX_ENGINE_EXPORT RKavelOutputs : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 650;
    static constexpr quint16 kOutputListVersion = 601;
    // Slots of the table stored below kOutputListVersion.
    static constexpr int kLegacyTableSize = 16;

    struct LX_ENGINE_EXPORT OutputRecord
    {
        static constexpr int kRecordTag = 651;

        quint8 firstValue = 0;
        quint32 secondValue = 0xFFFFFFFF;

        // The two values inside element 651; load throws the stream's
        // std::runtime_error on short or damaged input.
        void load(InStream &stream);
        void save(OutStream &stream) const;
        friend bool operator==(const OutputRecord &, const OutputRecord &) = default;
    };
    // Output number and its record, in stored order.
    using Output = std::pair<quint8, OutputRecord>;
    using Outputs = std::vector<Output>;

    const Outputs &outputs() const { return m_outputs; }
    // Stores the new list and returns the previous one.
    Outputs setOutputs(Outputs outputs) { return std::exchange(m_outputs, std::move(outputs)); }

    // Throws std::runtime_error on short or damaged input (the stream's, or
    // the "array" form's for an old table of more than 16 records).
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A deep copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    Outputs m_outputs;
};
