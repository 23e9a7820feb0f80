// A vector of plain items that holds its first N in place and only the rest on the heap. A record
// graph's objects keep their member values in one: most objects of a save are key and value
// pairs (two members), lists (three) and dictionaries (four), and a thousand-odd of them, each
// with an allocation of its own, cost a reader more in the allocator than in the reading.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <type_traits>

template <typename T, std::size_t N>
class InlineVector {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "items are moved as bytes");

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    InlineVector() = default;
    InlineVector(std::initializer_list<T> items) { Assign(items.begin(), items.size()); }
    InlineVector(const InlineVector& other) { Assign(other.data(), other.size()); }
    InlineVector(InlineVector&& other) noexcept { Take(other); }
    InlineVector& operator=(const InlineVector& other) {
        if (this != &other) Assign(other.data(), other.size());
        return *this;
    }
    InlineVector& operator=(InlineVector&& other) noexcept {
        if (this != &other) {
            m_heap.reset();
            Take(other);
        }
        return *this;
    }
    InlineVector& operator=(std::initializer_list<T> items) {
        Assign(items.begin(), items.size());
        return *this;
    }
    ~InlineVector() = default;

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    std::size_t capacity() const { return m_capacity; }
    T* data() { return m_heap ? m_heap.get() : Inline(); }
    const T* data() const { return m_heap ? m_heap.get() : Inline(); }
    T* begin() { return data(); }
    T* end() { return data() + m_size; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + m_size; }
    T& operator[](std::size_t i) { return data()[i]; }
    const T& operator[](std::size_t i) const { return data()[i]; }
    T& back() { return data()[m_size - 1]; }
    const T& back() const { return data()[m_size - 1]; }

    void reserve(std::size_t n) {
        if (n <= m_capacity) return;
        if (n > UINT32_MAX) throw std::length_error("an inline vector of more than 2^32 items");
        std::unique_ptr<T[]> grown(new T[n]);
        if (m_size != 0) std::memcpy(grown.get(), data(), m_size * sizeof(T));
        m_heap = std::move(grown);
        m_capacity = static_cast<std::uint32_t>(n);
    }
    void push_back(const T& item) {
        if (m_size == m_capacity) reserve(std::size_t{m_capacity} * 2);
        data()[m_size++] = item;
    }
    void pop_back() { --m_size; }
    void clear() { m_size = 0; }
    void resize(std::size_t n, const T& fill = T{}) {
        if (n > m_capacity) reserve(std::max(n, std::size_t{m_capacity} * 2));
        std::fill(data() + std::min<std::size_t>(n, m_size), data() + n, fill);
        m_size = static_cast<std::uint32_t>(n);
    }
    // `count` copies of `item` before `at`.
    T* insert(const T* at, std::size_t count, const T& item) {
        const auto index = static_cast<std::size_t>(at - data());
        if (m_size + count > m_capacity)
            reserve(std::max(m_size + count, std::size_t{m_capacity} * 2));
        T* p = data() + index;
        std::memmove(p + count, p, (m_size - index) * sizeof(T));
        std::fill(p, p + count, item);
        m_size += static_cast<std::uint32_t>(count);
        return p;
    }

    bool operator==(const InlineVector& other) const {
        return std::equal(begin(), end(), other.begin(), other.end());
    }

private:
    T* Inline() { return reinterpret_cast<T*>(m_inline); }
    const T* Inline() const { return reinterpret_cast<const T*>(m_inline); }

    void Assign(const T* items, std::size_t n) {
        m_size = 0;
        reserve(n);  // nothing to keep: m_size is 0
        if (n != 0) std::memcpy(data(), items, n * sizeof(T));
        m_size = static_cast<std::uint32_t>(n);
    }
    // Leaves `other` empty.
    void Take(InlineVector& other) {
        m_size = other.m_size;
        m_capacity = other.m_capacity;
        if (other.m_heap)
            m_heap = std::move(other.m_heap);
        else if (m_size != 0)
            std::memcpy(m_inline, other.m_inline, m_size * sizeof(T));
        other.m_size = 0;
        other.m_capacity = N;
    }

    std::unique_ptr<T[]> m_heap;
    // Lengths of a record stream's arrays fit, and the object stays smaller.
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = N;
    // Left unset: only the first m_size items are ever read.
    alignas(T) unsigned char m_inline[N * sizeof(T)];
};
