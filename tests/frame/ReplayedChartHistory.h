// A chart of a layout comes back only when its period loads a series: the pending chart state's
// period made daily, and a short daily history of its symbol in the installation's store.
#pragma once

#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "charts/ChartState.h"
#include "charts/HistoryFiles.h"
#include "charts/VfmBars.h"

namespace kdtest {

inline void MakePendingChartDaily() {
    const int32_t nDaily = 100;
    memcpy(g_PendingChartState.abHead + 52, &nDaily, 4);
}

inline void StoreReplayedChartHistory(const char* pszSymbol) {
    CloseHistoryDbs();
    std::string record = std::string(pszSymbol) + ".US1";
    std::vector<VfmBar> bars;
    for (uint32_t i = 0; i < 5; ++i) bars.push_back(VfmBar{739000 + i, 0, 10, 11, 9, 10, 100, 0});
    VfmFile* pFile = OpenHistoryDb(record.c_str());
    if (!pFile || VfmCreateSeries(pFile, record.c_str(), nullptr) != 0) return;
    VfmAppendBars(pFile, record.c_str(), bars.data(), static_cast<int>(bars.size()));
}

} // namespace kdtest
