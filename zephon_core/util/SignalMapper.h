#pragma once

// Turns signals from many senders into one signal carrying a value chosen per
// sender: each sender is given a value with setMapping and connected to
// map(); the mapper then emits mapped() with the value of the sender that
// fired. A sender is forgotten when it is destroyed.
//
// Thread: GUI. map() relies on Qt's notion of the current sender, which holds
// only for slot calls made by the signal system on the mapper's thread.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QObject>
#include <QtCore/QVariant>

#include <map>

class ZEPHON_CORE_EXPORT SignalMapper : public QObject
{
    Q_OBJECT

public:
    explicit SignalMapper(QObject *parent);
    ~SignalMapper() override;

    // Stores `data` for `sender` unless it already has a value (the first one
    // stays), and forgets the sender when it is destroyed.
    void setMapping(QObject *sender, const QVariant &data);

Q_SIGNALS:
    void mapped(const QVariant &data);

public Q_SLOTS:
    // Emits mapped() with the value of the object whose signal is being
    // handled; nothing for an unknown sender or outside a signal.
    void map();
    // The same for `sender`.
    void map(QObject *sender);

private Q_SLOTS:
    void senderDestroyed(QObject *sender);

private:
    // Compared by address; the pointers are never followed.
    std::map<QObject *, QVariant> m_mappings;
};
