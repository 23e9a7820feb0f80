// The textures a software-renderer cache keeps (private to the platform layer): each entry's
// key, texture and size in bytes, with when it was last used. At most `Budget` bytes are kept,
// the least recently used going first; an entry no drawn frame has used for `KeepFrames` drawn
// frames goes; and what another renderer made is let go, not destroyed (that renderer freed it).
// `Entry` is a plain struct with `key`, `texture`, `bytes`, `lastUse` and `lastFrame`.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

template <typename Entry, std::size_t Budget, std::uint64_t KeepFrames>
class SdlKeptTextures {
public:
    // The entry of `key`, marked as used now; null when there is none.
    template <typename Key>
    Entry* Find(const Key& key) {
        for (Entry& e : m_entries)
            if (e.key == key) {
                e.lastUse = ++m_useClock;
                e.lastFrame = m_frames;
                return &e;
            }
        return nullptr;
    }
    // Destroys the least recently used textures until `room` more bytes fit the budget.
    void MakeRoom(std::size_t room) {
        while (!m_entries.empty() && m_bytes + room > Budget) {
            auto oldest = std::min_element(
                m_entries.begin(), m_entries.end(),
                [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
            SDL_DestroyTexture(oldest->texture);
            m_bytes -= oldest->bytes;
            m_entries.erase(oldest);
        }
    }
    // Keeps a texture just made, as used now.
    Entry& Add(Entry entry) {
        entry.lastUse = ++m_useClock;
        entry.lastFrame = m_frames;
        m_bytes += entry.bytes;
        m_entries.push_back(entry);
        return m_entries.back();
    }
    // Forgets what another renderer made: this one could not destroy it.
    void Follow(std::uint64_t generation) {
        if (generation == m_generation) return;
        Forget();
        m_generation = generation;
    }
    // Ends a frame drawn by the renderer of `generation`: destroys what has gone unused for
    // KeepFrames of them.
    void EndFrame(std::uint64_t generation) {
        Follow(generation);
        ++m_frames;
        std::erase_if(m_entries, [&](const Entry& e) {
            if (m_frames - e.lastFrame <= KeepFrames) return false;
            SDL_DestroyTexture(e.texture);
            m_bytes -= e.bytes;
            return true;
        });
    }
    // Lets go of every texture without destroying it.
    void Forget() {
        m_entries.clear();
        m_bytes = 0;
    }
    std::size_t Bytes() const { return m_bytes; }

private:
    std::vector<Entry> m_entries;
    std::uint64_t m_generation = 0;
    std::uint64_t m_useClock = 0;
    std::uint64_t m_frames = 0;
    std::size_t m_bytes = 0;
};
