#pragma once

// The project's direct-connect addresses (array 0, object 13): the addresses
// of controllers outside the local network, which the node controller reaches
// by address rather than by discovery. An ordered set of texts (plain text
// order, no repeats); older projects stored IPv4 numbers, which load as
// dotted texts.
//
// Stored form: a "set" element (9) with a uint32 count and the texts in set
// order. Streams of version 30 or lower hold uint32 IPv4 numbers (first
// octet in the most significant byte) in the same element instead.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

#include <set>

class LX_ENGINE_EXPORT DirectConnectAddresses : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 212;
    static constexpr Archive::ArrayId kArrayId = 0;
    static constexpr Archive::ObjectId kObjectNumber = 13;
    // The first stream version that stores texts.
    static constexpr quint16 kTextAddressesVersion = 31;

    const std::set<QString> &addresses() const { return m_addresses; }
    // Inserts the text when it is not present.
    void add(const QString &address);
    bool contains(const QString &address) const;
    // Removes the text when present.
    void remove(const QString &address);

    // Replaces the set with the stored one. The count is bounded (the generic
    // set form's limit); stream errors pass on.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    std::set<QString> m_addresses;
};
