#include "zephon_core/util/SignalMapper.h"

SignalMapper::SignalMapper(QObject *parent) : QObject(parent) {}

SignalMapper::~SignalMapper() = default;

void SignalMapper::setMapping(QObject *sender, const QVariant &data)
{
    if (!sender)
        return;
    m_mappings.try_emplace(sender, data);
    // Made on every call, as callers that map one sender twice expect; the
    // second removal is harmless.
    connect(sender, &QObject::destroyed, this, &SignalMapper::senderDestroyed);
}

void SignalMapper::map()
{
    map(sender());
}

void SignalMapper::map(QObject *sender)
{
    if (!sender)
        return;
    const auto it = m_mappings.find(sender);
    if (it == m_mappings.end())
        return;
    // A copy: a receiver may destroy the sender and so erase the entry.
    const QVariant data = it->second;
    Q_EMIT mapped(data);
}

void SignalMapper::senderDestroyed(QObject *sender)
{
    m_mappings.erase(sender);
}
