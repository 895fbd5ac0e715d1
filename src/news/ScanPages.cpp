// Scan pages and the criterion dialogs' rules.
#include "news/ScanPages.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include "toolkit/FileReplace.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"

namespace {

const char kRefused[] = " !@#$%^&*()_+=-{}][;',./~<>?:`";
const char kPageExists[] = "Page Exist or File Name invalid Please Choose a Different Name";
const char kNameTooLong[] = "The scan name is too long: at most 29 characters.";

// Cuts a text that is too long to cb - 1 characters, ends it with a zero and takes null as an
// empty text.
void Copy(char* dst, size_t cb, const char* src)
{
    snprintf(dst, cb, "%s", src ? src : "");
}

// True for a format whose conversions are at most three of %d and %i (flags and a width
// allowed) and %%: it can take the three integers safely.
bool IsThreeIntFormat(const char* p)
{
    int n = 0;
    for (; *p; p++) {
        if (*p != '%')
            continue;
        p++;
        if (*p == '%')
            continue;
        // strchr also finds the terminating zero, so the test of *p is what stops this loop at the
        // end of a format such as "%-".
        while (*p && strchr("-+ 0#", *p))
            p++;
        while (isdigit((unsigned char)*p))
            p++;
        // Whatever else follows the percent sign fails here: "%s", "%ld", "%.2d", a "*" width that
        // would take an integer of its own, or a lone "%" at the end. "%5d to %i %%" passes with
        // two conversions, and the unused third integer does no harm.
        if (*p != 'd' && *p != 'i')
            return false;
        if (++n > 3)
            return false;
    }
    return true;
}

}  // namespace

// Works from the name in g_ScanPage, so that must be set first. The text is written to pszOut even
// when the result is false.
bool ScanPageFileName(char* pszOut, size_t cch)
{
    char szName[sizeof g_ScanPage.szName];
    Copy(szName, sizeof szName, g_ScanPage.szName);
    snprintf(pszOut, cch, "%s.scn", szName);
    return IsBareFileName(pszOut);
}

bool IsScanPageNameAllowed(const char* pszName)
{
    size_t n = strlen(pszName);
    if (n == 0 || n > SCAN_PAGE_NAME_CHARS)
        return false;
    for (const char* p = pszName; *p; p++)
        if (strchr(kRefused, *p))
            return false;
    return true;
}

int CreateScanPage(const char* pszName, const char* pszDescription)
{
    if (!pszName || !pszName[0])
        return 0;
    // The record is filled before the checks because ScanPageFileName takes the name from it.
    Copy(g_ScanPage.szName, sizeof g_ScanPage.szName, pszName);
    // This buffer holds the description to SCAN_PAGE_DESCRIPTION_CHARS, whatever room the page
    // record has.
    char szDescription[SCAN_PAGE_DESCRIPTION_CHARS + 1];
    snprintf(szDescription, sizeof szDescription, "%s", pszDescription ? pszDescription : "");
    Copy(g_ScanPage.szDescription, sizeof g_ScanPage.szDescription, szDescription);
    Copy(g_ScanPage.szSource, sizeof g_ScanPage.szSource, g_pszScanHistorySuffix);
    char szFile[64];
    bool bNameOk = IsScanPageNameAllowed(pszName) && ScanPageFileName(szFile, sizeof szFile);
    // A name refused by IsScanPageNameAllowed never reaches ScanPageFileName, so szFile is filled
    // here for the caption of the message.
    if (!bNameOk)
        snprintf(szFile, sizeof szFile, "%s.scn", g_ScanPage.szName);
    // Attributes that can be read mean the name is already taken on disk, by a file or a folder,
    // so creating a page does not replace an existing one. The disk is asked only about an allowed
    // name.
    if (!bNameOk || GetFileAttributesA(szFile) != INVALID_FILE_ATTRIBUTES) {
        ShowMessageBox(nullptr, kPageExists, szFile, MB_OK | MB_ICONERROR);
        return 0;
    }
    // Zeroed slots have nUsed 0, so a new page starts without criteria.
    ScanPageFile page = {};
    page.page = g_ScanPage;
    std::string bytes(reinterpret_cast<const char*>(&page), sizeof page);
    WriteFileReplacing(szFile, bytes);  // a file that cannot be made is not reported
    return 1;
}

int ChooseExistingScanPage(const char* pszChosen)
{
    if (!pszChosen || !pszChosen[0])
        return 0;
    size_t n = strlen(pszChosen);
    // The last four characters are dropped as the extension without being looked at, and the rest
    // is put in capitals: "Swing.scn" has 9 characters, keeps 5 and gives "SWING". A text of four
    // characters or fewer gives an empty name.
    size_t keep = n >= 4 ? n - 4 : 0;
    if (keep > sizeof g_ScanPage.szName - 1) {
        ShowMessageBox(nullptr, kNameTooLong, pszChosen, MB_OK | MB_ICONERROR);
        return 0;
    }
    // Zeroing the whole field also ends the name, since at most its size less one is copied.
    memset(g_ScanPage.szName, 0, sizeof g_ScanPage.szName);
    for (size_t i = 0; i < keep; i++)
        g_ScanPage.szName[i] = (char)toupper((unsigned char)pszChosen[i]);
    return 1;
}

void LoadScanPageSlots()
{
    // Cleared first, so a missing or short file gives an empty page rather than the slots of the
    // page before.
    memset(g_ScanSlots, 0, sizeof g_ScanSlots);
    char szFile[64];
    FILE* f = ScanPageFileName(szFile, sizeof szFile) ? fopen(szFile, "rb") : nullptr;
    if (f) {
        ScanPageFile page;
        // Read into a local record, so a short file leaves g_ScanPage untouched.
        if (fread(&page, 1, sizeof page, f) == sizeof page) {
            g_ScanPage = page.page;
            // The texts stay terminated whatever the file held.
            g_ScanPage.szName[sizeof g_ScanPage.szName - 1] = 0;
            g_ScanPage.szDescription[sizeof g_ScanPage.szDescription - 1] = 0;
            g_ScanPage.szSource[sizeof g_ScanPage.szSource - 1] = 0;
            memcpy(g_ScanSlots, page.aSlots, sizeof g_ScanSlots);
        }
        fclose(f);
    }
    for (ScanCriterion& s : g_ScanSlots) {
        if (s.nUsed != 1)
            continue;
        // Has to come before the kind is used as an index. It also keeps list rows and slots in
        // step: ScanListLines skips such a kind, while UsedScanSlot looks at nUsed alone.
        if (s.nKind < 0 || s.nKind >= SCAN_KINDS) {
            s.nUsed = 0;  // a kind the catalog does not know is no criterion
            continue;
        }
        // The page's parameters become those of the catalog, which evaluation and the list read.
        // When several slots hold one kind, the last of them sets the record.
        g_ScanCatalog[s.nKind] = s;
    }
}

bool SaveScanPage()
{
    char szFile[64];
    if (!ScanPageFileName(szFile, sizeof szFile))
        return false;
    ScanPageFile page;
    page.page = g_ScanPage;
    memcpy(page.aSlots, g_ScanSlots, sizeof page.aSlots);
    return WriteFileReplacing(szFile, std::string(reinterpret_cast<const char*>(&page), sizeof page));
}

bool AddScanSlot(int nKind)
{
    if (nKind < 0 || nKind >= SCAN_KINDS)
        return false;
    // The first free slot is taken, so after a deletion the new criterion can appear in the middle
    // of the list instead of at its end.
    for (ScanCriterion& s : g_ScanSlots)
        if (s.nUsed != 1) {
            s = g_ScanCatalog[nKind];
            // Needed because the copied catalog record need not be marked as used.
            s.nUsed = 1;
            return true;
        }
    return false;
}

int UsedScanSlot(int nLine)
{
    for (int s = 0, i = 0; s < SCAN_PAGE_SLOTS; s++)
        if (g_ScanSlots[s].nUsed == 1 && i++ == nLine)
            return s;
    return -1;
}

int DeleteScanLine(int nLine)
{
    int s = UsedScanSlot(nLine);
    if (s < 0)
        return -1;
    g_ScanSlots[s].nUsed = 0;
    return nLine > 0 ? nLine - 1 : 0;
}

std::string FormatScanListLine(const char* pszFormat, int p1, int p2, int p3)
{
    char sz[256];
    if (!pszFormat)
        pszFormat = "";
    // Only a checked format is handed to snprintf as a format; any other is shown as plain text,
    // percent signs included.
    if (IsThreeIntFormat(pszFormat))
        snprintf(sz, sizeof sz, pszFormat, p1, p2, p3);
    else
        snprintf(sz, sizeof sz, "%s", pszFormat);
    // Cuts long lines only, as a shorter text has its own zero earlier. The limit must stay below
    // the size of sz.
    sz[SCAN_LIST_LINE_CHARS] = 0;
    return sz;
}

std::vector<std::string> ScanListLines(char* const* pFormats)
{
    std::vector<std::string> lines;
    for (const ScanCriterion& s : g_ScanSlots) {
        if (s.nUsed != 1 || s.nKind < 0 || s.nKind >= SCAN_KINDS)
            continue;
        // The numbers shown are the catalog record's, which the kind is evaluated with, not the
        // slot's own.
        const ScanCriterion& c = g_ScanCatalog[s.nKind];
        lines.push_back(FormatScanListLine(pFormats ? pFormats[s.nKind] : "", c.nP1, c.nP2, c.nP3));
    }
    return lines;
}

// Several kinds share a view, and the view number also decides in StoreScanDialogFields how many
// parameters are stored. Of the kinds 0 to 35 only 25 has no dialog and gives 0.
int ScanDialogView(int nKind)
{
    switch (nKind) {
    case 0: case 1: case 15: case 16: return 5124;
    case 2: case 3: case 4: case 5: case 8: case 9: case 10: case 11: return 5127;
    case 6: case 7: case 12: case 21: case 22: case 33: case 34: case 35: return 5126;
    case 13: case 14: case 17: case 18: return 5125;
    case 19: case 20: case 26: case 27: return 5128;
    case 23: case 24: return 5129;
    case 28: return 5852;
    case 29: return 5853;
    case 30: return 5854;
    case 31: case 32: return 5855;
    default: return 0;
    }
}

// The index is the kind. The wording matters beyond display: StoreScanDialogFields searches these
// texts for "d Buy" and "d Sell".
const char* ScanDialogCaption(int nKind)
{
    static const char* const kCaptions[SCAN_KINDS] = {
        "Biggest % Gainers", "Biggest % Losers", "Bollinger Band Buy", "Bollinger Band Sell", "MACD Buy",
        "MACD Sell", "Momentum Buy", "Momentum Sell", "", "", "Moving Average Envelope Buy",
        "Moving Average Envelope Sell", "", "Negative Volume Index Buy", "Negative Volume Index Sell", "New Highs",
        "New Lows", "Positive Volume Index Buy", "Positive Volume Index Sell", "Relative Strength Index Buy (RSI) ",
        "Relative Strength Index Sell(RSI)", "ROC Buy", "ROC Sell", "Stochastics Buy", "Stochastics Sell", "",
        "Overbought/Oversold Buy", "Overbought/Oversold Sell", "Minimum Volume", "Price Range", "Minimum Turnover",
        "DMI+/- Settings", "DMI+/- Settings", "", "", "",
    };
    return nKind >= 0 && nKind < SCAN_KINDS ? kCaptions[nKind] : "";
}

bool StoreScanDialogFields(int nKind, const double* pFields, int nFields)
{
    int view = ScanDialogView(nKind);
    if (!view)
        return false;
    ScanCriterion& c = g_ScanCatalog[nKind];
    int32_t* targets[3] = {&c.nP1, &c.nP2, &c.nP3};
    // The number of parameters the view sets; those beyond it, or beyond nFields, keep their
    // catalog values.
    int n = view == 5126 || view == 5125 ? 1 : view == 5127 || view == 5129 || view == 5853 ? 3 : 2;
    for (int i = 0; i < n && i < nFields; i++) {
        // The limits are applied before the cast because converting a double outside the int32_t
        // range is undefined in C++. So 1e10 is stored as 2147483647, and 12.9 as 12.
        double d = pFields[i];
        // Whole numbers of the field's width; a real number loses its fraction.
        if (d > 2147483647.0)
            d = 2147483647.0;
        if (d < -2147483648.0)
            d = -2147483648.0;
        *targets[i] = (int32_t)d;
    }
    // Among the kinds of this view only 26 and 27 have captions that match, the ones ending in
    // "Oversold Buy" and "Oversold Sell". Buy ends with p2 not above p3 and Sell with p2 not below
    // p3: for Buy, 80 and 20 become 20 and 80. Kinds 19 and 20 keep their order.
    if (view == 5128) {
        const char* pszCaption = ScanDialogCaption(nKind);
        if (strstr(pszCaption, "d Buy") && c.nP3 < c.nP2) {
            int32_t t = c.nP2;
            c.nP2 = c.nP3;
            c.nP3 = t;
        } else if (strstr(pszCaption, "d Sell") && c.nP2 < c.nP3) {
            int32_t t = c.nP2;
            c.nP2 = c.nP3;
            c.nP3 = t;
        }
    }
    return true;
}

namespace {

// Where the range flag is false the two bounds are ignored and only the digit limit applies. Views
// 5128 and 5129 have no rows, so their boxes accept any value.
const ScanFieldRule kScanFieldRules[] = {
    {5124, 104, 3, true, 0, 1001},  {5124, 119, 4, false, 0, 0},    // Nr of Results, days
    {5126, 104, 3, true, 1, 1000},                                   // Indicator Value
    {5125, 104, 3, true, 1, 101},                                    // MAvg Value
    {5852, 104, 5, true, 0, 10000}, {5852, 119, 4, false, 0, 0},    // Minimum Volume, days
    {5853, 104, 5, true, 0, 32000}, {5853, 119, 5, true, 0, 32000}, // Minimum, Maximum Price
    {5853, 112, 4, false, 0, 0},                                     // days
    {5854, 104, 5, true, 0, 10000}, {5854, 119, 4, false, 0, 0},    // Minimum Turnover, days
    {5855, 104, 3, false, 0, 0},    {5855, 119, 4, false, 0, 0},    // DMI length, days
};

}  // namespace

const ScanFieldRule* ScanFieldRuleOf(int nView, int nField)
{
    for (const ScanFieldRule& r : kScanFieldRules)
        if (r.nView == nView && r.nField == nField)
            return &r;
    return nullptr;
}

bool ScanFieldValueAllowed(const ScanFieldRule* pRule, double dValue)
{
    // Both bounds are included. The box of view 5126 takes 1 but refuses 0, and with it an empty
    // text, which is read as 0.
    return !pRule || !pRule->bRange || (dValue >= pRule->nMin && dValue <= pRule->nMax);
}
