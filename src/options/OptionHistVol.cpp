// Historic volatility (see OptionHistVol.h).
#include "options/OptionHistVol.h"

#include <stdio.h>
#include <string.h>

#include <vector>

#include "charts/HistoryFiles.h"
#include "charts/StudyEngine.h"
#include "charts/VfmBars.h"
#include "feed/Feed.h"

float CalcHistoricVolatility(HWND, int nPeriod, const char* pszSymbol)
{
    if (!pszSymbol || !pszSymbol[0] || nPeriod < 2) return -1;
    char szName[48];
    snprintf(szName, sizeof szName, "%.31s", pszSymbol);
    if (!strstr(szName, DailyHistoryExtension)) snprintf(szName, sizeof szName, "%.31s%s", pszSymbol, DailyHistoryExtension);
    VfmBar* p = LoadHistorySeries(szName, nullptr, 1);
    if (!p) return -1;
    int n = (int)VfmBarsHeld(p);
    float fResult = -1;
    if (n > nPeriod + 1) {
        std::vector<float> returns((size_t)n), means((size_t)n);
        // The study's strides are in bytes.
        const int B = (int)sizeof(VfmBar), O = (int)sizeof(float);
        StudyHistVolatility(B, n, nPeriod, &p[1].fClose, returns.data(), O, means.data(), O);
        StudyHistVolatilityFinish(n, nPeriod, 252, returns.data(), O, means.data(), O, 1);
        if (means[(size_t)n - 1] > 0) fResult = means[(size_t)n - 1];
    }
    VfmFreeBars(p);
    return fResult;
}
