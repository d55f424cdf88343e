#pragma once

// Receives the change signal of one array of one database and passes it on,
// first as the Qt signal arrayChanged, then to the callback when one is set.
// Registered with the array from construction to destruction.
//
// Thread: made and destroyed on any thread, never during a delivery to the
// same array from another thread's receiver. The Qt signal and the callback
// run on the committing thread; receivers on other threads get queued copies
// (which share the change set). The callback is set by the owner before
// commits can reach the transponder. Owners destroy their transponders before
// the database is closed.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/archive/ArrayChangeSignal.h"
#include "zephon_core/archive/Transponder.h"

#include <QtCore/QObject>

#include <functional>

namespace Archive {

class ZEPHON_CORE_EXPORT ArrayTransponder : public QObject, public Transponder
{
    Q_OBJECT
public:
    using Callback = std::function<void(const ArrayChangeSignal &)>;

    // Database id 0 means the database current now; the transponder keeps
    // watching that one. Throws archive_exception code 3 for a missing
    // database and code 8 for a missing array.
    explicit ArrayTransponder(ArrayId arrayId, DatabaseId databaseId = kCurrentDatabase,
                              QObject *parent = nullptr);
    ~ArrayTransponder() override;

    DatabaseId databaseId() const { return m_databaseId; }
    ArrayId arrayId() const { return m_arrayId; }
    void setCallback(Callback callback) { m_callback = std::move(callback); }

    // Passes on array change signals; ignores every other signal.
    void notify(const Transponder::Signal &signal) override;

Q_SIGNALS:
    void arrayChanged(const Archive::ArrayChangeSignal &signal);

private:
    DatabaseId m_databaseId;
    ArrayId m_arrayId;
    Callback m_callback;
};

} // namespace Archive
