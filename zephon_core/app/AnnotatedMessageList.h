#pragma once

// The messages a long operation reported, each with an optional annotation,
// in the order they arrived. A collecting message handler derives from it and
// appends; the texts are later joined into one text for display.
//
// Thread: one at a time; not locked.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <vector>

class ZEPHON_CORE_EXPORT AnnotatedMessageList
{
public:
    struct Entry
    {
        QString text;
        QVariant annotation;  // invalid when the message came without one
    };

    AnnotatedMessageList() = default;
    AnnotatedMessageList(const AnnotatedMessageList &) = default;
    AnnotatedMessageList &operator=(const AnnotatedMessageList &) = default;
    virtual ~AnnotatedMessageList();

    void append(const QString &text, const QVariant &annotation = QVariant());
    void clear() { m_entries.clear(); }

    const std::vector<Entry> &entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.empty(); }
    qsizetype count() const { return qsizetype(m_entries.size()); }

    // The texts of all entries in order with `separator` between each two
    // consecutive ones (none after the last); annotations are left out. An
    // empty list gives an empty text; an entry with an empty text still
    // contributes its separator.
    QString join(const QString &separator) const;

private:
    std::vector<Entry> m_entries;
};
