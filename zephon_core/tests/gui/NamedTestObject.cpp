#include "NamedTestObject.h"

#include "zephon_core/archive/ArrayInfo.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/FormatInfo.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/Transaction.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <array>

namespace {
const Archive::TypeRegistration s_registration{NamedTestObject::kTypeCode, "NamedTestObject",
                                               &Archive::factoryOf<NamedTestObject>};
} // namespace

void NamedTestObject::load(InStream &stream)
{
    stream >> m_name;
}

void NamedTestObject::save(OutStream &stream) const
{
    stream << m_name;
}

NamedObjectDatabase::NamedObjectDatabase()
{
    using Archive::ArrayInfo;
    const std::array<ArrayInfo, 1> table{
        {{NamedTestObject::kArrayId, ArrayInfo::kTransientBinary, QStringLiteral("named"), 0}}};
    m_id = Archive::createDatabase(Archive::FormatInfo(), table);
}

NamedObjectDatabase::~NamedObjectDatabase()
{
    if (Archive::databaseExists(m_id))
        Archive::closeDatabase(m_id);
}

Archive::ObjectId NamedObjectDatabase::add(const QString &name, Archive::ObjectId id)
{
    Archive::Transaction transaction(m_id);
    Archive::createObject(NamedTestObject::kArrayId, id, Archive::ObjectPtr<NamedTestObject>::make(name), m_id);
    transaction.commit();
    return id;
}

void NamedObjectDatabase::rename(Archive::ObjectId id, const QString &name)
{
    Archive::Transaction transaction(m_id);
    Archive::editObject<NamedTestObject>(id, m_id)->setName(name);
    transaction.commit();
}

void NamedObjectDatabase::remove(Archive::ObjectId id)
{
    Archive::Transaction transaction(m_id);
    Archive::deleteObject(NamedTestObject::kArrayId, Archive::getObject(NamedTestObject::kArrayId, id, m_id), m_id);
    transaction.commit();
}

FakeNamedObjectModel::FakeNamedObjectModel(Archive::DatabaseId databaseId, bool withNoneRow)
    : ArchiveObjectModel(nullptr)
    , m_databaseId(databaseId)
    , m_transponder(new Archive::ArrayTransponder(NamedTestObject::kArrayId, databaseId, this))
{
    m_transponder->setCallback([this](const Archive::ArrayChangeSignal &signal) {
        applyChanges(signal, [this](Archive::ObjectId id) { return nameOf(id); }, m_changeFilter);
    });
    refill(withNoneRow);
}

void FakeNamedObjectModel::resetTo(std::initializer_list<Archive::ObjectId> ids)
{
    std::vector<ArchiveObjectRow> rows;
    for (Archive::ObjectId id : ids)
        rows.push_back(ArchiveObjectRow{id, QStringLiteral("#%1").arg(id), namedObject(QStringLiteral("#%1").arg(id))});
    resetRows(std::move(rows));
}

std::vector<Archive::ObjectId> FakeNamedObjectModel::ids() const
{
    std::vector<Archive::ObjectId> result;
    for (int row = 0; row < rowCount(); ++row)
        result.push_back(rowAt(row)->id);
    return result;
}

void FakeNamedObjectModel::refill(bool withNoneRow)
{
    std::vector<ArchiveObjectRow> rows;
    if (withNoneRow)
        rows.push_back(ArchiveObjectRow{Archive::kNoObject, QStringLiteral("None"), {}});
    Archive::ArrayIterator<NamedTestObject> it = Archive::arrayIterator(NamedTestObject::kArrayId, m_databaseId);
    while (it.next())
        rows.push_back(ArchiveObjectRow{it->objectId(), it->name(), it.current()});
    resetRows(std::move(rows));
}

QString FakeNamedObjectModel::nameOf(Archive::ObjectId id) const
{
    const Archive::ConstObjectPtr<NamedTestObject> object =
        Archive::getObject<NamedTestObject>(id, m_databaseId);
    return object ? object->name() : QString();
}

Archive::ConstObjectPtr<Archive::ObjectBase> namedObject(const QString &name)
{
    return Archive::ConstObjectPtr<Archive::ObjectBase>(
        Archive::PointerBase(std::make_shared<NamedTestObject>(name), 1, 1));
}
