#pragma once

// Receives the change signals of one object of one array and passes each on,
// first as the Qt signal objectChanged, then to the callback when one is set.
// Registered with the array from construction to destruction.
//
// Thread: as ArrayTransponder.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/archive/ObjectChangeSignal.h"
#include "zephon_core/archive/Transponder.h"

#include <QtCore/QObject>

#include <functional>

namespace Archive {

class ZEPHON_CORE_EXPORT ObjectTransponder : public QObject, public Transponder
{
    Q_OBJECT
public:
    using Callback = std::function<void(const ObjectChangeSignal &)>;

    // Database id 0 means the database current now. Throws archive_exception
    // code 3 for a missing database and code 8 for a missing array; the
    // object need not exist.
    ObjectTransponder(ArrayId arrayId, ObjectId objectId, DatabaseId databaseId = kCurrentDatabase,
                      QObject *parent = nullptr);
    ~ObjectTransponder() override;

    DatabaseId databaseId() const { return m_databaseId; }
    ArrayId arrayId() const { return m_arrayId; }
    ObjectId objectId() const { return m_objectId; }
    void setCallback(Callback callback) { m_callback = std::move(callback); }

    // Passes on the object change signals of its object; ignores the rest.
    void notify(const Transponder::Signal &signal) override;

Q_SIGNALS:
    void objectChanged(const Archive::ObjectChangeSignal &signal);

private:
    DatabaseId m_databaseId;
    ArrayId m_arrayId;
    ObjectId m_objectId;
    Callback m_callback;
};

} // namespace Archive
