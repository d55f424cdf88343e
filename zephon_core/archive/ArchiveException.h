#pragma once

// The one error of the object database: a numeric code (0-33, see errorText)
// and the database, array and object ids it concerns, each -1 when it does
// not apply. Thrown by every database operation; callers that run edits catch
// it and report errorText(code()). Any thread; an immutable value.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <QtCore/QString>

#include <stdexcept>

namespace Archive {

class ZEPHON_CORE_EXPORT archive_exception : public std::runtime_error
{
public:
    enum Code : int {
        kInternalError = 0,
        kCommitFailure = 1,
        kDatabaseAlreadyPresent = 2,
        kDatabaseNotPresent = 3,
        kDatabaseNotInitialised = 4,
        kFileOpenError = 5,
        kUnknownArray = 6,
        kFileSaveError = 7,
        kArrayNotPresent = 8,
        kArrayLoadError = 9,
        kRecoverIdFailed = 10,
        kSwapError = 11,
        kFindError = 12,
        kTransactionAlreadyStarted = 13,
        kTransactionNotStarted = 14,
        kTransactionCallingTransponders = 15,
        kIdAllocationFailedOnAdd = 16,
        kAddedObjectExists = 17,
        kSequenceMismatchOnAdd = 18,
        kRemovedInvalidObject = 19,
        kSequenceMismatchOnRemove = 20,
        kRestoredObjectHasPendingEdits = 21,
        kRestoredObjectExists = 22,
        kRestoredInvalidObject = 23,
        kIdAllocationFailedOnRestore = 24,
        kReplacedObjectHasPendingEdits = 25,
        kReplacedInvalidObject = 26,
        kSequenceMismatchOnReplace = 27,
        kDirectoryNumberUsed = 28,
        kRestoredInvalidObject2 = 29,
        kDirectoryNumberUsed2 = 30,
        kDirectoryNumberNotUsed = 31,
        kObjectNotPresent = 32,
        kNotRecordingEdits = 33,
    };

    explicit archive_exception(int code, ObjectId objectId = kNoObject, ArrayId arrayId = kNoArray,
                               DatabaseId databaseId = kNoDatabase);

    int code() const { return m_code; }
    DatabaseId databaseId() const { return m_databaseId; }
    ArrayId arrayId() const { return m_arrayId; }
    ObjectId objectId() const { return m_objectId; }

    // "Archive error %d (ObjId %u, ArrayId %u, dbId %u)": ids print unsigned,
    // so -1 reads 4294967295. At most 127 characters.
    const char *what() const noexcept override;

private:
    int m_code;
    DatabaseId m_databaseId;
    ArrayId m_arrayId;
    ObjectId m_objectId;
    char m_text[128];
};

// The translated text of a code (context "Archive"); "Unknown error" for a
// code outside 0-33. Any thread once the application's translators are set.
ZEPHON_CORE_EXPORT QString errorText(int code);

} // namespace Archive
