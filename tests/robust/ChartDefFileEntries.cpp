// The chart defaults file "Chart.def": read into the shared chart defaults. A file shorter than
// its three blocks changes nothing, the pen block is taken only whole, and no run-time reference
// read from the file survives the load.
#include <windows.h>

#include <string.h>

#include <stdexcept>
#include <string>

#include "charts/ChartRecords.h"
#include "robust/RobustEntries.h"

namespace robust {

void AddChartDefFileEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_BINARY;
    e.name = "file.chartdef";
    e.seeds = {std::string(kChartDefFullBytes, '\x11'), std::string(kChartDefFileBytes, '\x22'), std::string(400, '\x33')};
    e.run = [](const std::string& in) {
        const char kFile[] = "Chart.def";
        WriteWholeFile(kFile, in);
        static ChartDefaultRecords before;
        memcpy(&before, &g_ChartDefaults, sizeof before);
        ChartPenBlock pens = *SharedChartPenBlock();
        bool bApplied = LoadChartDefaults();
        DeleteFileA(kFile);
        std::string fault;
        if (in.size() < (size_t)kChartDefFileBytes) {
            if (bApplied || memcmp(&before, &g_ChartDefaults, sizeof before) != 0)
                fault = "a short file changed the defaults";
        } else if (!bApplied) {
            fault = "a whole file was not applied";
        }
        if (fault.empty() && in.size() < (size_t)kChartDefFullBytes && memcmp(&pens, SharedChartPenBlock(), sizeof pens) != 0)
            fault = "a part pen block was taken";
        for (const ChartStudySlot& s : g_ChartDefaults.slots)
            if (fault.empty() && (s.uResultRef || s.uTitleRef || s.result.pBars))
                fault = "a study slot kept a reference from the file";
        if (fault.empty() && (g_ChartDefaults.fileHeader.mainSeries.pBars || g_ChartDefaults.fileHeader.uPenBlockRef))
            fault = "the header kept a reference from the file";
        if (!fault.empty())
            throw std::runtime_error(fault);
        return true;
    };
    v.push_back(e);
}

} // namespace robust
