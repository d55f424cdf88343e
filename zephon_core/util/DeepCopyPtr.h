#pragma once

// An owned, shared-held object that is copied with its holder: copying a
// DeepCopyPtr makes a new object equal to the source's, so a class holding
// one keeps the compiler's copy operations. Assigning always installs a new
// object rather than writing into the old one, so whoever still holds the
// old object (through shared()) sees it unchanged. Null until given one.
//
// Thread: that of its owner.

#include <memory>
#include <utility>

template <class T>
class DeepCopyPtr
{
public:
    DeepCopyPtr() = default;
    DeepCopyPtr(std::shared_ptr<T> object) : m_object(std::move(object)) {}
    DeepCopyPtr(const DeepCopyPtr &other) : m_object(copyOf(other)) {}
    DeepCopyPtr &operator=(const DeepCopyPtr &other)
    {
        if (this != &other)
            m_object = copyOf(other);
        return *this;
    }
    DeepCopyPtr(DeepCopyPtr &&) noexcept = default;
    DeepCopyPtr &operator=(DeepCopyPtr &&) noexcept = default;

    T *get() const { return m_object.get(); }
    T &operator*() const { return *m_object; }
    T *operator->() const { return m_object.get(); }
    explicit operator bool() const { return bool(m_object); }
    void reset() { m_object.reset(); }
    // A read-only share of the current object, kept alive by the caller.
    std::shared_ptr<const T> shared() const { return m_object; }

private:
    static std::shared_ptr<T> copyOf(const DeepCopyPtr &other)
    {
        return other.m_object ? std::make_shared<T>(*other.m_object) : nullptr;
    }

    std::shared_ptr<T> m_object;
};
