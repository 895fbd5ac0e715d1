// The OMS Active window's settings: "OActive.oms" (placement, split heights, switches), the
// colour legend "OActive.tab", the three tables' layout files and the default layout.
#include "oms/OActiveSettings.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "WinTblRec.h"
#include "oms/OActiveInternal.h"
#include "orders/OtMenus.h"
#include "toolkit/FileReplace.h"
#include "../../resources/oms_ids.h"

namespace {

// Keeps the window's state in a settings file plus one layout file for each of its three tables.
// One key list drives both the text that is written and the keyed form that is read, while an
// older bare-value form is read by position. Loading fills the caller's struct first, then copies
// three values to globals, then loads the table layouts, falling back to a default column
// arrangement. Saving and loading work on the tables OActiveCurrent returns and refuse when its
// window is not the one passed in.
const char kFile[] = "OActive.oms", kLegend[] = "OActive.tab";
const char kOrdersFile[] = "OActiveO.oms", kDetailsFile[] = "OActiveD.oms", kQuickFile[] = "OActiveQV.oms";

// The names passed here have no directory, so they resolve against the process's current
// directory. A directory of that name also counts as existing.
bool Exists(const char* psz) { return GetFileAttributesA(psz) != INVALID_FILE_ATTRIBUTES; }

// Hides every column, then shows the named ones from the left in this order.
void ShowColumns(tdWinTableRec* t, std::initializer_list<const char*> names) {
    tdWtPaneRec* p = t && t->panes[0] ? t->panes[0] : nullptr;
    if (!p) return;
    for (int i = 0; i < p->colCount; ++i) p->cols[i].flags |= WT_CF_HIDDEN;
    int nAt = 0;
    for (const char* pszName : names) {
        // r is the column's index in cols, not its place on screen. A name that matches no header
        // is skipped without using up a place, so the next match takes the same nAt.
        for (int r = 0; r < p->colCount; ++r) {
            if (strncmp(p->cols[r].header, pszName, sizeof p->cols[r].header) != 0) continue;
            p->cols[r].flags &= ~WT_CF_HIDDEN;
            int nFrom = -1;
            // The order array maps a screen position to a column index, so the position is found
            // by searching for r. The search is repeated for each name because earlier moves shift
            // the positions.
            for (int k = 0; k < p->colCount; ++k)
                if (p->cols[k].order == r) nFrom = k;
            if (nFrom >= 0) WtMoveColumn(t, 0, nFrom, nAt);
            ++nAt;
            break;
        }
    }
    WtLayout(t);
}

} // namespace

const char* const kOActiveLegendNames[28] = {
    "Default", "Confirmed", "Part Fill", "Filled", "Done For Day", "Canceled", "Replaced", "Cancel Pending",
    "Stopped", "Rejected", "Suspended", "Pending New", "Calculated", "Expired", "Accept Bid", "Pending Replace",
    "!!Parent Orders", "!!Child Orders", "Grid Color", "Focus Rectangle", "Highlight Row", "Recv'd New",
    "Replace Recv'd", "Cxl Recv'd", "Cxl Reject - ECN", "Cxl Reject - Not Found", "Cxl Reject - Too Many",
    "Cxl Reject - Unconfirmed"};
// Paired by index with kOActiveLegendNames, so an entry added or moved in one array must change in
// the other. The numbers are text so that the two "!!" rows can stay blank.
static const char* const kLegendNumbers[28] = {"0", "5", "14", "13", "11", "3", "20", "4", "21", "18",
                                               "22", "15", "2", "12", "1", "16", "", "", "24", "23",
                                               "25", "17", "19", "6", "7", "8", "9", "10"};

std::string FormatOActiveLegend() {
    std::string s;
    for (int i = 0; i < 28; ++i) {
        char sz[64];
        // The longest name has 24 characters, so the padding keeps the colons aligned. Each line
        // is 25 + 1 + 1 + 2 + 1 = 30 characters, well within the buffer.
        snprintf(sz, sizeof sz, "%-25s:\t%-2s\n", kOActiveLegendNames[i], kLegendNumbers[i]);
        s += sz;
    }
    return s;
}

bool WriteOActiveLegend() { return WriteFileReplacing(kLegend, FormatOActiveLegend()); }

namespace {

// The keys of "OActive.oms" in the order they are written.
std::vector<OmsSettingKey<OActiveSettings>> Keys() {
    using K = OmsSettingKey<OActiveSettings>;
    return OmsWindowKeys<OActiveSettings>({K::Number("Order Tbl Height res", &OActiveSettings::nOrderRes),
                                           K::Number("Detail Tbl Height res", &OActiveSettings::nDetailRes),
                                           K::Flag("Show Detail Tbl", &OActiveSettings::bShowDetails),
                                           K::Number("Order Tbl Height max", &OActiveSettings::nOrderMax),
                                           K::Number("Detail Tbl Height max", &OActiveSettings::nDetailMax)},
                                          {K::Flag("Close Order Entry", &OActiveSettings::bCloseOrderEntry)});
}

} // namespace

std::string FormatOActiveFile(const OActiveSettings& s) { return FormatOmsSettings("OActive", Keys(), s); }

// Returns the form found in the file. Apart from the fields cleared here, a field the file doesn't
// supply keeps the caller's value, so the caller should set defaults first.
int ParseOActiveFile(const char* pszPath, OActiveSettings* s) {
    s->bMultiWarn = false;
    s->x = s->y = s->cx = s->cy = 0;
    OmsSettingsReader f(pszPath, "OActive");
    if (f.Form() == 1) {
        // Bare values: face, height, X, Y, width, height and the five split values.
        std::vector<std::string> v = f.BareValues(12, false);
        const int n = (int)v.size();
        if (n > 0) s->face = v[0].substr(0, 31);
        // Slot i - 1 belongs to value i, value 0 being the face. The null slot stands for value 8,
        // the bool, which an int pointer can't address. For example, value 6 goes through
        // targets[5] to nOrderRes and value 9 through targets[8] to nOrderMax.
        int* targets[] = {&s->nFontHeight, &s->x, &s->y, &s->cx, &s->cy, &s->nOrderRes, &s->nDetailRes, nullptr,
                          &s->nOrderMax, &s->nDetailMax};
        // A short file just ends the loop early, leaving the remaining fields alone; a value past
        // index 10 is ignored.
        for (int i = 1; i < n && i <= 10; ++i) {
            if (i == 8) s->bShowDetails = atoi(v[i].c_str()) != 0;
            else if (targets[i - 1]) *targets[i - 1] = atoi(v[i].c_str());
        }
    } else if (f.Form() == 2) {
        s->nLinkGroup = 0;
        f.ReadKeys(Keys(), true, s);
    }
    return f.Form();
}

// Both parameters are ignored; the tables come from OActiveCurrent, and without a current window
// nothing happens.
void ResetOmsTables(HWND, bool) {
    const OActiveTables* w = OActiveCurrent();
    if (!w) return;
    ShowColumns(w->pOrders, {"Symbol", "Parent Order No", "Order No", "Action", "Total Pending", "Reported Shares",
                             "Quantity", "Price", "Leaves", "Last", "Executed Shares", "Commission", "Commission Type",
                             "Avg Price Reported", "Avg Price Executed", "Status", "User", "Trader", "Account",
                             "Domain"});
    ShowColumns(w->pDetails, {"Symbol", "Action", "Parent Order No", "Order No", "Type", "Status", "Quantity", "Leaves",
                              "Total Pending", "Executed Shares", "Reported Shares", "Price", "Last", "Commission",
                              "Commission Type"});
    ShowColumns(w->pQuickView, {"Avg Price Reported", "Avg Price Executed", "Last", "User", "Trader", "Account", "Domain"});
    // The order table has the 0xC0 bits cleared and the detail table has them set: 0x1C4 is 0xC0
    // plus the 0x104 that both get. Other option bits are kept.
    w->pOrders->options = (w->pOrders->options & ~0xC0u) | 0x104;
    w->pDetails->options |= 0x1C4;
    for (tdWinTableRec* t : {w->pOrders, w->pDetails}) {
        SetOmsHeaderColors(t);
        WtAutoSizeColumns(t, -1, -1, 7);
    }
    InvalidateRect(w->hWnd, nullptr, TRUE);
}

int WriteOActiveSettings(HWND hWnd, const OActiveSettings& s) {
    const OActiveTables* w = OActiveCurrent();
    if (!w || w->hWnd != hWnd) return -1;
    // The settings file goes first, so when it can't be written the three layout files are left as
    // they were. A return of 0 reports on this file alone.
    if (!WriteFileReplacing(kFile, FormatOActiveFile(s))) return -1;
    WtSaveSettings(w->pOrders, kOrdersFile, 3);
    WtSaveSettings(w->pDetails, kDetailsFile, 3);
    WtSaveSettings(w->pQuickView, kQuickFile, 3);
    return 0;
}

int ReadOActiveSettings(HWND hWnd, OActiveSettings* s) {
    const OActiveTables* w = OActiveCurrent();
    if (!w || w->hWnd != hWnd) return -1;
    int nForm = ParseOActiveFile(kFile, s);
    // The globals change only for the keyed form, since the bare values carry neither a link group
    // nor these two switches. A link group outside 'A' to 'Z' becomes 0 in the global, while the
    // struct keeps the number read.
    if (nForm == 2) {
        g_cOActiveLinkGroup = s->nLinkGroup >= 'A' && s->nLinkGroup <= 'Z' ? (char)s->nLinkGroup : 0;
        g_bOActiveMultiWarn = s->bMultiWarn;
        CloseOrderEntrySetting = s->bCloseOrderEntry;
    }
    const bool bOrders = Exists(kOrdersFile) && WtLoadSettings(w->pOrders, kOrdersFile, 7) >= 0;
    const bool bDetailsFile = Exists(kDetailsFile);
    const bool bDetails = bDetailsFile && WtLoadSettings(w->pDetails, kDetailsFile, 7) >= 0;
    // This comes down to resetting when either file is missing. If both exist but the order layout
    // fails to load, the defaults are not applied.
    if ((bOrders && !bDetailsFile) || (!bOrders && (!Exists(kOrdersFile) || !bDetailsFile))) ResetOmsTables(hWnd, false);
    (void)bDetails;
    // The quick view is loaded after the possible reset, which also rearranges that table and
    // would otherwise override the saved layout. The -1 returned here doesn't undo anything: the
    // struct, the globals and the other two tables are already updated.
    if (!Exists(kQuickFile)) return -1;
    WtLoadSettings(w->pQuickView, kQuickFile, 7);
    return 0;
}
