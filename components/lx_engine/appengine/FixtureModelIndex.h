#pragma once

// The fixture models of the project as the usage tracker knows them: one
// entry per library key (the model's library key, its UUID, its object
// number, whether its named-value table is empty and the names its elements
// take from that table), with ordered views by library key, by UUID and by
// object number. Entering a library key that is present replaces its entry;
// the UUID and object-number views name the entry entered last for a value.
// Object number -1 (a model not in the project) is kept in the entry but
// not in the object-number view.
//
// A plain value that copies deeply; thread: that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <map>
#include <set>

namespace UsageTracker {

class LX_ENGINE_EXPORT FixtureModelIndex
{
public:
    struct Entry
    {
        qint32 libraryKey = 0;
        QUuid uuid;
        qint32 objectNumber = -1;
        bool namedValuesEmpty = true;
        std::set<QString> namedValueNames;

        friend bool operator==(const Entry &, const Entry &) = default;
    };

    using KeyView = std::map<qint32, Entry>;
    using UuidView = std::map<QUuid, qint32>;
    using ObjectView = std::map<qint32, qint32>;

    void insert(const Entry &entry);
    // Erases the entry of `libraryKey`; false when there is none.
    bool eraseKey(qint32 libraryKey);

    // Null when not entered; the pointer lives until the next change.
    const Entry *findByKey(qint32 libraryKey) const;
    const Entry *findByUuid(const QUuid &uuid) const;
    const Entry *findByObject(qint32 objectNumber) const;

    const KeyView &byKey() const { return m_byKey; }
    const UuidView &byUuid() const { return m_byUuid; }
    const ObjectView &byObject() const { return m_byObject; }
    bool empty() const { return m_byKey.empty(); }

    friend bool operator==(const FixtureModelIndex &a, const FixtureModelIndex &b) { return a.m_byKey == b.m_byKey; }

private:
    KeyView m_byKey;
    UuidView m_byUuid;     // -> library key
    ObjectView m_byObject; // -> library key
};

} // namespace UsageTracker
