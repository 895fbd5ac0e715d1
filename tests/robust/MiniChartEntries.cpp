// Message 48's mini-chart reply: read into a symbol's mini-chart tables. Whatever arrives, a
// series holds at most its 30 points, an intraday series keeps consecutive minutes, and no
// other symbol's series changes unless the reply names that symbol.
#include <windows.h>

#include <string.h>

#include <stdexcept>
#include <string>

#include "charts/ChartRecords.h"
#include "charts/HistoryFiles.h"
#include "charts/MiniChartSeries.h"
#include "feed/Feed.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

int Symbol(const char* pszName)
{
    if (!QBuf && InitSymbolTable() != 0) throw std::runtime_error("no symbol table");
    int n = FindSymbol(pszName, 0);
    return n > 0 ? n - 1 : AddSymbol(pszName, 0);
}

std::string Reply(int nIndex, int nKind, int nPoints)
{
    std::string b(80 + 64 * nPoints, '\0');
    uint16_t w[2] = {48, static_cast<uint16_t>(b.size() - 4)};
    memcpy(&b[0], w, 4);
    memcpy(&b[4], &nIndex, 4);
    memcpy(&b[56], &nKind, 4);
    memcpy(&b[76], &nPoints, 4);
    for (int k = 0; k < nPoints; ++k) {
        char* p = &b[80 + 64 * k];
        p[6] = static_cast<char>(k % 60);
        p[7] = static_cast<char>(9 + k / 60);
        float f = 10.0f + static_cast<float>(k), v = 100.0f * static_cast<float>(k + 1);
        memcpy(p + 20, &f, 4);
        memcpy(p + 24, &v, 4);
    }
    return b;
}

}  // namespace

void AddMiniChartEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_BINARY;
    e.name = "wire.minichart48";
    int n = Symbol("MINI");
    e.seeds = {Reply(n, 1, 5), Reply(n, 0, 30), Reply(n, 0, 1)};
    e.run = [](const std::string& in) {
        const int nOther = Symbol("OTHER");
        const int nMini = Symbol("MINI");
        std::string before;
        for (int t = 0; t < 3; ++t)
            before.append(reinterpret_cast<const char*>(MiniChartSeriesOf(t, nOther)), sizeof(MiniChartSeries));
        int nRefused = MiniChartRepliesRefused();
        // A reply may name the other symbol itself (its index field): then its series may change.
        int nNamed = -1;
        if (in.size() >= 8) memcpy(&nNamed, in.data() + 4, 4);
        StoreMiniChartHistory(in.data(), static_cast<int>(in.size()));
        for (int t = 0; t < 3; ++t) {
            if (nNamed != nOther &&
                memcmp(before.data() + t * sizeof(MiniChartSeries), MiniChartSeriesOf(t, nOther), sizeof(MiniChartSeries)))
                throw std::runtime_error("another symbol's series changed");
            const MiniChartSeries* s = MiniChartSeriesOf(t, nMini);
            if (s->nPoints < 0 || s->nPoints > kMiniChartPoints) throw std::runtime_error("a series past its 30 points");
            if (t != kMiniChartDaily && s->nPoints)
                for (int i = 1; i < kMiniChartPoints; ++i)
                    if (s->points[i].nKey != s->points[i - 1].nKey + 1)
                        throw std::runtime_error("an intraday series lost its consecutive minutes");
        }
        return MiniChartRepliesRefused() == nRefused;
    };
    v.push_back(e);
}

} // namespace robust
