// The table the colour scheme tests and the robustness entry colour: int columns of fields 101,
// 102 and 103 and three rows, in a table window made under the owner.
#ifndef KD_TESTS_TOOLKIT_SCHEMETESTTABLE_H
#define KD_TESTS_TOOLKIT_SCHEMETESTTABLE_H

#include <windows.h>

#include "WinTbl.h"
#include "WinTblRec.h"

inline tdWinTableRec* MakeSchemeTestTable(HWND hOwner) {
    HWND w = CreateWindowExA(0, "WinTbl", "scheme", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, hOwner,
                             reinterpret_cast<HMENU>((INT_PTR)5), GetModuleHandleA(nullptr), nullptr);
    tdWinTableRec* t = WtFromWindow(w);
    if (!t) return nullptr;
    tdWtColumnRec cols[3] = {};
    for (int i = 0; i < 3; ++i) {
        cols[i].type = WT_TYPE_INT;
        cols[i].dataLength = 4;
        cols[i].width = 60;
        cols[i].fieldId = 101 + i;
    }
    if (WtSetColumns(t, 0, 3, cols, 0) != 0) return nullptr;
    for (int r = 0; r < 3; ++r) {
        int32_t row[3] = {r, r, r};
        WtDo(t, WT_ROW_ADD, -1, row);
    }
    return t;
}

#endif
