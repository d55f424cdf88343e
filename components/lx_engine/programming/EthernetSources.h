#pragma once

// The project's Ethernet trigger buses (array 0, object 5): exactly five
// network sources of trigger messages, index 0 to 4 (shown to the user as
// "Bus 1" to "Bus 5"). They belong to the project rather than to one
// controller; the network primary listens on them.
//
// Each source has a type (kUnused, kUdp, kTcp, kMulticast, kTcpClient), an
// IPv4 address (first octet in the most significant byte; only multicast
// uses it) and a port.
//
// Stored form (inside the object's element, no version gate): uint8 count
// (written as 5, ignored on loading); five times uint8 type, uint32 address,
// uint16 port.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <array>

class LX_ENGINE_EXPORT EthernetSources : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 106;
    static constexpr Archive::ArrayId kArrayId = 0;
    static constexpr Archive::ObjectId kObjectNumber = 5;
    static constexpr int kSourceCount = 5;

    // Source types.
    static constexpr qint32 kUnused = 0;
    static constexpr qint32 kUdp = 1;
    static constexpr qint32 kTcp = 2;
    static constexpr qint32 kMulticast = 3;
    static constexpr qint32 kTcpClient = 4;

    // 224.0.0.1, the address of a new source.
    static constexpr quint32 kDefaultAddress = 0xE0000001u;

    // The stored values; 0 for an index outside 0 to 4.
    qint32 type(int index) const;
    quint32 address(int index) const;
    quint16 port(int index) const;

    // An index outside 0 to 4 is ignored.
    void setType(int index, qint32 type);
    void setAddress(int index, quint32 address);
    void setPort(int index, quint16 port);

    // Reads exactly five sources whatever the stored count says; each type
    // byte is widened to 32 bits. Stream errors pass on.
    void load(InStream &stream) override;
    // Writes each type's low byte.
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    struct Source
    {
        qint32 type = kUnused;
        quint32 address = kDefaultAddress;
        quint16 port = 0;
    };

    Source *source(int index);
    const Source *source(int index) const;

    std::array<Source, kSourceCount> m_sources{};
};
