#pragma once

// An id-addressed table of owned elements that also links them, in ascending
// `less` order, in an intrusive doubly linked list: an element is found by its
// 16-bit id in constant time and all elements are walked in order.
//
//   list_node<sortvector_el>  the intrusive links (null while unlinked)
//   sortvector_el             the element base: its id and the virtual
//                             ordering and copying operations
//   poly_list                 the list: a sentinel node linking the elements
//   sortvector<T>             the table (slot = id, null = free id) and list
//
// The table owns its elements: erasing or clearing deletes them. It grows in
// steps up to a fixed capacity of slots; ids are below that capacity and below
// 65536.
//
// Failures: asking for an id that is not in use (at, erase) is a broken
// precondition and ends the process through fatalError (callers test exists()
// first); a broken list is reported as std::logic_error. insert() answers -1
// for a full table or a taken id and leaves the element with the caller.
//
// Thread: none of its own; a table is used by one thread at a time (that of
// its owner).

#include "os/DebugOutput.h"

#include <QtCore/qglobal.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

template <class T>
struct list_node
{
    list_node() = default;
    // A copy starts unlinked: links belong to one list position only.
    list_node(const list_node &) {}
    list_node &operator=(const list_node &) { return *this; }

    bool isLinked() const { return next != nullptr && prev != nullptr; }

    list_node *next = nullptr;
    list_node *prev = nullptr;
};

class sortvector_el : public list_node<sortvector_el>
{
public:
    sortvector_el() = default;
    sortvector_el(const sortvector_el &) = default;
    sortvector_el &operator=(const sortvector_el &) = default;
    virtual ~sortvector_el() = default;

    // True when this element comes before `other`: by default when its id is
    // lower.
    virtual bool less(const sortvector_el &other) const { return m_id < other.m_id; }
    // A new element equal to this one, unlinked, with the same id. Every
    // derived class overrides it to copy itself whole.
    virtual std::unique_ptr<sortvector_el> clone() const { return std::make_unique<sortvector_el>(*this); }

    quint16 getId() const { return m_id; }

private:
    template <class>
    friend class sortvector;

    quint16 m_id = 0;
};

// The intrusive list of a sortvector: links nodes it does not own.
class poly_list
{
public:
    using node = list_node<sortvector_el>;

    poly_list() { m_sentinel.next = m_sentinel.prev = &m_sentinel; }
    poly_list(const poly_list &) = delete;
    poly_list &operator=(const poly_list &) = delete;

    node *sentinel() { return &m_sentinel; }
    const node *sentinel() const { return &m_sentinel; }
    node *first() { return m_sentinel.next; }
    const node *first() const { return m_sentinel.next; }
    bool empty() const { return m_sentinel.next == &m_sentinel; }

    // Links `element` just before `position` (the sentinel: at the end).
    static void linkBefore(node *position, node *element)
    {
        element->next = position;
        element->prev = position->prev;
        position->prev->next = element;
        position->prev = element;
    }

    // Throws std::logic_error when `element` is not linked.
    static void unlink(node *element)
    {
        if (!element->isLinked())
            throw std::logic_error("poly_list unlink failed as object not in list");
        element->prev->next = element->next;
        element->next->prev = element->prev;
        element->next = element->prev = nullptr;
    }

    // Forgets every link without touching the nodes (after they are gone).
    void reset() { m_sentinel.next = m_sentinel.prev = &m_sentinel; }

private:
    node m_sentinel;
};

template <class T>
class sortvector
{
    static_assert(std::is_base_of_v<sortvector_el, T>, "sortvector holds elements derived from sortvector_el");

public:
    // Walks the list from first to last; stays valid while its element is
    // in the list.
    template <class Value, class Node>
    class basic_iterator
    {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = std::remove_const_t<Value>;
        using difference_type = std::ptrdiff_t;
        using pointer = Value *;
        using reference = Value &;

        basic_iterator() = default;
        explicit basic_iterator(Node *node)
            : m_node(node)
        {
        }

        reference operator*() const { return static_cast<reference>(static_cast<copy_const_el &>(*m_node)); }
        pointer operator->() const { return &**this; }
        basic_iterator &operator++()
        {
            m_node = m_node->next;
            return *this;
        }
        basic_iterator operator++(int)
        {
            basic_iterator old = *this;
            ++*this;
            return old;
        }
        basic_iterator &operator--()
        {
            m_node = m_node->prev;
            return *this;
        }
        basic_iterator operator--(int)
        {
            basic_iterator old = *this;
            --*this;
            return old;
        }
        friend bool operator==(const basic_iterator &a, const basic_iterator &b) { return a.m_node == b.m_node; }

        Node *node() const { return m_node; }

    private:
        using copy_const_el = std::conditional_t<std::is_const_v<Value>, const sortvector_el, sortvector_el>;
        Node *m_node = nullptr;
    };
    using iterator = basic_iterator<T, poly_list::node>;
    using const_iterator = basic_iterator<const T, const poly_list::node>;

    // An empty table of `initialSlots` free ids (at most `capacity`) that may
    // grow in steps of `growthStep` slots up to `capacity` slots.
    sortvector(quint32 capacity, quint32 growthStep, quint32 initialSlots = 0)
        : m_capacity(std::min<quint32>(capacity, kMaxSlots)), m_growthStep(std::max<quint32>(growthStep, 1))
    {
        resize(initialSlots);
    }

    // A table of the same slot count holding a clone of every element under
    // the same id, walked in the same order.
    sortvector(const sortvector &other)
        : m_capacity(other.m_capacity), m_growthStep(other.m_growthStep)
    {
        m_vector.resize(other.m_vector.size());
        for (const T &element : other) {
            std::unique_ptr<sortvector_el> copy = element.clone();
            QB_ASSERT(copy != nullptr && copy->getId() == element.getId());
            // Every class derived from T overrides clone(), so the copy is a T.
            std::unique_ptr<T> typed(static_cast<T *>(copy.release()));
            poly_list::linkBefore(m_list.sentinel(), typed.get());
            ++m_count;
            m_vector[typed->getId()] = std::move(typed);
        }
        m_highestId = other.m_highestId;
    }

    sortvector &operator=(const sortvector &other)
    {
        if (this != &other) {
            sortvector copy(other);
            swap(copy);
        }
        return *this;
    }

    // Deletes the elements (the slots own them); the links die with them.
    ~sortvector() = default;

    void swap(sortvector &other)
    {
        std::vector<std::unique_ptr<T>> vector = std::move(m_vector);
        std::vector<T *> mine = orderedElements();
        std::vector<T *> theirs = other.orderedElements();
        m_list.reset();
        other.m_list.reset();
        m_vector = std::move(other.m_vector);
        other.m_vector = std::move(vector);
        relink(theirs);
        other.relink(mine);
        std::swap(m_count, other.m_count);
        std::swap(m_capacity, other.m_capacity);
        std::swap(m_growthStep, other.m_growthStep);
        std::swap(m_highestId, other.m_highestId);
    }

    // True when `id` lies in the table and names an element.
    bool exists(int id) const { return id >= 0 && std::size_t(id) < m_vector.size() && m_vector[std::size_t(id)]; }

    // Precondition: exists(id); fatal otherwise.
    T &at(int id)
    {
        if (!exists(id))
            fatalError("Assert: 'vector[id] != nullptr' is FALSE", __LINE__, QUELBY_SOURCE_PATH_);
        return *m_vector[std::size_t(id)];
    }
    const T &at(int id) const
    {
        if (!exists(id))
            fatalError("Assert: 'vector[id] != nullptr' is FALSE", __LINE__, QUELBY_SOURCE_PATH_);
        return *m_vector[std::size_t(id)];
    }

    // Takes `element` under `id`, or under the lowest free id when `id` is
    // -1, growing the table as needed, and links it in order. Answers the id
    // used; -1 when the table is full, the id is taken, or it lies beyond the
    // capacity or below -1. On -1 `element` is left untouched.
    int insert(std::unique_ptr<T> &&element, int id = -1)
    {
        if (!element || id < -1)
            return -1;
        std::size_t slot = 0;
        if (id == -1) {
            auto free = std::find(m_vector.begin(), m_vector.end(), nullptr);
            if (free == m_vector.end()) {
                resize(quint32(m_vector.size()) + m_growthStep);
                free = std::find(m_vector.begin(), m_vector.end(), nullptr);
                if (free == m_vector.end())
                    return -1;
            }
            slot = std::size_t(free - m_vector.begin());
        } else {
            slot = std::size_t(id);
            if (slot >= m_vector.size() && slot < m_capacity) {
                const std::size_t size = m_vector.size();
                resize(quint32(slot + m_growthStep - (slot - size) % m_growthStep));
            }
            if (slot >= m_vector.size() || m_vector[slot])
                return -1;
        }

        element->m_id = quint16(slot);
        // From the end backwards to the first node that comes before the new
        // element: the list stays in ascending order.
        poly_list::node *position = m_list.sentinel();
        while (position->prev != m_list.sentinel() && !asElement(position->prev)->less(*element))
            position = position->prev;
        poly_list::linkBefore(position, element.get());
        ++m_count;
        m_vector[slot] = std::move(element);
        m_highestId = std::max(m_highestId, int(slot));
        return int(slot);
    }

    // Deletes the element. Precondition: exists(id); fatal otherwise. Throws
    // std::logic_error when the element is not linked.
    void erase(int id)
    {
        if (!exists(id))
            fatalError("Assert: 'exists(id)' is FALSE", __LINE__, QUELBY_SOURCE_PATH_);
        remove(std::size_t(id));
    }

    // Deletes the element at `position` and answers the position after it.
    // Precondition: `position` denotes an element of this table; fatal
    // otherwise.
    iterator erase(iterator position)
    {
        if (position.node() == nullptr || position.node() == m_list.sentinel()
            || !exists(asElement(position.node())->getId())
            || m_vector[asElement(position.node())->getId()].get() != asElement(position.node()))
            fatalError("Assert: 'exists(it->getId())' is FALSE", __LINE__, QUELBY_SOURCE_PATH_);
        iterator next(position.node()->next);
        remove(position->getId());
        return next;
    }

    // Grows the table to min(slots, capacity) slots, the new ones free; a
    // table already that long is left as it is.
    void resize(quint32 slots)
    {
        slots = std::min(slots, m_capacity);
        if (slots > m_vector.size())
            m_vector.resize(slots);
    }

    // Deletes every element and frees the table. Throws std::logic_error
    // "poly_list iterator invalid" when the list is broken.
    void clear()
    {
        poly_list::node *node = m_list.first();
        while (node != m_list.sentinel()) {
            if (node == nullptr || node->next == nullptr)
                throw std::logic_error("poly_list iterator invalid");
            poly_list::node *next = node->next;
            node->next = node->prev = nullptr;
            node = next;
        }
        m_list.reset();
        m_vector.clear();
        m_vector.shrink_to_fit();
        m_count = 0;
        m_highestId = -1;
    }

    int size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    quint32 slotCount() const { return quint32(m_vector.size()); }
    quint32 capacity() const { return m_capacity; }
    quint32 growthStep() const { return m_growthStep; }
    // -1 when empty.
    int highestId() const { return m_highestId; }

    iterator begin() { return iterator(m_list.first()); }
    iterator end() { return iterator(m_list.sentinel()); }
    const_iterator begin() const { return const_iterator(m_list.first()); }
    const_iterator end() const { return const_iterator(m_list.sentinel()); }

private:
    static constexpr quint32 kMaxSlots = 65536; // ids are 16-bit

    static T *asElement(poly_list::node *node) { return static_cast<T *>(static_cast<sortvector_el *>(node)); }

    void remove(std::size_t id)
    {
        T *element = m_vector[id].get();
        poly_list::unlink(element);
        --m_count;
        m_vector[id].reset();
        if (int(id) == m_highestId) {
            m_highestId = -1;
            for (std::size_t i = id; i-- > 0;) {
                if (m_vector[i]) {
                    m_highestId = int(i);
                    break;
                }
            }
        }
    }

    std::vector<T *> orderedElements()
    {
        std::vector<T *> elements;
        for (T &element : *this)
            elements.push_back(&element);
        return elements;
    }

    void relink(const std::vector<T *> &elements)
    {
        for (T *element : elements) {
            element->next = element->prev = nullptr;
            poly_list::linkBefore(m_list.sentinel(), element);
        }
    }

    std::vector<std::unique_ptr<T>> m_vector;
    poly_list m_list;
    int m_count = 0;
    quint32 m_capacity;
    quint32 m_growthStep;
    int m_highestId = -1;
};
