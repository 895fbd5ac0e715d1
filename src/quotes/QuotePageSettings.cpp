// Quote page settings and colours: the "[Condensed Quote]" section of page files and default
// settings files, the per-kind colour files with their time stamp, the colour index list of the
// page table ("qcolors.tab"), the fonts and colours dialog, the two resets and Set as Default.
#include "quotes/QuotePage.h"

#include <commctrl.h>
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "toolkit/ColorSetup.h"
#include "toolkit/ToolkitHost.h"

namespace {

const UINT kViewSaveState = 5096;   // the page saves itself before its colours are edited
// The show state in which selector 512 of SetQuotePageSetting records the window rectangle. In
// another state the stored position and size stay as they are, so they keep the last restored
// rectangle.
const int kShowRestored = 61728;
// Option words of the parameter block that the colour dialogs edit for bold and italic: words
// 135 and 136, counted from word 88.
const int kBoldOptionWord = 135 - 88, kItalicOptionWord = 136 - 88;

// Null means the local system time. MakeColorTimeStamp asks this function first.
void (*s_pfnStampClock)(SYSTEMTIME*) = nullptr;

constexpr COLORREF Rgb(int r, int g, int b) { return RGB(r, g, b); }

// The position in this table is the colour index used by the parameter block and the page table,
// so entries must not be reordered. The nameless entries 4, 5 and 21 are the ones
// ApplyBlockToTable also uses for the grid, the focus rectangle and the highlight.
const QuoteColorEntry kColorTable[kQuoteColorEntries] = {
    {Rgb(255, 0, 0), Rgb(255, 255, 255), 0, 1, "Table Defaults"},
    {Rgb(0, 170, 0), Rgb(221, 255, 255), 0, 18, "Pos Price Changes(Sym/Exch)"},
    {Rgb(221, 0, 0), Rgb(255, 255, 179), 0, 13, "Neg Price Changes(Sym/Exch)"},
    {Rgb(0, 0, 255), Rgb(255, 255, 255), 0, 19, "Labels"},
    {Rgb(64, 136, 64), Rgb(0, 0, 0), 2, 0, ""},
    {Rgb(255, 59, 255), Rgb(0, 0, 0), 2, 0, ""},
    {Rgb(175, 175, 175), Rgb(255, 255, 255), 0, 2, "Closed Out Trades"},
    {Rgb(0, 170, 0), Rgb(255, 255, 255), 0, 14, "New High"},
    {Rgb(255, 0, 0), Rgb(255, 255, 255), 0, 15, "New Low"},
    {Rgb(0, 170, 0), Rgb(255, 255, 255), 0, 11, "Last Up"},
    // Green like "Last Up": the program has always shown it so.
    {Rgb(0, 170, 0), Rgb(255, 255, 255), 0, 10, "Last Down"},
    {Rgb(0, 170, 0), Rgb(221, 255, 255), 0, 17, "Pos Price Changes (Change)"},
    {Rgb(221, 0, 0), Rgb(255, 255, 179), 0, 12, "Neg Price Changes (Change)"},
    {Rgb(0, 0, 0), Rgb(236, 151, 66), 0, 6, "Express Quote Bid (Bid)"},
    {Rgb(0, 0, 0), Rgb(236, 151, 66), 0, 5, "Express Quote Ask (Ask)"},
    {Rgb(255, 255, 255), Rgb(85, 94, 189), 0, 7, "Imbalance Buy (Bid)"},
    {Rgb(255, 255, 255), Rgb(85, 94, 189), 0, 8, "Imbalance Sell (Ask)"},
    {Rgb(0, 0, 0), Rgb(18, 73, 66), 0, 4, "Express Bid & Imbal Buy (Bid)"},
    {Rgb(0, 0, 0), Rgb(18, 73, 66), 0, 3, "Express Ask & Imbal Sell (Ask)"},
    {Rgb(255, 255, 255), Rgb(31, 227, 103), 0, 9, "Indication of Interest"},
    {Rgb(0, 0, 0), Rgb(0, 255, 0), 0, 16, "News"},
    {Rgb(0, 0, 0), Rgb(0, 255, 0), 2, 0, ""},
};

// Null when the page has no table window. The callers test for this before they touch colours or
// fonts.
tdWinTableRec* PageTable(HWND hPage)
{
    HWND hTable = QuotePageTable(hPage);
    return hTable ? WtFromWindow(hTable) : nullptr;
}

// Works in place: the end is cut with zeros and the result points into the caller's buffer, so the
// buffer must be writable and must outlive the result.
char* TrimText(char* psz)
{
    while (*psz == ' ' || *psz == '\t') ++psz;
    size_t n = strlen(psz);
    while (n && (psz[n - 1] == ' ' || psz[n - 1] == '\t' || psz[n - 1] == '\r' || psz[n - 1] == '\n')) psz[--n] = 0;
    return psz;
}

// The file name part of a path, for the comparison with the default settings files.
const char* BaseName(const char* pszPath)
{
    const char* p = pszPath;
    // The last separator wins: "C:\cfg\CQuote.def" gives "CQuote.def", a bare name comes back
    // unchanged, and a path that ends in a separator gives an empty name.
    for (const char* q = pszPath; *q; ++q)
        if (*q == '\\' || *q == '/' || *q == ':') p = q + 1;
    return p;
}

// Names and ids of colour entries 0 to 21 from "qcolors.tab": line j + 1 names entry j as
// "name : id"; a line without ":" is all name and keeps the id of the line before.
void LoadColorNames(QuoteColorEntry* pOut)
{
    // Cleared first because a missing or short file fills only part of the array; entries not
    // reached keep an empty name and id 0.
    memset(pOut, 0, sizeof(QuoteColorEntry) * kQuoteColorEntries);
    FILE* f = fopen("qcolors.tab", "rt");
    if (!f) return;
    char szLine[1024];
    // Declared outside the loop so that a line without ":" inherits the id of the line before.
    // Lines without ":" at the top of the file get 0.
    int nId = 0;
    for (int j = 0; j < kQuoteColorEntries && fgets(szLine, sizeof szLine, f); ++j) {
        szLine[strcspn(szLine, "\r\n")] = 0;
        // The cut comes before the search for ":", so the colon and the id must lie within the
        // first 47 characters. "Labels : 19" gives the name "Labels" and the id 19.
        szLine[47] = 0;
        char* pColon = strchr(szLine, ':');
        if (pColon) {
            *pColon = 0;
            nId = atoi(pColon + 1);
        }
        snprintf(pOut[j].szName, sizeof pOut[j].szName, "%s", TrimText(szLine));
        pOut[j].nId = nId;
    }
    fclose(f);
}

// Builds the font from the block's words. Just the value 1 counts as bold or italic. The face name
// is copied by its bounded length into the zeroed structure, as the block's field need not end in
// a zero.
LOGFONTA BlockFont(const tdViewParamsRec* p)
{
    LOGFONTA lf{};
    lf.lfHeight = p->nFontHeight;
    lf.lfWeight = p->nBold == 1 ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = p->nItalic == 1 ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    memcpy(lf.lfFaceName, p->szFace, strnlen(p->szFace, sizeof p->szFace));
    return lf;
}

// The block's colour entries 0 to 21, focus, grid and highlight colours and font into the table.
void ApplyBlockToTable(HWND hPage, const tdViewParamsRec* p)
{
    tdWinTableRec* t = PageTable(hPage);
    if (!t) return;
    // Names and ids are read from the file again at each call and the colours come from the block.
    // The ids in kColorTable play no part here.
    QuoteColorEntry aNames[kQuoteColorEntries];
    LoadColorNames(aNames);
    for (int j = 0; j < kQuoteColorEntries; ++j) {
        tdWtColorIndexRec e{};
        e.text = p->aText[j];
        e.back = p->aBack[j];
        e.value = aNames[j].nId;
        memcpy(e.name, aNames[j].szName, sizeof e.name);
        WtSetColorIndex(t, j, &e);
    }
    // Entries 5, 4 and 21 are set a second time as table-wide colours. Focus rectangle and grid
    // take just the text colour of their entry; the highlight takes both text and back.
    WtSetColorPair(t, WT_COLOR_FOCUSRECT, 1, p->aText[5], 0);
    WtSetColorPair(t, WT_COLOR_GRID, 1, p->aText[4], 0);
    WtSetColorPair(t, WT_COLOR_HIGHLIGHT, 2, p->aText[21], (int)p->aBack[21]);
    LOGFONTA lf = BlockFont(p);
    WtSetFont(t, &lf);
    // The toolbar gets the font as the table holds it after WtSetFont, not the local copy.
    if (g_Host.pfnSendFontToToolBar) g_Host.pfnSendFontToToolBar(&t->logFont);
    InvalidateRect(t->hwnd, nullptr, TRUE);
    InvalidateRect(hPage, nullptr, TRUE);
}

// The link group a file gets: the current one while the frame saves a layout (the saved copy
// then takes it too) and in the default settings files, else the saved copy.
int LinkGroupToWrite(tdViewSettingsRec* s, const char* pszFile)
{
    if (g_Host.pfnSavingLayout && g_Host.pfnSavingLayout()) {
        // A side effect of writing: once a layout has been saved, later writes outside a layout
        // save use this group as well.
        s->nSavedLinkGroup = s->nLinkGroup;
        return s->nLinkGroup;
    }
    const char* pszBase = BaseName(pszFile);
    if (!_stricmp(pszBase, "CQuote.def") || !_stricmp(pszBase, "DQuote.def")) return s->nLinkGroup;
    return s->nSavedLinkGroup;
}

// Writes the tab texts as one list with a comma after each name, for example "Bottom Tabs =
// ONE,TWO,". RestoreBottomTabs skips the empty name behind the last comma. Without a tab control
// the key is still written, with an empty value.
void WriteBottomTabs(HWND hPage, FILE* f)
{
    fputs("Bottom Tabs = ", f);
    HWND hTabs = GetDlgItem(hPage, IDC_QP_TABS);
    int n = hTabs ? (int)SendMessageA(hTabs, TCM_GETITEMCOUNT, 0, 0) : 0;
    for (int i = 0; i < n; ++i) {
        char szText[64] = "";
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = szText;
        item.cchTextMax = sizeof szText;
        if (SendMessageA(hTabs, TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item)) && szText[0])
            fprintf(f, "%s,", szText);
    }
    fputs("\n", f);
}

// Applies one "key = value" line of the section; the key is matched by containing the key
// texts, the first match in the table's order deciding.
void ApplySettingLine(HWND hPage, tdViewSettingsRec* s, tdViewParamsRec* p, const char* pszKey, char* pszValue,
                      unsigned uMask)
{
    struct Key {
        // The bit that must be set in the caller's mask for the key to be applied. Bold, italic
        // and colour index share 0x4, so they are taken or left together.
        unsigned uBit;
        const char* pszText;
    };
    // The position in this table is the case number in the switch below, so a key that is moved or
    // inserted needs its case changed too. "Chart Size    " includes four blanks, which the
    // padding of the written key must keep.
    static const Key kKeys[] = {
        {0x1, "Chart Position"},    {0x2, "Chart Size    "},   {0x8, "Color Time Stamp"},
        {0x800, "Window X Position"}, {0x1000, "Window Y Position"}, {0x100, "Window Width"},
        {0x10, "Window Height"},    {0x20, "Link to Group"},    {0x4, "Bold Index"},
        {0x4, "Italic Index"},      {0x4, "Color Index"},      {0x2000, "Bottom Tabs"},
    };
    for (size_t k = 0; k < sizeof kKeys / sizeof kKeys[0]; ++k) {
        if (!strstr(pszKey, kKeys[k].pszText)) continue;
        // A known key outside the mask ends the search, so the line cannot fall through to a later
        // key text.
        if (!(uMask & kKeys[k].uBit)) return;
        int n = atoi(pszValue);
        switch (k) {
        case 0: p->nChartPosition = n; break;
        case 1: p->nChartSize = n; break;
        // Not atoi, because stamps pass the signed range. 3000000000 is held here as -1294967296
        // and printed with %u as 3000000000 again.
        case 2: p->nColorStamp = (int32_t)ParseColorTimeStamp(pszValue); break;
        case 3: s->nLeft = n; break;
        case 4: s->nTop = n; break;
        case 5: s->nWidth = n; break;
        case 6: s->nHeight = n; break;
        // Both copies are set, so a later write outside a layout save gives the same group back.
        case 7: s->nLinkGroup = s->nSavedLinkGroup = n; break;
        case 8: p->nBold = n; break;
        case 9: p->nItalic = n; break;
        case 10: {
            char* pEnd = nullptr;
            // Three decimal numbers are read one behind the other; the text after them is ignored.
            // "03 16711680 16777215 : RGB(...)" sets entry 3 to blue on white. Base 10 is given
            // explicitly because the written numbers have leading zeros, which base 0 would read
            // as octal.
            long nEntry = strtol(pszValue, &pEnd, 10);
            unsigned long uText = strtoul(pEnd, &pEnd, 10);
            unsigned long uBack = strtoul(pEnd, &pEnd, 10);
            // The index comes from a file and addresses two arrays, so a value out of range drops
            // the line.
            if (nEntry < 0 || nEntry >= kQuoteColorPairs) return;
            p->aText[nEntry] = (COLORREF)uText;
            p->aBack[nEntry] = (COLORREF)uBack;
            break;
        }
        case 11:
            // The value after its first character: the blank that follows the equals sign.
            RestoreBottomTabs(hPage, pszValue[0] ? pszValue + 1 : pszValue, s->szName, QuotePageKind(hPage));
            break;
        }
        return;
    }
}

// Carries the filter and the callback through the LPARAM of the window enumeration. A negative
// nKind lets pages of both kinds through.
struct PageWalk {
    int nKind;
    void (*pfn)(HWND, void*);
    void* pArg;
};

// Calls back for windows that are quote pages, match the kind and already have their data. It
// returns TRUE in every case, because FALSE would end the enumeration.
BOOL CALLBACK VisitChild(HWND hWnd, LPARAM lParam)
{
    const PageWalk* w = reinterpret_cast<const PageWalk*>(lParam);
    int nKind = QuotePageKind(hWnd);
    if (nKind >= 0 && (w->nKind < 0 || nKind == w->nKind) && QuotePageData(hWnd)) w->pfn(hWnd, w->pArg);
    return TRUE;
}

// A page can be a top-level window itself or lie below the frame, so the window and its
// descendants are both tested. EnumChildWindows reaches nested children too, so no further
// recursion is needed.
BOOL CALLBACK VisitTop(HWND hWnd, LPARAM lParam)
{
    VisitChild(hWnd, lParam);
    EnumChildWindows(hWnd, VisitChild, lParam);
    return TRUE;
}

} // namespace

// ---- the colour time stamp ----

uint32_t ColorTimeStampOf(const SYSTEMTIME& st)
{
    static const int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    // Years count from 2006; an earlier year or a month outside 1 to 12 gives 0, the lowest stamp.
    int nYears = (int)st.wYear - 2006;
    if (nYears < 0 || st.wMonth < 1 || st.wMonth > 12) return 0;
    bool bLeap = (st.wYear % 4 == 0 && st.wYear % 100 != 0) || st.wYear % 400 == 0;
    // The leap day counts from March on. 15 March 2024, 10:20:30 gives day 59 + 14 + 1 = 74, hour
    // 74 * 24 + 10 = 1786 and 18 years, so the stamp is 1817862030.
    int nDayOfYear = kDaysBefore[st.wMonth - 1] + st.wDay - 1 + (bLeap && st.wMonth > 2 ? 1 : 0);
    // The digits "%02i%04i%02i%02i" read as a number; built in 64 bits, it passes the largest
    // signed 32-bit number in July 2027 and the largest unsigned one at the start of 2049.
    uint64_t u = (uint64_t)nYears * 100000000u + (uint64_t)(nDayOfYear * 24 + st.wHour) * 10000u +
                 (uint64_t)st.wMinute * 100u + st.wSecond;
    // Held at the largest value instead of wrapping, since a wrapped stamp would compare as older
    // than earlier ones.
    return u > 0xFFFFFFFFu ? 0xFFFFFFFFu : (uint32_t)u;
}

// Passing null goes back to the system time.
void SetColorStampClock(void (*pfnNow)(SYSTEMTIME*)) { s_pfnStampClock = pfnNow; }

uint32_t MakeColorTimeStamp()
{
    // Not initialised, so a clock function set from outside must fill in the year, month, day,
    // hour, minute and second.
    SYSTEMTIME st;
    if (s_pfnStampClock) s_pfnStampClock(&st);
    else GetLocalTime(&st);
    return ColorTimeStampOf(st);
}

// Reads digits up to the first other character, after blanks and one optional plus sign. Null,
// empty text and "-5" give 0. A number above 32 bits gives the largest value, as in
// ColorTimeStampOf: "4294967296" becomes 4294967295.
uint32_t ParseColorTimeStamp(const char* pszText)
{
    if (!pszText) return 0;
    while (*pszText == ' ' || *pszText == '\t') ++pszText;
    if (*pszText == '+') ++pszText;
    uint64_t u = 0;
    for (; isdigit((unsigned char)*pszText); ++pszText) {
        u = u * 10 + (uint64_t)(*pszText - '0');
        if (u > 0xFFFFFFFFu) return 0xFFFFFFFFu;
    }
    return (uint32_t)u;
}

// ---- the colour table and the page walk ----

const QuoteColorEntry* GetQuoteColorTable(int* pnCount)
{
    if (pnCount) *pnCount = kQuoteColorEntries;
    return kColorTable;
}

// Reaches the windows of the calling thread. The enumeration finishes before the call returns,
// which is why the walk record can live on the stack.
void ForEachQuotePage(int nKind, void (*pfn)(HWND, void*), void* pArg)
{
    PageWalk w{nKind, pfn, pArg};
    EnumThreadWindows(GetCurrentThreadId(), VisitTop, reinterpret_cast<LPARAM>(&w));
}

// Kind 1 has files of its own and other values get the "CQuote" names. The names are relative, so
// they are looked up in the current directory.
const char* QuotePageDefaultFile(int nKind) { return nKind == 1 ? "DQuote.def" : "CQuote.def"; }
const char* QuotePageColorFile(int nKind) { return nKind == 1 ? "DQuote_clr.def" : "CQuote_clr.def"; }

// ---- single settings ----

int GetQuotePageSetting(HWND hPage, unsigned uSelector)
{
    // Returns -1 both for a window without page data and for an unknown selector, so a stored -1
    // cannot be told apart from these.
    tdViewSettingsRec* s = QuotePageSettings(hPage);
    tdViewParamsRec* p = QuotePageParams(hPage);
    tdViewDataRec* d = QuotePageData(hPage);
    if (!s || !p || !d) return -1;
    switch (uSelector) {
    case 1: return p->nChartPosition;
    case 2: return p->nChartSize;
    case 8: return p->nColorStamp;
    case 16: return s->nHeight;
    case 32: return s->nLinkGroup;
    case 64: return d->bMenuShown;
    case 128: return p->nShowState;
    case 256: return s->nWidth;
    case 1024: return s->nViewType;
    case 2048: return s->nLeft;
    case 4096: return s->nTop;
    }
    return -1;
}

// Mirrors the getter, but the view type and the window's left and top have no selector of their
// own here. Left and top change through selector 512, which ignores nValue and takes the rectangle
// from the window.
void SetQuotePageSetting(HWND hPage, unsigned uSelector, int nValue)
{
    tdViewSettingsRec* s = QuotePageSettings(hPage);
    tdViewParamsRec* p = QuotePageParams(hPage);
    tdViewDataRec* d = QuotePageData(hPage);
    if (!s || !p || !d) return;
    switch (uSelector) {
    case 1: p->nChartPosition = nValue; break;
    case 2: p->nChartSize = nValue; break;
    case 8: p->nColorStamp = nValue; break;
    case 16: s->nHeight = nValue; break;
    case 32: s->nLinkGroup = nValue; break;
    case 64: d->bMenuShown = (BYTE)nValue; break;
    case 128: p->nShowState = nValue; break;
    case 256: s->nWidth = nValue; break;
    case 512: {
        if (p->nShowState != kShowRestored) break;
        RECT rc;
        if (g_Host.bFreeWindows) {
            WINDOWPLACEMENT wp{};
            wp.length = sizeof wp;
            if (!GetWindowPlacement(hPage, &wp)) break;
            // The normal position is the restored rectangle, even while the window is minimised or
            // maximised.
            rc = wp.rcNormalPosition;
        } else {
            // The MDI client lies below the control bar: its coordinates are the frame's client
            // coordinates less the control bar's height.
            if (!GetWindowRect(hPage, &rc)) break;
            // Both corners are converted in one call, from screen coordinates to those of the
            // parent's client area.
            MapWindowPoints(nullptr, GetParent(hPage), reinterpret_cast<POINT*>(&rc), 2);
        }
        s->nLeft = rc.left;
        s->nTop = rc.top;
        s->nWidth = rc.right - rc.left;
        s->nHeight = rc.bottom - rc.top;
        break;
    }
    }
}

// Sends height and face name with weight and italic left at zero, unlike ApplyBlockToTable, which
// sends the table's whole font.
void SendPageFontToToolBar(HWND hPage)
{
    tdViewParamsRec* p = QuotePageParams(hPage);
    if (!p || !g_Host.pfnSendFontToToolBar) return;
    LOGFONTA lf{};
    lf.lfHeight = p->nFontHeight;
    memcpy(lf.lfFaceName, p->szFace, strnlen(p->szFace, sizeof p->szFace));
    g_Host.pfnSendFontToToolBar(&lf);
}

// ---- the section ----

void WriteQuotePageSettings(HWND hPage, const char* pszFile, bool bWithWindowKeys)
{
    tdViewSettingsRec* s = QuotePageSettings(hPage);
    tdViewParamsRec* p = QuotePageParams(hPage);
    if (!s || !p || !pszFile) return;
    // Refreshes the stored rectangle just before it is written.
    if (bWithWindowKeys && p->nShowState == kShowRestored) SetQuotePageSetting(hPage, 512, 0);
    // Opened for appending, since SaveQuotePageAsDefault puts the table's settings into the same
    // file first. The caller must start with a fresh file if the section is to appear once.
    FILE* f = fopen(pszFile, "at");
    if (!f) return;
    // ReadQuotePageSettings compares the whole line with its line end, so the header must stay
    // exactly like this.
    fputs("[Condensed Quote]\n", f);
    if (bWithWindowKeys) {
        fprintf(f, "Chart Position    = %i\n", p->nChartPosition);
        fprintf(f, "Chart Size        = %i\n", p->nChartSize);
        fprintf(f, "Window X Position = %i\n", s->nLeft);
        fprintf(f, "Window Y Position = %i\n", s->nTop);
        fprintf(f, "Window Width      = %i\n", s->nWidth);
        fprintf(f, "Window Height     = %i\n", s->nHeight);
        fprintf(f, "Link to Group     = %i\n", LinkGroupToWrite(s, pszFile));
        // Printed unsigned because the block holds the stamp in a signed word.
        fprintf(f, "Color Time Stamp  = %u\n", (uint32_t)p->nColorStamp);
    }
    WriteBottomTabs(hPage, f);
    fclose(f);
}

// Finds the first matching header, then applies the lines with "=" up to the end of the file. No
// later header ends the section, and when a key is repeated the last value stands. Keys whose bit
// is not in uKeyMask are passed over.
void ReadQuotePageSettings(HWND hPage, const char* pszFile, unsigned uKeyMask)
{
    tdViewSettingsRec* s = QuotePageSettings(hPage);
    tdViewParamsRec* p = QuotePageParams(hPage);
    if (!s || !p || !pszFile) return;
    FILE* f = fopen(pszFile, "rt");
    if (!f) return;
    char szLine[257];
    bool bFound = false;
    while (!bFound && fgets(szLine, sizeof szLine, f)) bFound = strcmp(szLine, "[Condensed Quote]\n") == 0;
    while (bFound && fgets(szLine, sizeof szLine, f)) {
        szLine[strcspn(szLine, "\r\n")] = 0;
        char* pEq = strchr(szLine, '=');
        // Skips lines without "=" and lines with nothing behind it. "Bottom Tabs = " still has its
        // blank, so an empty tab list does reach ApplySettingLine.
        if (!pEq || !pEq[1]) continue;
        *pEq = 0;
        szLine[127] = 0;
        ApplySettingLine(hPage, s, p, szLine, pEq + 1, uKeyMask);
    }
    fclose(f);
}

// ---- colours ----

int ApplyQuotePageColors(HWND hPage, const tdViewParamsRec* pParams)
{
    // With a block given, both the page and the default block of its kind take it over. With null,
    // the page takes the kind's default block, or keeps its own if there is none. In each case the
    // page's block is then put into the table.
    tdViewParamsRec* p = QuotePageParams(hPage);
    int nKind = QuotePageKind(hPage);
    if (!p || nKind < 0) return -1;
    tdViewParamsRec* pDefault = QuotePageDefaultBlock(nKind, false);
    if (pParams) {
        tdViewParamsRec copy = *pParams;   // the source may be the page's or the default block
        *p = copy;
        if (pDefault) {
            // The default block keeps its record of the page window activated last.
            int32_t nLastWindow = pDefault->nLastWindow;
            *pDefault = copy;
            pDefault->nLastWindow = nLastWindow;
        }
    } else if (pDefault) {
        *p = *pDefault;
    }
    ApplyBlockToTable(hPage, p);
    return 0;
}

void WriteQuotePageColorFile(const tdViewParamsRec* pParams, int nKind)
{
    if (!pParams) return;
    // Carries the block through the void pointer of ForEachQuotePage, because a lambda that
    // captures could not be passed as a plain function pointer.
    struct Apply {
        tdViewParamsRec block;
    } a{*pParams};
    // Taken once, before the walk, so the open pages and the colour file carry the same stamp.
    a.block.nColorStamp = (int32_t)MakeColorTimeStamp();
    // Every page of the kind takes the colours, the font and the stamp; its chart, show state
    // and other words stay its own.
    ForEachQuotePage(nKind, [](HWND hPage, void* pv) {
        const tdViewParamsRec& b = static_cast<Apply*>(pv)->block;
        const tdViewParamsRec* pOwn = QuotePageParams(hPage);
        if (!pOwn) return;
        // Starts from the page's own block, so that just the fields copied below change.
        // ApplyQuotePageColors also stores the merged block as the kind's default.
        tdViewParamsRec merged = *pOwn;
        memcpy(merged.aText, b.aText, sizeof merged.aText);
        memcpy(merged.aBack, b.aBack, sizeof merged.aBack);
        merged.nFontHeight = b.nFontHeight;
        memcpy(merged.szFace, b.szFace, sizeof merged.szFace);
        merged.nBold = b.nBold;
        merged.nItalic = b.nItalic;
        merged.nColorStamp = b.nColorStamp;
        ApplyQuotePageColors(hPage, &merged);
    }, &a);
    const tdViewParamsRec& b = a.block;
    const char* pszName = QuotePageColorFile(nKind);
    char szTemp[MAX_PATH];
    // Written under a temporary name and moved over the real one at the end, so a failed write
    // leaves the former colour file in place.
    snprintf(szTemp, sizeof szTemp, "%s.tmp", pszName);
    FILE* f = fopen(szTemp, "wt");
    if (!f) return;
    fputs("[Condensed Quote]\n", f);
    fprintf(f, "Color Time Stamp = %u\n", (uint32_t)b.nColorStamp);
    fprintf(f, "Bold Index       = %i\n", b.nBold);
    fprintf(f, "Italic Index     = %i\n", b.nItalic);
    for (int e = 0; e < kQuoteColorPairs; ++e) {
        COLORREF t = b.aText[e], k = b.aBack[e];
        // A pair with equal text and back, such as 0 and 0, is left out. Reading the file then
        // leaves that entry as it was.
        if (t == k) continue;
        // The two decimal numbers are what ApplySettingLine reads; the RGB parts behind the colon
        // show the same colours in readable form. Blue on white in entry 3 gives "03 16711680
        // 16777215 : RGB(000,000,255), RGB(255,255,255)".
        fprintf(f, "Color Index      = %02i %08i %08i : RGB(%03i,%03i,%03i), RGB(%03i,%03i,%03i)\n", e, (int)t,
                (int)k, GetRValue(t), GetGValue(t), GetBValue(t), GetRValue(k), GetGValue(k), GetBValue(k));
    }
    fputs("\n", f);
    bool bOk = !ferror(f);
    // Buffered text may reach the disk as late as the close, so its result counts as well as
    // ferror.
    if (fclose(f) != 0) bOk = false;
    if (!bOk || !MoveFileExA(szTemp, pszName, MOVEFILE_REPLACE_EXISTING)) DeleteFileA(szTemp);
}

// The opposite direction to ApplyBlockToTable: colours and font go from the table into a block,
// which then becomes the block of the page and the default of its kind.
int TakeColorsFromTable(HWND hPage)
{
    tdViewParamsRec* p = QuotePageParams(hPage);
    int nKind = QuotePageKind(hPage);
    tdWinTableRec* t = PageTable(hPage);
    if (!p || nKind < 0 || !t) return -1;
    tdViewParamsRec block = *p;
    // Colours start from the default block, so an entry the table does not deliver keeps the
    // default colour.
    if (const tdViewParamsRec* pDefault = QuotePageDefaultBlock(nKind, false)) {
        memcpy(block.aText, pDefault->aText, sizeof block.aText);
        memcpy(block.aBack, pDefault->aBack, sizeof block.aBack);
    }
    for (int j = 0; j < kQuoteColorEntries; ++j) {
        // Filled by WtGetColorIndex and read just when that returns 0.
        tdWtColorIndexRec e;
        if (WtGetColorIndex(t, j, &e) != 0) continue;
        block.aText[j] = e.text;
        block.aBack[j] = e.back;
    }
    block.nFontHeight = t->logFont.lfHeight;
    // Clearing the field and copying at most its size less one keeps a final zero.
    memset(block.szFace, 0, sizeof block.szFace);
    memcpy(block.szFace, t->logFont.lfFaceName, strnlen(t->logFont.lfFaceName, sizeof block.szFace - 1));
    // Weight 700 exactly counts as bold; 800, for example, is stored as 0.
    block.nBold = t->logFont.lfWeight == FW_BOLD ? 1 : 0;
    block.nItalic = t->logFont.lfItalic ? 1 : 0;
    return ApplyQuotePageColors(hPage, &block);
}

// The table is reset and the block set to the built-in values first, so whatever the default
// settings file does not name falls back to them. bBuiltIn stops there and leaves the kind's
// default block unchanged.
int ResetQuotePageDefaults(HWND hPage, bool bBuiltIn)
{
    tdViewParamsRec* p = QuotePageParams(hPage);
    int nKind = QuotePageKind(hPage);
    HWND hTable = QuotePageTable(hPage);
    tdWinTableRec* t = PageTable(hPage);
    const tdViewParamsRec* pBuiltIn = nKind >= 0 ? QuotePageDefaultBlock(nKind, true) : nullptr;
    if (!p || !t || !pBuiltIn) return -1;
    WtResetTable(t);
    *p = *pBuiltIn;
    const char* pszFile = QuotePageDefaultFile(nKind);
    // Without the kind's default settings file "User Defined" leaves the built-in block: taking
    // the colours and font from the table just reset would leave none.
    if (!bBuiltIn && GetFileAttributesA(pszFile) != INVALID_FILE_ATTRIBUTES) {
        WtLoadSettings(t, pszFile, 3);
        // The mask takes chart position and size, window position and size and the link group. It
        // leaves out colours and font words (0x4), the stamp (0x8) and the bottom tabs (0x2000),
        // so the tabs of the open window survive a reset.
        ReadQuotePageSettings(hPage, pszFile, 0x1933);
        // Must follow WtLoadSettings, as it copies the colours and font now in the table into the
        // block.
        TakeColorsFromTable(hPage);
    }
    LoadDynHeaderSelection(hPage, hTable, 0);
    // On the built-in path this is where the block's colours and font first reach the table after
    // the reset.
    ApplyBlockToTable(hPage, p);
    return 0;
}

int SaveQuotePageAsDefault(HWND hPage)
{
    int nKind = QuotePageKind(hPage);
    tdWinTableRec* t = PageTable(hPage);
    if (nKind < 0 || !t) return -1;
    const char* pszName = QuotePageDefaultFile(nKind);
    char szTemp[MAX_PATH];
    snprintf(szTemp, sizeof szTemp, "%s.tmp", pszName);
    // A leftover from an earlier attempt must go, since the section is appended to this file.
    DeleteFileA(szTemp);
    // The table's settings come first and the page's section is added behind them.
    if (WtSaveSettings(t, szTemp, 3) < 0) {
        DeleteFileA(szTemp);
        return -1;
    }
    WriteQuotePageSettings(hPage, szTemp, true);
    if (!MoveFileExA(szTemp, pszName, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileA(szTemp);
        return -1;
    }
    return 0;
}

// ---- the fonts and colours dialog ----

void ShowQuotePageColors(HWND hPage)
{
    if (!QuotePageParams(hPage)) return;
    SendMessageA(hPage, kViewSaveState, 0, 0);
    // Fetched after the message, because the page's handling of it may change or replace its
    // block.
    tdViewParamsRec* p = QuotePageParams(hPage);
    int nKind = QuotePageKind(hPage);
    if (!p || nKind < 0) return;
    // The dialog edits this copy, so cancelling leaves the page as it was.
    tdViewParamsRec work = *p;
    if (!work.szFace[0]) snprintf(work.szFace, sizeof work.szFace, "%s", "MS Sans Serif");
    // Heights from -5 to 5, including 0, would be unreadable or unset, so the dialog starts with
    // -9 instead.
    if (work.nFontHeight >= -5 && work.nFontHeight <= 5) work.nFontHeight = -9;
    tdColorSetupRec req{};
    req.pParams = &work;
    snprintf(req.szItemFile, sizeof req.szItemFile, "%s", "qcolors.tab");
    snprintf(req.szCaption, sizeof req.szCaption, "%s",
             nKind == 1 ? "Detailed Quote: Setup Fonts and Colors" : "Condensed Quote: Setup Fonts and Colors");
    req.nBoldIndex = kBoldOptionWord;
    req.nItalicIndex = kItalicOptionWord;
    // The label index equals the page kind: state 0 is written for kind 0 and state 1 for kind 1
    // below.
    snprintf(req.aszOptionLabel[0], sizeof req.aszOptionLabel[0], "%s", "Apply to All Condensed Quote Windows");
    snprintf(req.aszOptionLabel[1], sizeof req.aszOptionLabel[1], "%s", "Apply to All Detailed Quote Windows");
    int nResult = RunColorSetup(hPage, &req);
    // The page can be destroyed while the dialog is open, so the window is checked before it is
    // used again.
    if (nResult != 1 || !IsWindow(hPage)) return;
    ApplyQuotePageColors(hPage, &work);
    // The two options are independent of the page's own kind, so a condensed page can also set the
    // colours of the detailed ones.
    if (req.anOptionState[0]) WriteQuotePageColorFile(&work, 0);
    if (req.anOptionState[1]) WriteQuotePageColorFile(&work, 1);
}
