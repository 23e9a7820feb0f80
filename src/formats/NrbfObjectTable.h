// A record graph's objects by id, in the order they were added. The objects stand in blocks that
// never move, so one filled while others are added inside it stays where it is; the ids are
// found through a flat index (open addressing over the objects' positions, a power of two in
// size, at most half full), where a node-based map cost a reader a node, a division and most of
// its cache misses per object. Ids come from the stream and may be anything but 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

template <typename T>
class NrbfObjectTable {
public:
    using Entry = std::pair<const std::int32_t, T>;

    template <bool Const>
    class Iterator {
        using Table = std::conditional_t<Const, const NrbfObjectTable, NrbfObjectTable>;

    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const Entry&, Entry&>;
        using pointer = std::conditional_t<Const, const Entry*, Entry*>;

        Iterator() = default;
        Iterator(Table* table, std::size_t at) : m_table(table), m_at(at) {}
        template <bool OtherConst, typename = std::enable_if_t<Const && !OtherConst>>
        Iterator(const Iterator<OtherConst>& other) : m_table(other.m_table), m_at(other.m_at) {}

        reference operator*() const { return m_table->EntryAt(m_at); }
        pointer operator->() const { return &m_table->EntryAt(m_at); }
        Iterator& operator++() {
            ++m_at;
            return *this;
        }
        Iterator operator++(int) {
            Iterator was = *this;
            ++m_at;
            return was;
        }
        bool operator==(const Iterator& other) const { return m_at == other.m_at; }

    private:
        friend class NrbfObjectTable;
        template <bool>
        friend class Iterator;
        Table* m_table = nullptr;
        std::size_t m_at = 0;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    NrbfObjectTable() = default;
    NrbfObjectTable(const NrbfObjectTable& other) { CopyFrom(other); }
    NrbfObjectTable(NrbfObjectTable&& other) noexcept { Swap(other); }
    NrbfObjectTable& operator=(const NrbfObjectTable& other) {
        if (this != &other) {
            NrbfObjectTable copy(other);
            Swap(copy);
        }
        return *this;
    }
    NrbfObjectTable& operator=(NrbfObjectTable&& other) noexcept {
        if (this != &other) {
            NrbfObjectTable gone(std::move(other));
            Swap(gone);
        }
        return *this;
    }
    ~NrbfObjectTable() { Clear(); }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    // Room for `count` objects without growing the index or adding a block.
    void reserve(std::size_t count) {
        if (count > m_nextBlock && m_size == 0) m_nextBlock = count;
        Grow(count);
    }

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, m_size}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_size}; }

    iterator find(std::int32_t id) { return {this, PositionOf(id)}; }
    const_iterator find(std::int32_t id) const { return {this, PositionOf(id)}; }
    std::size_t count(std::int32_t id) const { return PositionOf(id) == m_size ? 0 : 1; }

    T& at(std::int32_t id) {
        const std::size_t at = PositionOf(id);
        if (at == m_size) throw std::out_of_range("no object with id " + std::to_string(id));
        return EntryAt(at).second;
    }
    const T& at(std::int32_t id) const { return const_cast<NrbfObjectTable*>(this)->at(id); }
    T& operator[](std::int32_t id) { return try_emplace(id).first->second; }

    // Adds a default object under `id` unless one is there; the iterator names the object.
    std::pair<iterator, bool> try_emplace(std::int32_t id) {
        Grow(m_size + 1);
        const std::size_t mask = m_slots.size() - 1;
        std::size_t i = Hash(id) & mask;
        for (;; i = (i + 1) & mask) {
            const std::uint32_t slot = m_slots[i];
            if (slot == 0) break;
            if (EntryAt(slot - 1).first == id) return {iterator(this, slot - 1), false};
        }
        new (Place())
            Entry(std::piecewise_construct, std::forward_as_tuple(id), std::forward_as_tuple());
        m_slots[i] = static_cast<std::uint32_t>(m_size + 1);
        return {iterator(this, m_size++), true};
    }
    std::pair<iterator, bool> emplace(std::int32_t id, T object) {
        auto added = try_emplace(id);
        if (added.second) added.first->second = std::move(object);
        return added;
    }

    // The position (order of addition) of the object with `id`; size() when there is none.
    std::size_t PositionOf(std::int32_t id) const {
        if (m_slots.empty()) return m_size;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = Hash(id) & mask;; i = (i + 1) & mask) {
            const std::uint32_t slot = m_slots[i];
            if (slot == 0) return m_size;
            if (EntryAt(slot - 1).first == id) return slot - 1;
        }
    }
    Entry& EntryAt(std::size_t at) {
        const Block& block = m_blocks[BlockOf(at)];
        return block.entries.get()[at - block.first];
    }
    const Entry& EntryAt(std::size_t at) const {
        return const_cast<NrbfObjectTable*>(this)->EntryAt(at);
    }

private:
    struct BlockFree {
        void operator()(Entry* p) const { ::operator delete (p, std::align_val_t{alignof(Entry)}); }
    };
    struct Block {
        std::unique_ptr<Entry, BlockFree> entries;
        std::size_t first = 0;     // the position of its first entry
        std::size_t capacity = 0;  // entries it can hold
    };
    static constexpr std::size_t kFirstBlock = 16;
    static constexpr std::size_t kFirstSlots = 32;

    static std::size_t Hash(std::int32_t id) {
        const auto bits = static_cast<std::uint64_t>(static_cast<std::uint32_t>(id));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32);
    }

    // Blocks grow as the table does, so there are few of them and the search is short.
    std::size_t BlockOf(std::size_t at) const {
        std::size_t b = m_blocks.size() - 1;
        while (m_blocks[b].first > at) --b;
        return b;
    }

    // Uninitialised room for the entry at position m_size.
    void* Place() {
        if (m_blocks.empty() || m_size == m_blocks.back().first + m_blocks.back().capacity) {
            const std::size_t capacity = m_nextBlock;
            m_nextBlock = capacity * 2;
            Block block;
            block.entries.reset(static_cast<Entry*>(
                ::operator new (capacity * sizeof(Entry), std::align_val_t{alignof(Entry)})));
            block.first = m_size;
            block.capacity = capacity;
            m_blocks.push_back(std::move(block));
        }
        const Block& block = m_blocks.back();
        return block.entries.get() + (m_size - block.first);
    }

    // Room in the index for `count` objects; those there are placed again when it grows.
    void Grow(std::size_t count) {
        std::size_t size = m_slots.empty() ? kFirstSlots : m_slots.size();
        while (size < count * 2) size *= 2;
        if (size == m_slots.size()) return;
        m_slots.assign(size, 0u);
        const std::size_t mask = size - 1;
        for (std::size_t at = 0; at < m_size; ++at) {
            std::size_t i = Hash(EntryAt(at).first) & mask;
            while (m_slots[i] != 0) i = (i + 1) & mask;
            m_slots[i] = static_cast<std::uint32_t>(at + 1);
        }
    }

    void Clear() {
        for (std::size_t at = 0; at < m_size; ++at) EntryAt(at).~Entry();
        m_blocks.clear();
        m_slots.clear();
        m_size = 0;
        m_nextBlock = kFirstBlock;
    }

    void CopyFrom(const NrbfObjectTable& other) {
        reserve(other.size());
        for (const Entry& e : other) try_emplace(e.first).first->second = e.second;
    }

    void Swap(NrbfObjectTable& other) noexcept {
        std::swap(m_blocks, other.m_blocks);
        std::swap(m_slots, other.m_slots);
        std::swap(m_size, other.m_size);
        std::swap(m_nextBlock, other.m_nextBlock);
    }

    std::vector<Block> m_blocks;
    std::vector<std::uint32_t> m_slots;  // position + 1 of an entry; 0 is an empty slot
    std::size_t m_size = 0;
    std::size_t m_nextBlock = kFirstBlock;
};
