// The chart export (command 6020): the main series to a comma-separated text file.
#include "charts/ChartDialogs.h"

#include <stdio.h>

#include "charts/ChartWindow.h"
#include "feed/Feed.h"
#include "feed/FeedWindows.h"
#include "toolkit/MsgBox.h"

namespace {

// Returns false both when the dialog is cancelled and when it comes back without a path. The path
// is cut to fit cchPath, terminator included.
bool AskWithSaveDialog(HWND hOwner, char* pszPath, int cchPath)
{
    char sz[MAX_PATH] = "";
    if (!ShowChartExportDialog(hOwner, sz, 0, 2) || !sz[0]) return false;
    lstrcpynA(pszPath, sz, cchPath);
    return true;
}

}  // namespace

// A replaceable hook: ExportChartCsv calls whatever is set here, and a null hook ends the export
// like a cancelled dialog.
ChartExportAskFn g_pfnAskChartExportFile = AskWithSaveDialog;

// Element 0 is no bar: its date word holds the count. With a count of 5 the loop writes bars 1 to
// 4. A null array still makes a file with just the header line, and returns true.
bool WriteChartCsv(const ChartBar* pBars, const char* pszPath)
{
    FILE* f = fopen(pszPath, "w+");
    if (!f) return false;
    fputs("<date>,<time>,<open>,<high>,<low>,<close>,<vol>,<o/i>\n", f);
    // The newest bar is still forming: it is left out.
    const int nCount = pBars ? static_cast<int>(pBars[0].uDate) : 0;
    for (int i = 1; i < nCount; ++i) {
        const ChartBar& b = pBars[i];
        tdDayDate d = {};
        d.nDayNumber = static_cast<int32_t>(b.uDate);
        DayNumberToDate(&d);
        // Dates and times run together without separators, so 5 January 2024 at 9:05 becomes
        // "20240105,09:05". Volume and open interest are padded with blanks to ten places.
        fprintf(f, "%4.2d%2.2d%2.2d,%2.2d:%2.2d,%f,%f,%f,%f,%10.0f,%10.0f\n", d.nYear, d.nMonth, d.nDay,
                BarHour(b.uTime), BarMinute(b.uTime), b.fOpen, b.fHigh, b.fLow, b.fClose, b.fVolume, b.fExtra);
    }
    fclose(f);
    return true;
}

int ExportChartCsvTo(HWND hControl, const char* pszPath)
{
    ChartWindow* w = ChartWindowOf(hControl);
    if (!w || !pszPath || !*pszPath) return -1;
    if (!WriteChartCsv(w->rec.header.mainSeries.pBars, pszPath)) {
        // Saying nothing here would let the trader think the bars were saved.
        ShowMessageBox(ChartViewOf(hControl), "Unable to create the export file.", "Chart Export", MB_OK | MB_ICONERROR);
        return -1;
    }
    return 0;
}

int ExportChartCsv(HWND hControl)
{
    // Checked before asking, so a view without a chart shows no file dialog.
    if (!ChartWindowOf(hControl)) return -1;
    char szPath[MAX_PATH] = "";
    if (!g_pfnAskChartExportFile || !g_pfnAskChartExportFile(ChartViewOf(hControl), szPath, sizeof szPath)) return -1;
    return ExportChartCsvTo(hControl, szPath);
}
