#include "zephon_core/util/TreeModelItem.h"

#include "os/DebugOutput.h"

#include <algorithm>

TreeModelItem::TreeModelItem(TreeModelItem *parent) : m_parent(parent)
{
    if (parent)
        parent->m_children.emplace_back(this);
}

TreeModelItem::~TreeModelItem()
{
    // Children must not try to unlink themselves from a list that is being
    // torn down.
    for (auto &child : m_children)
        child->m_parent = nullptr;
    m_children.clear();

    if (m_parent) {
        auto &siblings = m_parent->m_children;
        const auto it = std::find_if(siblings.begin(), siblings.end(),
                                     [this](const auto &sibling) { return sibling.get() == this; });
        if (it != siblings.end()) {
            it->release(); // this destructor is already running
            siblings.erase(it);
        }
    }
}

Qt::ItemFlags TreeModelItem::flags(const QModelIndex &) const
{
    return Qt::ItemIsEnabled;
}

QVariant TreeModelItem::data(int column, int role) const
{
    if (!m_values)
        return {};
    return m_values->byKey.value(ValueKey(column, role));
}

bool TreeModelItem::setData(int column, const QVariant &value, int role)
{
    if (!m_values)
        m_values = new Values;
    // The non-const access detaches a shared record.
    m_values->byKey[ValueKey(column, role)] = value;
    return true;
}

void TreeModelItem::copyValues(const TreeModelItem &source)
{
    m_values = source.m_values;
}

TreeModelItem *TreeModelItem::child(int row) const
{
    if (row < 0 || row >= childCount())
        return nullptr;
    return m_children[size_t(row)].get();
}

int TreeModelItem::row() const
{
    if (!m_parent)
        return 0;
    const auto &siblings = m_parent->m_children;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const auto &sibling) { return sibling.get() == this; });
    return it == siblings.end() ? 0 : int(it - siblings.begin());
}

TreeModelItem *TreeModelItem::findChild(int column, int role, const QVariant &value) const
{
    for (const auto &child : m_children) {
        if (child->data(column, role) == value)
            return child.get();
    }
    return nullptr;
}

TreeModelItem *TreeModelItem::insertChild(int row, std::unique_ptr<TreeModelItem> item)
{
    if (!item)
        return nullptr;
    // An item that already hangs under a parent would get two owners; its
    // destruction at the end of this call unlinks it from that parent.
    const bool alreadyOwned = item->m_parent != nullptr;
    QB_SOFT_TRAP(alreadyOwned);
    if (alreadyOwned)
        return nullptr;
    row = std::clamp(row, 0, childCount());
    item->m_parent = this;
    return m_children.insert(m_children.begin() + row, std::move(item))->get();
}

std::unique_ptr<TreeModelItem> TreeModelItem::takeChild(int row)
{
    if (row < 0 || row >= childCount())
        return nullptr;
    auto it = m_children.begin() + row;
    std::unique_ptr<TreeModelItem> taken = std::move(*it);
    m_children.erase(it);
    taken->m_parent = nullptr;
    return taken;
}

void TreeModelItem::removeChildren(int row, int count)
{
    const int first = std::clamp(row, 0, childCount());
    const int last = int(std::clamp<qint64>(qint64(row) + std::max(count, 0), first, childCount()));
    // Take them out before destroying, so their destructors find no parent.
    std::vector<std::unique_ptr<TreeModelItem>> removed;
    for (auto it = m_children.begin() + first; it != m_children.begin() + last; ++it) {
        (*it)->m_parent = nullptr;
        removed.push_back(std::move(*it));
    }
    m_children.erase(m_children.begin() + first, m_children.begin() + last);
}
