#pragma once

// Object numbers grouped by kind: for each kind (a database array id or one
// of the application's own selection kinds) a bit set of object numbers. The
// selection manager announces its changes as two of these (deselected,
// selected); in an announced set a kind is present only when its bit set has
// at least one bit set. A value type; any thread.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/util/BitVector.h"

#include <QtCore/QMetaType>

#include <map>

class ZEPHON_CORE_EXPORT IdChangeSet
{
public:
    // Walks a change set through accept().
    class ZEPHON_CORE_EXPORT Visitor
    {
    public:
        virtual ~Visitor();
        // One set object number of a wanted kind.
        virtual void visit(quint32 kind, int objectNumber) = 0;
        // Whether the kind's object numbers are to be visited.
        virtual bool wantsKind(quint32 kind) = 0;
    };

    bool contains(quint32 kind) const { return m_kinds.find(kind) != m_kinds.end(); }
    // True when no kind is present.
    bool isEmpty() const { return m_kinds.empty(); }

    // The kind's bit set; an empty one when the kind is absent.
    const BitVector &bits(quint32 kind) const;
    // The kind's bit set, added empty when absent.
    BitVector &bitsOf(quint32 kind) { return m_kinds[kind]; }
    void remove(quint32 kind) { m_kinds.erase(kind); }
    // Drops every kind whose bit set has no bit set.
    void removeEmptyKinds();

    // Kinds in ascending order with their bit sets.
    const std::map<quint32, BitVector> &kinds() const { return m_kinds; }

    // For each kind in ascending order that the visitor wants, visit() with
    // every set object number in ascending order.
    void accept(Visitor &visitor) const;

    // Equal when the same object numbers are set under the same kinds; the
    // lengths of the bit sets do not matter, and a kind with no bit set
    // counts as absent.
    friend ZEPHON_CORE_EXPORT bool operator==(const IdChangeSet &a, const IdChangeSet &b);

private:
    std::map<quint32, BitVector> m_kinds;
};

Q_DECLARE_METATYPE(IdChangeSet)
