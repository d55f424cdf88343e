#pragma once

// The stored directory of one array: an object of the database (usually a
// section object of array 0) that holds the decimal numbers the user gives
// the objects of class T in array `arrayId`. T names the type code of its
// directory as T::kDirectoryTypeCode; each instance is registered by the
// library of T under that code.
//
// Stream form: an element of Archive::ObjectBase::kTypeCode with no content,
// then an element of DirectoryBase::kTypeCode holding the two maps; both are
// opened with a line break.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "zephon_core/archive/Directory.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/ObjectBase.h"
#include "zephon_core/archive/OutStream.h"

#include <memory>

template <class T, Archive::ArrayId arrayId>
class ArchiveDirectory : public Archive::ObjectBase, public Directory<T, arrayId>
{
public:
    static constexpr int kTypeCode = T::kDirectoryTypeCode;
    // Directories are section objects of array 0.
    static constexpr Archive::ArrayId kArrayId = 0;

    // Replaces both maps; errors of the stream and of DirectoryBase pass on.
    void load(InStream &stream) override
    {
        stream.beginElement(Archive::ObjectBase::kTypeCode);
        stream.endElement(Archive::ObjectBase::kTypeCode);
        stream.beginElement(DirectoryBase::kTypeCode);
        this->loadDirectory(stream);
        stream.endElement(DirectoryBase::kTypeCode);
    }

    void save(OutStream &stream) const override
    {
        stream.beginElement(Archive::ObjectBase::kTypeCode, true);
        stream.endElement(Archive::ObjectBase::kTypeCode);
        stream.beginElement(DirectoryBase::kTypeCode, true);
        this->saveDirectory(stream);
        stream.endElement(DirectoryBase::kTypeCode);
    }

    int typeId() const override { return kTypeCode; }

    // A copy of both maps with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        auto copy = std::make_unique<ArchiveDirectory>(*this);
        copy->setObjectId(Archive::kNoObject);
        return copy;
    }
};
