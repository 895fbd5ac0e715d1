// The chart hot-key store "charts.ctl": every key looked up in a mutated store. A record is
// taken only whole, a damaged one removes the store, and the marker never outlives an access.
#include <windows.h>

#include <string.h>

#include <stdexcept>
#include <string>

#include "charts/ChartHotKeys.h"
#include "robust/RobustEntries.h"

namespace robust {

void AddChartHotKeyFileEntries(std::vector<Entry>& v)
{
    static const char* const kKeys[] = {"CTL-A", "+000F5", "SFT+LARROW", "+SFTB"};
    Entry e;
    e.shape = SHAPE_BINARY;
    e.name = "file.chartsctl";
    {
        DeleteFileA(kChartHotKeyStore);
        ChartHotKeyRec r;
        for (int i = 0; i < 4; ++i) {
            memset(&r, 0, sizeof r);
            r.auAction[i * 5] = 1;
            r.uMinutes = static_cast<uint32_t>(i * 5);
            SaveChartHotKey(&r, 0, kKeys[i]);
        }
        e.seeds.push_back(ReadWholeFile(kChartHotKeyStore));
        DeleteFileA(kChartHotKeyStore);
    }
    e.run = [](const std::string& in) {
        WriteWholeFile(kChartHotKeyStore, in);
        int nFound = 0;
        for (const char* pszKey : kKeys) {
            struct {
                ChartHotKeyRec r;
                BYTE abGuard[8];
            } buf;
            memset(&buf, 0x5A, sizeof buf);
            nFound += ChartHotKeyHasAction(&buf.r, pszKey);
            for (BYTE b : buf.abGuard)
                if (b != 0x5A) throw std::runtime_error("a hot key read past its record");
            if (GetFileAttributesA(kChartHotKeyMarker) != INVALID_FILE_ATTRIBUTES)
                throw std::runtime_error("crash.ctl left after an access");
        }
        DeleteFileA(kChartHotKeyStore);
        return nFound > 0;
    };
    v.push_back(e);
}

} // namespace robust
