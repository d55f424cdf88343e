#include "zephon_core/app/AnnotatedMessageList.h"

AnnotatedMessageList::~AnnotatedMessageList() = default;

void AnnotatedMessageList::append(const QString &text, const QVariant &annotation)
{
    m_entries.push_back(Entry{text, annotation});
}

QString AnnotatedMessageList::join(const QString &separator) const
{
    qsizetype total = 0;
    for (const Entry &entry : m_entries)
        total += entry.text.size();
    if (!m_entries.empty())
        total += separator.size() * (qsizetype(m_entries.size()) - 1);

    QString result;
    if (total != 0)
        result.reserve(total);
    bool first = true;
    for (const Entry &entry : m_entries) {
        if (!first)
            result += separator;
        first = false;
        result += entry.text;
    }
    return result;
}
