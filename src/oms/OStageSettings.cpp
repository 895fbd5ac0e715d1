// The OMS Staging window's settings: "OStage.oms" (placement, split heights, ticket and menu
// state, link group, the warning and the alert options), the colour names "OStage.tab", the
// two tables' layout files and the default layout.
#include "oms/OStageSettings.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "WinTblRec.h"
#include "oms/OActiveInternal.h"
#include "toolkit/FileReplace.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"

namespace {

// Formats and parses the staging window's settings and puts colours, font and columns on its two
// tables. A save replaces the settings file first and then saves both table layouts. A load parses
// the settings file, loads the layouts, and then either resets to the defaults or copies the
// unconfirmed table's colours and font to both tables. Colours and font travel between these steps
// as one tdViewParamsRec. The functions that touch the tables fetch them through OStageCurrent and
// leave early while it gives null.
const char kFile[] = "OStage.oms", kLegend[] = "OStage.tab", kUnconfFile[] = "OStageU.oms", kConfFile[] = "OStageC.oms";

bool Exists(const char* psz) { return GetFileAttributesA(psz) != INVALID_FILE_ATTRIBUTES; }

} // namespace

// The position of a name is its colour index, and StagingRowColor returns these same numbers: an
// order with status '8' gets 3, "Rejected". Moving a name without changing the numbers there would
// mislabel the rows.
const char* const kOStageColorNames[13] = {"Default", "Pending New", "Confirmed", "Rejected", "Phone In",
                                           "Part Fill", "Filled", "Cancel Request", "Cancel Replace",
                                           "Canceled", "Grid Color", "Focus Rectangle", "Highlight Row"};

// OnInitDialog runs this before it reads the settings, because LoadOStageColors takes the entry
// names back from this file.
bool WriteOStageColorNames() {
    std::string s;
    for (const char* p : kOStageColorNames) s += std::string(p) + "\n";
    return WriteFileReplacing(kLegend, s);
}

namespace {

// The keys of "OStage.oms" in the order they are written; the alert lines only while the alert
// window exists (bAlerts), and any of them read back turns bAlerts on.
std::vector<OmsSettingKey<OStageSettings>> Keys() {
    using K = OmsSettingKey<OStageSettings>;
    bool OStageSettings::*const pAlerts = &OStageSettings::bAlerts;
    return OmsWindowKeys<OStageSettings>({K::Number("Unconf Height res", &OStageSettings::nUnconfRes),
                                          K::Flag("Show Ticket Info", &OStageSettings::bShowTicket),
                                          K::Flag("Show on Insert", &OStageSettings::bRestoreOnNew, K::kFlagIfOne),
                                          K::Number("Unconf Height max", &OStageSettings::nUnconfMax)},
                                         {K::Flag("Display Alerts", &OStageSettings::bDisplay).InGroup(pAlerts),
                                          K::Flag("Play Sound", &OStageSettings::bSound).InGroup(pAlerts),
                                          K::Flag("Play Custom Sound", &OStageSettings::bCustomSound).InGroup(pAlerts),
                                          K::Text("Sound File", &OStageSettings::soundFile, 260).InGroup(pAlerts)});
}

} // namespace

std::string FormatOStageFile(const OStageSettings& s) { return FormatOmsSettings("OStage", Keys(), s); }

// Values the file lacks keep what the caller put in *s, so pass a struct that already holds the
// defaults.
int ParseOStageFile(const char* pszPath, OStageSettings* s) {
    OmsSettingsReader f(pszPath, "OStage");
    if (f.Form() == 1) {
        std::vector<std::string> v = f.BareValues(10, true);
        // Slot 0 is null because the first bare value is the face name, not a number. The fourth
        // value (i == 3) goes to s->y.
        int* targets[] = {nullptr, &s->nFontHeight, &s->x, &s->y, &s->cx, &s->cy, &s->nUnconfRes};
        for (int i = 0; i < (int)v.size(); ++i) {
            // 31 characters are what a LOGFONT face name holds beside its terminator.
            if (i == 0) s->face = v[0].substr(0, 31);
            else if (i <= 6) *targets[i] = atoi(v[i].c_str());
            else if (i == 7) s->bShowTicket = atoi(v[i].c_str()) != 0;
            else if (i == 8) s->bRestoreOnNew = v[i][0] == '1';
            else if (i == 9) s->nUnconfMax = atoi(v[i].c_str());
        }
    } else if (f.Form() == 2) {
        f.ReadKeys(Keys(), false, s);
    }
    return f.Form();
}

void OStageDefaultColors(tdViewParamsRec* p) {
    // Zeroing also leaves nBold and nItalic at 0, so the default font is regular.
    memset(p, 0, sizeof *p);
    for (int i = 0; i < kOStageColorCount; ++i) {
        p->aText[i] = RGB(0, 0, 0);
        p->aBack[i] = RGB(255, 255, 255);
    }
    p->aText[1] = RGB(0, 0, 160);
    p->aText[3] = RGB(200, 0, 0);
    p->aText[10] = RGB(192, 192, 192);
    p->aText[12] = RGB(255, 255, 255);
    p->aBack[12] = RGB(0, 0, 128);
    p->nFontHeight = 15;
    snprintf(p->szFace, sizeof p->szFace, "%s", "Arial");
}

void OStageColorsOfTable(tdWinTableRec* t, tdViewParamsRec* p) {
    // The defaults go in first, so a null table or one without a readable font still yields a
    // complete record.
    OStageDefaultColors(p);
    if (!t) return;
    for (int i = 0; i < kOStageColorCount; ++i) {
        p->aText[i] = (COLORREF)WtGetColorIndexColor(t, i, 0);
        p->aBack[i] = (COLORREF)WtGetColorIndexColor(t, i, 1);
    }
    LOGFONTA lf = {};
    if (t->font && GetObjectA(t->font, sizeof lf, &lf) == sizeof lf) {
        // The record keeps only the size: heights of -15 and 15 both become 15.
        p->nFontHeight = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
        snprintf(p->szFace, sizeof p->szFace, "%s", lf.lfFaceName);
        p->nBold = lf.lfWeight >= FW_BOLD ? 1 : 0;
        p->nItalic = lf.lfItalic ? 1 : 0;
    }
}

int ReadOStageColorNames(const char* pszPath, char (*paszNames)[48]) {
    // Cleared before the file is opened, so a missing file gives 13 empty names and the answer 0.
    memset(paszNames, 0, sizeof(char[48]) * kOStageColorCount);
    FILE* fp = fopen(pszPath, "rt");
    if (!fp) return 0;
    int n = 0;
    char line[256];
    while (n < kOStageColorCount && fgets(line, sizeof line, fp)) {
        // fgets stops after 255 characters, so a missing newline means that the line goes on or
        // that the file ended. The loop below then reads up to the next newline or the end of the
        // file.
        const bool bWhole = strchr(line, '\n') != nullptr;
        line[strcspn(line, "\r\n")] = 0;
        snprintf(paszNames[n++], 48, "%s", line);
        // The rest of a longer line belongs to no entry.
        for (int c = 0; !bWhole && (c = fgetc(fp)) != EOF && c != '\n';) {}
    }
    fclose(fp);
    return n;
}

void LoadOStageColors(HWND, const tdViewParamsRec& p) {
    const OStageTables* w = OStageCurrent();
    if (!w) return;
    char aszNames[kOStageColorCount][48];
    ReadOStageColorNames(kLegend, aszNames);
    for (tdWinTableRec* t : {w->pUnconf, w->pConf}) {
        for (int i = 0; i < kOStageColorCount; ++i) {
            tdWtColorIndexRec e = {};
            // Reading the entry first keeps the flags it already has; only the two colours, the
            // name and one flag bit are changed.
            WtGetColorIndex(t, i, &e);
            e.text = p.aText[i];
            e.back = p.aBack[i];
            e.flags |= 1;
            // The copy takes sizeof e.name bytes out of a 48-byte name, so that field must not be
            // wider than 48.
            memcpy(e.name, aszNames[i], sizeof e.name);
            WtSetColorIndex(t, i, &e);
        }
        WtSetColorPair(t, WT_COLOR_FOCUSRECT, 1, (INT_PTR)p.aText[11], 0);
        WtSetColorPair(t, WT_COLOR_GRID, 1, (INT_PTR)p.aText[10], 0);
        WtSetColorPair(t, WT_COLOR_HIGHLIGHT, 2, (INT_PTR)p.aText[12], (int)p.aBack[12]);
        InvalidateRect(t->hwnd, nullptr, TRUE);
    }
    InvalidateRect(w->hWnd, nullptr, TRUE);
}

void ApplyOStageFont(HWND, const tdViewParamsRec& p) {
    const OStageTables* w = OStageCurrent();
    if (!w) return;
    LOGFONTA lf = {};
    // A height of 0 or less falls back to 15, just as an empty face name falls back to "Arial".
    lf.lfHeight = p.nFontHeight > 0 ? p.nFontHeight : 15;
    lf.lfWeight = p.nBold == 1 ? 700 : 400;
    lf.lfItalic = p.nItalic == 1 ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", p.szFace[0] ? p.szFace : "Arial");
    for (tdWinTableRec* t : {w->pUnconf, w->pConf}) {
        WtSetFont(t, &lf);
        WtLayout(t);
        InvalidateRect(t->hwnd, nullptr, TRUE);
    }
}

void ResetOStageDefaults(HWND hWnd, bool bTellControlBar) {
    const OStageTables* w = OStageCurrent();
    if (!w) return;
    // The field ids in their left-to-right order on screen.
    static const int kFields[] = {16052, 1038, 1036, 1030, 1034, 1001, 1024, 1016, 1021, 1019, 1023, 1008, 1000, 1005};
    tdViewParamsRec colors;
    OStageDefaultColors(&colors);
    if (bTellControlBar && g_Host.pfnSendFontToToolBar) {
        LOGFONTA lf = {};
        lf.lfHeight = colors.nFontHeight;
        lf.lfWeight = 700;
        snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", colors.szFace);
        g_Host.pfnSendFontToToolBar(&lf);
    }
    LoadOStageColors(hWnd, colors);
    ApplyOStageFont(hWnd, colors);
    for (tdWinTableRec* t : {w->pUnconf, w->pConf}) {
        tdWtPaneRec* p = t && t->panes[0] ? t->panes[0] : nullptr;
        if (!p) continue;
        // Every column is hidden first, so a column whose field is not in kFields ends up hidden.
        for (int i = 0; i < p->colCount; ++i) p->cols[i].flags |= WT_CF_HIDDEN;
        int nAt = 0;
        for (int nField : kFields) {
            for (int r = 0; r < p->colCount; ++r) {
                if ((int)p->cols[r].fieldId != nField) continue;
                p->cols[r].flags &= ~WT_CF_HIDDEN;
                // cols[k].order holds the index of the column shown at position k. If the wanted
                // field is cols[5] and cols[2].order is 5, the column moves from position 2 to
                // nAt.
                for (int k = 0; k < p->colCount; ++k)
                    if (p->cols[k].order == r) {
                        WtMoveColumn(t, 0, k, nAt);
                        break;
                    }
                // Counts only the fields that were found, so a field the table lacks leaves no gap
                // in the positions.
                ++nAt;
                break;
            }
        }
        // The multi-selection bit is carried over because OnInitDialog set it and the staging
        // actions work on several selected rows.
        WtSet(t, WT_TBL_OPTIONS, 0, 452 | (t->options & WT_OPT_MULTISEL), 0);
        WtLayout(t);
        WtAutoSizeColumns(t, -1, -1, 7);
    }
}

int WriteOStageSettings(HWND hWnd, const OStageSettings& s) {
    const OStageTables* w = OStageCurrent();
    if (!w || w->hWnd != hWnd) return -1;
    // When the settings file cannot be replaced, the layouts are left as they were.
    if (!WriteFileReplacing(kFile, FormatOStageFile(s))) return -1;
    WtSaveSettings(w->pUnconf, kUnconfFile, 3);
    WtSaveSettings(w->pConf, kConfFile, 3);
    return 0;
}

int ReadOStageSettings(HWND hWnd, OStageSettings* s) {
    const OStageTables* w = OStageCurrent();
    if (!w || w->hWnd != hWnd) return -1;
    int nForm = ParseOStageFile(kFile, s);
    // Both loads are tried before the results are judged; a failure of either resets both tables,
    // so they do not end up with different looks.
    const bool bU = Exists(kUnconfFile) && WtLoadSettings(w->pUnconf, kUnconfFile, 3) >= 0;
    const bool bC = Exists(kConfFile) && WtLoadSettings(w->pConf, kConfFile, 3) >= 0;
    if (!bU || !bC) {
        ResetOStageDefaults(hWnd, false);
    } else {
        // Both layouts carry the colours and font: the unconfirmed table's become the window's.
        tdViewParamsRec colors;
        OStageColorsOfTable(w->pUnconf, &colors);
        LoadOStageColors(hWnd, colors);
        ApplyOStageFont(hWnd, colors);
    }
    return nForm;
}
