// The blender jug: ingredient records waiting to be blended and poured into the cup.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class Ingredient;

enum class MixerStatus : std::int32_t { NORMAL = 0, BLENDING = 1, BLENDED = 2, POURING = 3 };

class Mixer {
public:
    MixerStatus status = MixerStatus::NORMAL;
    std::vector<std::shared_ptr<Ingredient>> list;
    std::int32_t capacity = 4;

    Mixer() { Init(); }
    void Init();
    // False silently while not NORMAL; false with the alert (key 402) when full.
    bool CheckIsPour() const;
    void SetStatus(MixerStatus _status) { status = _status; }
    void Add(std::shared_ptr<Ingredient> record) { list.push_back(std::move(record)); }
    void Clear() { list.clear(); }
};
