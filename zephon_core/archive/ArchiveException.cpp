#include "zephon_core/archive/ArchiveException.h"

#include <QtCore/QCoreApplication>

#include <cstdio>
#include <iterator>

namespace Archive {

namespace {

// Indexed by code. 29 and 30 repeat the texts of 23 and 28: older code paths
// raise them for the same conditions.
const char *const s_errorTexts[] = {
    QT_TRANSLATE_NOOP("Archive", "Internal error"),
    QT_TRANSLATE_NOOP("Archive", "Commit failure"),
    QT_TRANSLATE_NOOP("Archive", "Database already present"),
    QT_TRANSLATE_NOOP("Archive", "Database not present"),
    QT_TRANSLATE_NOOP("Archive", "Database not initialised"),
    QT_TRANSLATE_NOOP("Archive", "File open error"),
    QT_TRANSLATE_NOOP("Archive", "Unknown array"),
    QT_TRANSLATE_NOOP("Archive", "File save error"),
    QT_TRANSLATE_NOOP("Archive", "Array not present"),
    QT_TRANSLATE_NOOP("Archive", "Array load error"),
    QT_TRANSLATE_NOOP("Archive", "Recover ID failed"),
    QT_TRANSLATE_NOOP("Archive", "Swap error"),
    QT_TRANSLATE_NOOP("Archive", "Find error"),
    QT_TRANSLATE_NOOP("Archive", "Edit transaction already started"),
    QT_TRANSLATE_NOOP("Archive", "Edit transaction not started"),
    QT_TRANSLATE_NOOP("Archive", "Edit transaction calling transponders"),
    QT_TRANSLATE_NOOP("Archive", "ID allocation failed on add"),
    QT_TRANSLATE_NOOP("Archive", "Added object already exists"),
    QT_TRANSLATE_NOOP("Archive", "Sequence number mismatch on add"),
    QT_TRANSLATE_NOOP("Archive", "Removed invalid object"),
    QT_TRANSLATE_NOOP("Archive", "Sequence number mismatch on remove"),
    QT_TRANSLATE_NOOP("Archive", "Restored object has pending edits"),
    QT_TRANSLATE_NOOP("Archive", "Restored object already exists"),
    QT_TRANSLATE_NOOP("Archive", "Restored invalid object"),
    QT_TRANSLATE_NOOP("Archive", "ID allocation failed on restore"),
    QT_TRANSLATE_NOOP("Archive", "Replaced object has pending edits"),
    QT_TRANSLATE_NOOP("Archive", "Replaced invalid object"),
    QT_TRANSLATE_NOOP("Archive", "Sequence number mismatch on replace"),
    QT_TRANSLATE_NOOP("Archive", "Directory number already used"),
    QT_TRANSLATE_NOOP("Archive", "Restored invalid object"),
    QT_TRANSLATE_NOOP("Archive", "Directory number already used"),
    QT_TRANSLATE_NOOP("Archive", "Directory number not used"),
    QT_TRANSLATE_NOOP("Archive", "Archive object not already present"),
    QT_TRANSLATE_NOOP("Archive", "Not recording edits"),
};

} // namespace

archive_exception::archive_exception(int code, ObjectId objectId, ArrayId arrayId,
                                     DatabaseId databaseId)
    : std::runtime_error(std::string())
    , m_code(code)
    , m_databaseId(databaseId)
    , m_arrayId(arrayId)
    , m_objectId(objectId)
{
    std::snprintf(m_text, sizeof m_text, "Archive error %d (ObjId %u, ArrayId %u, dbId %u)", m_code,
                  unsigned(m_objectId), unsigned(m_arrayId), unsigned(m_databaseId));
}

const char *archive_exception::what() const noexcept
{
    return m_text;
}

QString errorText(int code)
{
    if (code < 0 || code >= int(std::size(s_errorTexts)))
        return QCoreApplication::translate("Archive", "Unknown error");
    return QCoreApplication::translate("Archive", s_errorTexts[code]);
}

} // namespace Archive
