#include "charts/ChartRecords.h"

#include <stdio.h>
#include <string.h>

#include <string>

#include "toolkit/FileReplace.h"

ChartDefaultRecords g_ChartDefaults;

namespace {

// Until the frame hands over its buffers the charts keep their own.
BYTE s_abOwnHeader[sizeof(ChartHeader)];
BYTE s_abOwnPens[sizeof(ChartPenBlock)];
BYTE* s_pHeader = s_abOwnHeader;
BYTE* s_pPens = s_abOwnPens;

const char kChartDefFile[] = "Chart.def";

} // namespace

void SetChartDefaultBuffers(BYTE* pHeader372, BYTE* pPenBlock108)
{
    s_pHeader = pHeader372 ? pHeader372 : s_abOwnHeader;
    s_pPens = pPenBlock108 ? pPenBlock108 : s_abOwnPens;
}

ChartHeader* ChartDefaultHeader() { return reinterpret_cast<ChartHeader*>(s_pHeader); }
ChartPenBlock* SharedChartPenBlock() { return reinterpret_cast<ChartPenBlock*>(s_pPens); }

bool LoadChartDefaults() { return LoadChartDefaultsFrom(kChartDefFile); }

bool LoadChartDefaultsFrom(const char* pszPath)
{
    FILE* f = fopen(pszPath, "rb");
    if (!f) return false;
    // The whole file is read first: a short file changes nothing, and the pen block is taken only
    // when all of it is there.
    static BYTE abFile[kChartDefFullBytes];
    size_t n = fread(abFile, 1, sizeof abFile, f);
    fclose(f);
    if (n < (size_t)kChartDefFileBytes) return false;
    ChartDefaultRecords& d = g_ChartDefaults;
    memcpy(&d.fileHeader, abFile, sizeof d.fileHeader);
    memcpy(d.abProperties, abFile + 372, sizeof d.abProperties);
    if (!d.bSlotsReadOnly) memcpy(d.slots, abFile + 372 + 144, kChartStoredSlots * sizeof(ChartStudySlot));
    // Run-time references read from a file mean nothing here.
    d.fileHeader.mainSeries = d.emptySeries;
    d.fileHeader.uPenBlockRef = 0;
    for (ChartStudySlot& s : d.slots) {
        s.uResultRef = 0;
        s.uTitleRef = 0;
        memset(s.auSeriesObj, 0, sizeof s.auSeriesObj);
        s.result = d.emptySeries;
    }
    if (n == (size_t)kChartDefFullBytes) memcpy(s_pPens, abFile + kChartDefFileBytes, sizeof(ChartPenBlock));
    return true;
}

int SaveChartDefaults(const ChartStateBlock* pChart) { return SaveChartDefaultsTo(pChart, kChartDefFile); }

int SaveChartDefaultsTo(const ChartStateBlock* pChart, const char* pszPath)
{
    if (!pChart) return -1;
    const ChartStateRecords* c = StateRecords(pChart);
    memcpy(s_pHeader, &c->header, sizeof c->header);
    memcpy(g_ChartDefaults.abProperties, c->header.abProperties, sizeof g_ChartDefaults.abProperties);
    std::string bytes;
    bytes.reserve(kChartDefFullBytes);
    bytes.append(reinterpret_cast<const char*>(&c->header), sizeof c->header);
    bytes.append(reinterpret_cast<const char*>(g_ChartDefaults.abProperties), sizeof g_ChartDefaults.abProperties);
    bytes.append(reinterpret_cast<const char*>(c->slots), sizeof c->slots);
    bytes.append(reinterpret_cast<const char*>(s_pPens), sizeof(ChartPenBlock));
    return WriteFileReplacing(pszPath, bytes) ? 0 : -1;
}

void ResetChartCaches()
{
    ChartDefaultRecords& d = g_ChartDefaults;
    for (ChartStudySlot& s : d.slots) {
        s.uResultRef = 0;
        s.uTitleRef = 0;
    }
    ChartDefaultHeader()->mainSeries.pBars = nullptr;
    for (ChartOverlay& o : d.overlays) o.series.pBars = nullptr;
}

// The stored form of a chart: header (marker in place of the pen reference), slots 0 to 69, the
// overlays, the reserved table with its references cleared, the names of the overlays in use
// and the pen block. The chart keeps its overlay names in the block's names part.
bool WriteChartState(int nViewType, const void* pChartState, FILE* f)
{
    if (nViewType != 10 || !pChartState || !f) return false;
    const ChartStateRecords* c = static_cast<const ChartStateRecords*>(pChartState);
    ChartDefaultRecords& d = g_ChartDefaults;
    for (ChartReservedRecord& r : d.reserved) r.uRef = 0;

    ChartHeader h = c->header;
    h.uPenBlockRef = kChartExtraMarker;
    // The main series is this run's (the reader puts the chart defaults' in its place).
    memset(&h.mainSeries, 0, sizeof h.mainSeries);
    ChartReservedRecord reserved[kChartReservedRecords];
    memcpy(reserved, c->reserved, sizeof reserved);
    for (ChartReservedRecord& r : reserved) r.uRef = 0;
    for (int i = 0; i < kChartOverlays; i++) {
        memset(d.names.aszNames[i], 0, sizeof d.names.aszNames[i]);
        if (c->overlays[i].nInUse) {
            strncpy(d.names.aszNames[i], c->names.aszNames[i], sizeof d.names.aszNames[i] - 1);
        }
    }
    memcpy(d.names.abTail, c->names.abTail, sizeof d.names.abTail);
    bool bOk = fwrite(&h, sizeof h, 1, f) == 1 && fwrite(c->slots, sizeof c->slots, 1, f) == 1 &&
               fwrite(c->overlays, sizeof c->overlays, 1, f) == 1 && fwrite(reserved, sizeof reserved, 1, f) == 1 &&
               fwrite(&d.names, sizeof d.names, 1, f) == 1;
    for (int i = 0; i < kChartOverlays; i++) {
        d.overlays[i].nInUse = 0;
        memset(d.names.aszNames[i], 0, sizeof d.names.aszNames[i]);
    }
    return bOk && fwrite(&c->pens, sizeof c->pens, 1, f) == 1;
}

// ---- the five chart blocks of a page file

namespace {

ChartHeader* DefaultsHeader() { return ChartDefaultHeader() ? ChartDefaultHeader() : &g_ChartDefaults.fileHeader; }

}  // namespace

void CopyChartDefaultBlocks(BYTE* pOut)
{
    ChartDefaultRecords& d = g_ChartDefaults;
    BYTE* p = pOut;
    memcpy(p, DefaultsHeader(), sizeof(ChartHeader));
    p += sizeof(ChartHeader);
    memcpy(p, d.slots, kChartStoredSlots * sizeof(ChartStudySlot));
    p += kChartStoredSlots * sizeof(ChartStudySlot);
    memcpy(p, d.overlays, sizeof d.overlays);
    p += sizeof d.overlays;
    for (int i = 0; i < kChartReservedRecords; i++) {
        ChartReservedRecord r = d.reserved[i];
        r.uRef = 0;
        memcpy(p, &r, sizeof r);
        p += sizeof r;
    }
    memcpy(p, &d.names, sizeof d.names);
}

void TakeChartDefaultBlocks(const BYTE* pIn)
{
    ChartDefaultRecords& d = g_ChartDefaults;
    const BYTE* p = pIn;
    if (!d.bSlotsReadOnly) {
        // The run-time parts of the header stay the program's: its main series and pen block.
        ChartHeader* h = DefaultsHeader();
        const SeriesDescriptor main = h->mainSeries;
        const uint32_t uPens = h->uPenBlockRef;
        memcpy(h, p, sizeof(ChartHeader));
        h->mainSeries = main;
        h->uPenBlockRef = uPens;
        h->nMouseDown = 0;
        memcpy(d.slots, p + sizeof(ChartHeader), kChartStoredSlots * sizeof(ChartStudySlot));
        for (int k = 0; k < kChartStoredSlots; k++) {
            ChartStudySlot& s = d.slots[k];
            s.uResultRef = s.uTitleRef = 0;
            memset(s.auSeriesObj, 0, sizeof s.auSeriesObj);
            s.result = d.emptySeries;
        }
    }
    p += sizeof(ChartHeader) + kChartStoredSlots * sizeof(ChartStudySlot);
    memcpy(d.overlays, p, sizeof d.overlays);
    for (ChartOverlay& o : d.overlays) {
        o.series = d.emptySeries;
        o.uSymbolRef = o.uSeriesObj = 0;
    }
    p += sizeof d.overlays;
    memcpy(d.reserved, p, kChartReservedRecords * sizeof(ChartReservedRecord));
    for (int i = 0; i < kChartReservedRecords; i++) d.reserved[i].uRef = 0;
    p += kChartReservedRecords * sizeof(ChartReservedRecord);
    memcpy(&d.names, p, sizeof d.names);
}
