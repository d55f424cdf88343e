#pragma once

// Test support for the list models over the object database: a small stored
// object with a name (its own type code, far above the project's), a
// database holding its array, and FakeNamedObjectModel, a concrete list model
// as the item-model subsystems write them.

#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/ArrayChangeSignal.h"
#include "zephon_core/archive/ArrayTransponder.h"
#include "zephon_core/archive/ObjectBase.h"
#include "zephon_core/util/ArchiveObjectModel.h"

#include <QtCore/QString>

#include <initializer_list>
#include <memory>
#include <vector>

class NamedTestObject : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 62500;
    static constexpr Archive::ArrayId kArrayId = 1;

    explicit NamedTestObject(QString name = {}) : m_name(std::move(name)) {}

    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override { return kTypeCode; }
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<NamedTestObject>(*this); }

private:
    QString m_name;
};

// A database with NamedTestObject's array (unlimited), current while it
// lives (when no other is), closed on destruction even after a failed check.
class NamedObjectDatabase
{
public:
    NamedObjectDatabase();
    ~NamedObjectDatabase();
    NamedObjectDatabase(const NamedObjectDatabase &) = delete;
    NamedObjectDatabase &operator=(const NamedObjectDatabase &) = delete;

    Archive::DatabaseId id() const { return m_id; }

    // Each in its own committed transaction.
    Archive::ObjectId add(const QString &name, Archive::ObjectId id = Archive::kAnyObject);
    void rename(Archive::ObjectId id, const QString &name);
    void remove(Archive::ObjectId id);

private:
    Archive::DatabaseId m_id;
};

// The rows: every object of the array in ascending number (plus a "None" row
// of number kNoObject first, when asked), kept current by the array's change
// signal. The name function reads the committed object.
class FakeNamedObjectModel : public ArchiveObjectModel
{
    Q_OBJECT

public:
    FakeNamedObjectModel(Archive::DatabaseId databaseId, bool withNoneRow = false);

    void setChangeFilter(ChangeFilter filter) { m_changeFilter = std::move(filter); }
    // Applies a signal made by the test; `names` gives each number's name.
    void applyHandMade(const Archive::ArrayChangeSignal &signal, const NameFunction &names)
    {
        applyChanges(signal, names, m_changeFilter);
    }
    // Rows of the given numbers, named "#<number>", in a model reset.
    void resetTo(std::initializer_list<Archive::ObjectId> ids);

    // The object numbers of the rows, in row order.
    std::vector<Archive::ObjectId> ids() const;

private:
    void refill(bool withNoneRow);
    QString nameOf(Archive::ObjectId id) const;

    Archive::DatabaseId m_databaseId;
    Archive::ArrayTransponder *m_transponder; // child
    ChangeFilter m_changeFilter;
};

// A pointer to a new committed-like object for hand-made change signals.
Archive::ConstObjectPtr<Archive::ObjectBase> namedObject(const QString &name);
