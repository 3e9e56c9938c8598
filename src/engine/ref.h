// Intrusive reference counting for the engine's shared objects (nodes, actions, textures, frames).
// An object derives from `Ref` and is owned only through `RefPtr`; it is deleted when the last RefPtr
// lets go. A RefPtr made from a raw pointer takes a reference of its own, so `RefPtr<Node> self(this)`
// keeps an object alive across a call that might drop its other owners.
#pragma once

#include <atomic>
#include <cstddef>
#include <utility>

namespace engine {

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() const { m_count.fetch_add(1, std::memory_order_relaxed); }
    void release() const {
        if (m_count.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
    int referenceCount() const { return m_count.load(std::memory_order_relaxed); }

  protected:
    Ref() = default;
    virtual ~Ref() = default;

  private:
    mutable std::atomic<int> m_count{0};
};

template <class T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : m_object(object) {
        if (m_object) m_object->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.m_object) {}
    RefPtr(RefPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    template <class U>
    RefPtr(RefPtr<U>&& other) noexcept : m_object(other.detach()) {}
    ~RefPtr() {
        if (m_object) m_object->release();
    }

    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    void reset() { RefPtr().swapWith(*this); }
    void swapWith(RefPtr& other) noexcept { std::swap(m_object, other.m_object); }
    // Hands the reference to the caller, who must release it.
    T* detach() { return std::exchange(m_object, nullptr); }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.m_object == b.m_object; }
    friend bool operator==(const RefPtr& a, const T* b) { return a.m_object == b; }
    friend bool operator==(const RefPtr& a, std::nullptr_t) { return a.m_object == nullptr; }

  private:
    T* m_object = nullptr;
};

template <class T, class... Args>
RefPtr<T> MakeRef(Args&&... args) {
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}

// The object's class when it is a T (or derives from one), else null.
template <class T, class U>
RefPtr<T> DynamicRefCast(const RefPtr<U>& object) {
    return RefPtr<T>(dynamic_cast<T*>(object.get()));
}

}  // namespace engine
