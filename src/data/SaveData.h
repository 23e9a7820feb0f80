// The player's whole progress: day, money, what has been bought, serve counts, order weights
// and whether the game is complete. One instance lives for the run (DataReader owns it); every
// change that matters is followed by DataReader::Save().
#pragma once

#include "data/CatalogMap.h"
#include "data/Coffee.h"
#include "data/SerializeDictionary.h"

#include <cstdint>
#include <string>
#include <vector>

class SaveData {
public:
    // Id ranges shared with the shop, the orders and the menu book.
    static constexpr std::int32_t kFirstTool = 100;
    static constexpr std::int32_t kLastTool = 105;
    static constexpr std::int32_t kFirstDeco = 200;
    static constexpr std::int32_t kLastDeco = 217;
    // A weight key whose hundreds digit is 1 is the iced form of the item numbered key - 100.
    static constexpr std::int32_t kIcedOffset = 100;

    std::int32_t day = 0;
    std::int32_t money = 0;  // may go below zero
    std::vector<std::int32_t> coffeeList;
    std::vector<std::int32_t> ingrList;
    std::vector<std::int32_t> decoList;
    SerializeDictionary<std::int32_t, double> weightDic;
    SerializeDictionary<std::int32_t, std::int32_t> toolDic;
    SerializeDictionary<std::int32_t, std::int32_t> cntDic;
    bool isClear = false;

    // The new player's progress.
    void Init();

    // A count of 0 for a newly owned item; false (nothing changed) when it has one.
    bool AddCnt(std::int32_t no);

    // The weight key(s) of a newly owned item: `_w` (the catalog weight when 0), rounded to two
    // decimals, under `no`, and under no + 100 too when the item is made both hot and iced.
    // False when a key was already there (the dictionary refuses it).
    bool AddWeight(std::int32_t no);
    bool AddWeight(std::int32_t no, double _w);
    bool AddWeight(std::int32_t no, double _w, const CatalogMap<std::int32_t, Coffee>& menu);

    // After key `no` was ordered every other key grows by its item's rounded catalog weight.
    void SetWeightDic(std::int32_t no);
    void SetWeightDic(std::int32_t no, const CatalogMap<std::int32_t, Coffee>& menu);

    void PrintWeightDic() const;
    // The record as JSON (diagnostic); dictionaries appear as their key and value lists.
    std::string ToString() const;

    // Two decimals, ties to even, as the weights have always been rounded.
    static double RoundWeight(double w);

    // The catalog the one- and two-argument forms above read (the game manager's menu map,
    // linked when it is built). A lookup without it, or of an item it lacks, throws
    // std::out_of_range: a data error.
    static void SetMenu(const CatalogMap<std::int32_t, Coffee>* menu);

    bool operator==(const SaveData&) const = default;

private:
    static const CatalogMap<std::int32_t, Coffee>& Menu();
    static inline const CatalogMap<std::int32_t, Coffee>* s_menu = nullptr;
};
