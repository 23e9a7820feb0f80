// The base of everything the scene owns, and Ref<T>: a weak handle that reads as null once its
// object has been destroyed. Raw pointers are for the current call only; anything kept across
// frames (a manager's timer, a stored collider, a routine's local) is a Ref.
#pragma once

#include <memory>

class Object {
public:
    Object() : m_alive(std::make_shared<bool>(true)) {}
    virtual ~Object() { *m_alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False from the moment Destroy is called, though the memory lives to the frame's end.
    bool Alive() const { return *m_alive; }

protected:
    void MarkDestroyed() { *m_alive = false; }

private:
    template <typename T>
    friend class Ref;
    std::shared_ptr<bool> m_alive;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_ptr(object) {
        if (object) m_alive = static_cast<const Object*>(object)->m_alive;
    }
    template <typename U>
    Ref(const Ref<U>& other) : m_ptr(other.Get()) {
        if (m_ptr) m_alive = static_cast<const Object*>(m_ptr)->m_alive;
    }

    T* Get() const { return (m_alive && *m_alive) ? m_ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    T* m_ptr = nullptr;
    std::shared_ptr<bool> m_alive;
};
