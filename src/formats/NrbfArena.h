// Memory for the many small nodes of a record graph's table: handed out in order from large
// blocks and given back only when the last table using the arena is gone. A save holds a
// thousand-odd objects, and one allocation each cost a reader more than the reading.
// An allocator for the standard containers; copies share the arena, and it travels with a moved
// or assigned table, so nodes never outlive their memory.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

class NrbfArena {
public:
    void* Take(std::size_t bytes, std::size_t align) {
        std::size_t at = (m_used + align - 1) / align * align;
        if (m_blocks.empty() || at + bytes > m_size) {
            m_size = std::max(kBlock, bytes + align);
            m_blocks.push_back(std::make_unique<std::byte[]>(m_size));
            at = 0;
            // A new block starts aligned for any type.
        }
        m_used = at + bytes;
        return m_blocks.back().get() + at;
    }

private:
    static constexpr std::size_t kBlock = 64 * 1024;
    std::vector<std::unique_ptr<std::byte[]>> m_blocks;
    std::size_t m_size = 0;
    std::size_t m_used = 0;
};

template <typename T>
class NrbfArenaAllocator {
public:
    using value_type = T;
    using propagate_on_container_copy_assignment = std::true_type;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    NrbfArenaAllocator() : m_arena(std::make_shared<NrbfArena>()) {}
    template <typename U>
    NrbfArenaAllocator(const NrbfArenaAllocator<U>& other) noexcept : m_arena(other.m_arena) {}

    T* allocate(std::size_t n) { return static_cast<T*>(m_arena->Take(n * sizeof(T), alignof(T))); }
    void deallocate(T*, std::size_t) noexcept {}

    template <typename U>
    bool operator==(const NrbfArenaAllocator<U>& other) const noexcept {
        return m_arena == other.m_arena;
    }

private:
    template <typename U>
    friend class NrbfArenaAllocator;
    std::shared_ptr<NrbfArena> m_arena;
};
