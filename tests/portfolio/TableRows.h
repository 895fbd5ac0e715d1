// The rows of a table read back by display position, as a page shows them.
#ifndef KD_TESTS_PORTFOLIO_TABLEROWS_H
#define KD_TESTS_PORTFOLIO_TABLEROWS_H

#include <vector>

#include "WinTbl.h"

namespace kdtest {

template <typename Row> std::vector<Row> TableRows(tdWinTableRec* t)
{
    std::vector<Row> v;
    for (int i = 0, n = WtGet(t, WT_ROW_COUNT, 0, nullptr); i < n; ++i) {
        Row r;
        if (WtDo(t, WT_ROW_READAT, i, &r) >= 0) v.push_back(r);
    }
    return v;
}

} // namespace kdtest

#endif
