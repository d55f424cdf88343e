#include "zephon_core/util/IdChangeSet.h"

namespace {

bool sameSetBits(const BitVector &a, const BitVector &b)
{
    if (a.size() == b.size())
        return a == b;
    const BitVector &shorter = a.size() < b.size() ? a : b;
    const BitVector &longer = a.size() < b.size() ? b : a;
    BitVector head = longer;
    head.resize(shorter.size());
    // The longer set must have no bit beyond the shorter one's length.
    return head == shorter && head.count() == longer.count();
}

} // namespace

IdChangeSet::Visitor::~Visitor() = default;

const BitVector &IdChangeSet::bits(quint32 kind) const
{
    static const BitVector empty;
    const auto it = m_kinds.find(kind);
    return it == m_kinds.end() ? empty : it->second;
}

void IdChangeSet::removeEmptyKinds()
{
    std::erase_if(m_kinds, [](const auto &entry) { return entry.second.none(); });
}

void IdChangeSet::accept(Visitor &visitor) const
{
    for (const auto &[kind, bits] : m_kinds) {
        if (!visitor.wantsKind(kind))
            continue;
        for (std::size_t n = bits.find_first(); n != BitVector::npos; n = bits.find_next(n))
            visitor.visit(kind, int(n));
    }
}

bool operator==(const IdChangeSet &a, const IdChangeSet &b)
{
    auto ia = a.m_kinds.begin();
    auto ib = b.m_kinds.begin();
    for (;;) {
        while (ia != a.m_kinds.end() && ia->second.none())
            ++ia;
        while (ib != b.m_kinds.end() && ib->second.none())
            ++ib;
        if (ia == a.m_kinds.end() || ib == b.m_kinds.end())
            return ia == a.m_kinds.end() && ib == b.m_kinds.end();
        if (ia->first != ib->first || !sameSetBits(ia->second, ib->second))
            return false;
        ++ia;
        ++ib;
    }
}
