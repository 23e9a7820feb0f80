// Save records the tests and benchmarks share.
#pragma once

#include "data/SaveData.h"

// A late-game save: every drink of `itemsPerPage` per menu page served 100 times, long
// dictionaries with iced keys for every other item, everything bought, odd values.
inline SaveData LateGameSave(int itemsPerPage = 12) {
    SaveData d;
    d.Init();
    d.day = 412;
    d.money = -250;
    for (int page = 1; page <= 4; ++page)
        for (int i = 0; i < itemsPerPage; ++i) {
            const int no = page * 1000 + i;
            if (d.cntDic.ContainsKey(no)) continue;
            d.coffeeList.push_back(no);
            d.cntDic.Add(no, 100);
            d.weightDic.Add(no, 100.0 + i * 0.37);
            if (i % 2 == 0 && !d.weightDic.ContainsKey(no + 100))
                d.weightDic.Add(no + 100, 12.5 - i * 0.01);
        }
    for (int c : {3,  5,  7,  9,  11, 13, 15, 16, 17, 18, 19, 20, 21,
                  22, 23, 24, 25, 26, 27, 28, 29, 36, 37, 38, 39, 40})
        d.ingrList.push_back(c);
    for (int deco = 200; deco <= 217; ++deco) d.decoList.push_back(deco);
    for (int id = 100; id <= 104; ++id) d.toolDic.Set(id, 3);
    d.isClear = true;
    return d;
}
