#pragma once

// The two maps of a numbered directory: the user's decimal number of each
// object of one array, and back. The stored directory classes derive from it
// beside Archive::ObjectBase and keep both maps in step; this base only holds
// and streams them. Thread: a part of a stored object (read-only once
// committed).
//
// Stream form (inside the directory's own element, which the caller opens):
// a "map" element with the entry count (quint32) and, in number order, each
// number (double) and object id (quint32); then a second "map" element with
// the count and, in id order, each object id and number.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <map>

class InStream;
class OutStream;

using decimal = double;

class ZEPHON_CORE_EXPORT DirectoryBase
{
public:
    static constexpr int kTypeCode = 53;
    // Loading refuses larger counts: a directory numbers the objects of one
    // array, which never come near it.
    static constexpr quint32 kMaxEntries = 1u << 20;

    DirectoryBase() = default;
    DirectoryBase(const DirectoryBase &) = default;
    DirectoryBase &operator=(const DirectoryBase &) = default;
    virtual ~DirectoryBase();

    const std::map<decimal, Archive::ObjectId> &numberToObject() const { return m_numberToObject; }
    const std::map<Archive::ObjectId, decimal> &objectToNumber() const { return m_objectToNumber; }

    void saveDirectory(OutStream &stream) const;
    // Replaces both maps with the entries read. Throws std::runtime_error
    // "Directory entry count out of range" for a count above kMaxEntries and
    // "Directory number is not a number" for a NaN number; stream errors pass
    // on. The maps are left empty or partly filled after an error.
    void loadDirectory(InStream &stream);

protected:
    std::map<decimal, Archive::ObjectId> m_numberToObject;
    std::map<Archive::ObjectId, decimal> m_objectToNumber;
};
