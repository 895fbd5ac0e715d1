// Algorithm parameter text: built from a layout's controls, read back into them, and single
// values read out of it.
#include "orders/AlgoParams.h"

#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "links/Kdf.h"
#include "orders/AlgoParamsPriv.h"
#include "orders/AlgoStrategyDlg.h"
#include "orders/AlgoTypes.h"
#include "toolkit/FileReplace.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"

// Turns the controls of an algorithm layout into "KEY=VALUE|" text and puts such text back into
// them. The two builders validate first, walk the controls, and hand the result to the record
// store through StoreText or to a defaults file when saving. The loader cuts the text into pairs,
// finds the controls by name and sets them in one of three variants chosen by g_AlgoDlg.nType.
// Builders and loader share g_AlgoDlg, so the dialog must have filled it before they run. The
// current type, set here from a text's "_TYPE" pair, picks the layout file from which
// DlxValueDisplayText translates single values.
char g_szAlgoType[32];
int g_nAlgoVersion;
AlgoDlgState g_AlgoDlg;

using namespace algoparams;

// ---- shared helpers ----

namespace algoparams {

std::string WindowText(HWND h, int cchMax)
{
    if (!h)
        return std::string();
    // One extra byte holds the terminator, so cchMax counts characters; a longer text is cut
    // there. A missing window reads as empty text, like an empty field.
    std::vector<char> sz((size_t)cchMax + 1, 0);
    GetWindowTextA(h, sz.data(), cchMax + 1);
    return std::string(sz.data());
}

void SetWindowTextOf(HWND h, const std::string& text)
{
    if (h)
        SetWindowTextA(h, text.c_str());
}

// A third-state (indeterminate) box counts as not checked, as does a missing window.
bool IsChecked(HWND h) { return h && SendMessageA(h, BM_GETCHECK, 0, 0) == BST_CHECKED; }
void SetChecked(HWND h, bool bOn)
{
    if (h)
        SendMessageA(h, BM_SETCHECK, bOn ? BST_CHECKED : BST_UNCHECKED, 0);
}

int ListSelection(HWND h)
{
    if (!h)
        return -1;
    LRESULT n = SendMessageA(h, CB_GETCURSEL, 0, 0);
    return n == CB_ERR ? -1 : (int)n;
}

int ListItemValue(HWND h, int nItem)
{
    LRESULT d = SendMessageA(h, CB_GETITEMDATA, (WPARAM)nItem, 0);
    // Item data of -1 makes the item worth its position, and CB_ERR has the same value: item 3
    // with data -1 gives 3, with data 7 it gives 7.
    return (int)d == -1 ? nItem : (int)d;
}

std::string ListItemText(HWND h, int nItem)
{
    if (!h || nItem < 0)
        return std::string();
    // The length is asked first so that the buffer fits the whole entry; CB_GETLBTEXT itself takes
    // no size limit.
    LRESULT n = SendMessageA(h, CB_GETLBTEXTLEN, (WPARAM)nItem, 0);
    if (n == CB_ERR || n < 0)
        return std::string();
    std::vector<char> sz((size_t)n + 1, 0);
    SendMessageA(h, CB_GETLBTEXT, (WPARAM)nItem, (LPARAM)sz.data());
    return std::string(sz.data());
}

int ListFindExact(HWND h, const char* pszText)
{
    if (!h)
        return -1;
    // Starting at -1 searches from the top. The whole entry must match, but upper and lower case
    // are treated alike.
    LRESULT n = SendMessageA(h, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)pszText);
    return n == CB_ERR ? -1 : (int)n;
}

void ListSelect(HWND h, int nItem)
{
    if (h)
        SendMessageA(h, CB_SETCURSEL, (WPARAM)nItem, 0);
}

int TrackPos(HWND h) { return h ? (int)SendMessageA(h, TBM_GETPOS, 0, 0) : 0; }
void SetTrackPos(HWND h, int nPos)
{
    if (h)
        SendMessageA(h, TBM_SETPOS, TRUE, nPos);
}

// Goes by the layout's INDEX text, not by the window's item data, so it works in the opposite
// direction to ListItemValue.
int ListItemOfValue(const tdDlxItemRec* p, int nValue) { return DlxListIndex(p->szIndex, nValue); }

void RunEvent(HWND hWnd, tdDlxItemRec* pList, tdDlxItemRec* p, int nDetail)
{
    // Setting a control by message sends the dialog no selection or click notification, so the
    // loaders call the handler themselves with a made-up one. Classes other than the two lists are
    // reported as a click, edits and track bars included.
    const bool bList = p->nClass == DLX_CLASS_COMBO_LIST || p->nClass == DLX_CLASS_COMBO_EDIT;
    DlxOnControlEvent(pList, p, hWnd, bList ? MAKELONG(0, CBN_SELCHANGE) : MAKELONG(0, BN_CLICKED), nDetail);
}

HWND BoxOwner(HWND hWnd)
{
    // In a batch load the box belongs to the dialog's parent, when there is one, instead of the
    // dialog itself.
    if (g_AlgoDlg.nKind == 3 && hWnd && GetParent(hWnd))
        return GetParent(hWnd);
    return hWnd;
}

bool IsDigits(const std::string& s)
{
    // Empty text is not a number here, and a sign, blank or point fails too: "-5" gives false.
    if (s.empty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

std::string HotKeyValueText(HWND hWnd, tdDlxItemRec* p)
{
    HWND h = Ctl(hWnd, p);
    switch (p->nClass) {
    case DLX_CLASS_EDIT: return WindowText(h, 64);
    case DLX_CLASS_CHECK:
    case DLX_CLASS_RADIO: return IsChecked(h) ? "1" : "0";
    case DLX_CLASS_COMBO_EDIT:
    case DLX_CLASS_COMBO_LIST: {
        int nSel = ListSelection(h);
        // Differs from OrderValue: no selection is written as "-1" instead of being left out, and
        // the first entry is a real choice. A class without a case, such as the date edit, gives
        // empty text, which SaveAlgoDataFromDlx skips.
        return nSel < 0 ? std::string("-1") : std::to_string(ListItemValue(h, nSel));
    }
    case DLX_CLASS_TRACKBAR: return std::to_string(TrackPos(h));
    default: return std::string();
    }
}

} // namespace algoparams

// ---- the current type ----

bool SetCurrentAlgoTypeText(const char* pszType)
{
    if (!pszType || !*pszType) {
        g_szAlgoType[0] = 0;
        return true;
    }
    // The type becomes part of file names ("downloads/<type>.dlx", "HK<type>.ini"): only a bare
    // file name may.
    if (strlen(pszType) >= sizeof g_szAlgoType || !IsBareFileName(pszType)) {
        LogEvent("Algorithm type refused: %.40s", pszType);
        g_szAlgoType[0] = 0;
        return false;
    }
    snprintf(g_szAlgoType, sizeof g_szAlgoType, "%s", pszType);
    return true;
}

const char* CurrentAlgoTypeText() { return g_szAlgoType; }

// ---- layout files without a window ----

bool DlxScanControlLines(const char* pszPath, DlxControlLineFn fn, void* pContext)
{
    if (!pszPath || !fn)
        return false;
    FILE* f = DlxOpenFile(pszPath);
    if (!f)
        return false;
    char sz[DLX_LINE_CHARS + 1];
    bool bGoOn = true;
    while (bGoOn && DlxReadLine(sz, sizeof sz, f)) {
        if (!DlxIsControlLine(sz))
            continue;
        tdDlxItemRec rec;
        // The record is zeroed for each line, so no value of the previous control can leak into
        // this one.
        memset(&rec, 0, sizeof rec);
        DlxParseControlLine(sz, &rec);
        // The key lines end at the first line that is none; that line is read again.
        DlxReadKeyLines(nullptr, &rec, f);
        // The record lives only for this call and its action text is freed right after it, so fn
        // must copy what it wants to keep.
        bGoOn = fn(&rec, pContext);
        free(rec.pszAction);
    }
    DlxCloseFile(f);
    // Also true when fn stopped the walk early. A caller that searches has to note the hit in its
    // own context, as DisplayLookup does with bFound.
    return true;
}

// ---- pairs ----

namespace {

const char kSource[] = ".\\src\\DLX";

// Takes the next bar-ended pair off the front of the text; false when no bar is left (a last
// pair without its bar is not read).
bool NextPair(std::string* pText, std::string* pPair)
{
    size_t n = pText->find('|');
    if (n == std::string::npos)
        return false;
    *pPair = pText->substr(0, n);
    // The bar goes too, so the text shrinks on each call and the callers' loops must end.
    // "A=1|B=2" gives "A=1" and leaves "B=2" unread.
    pText->erase(0, n + 1);
    return true;
}

bool SplitPair(const std::string& pair, std::string* pKey, std::string* pValue)
{
    // Splits at the first "=", so "A=B=C" gives key "A" and value "B=C", and "A=" is a valid pair
    // with an empty value. On a pair without "=" the two type readers stop, while the loader goes
    // on to the next pair.
    size_t n = pair.find('=');
    if (n == std::string::npos)
        return false;
    *pKey = pair.substr(0, n);
    *pValue = pair.substr(n + 1);
    return true;
}

bool BreaksText(const std::string& s) { return s.find_first_of("|=") != std::string::npos; }

} // namespace

int ReadAlgoTypeVersion(const char* pszText)
{
    if (!pszText || (!strstr(pszText, "_TYPE") && !strstr(pszText, "_VERSION")))
        return 0;
    std::string text(pszText), pair, key, value;
    bool bType = false, bVersion = false;
    // Stops as soon as both are found, so later pairs cannot change them.
    while (!(bType && bVersion) && NextPair(&text, &pair)) {
        if (!SplitPair(pair, &key, &value))
            break;
        if (key.empty() || key[0] != '_')
            continue;
        // The key needs a leading underscore and merely has to contain the word. TYPE is tested
        // first, so a key containing both words counts as the type.
        if (key.find("TYPE") != std::string::npos) {
            // Cut to 31 characters, which is what g_szAlgoType holds beside its terminator. An
            // empty value stands for VASK.
            SetCurrentAlgoTypeText(value.empty() ? "VASK" : value.substr(0, 31).c_str());
            bType = true;
        } else if (key.find("VERSION") != std::string::npos) {
            g_nAlgoVersion = atoi(value.c_str());
            bVersion = true;
        }
    }
    return (int)bType + (int)bVersion;
}

int GetAlgoTypeOfOrder(const char* pszText, char* pszRoute)
{
    if (!pszText)
        return 0;
    const char* pszR = pszRoute ? pszRoute : "";
    // A route containing VASK, or equal to the first firm route, decides before the text is looked
    // at. The test for a non-empty firm route skips the comparison when none is set. Only -1 sends
    // the search on into the text.
    if (*pszR && (strstr(pszR, "VASK") || (g_AlgoNames.aszFirmRoute[0][0] && strcmp(pszR, g_AlgoNames.aszFirmRoute[0]) == 0))) {
        int n = GetAlgoType(pszR);
        if (n != -1)
            return n;
    }
    if (!strstr(pszText, "_TYPE"))
        return GetAlgoType(pszR);
    std::string text(pszText), pair, key, value;
    int nType = -1;
    // Rewrites the caller's route before the type is known, so the buffer holds the last name
    // tried even when the result is -1.
    auto setRoute = [&](const std::string& r) {
        if (pszRoute)
            snprintf(pszRoute, 32, "%s", r.c_str());
        nType = GetAlgoType(r.c_str());
    };
    while (NextPair(&text, &pair)) {
        if (!SplitPair(pair, &key, &value))
            break;
        // A route pair of unknown type lets the search go on, while a "_TYPE" pair ends it
        // whatever it gives. With "Route=X|_TYPE=VASK|", if X has no type, the answer is the type
        // of VASK and the route becomes "VASK".
        if (pair.find("Route") != std::string::npos && !value.empty()) {
            setRoute(value);
            if (nType != -1)
                break;
        } else if (!key.empty() && key[0] == '_' && key.find("TYPE") != std::string::npos) {
            setRoute(value.empty() ? std::string("VASK") : value);
            break;
        }
    }
    return nType;
}

// ---- display text of a value ----

namespace {

// Carries the request into DisplayOfControl and the answer back through the scan's context
// pointer. The pointers are borrowed from the caller of DlxValueDisplayText and are used only
// during that call.
struct DisplayLookup {
    const char* pszKey;
    const char* pszValue;
    bool bById;
    char* pszOut;
    int cchOut;
    char* pszCaption;
    int cchCaption;
    bool bFound;
};

bool DisplayOfControl(const tdDlxItemRec* p, void* pv)
{
    DisplayLookup* q = static_cast<DisplayLookup*>(pv);
    const unsigned c = p->nClass;
    if (c != 1 && c != 6 && c != 8 && c != 10 && c != 12)
        return true;
    int nKeyId = atoi(q->pszKey);
    // A key that is no number gives 0, and the test for a positive id keeps it from matching a
    // control with id 0. When the id does not match, the name still may, even with bById set.
    const bool bByIdMatch = q->bById && nKeyId > 0 && (unsigned)nKeyId == p->nId;
    if (!bByIdMatch && _stricmp(p->szName, q->pszKey) != 0)
        return true;
    if (q->pszCaption && q->cchCaption > 0)
        snprintf(q->pszCaption, (size_t)q->cchCaption, "%s", p->szCaption);
    std::string out = q->pszValue;
    int nValue = atoi(q->pszValue);
    char szItem[256] = "";
    switch (c) {
    case DLX_CLASS_CHECK: out = nValue != 0 ? "True" : "False"; break;
    case DLX_CLASS_COMBO_LIST:
        // The value is a code: INDEX turns it into a list position, and MISC holds the entries'
        // text. The track bar below skips the first step because its value already is the
        // position, and it keeps the number when it has no list.
        out = DlxListItem(p->szMisc, DlxListIndex(p->szIndex, nValue), szItem) >= 0 ? szItem : "";
        break;
    case DLX_CLASS_TRACKBAR:
        if (p->szMisc[0])
            out = DlxListItem(p->szMisc, nValue, szItem) >= 0 ? szItem : "";
        break;
    case DLX_CLASS_RADIO:
        // Found by id, a radio button shows its name, which tells which one was chosen; found by
        // name, it keeps the raw value.
        if (bByIdMatch)
            out = p->szName;
        break;
    default: break;
    }
    if (q->pszOut && q->cchOut > 0)
        snprintf(q->pszOut, (size_t)q->cchOut, "%s", out.c_str());
    q->bFound = true;
    // Ends the scan, so the first matching control of the layout wins.
    return false;
}

} // namespace

int DlxValueDisplayText(const char* pszKeyOrId, const char* pszValue, char* pszOut, int cchOut,
                        char* pszCaption, int cchCaption, bool bById)
{
    // Both outputs are emptied first, so they hold no stale text when the control or the layout
    // file is not found.
    if (pszOut && cchOut > 0)
        pszOut[0] = 0;
    if (pszCaption && cchCaption > 0)
        pszCaption[0] = 0;
    // VASK stands in for this lookup only; the current type stays empty.
    const char* pszType = g_szAlgoType[0] ? g_szAlgoType : "VASK";
    DisplayLookup q = {pszKeyOrId ? pszKeyOrId : "", pszValue ? pszValue : "", bById, pszOut, cchOut, pszCaption, cchCaption, false};
    if (!DlxScanControlLines(pszType, DisplayOfControl, &q))
        return -1;
    return q.bFound ? 1 : 0;
}

// ---- building the text ----

namespace {

// The date edit's month/day/year as year, month and day digits.
std::string DateValue(const std::string& s)
{
    // "3/7/2024" gives "20240307": month 3 from before the slash, day 7 because atoi stops at the
    // second slash, year from the last four characters. Without a slash the result is empty and
    // the builder writes no pair.
    size_t nSlash = s.find('/');
    if (nSlash == std::string::npos || s.size() < 4)
        return std::string();
    int nMonth = atoi(s.substr(0, nSlash).c_str());
    int nDay = atoi(s.substr(nSlash + 1).c_str());
    int nYear = atoi(s.substr(s.size() - 4).c_str());
    char sz[32];
    snprintf(sz, sizeof sz, "%d%02d%02d", nYear, nMonth, nDay);
    return sz;
}

std::string Strip(const std::string& s, const char* pszChars)
{
    size_t a = s.find_first_not_of(pszChars), b = s.find_last_not_of(pszChars);
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

std::string TwoDigits(const std::string& s) { return s.size() == 1 ? "0" + s : s; }

// Collects the results of the control walk in BuildAlgoDataFromDlx. The time parts are kept apart
// from the pairs because they arrive from separate controls and can be joined only after the walk.
struct BuildState {
    std::string pairs;                 // "KEY=VALUE|" or, when saving, "%10s = %s\n" lines
    std::string hour, minute, second;  // the time-control triple
    std::string hourName;
    tdDlxItemRec* pBad = nullptr;      // the first control whose value would break the text
};

// The value of one control as the builder of the order's text writes it; false: no pair.
bool OrderValue(HWND hWnd, tdDlxItemRec* p, std::string* pValue)
{
    HWND h = Ctl(hWnd, p);
    const int t = g_AlgoDlg.nType;
    switch (p->nClass) {
    case DLX_CLASS_EDIT: *pValue = WindowText(h, 64); return true;
    case DLX_CLASS_CHECK: *pValue = IsChecked(h) ? "1" : "0"; return true;
    case DLX_CLASS_RADIO:
        // In a type 9 order the chosen button gives its caption as the value and the unchosen ones
        // give no pair, so one pair remains for a group of buttons sharing a name.
        if (t == 9 && IsWindowVisible(h)) {
            if (!IsChecked(h))
                return false;
            if (Has(p->szMisc, "LEG")) {
                // A leg button writes no pair but records its leg's effect. The first character of
                // MISC is the leg index: "2" sets acLegEffect[2], provided the order has more than
                // two legs. The limit of 5 is the size of the array.
                int d = p->szMisc[0] - '0';
                if (d >= 0 && d <= 9 && d < g_AlgoDlg.nLegCount && d < 5)
                    g_AlgoDlg.acLegEffect[d] = p->nStyleBits == 0x20000 ? '0' : 'C';
                return false;
            }
            std::string caption = WindowText(h, 127);
            // Takes the part of the caption before the slash: "ABC/DEF" gives "ABC". A caption
            // without a slash gives no pair.
            if (Has(p->szMisc, "CONTRA")) {
                size_t n = caption.find('/');
                if (n == std::string::npos)
                    return false;
                *pValue = caption.substr(0, n);
                return true;
            }
            *pValue = Strip(caption, "\t\n ");
            return true;
        }
        *pValue = IsChecked(h) ? "1" : "0";
        return true;
    case DLX_CLASS_COMBO_EDIT:
    case DLX_CLASS_COMBO_LIST: {
        int nSel = ListSelection(h);
        // These types send the entry's text and type 10 sends the text shown in the field. The
        // remaining types send the item's value.
        if (t == 9 || t == 11 || t == 12) {
            if (nSel < 0)
                return false;
            *pValue = ListItemText(h, nSel);
            return true;
        }
        if (t == 10) {
            *pValue = WindowText(h, 127);
            return true;
        }
        // Entry 0 counts as no choice here, like an empty selection, and leaves the pair out.
        if (nSel <= 0)
            return false;
        *pValue = std::to_string(ListItemValue(h, nSel));
        return true;
    }
    case DLX_CLASS_TRACKBAR: *pValue = std::to_string(TrackPos(h)); return true;
    case DLX_CLASS_DATE: *pValue = DateValue(WindowText(h, 127)); return true;
    default: return false;
    }
}

void AddLine(std::string* pOut, const std::string& key, const std::string& value)
{
    char sz[256];
    // The width only pads: a key of three characters gets seven blanks in front, and a longer key
    // is not shortened by it.
    snprintf(sz, sizeof sz, "%10s = %s\n", key.c_str(), value.c_str());
    *pOut += sz;
}

// Marks the field that would break the text as a failed field and says why.
bool RefuseBrokenValue(HWND hWnd, tdDlxItemRec* p)
{
    ReportFailedField(hWnd, p, kPrintOnlyMessage);
    return false;
}

void CopyStrategyLabel(HWND hWnd, tdDlxItemRec* pList)
{
    if (!g_AlgoDlg.pszStrategyLabel)
        return;
    // A layout without a STRATEGY control empties the label, so no earlier strategy's name stays
    // in it.
    unsigned nId = DlxFindControlByName("STRATEGY", pList);
    std::string s = nId ? WindowText(GetDlgItem(hWnd, (int)nId), 127) : std::string();
    snprintf(g_AlgoDlg.pszStrategyLabel, 26, "%s", s.c_str());
}

void SetBatchBit(HWND hWnd, bool bWanted)
{
    if (!bWanted || !g_AlgoDlg.pbOptionBits)
        return;
    // Sets or clears this one bit and keeps the others. A layout without the box clears it,
    // because a missing window reads as unchecked.
    if (IsChecked(GetDlgItem(hWnd, kIdApplyToAll)))
        *g_AlgoDlg.pbOptionBits |= 0x02;
    else
        *g_AlgoDlg.pbOptionBits &= (unsigned char)~0x02;
}

// Interns the text for the order. A refusal is logged and fails the build: an algorithm order
// must not leave without its parameters.
bool StoreText(HWND hWnd, const std::string& text, int nLine)
{
    const char* pszLocal = nullptr;
    // Without a result slot the pointer lands in a local and is dropped, but the text is still
    // stored, so a refusal still fails the build.
    const char** pp = g_AlgoDlg.ppszAlgoText ? g_AlgoDlg.ppszAlgoText : &pszLocal;
    int rc = g_Kdf.AddString(IDF_P_ALGO_DATA, text.c_str(), pp);
    if (rc < 0) {
        LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", kSource, nLine, "Kdf.AddString failed to add IDF_P_ALGO_DATA", rc);
        ShowMessageBox(BoxOwner(hWnd), "Unable to Place Trade.  Contact the Support Desk ", "Error", MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

bool WriteRouteDefaults(HWND hWnd, const std::string& lines)
{
    char szName[MAX_PATH] = "";
    bool bNamed = AlgoRouteDefaultsName(szName, sizeof szName, true);
    if (!bNamed || !WriteFileReplacing(szName, lines)) {
        char szMsg[MAX_PATH + 64];
        // A refused name leaves szName empty, so the box shows the route name in that case.
        snprintf(szMsg, sizeof szMsg, "Unable to open save file \"%s\".", bNamed ? szName : g_AlgoDlg.szRoute);
        ShowMessageBox(BoxOwner(hWnd), szMsg, "Error in Save", MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

} // namespace

bool BuildAlgoDataFromDlx(HWND hWnd, tdDlxItemRec* pList, bool bSave)
{
    if (!DlxValidateValues(hWnd, pList, true))
        return false;
    const int t = g_AlgoDlg.nType;
    if (t == 10)
        DlxSaveContraList(hWnd, "ValidBrokerContras.txt", 1040);
    // Saving writes the route defaults file and stores no order text. Hot-key setup saves even
    // unasked when there is no order text to edit.
    const bool bSaving = (g_AlgoDlg.bHotKeySetup && !g_AlgoDlg.pszOrderText) || bSave;
    BuildState b;
    ForEachControl(pList, [&](tdDlxItemRec*, tdDlxItemRec* p) {
        // The walk has no early exit here, so once a bad value is found the remaining controls
        // just fall through, and the first one is reported.
        if (b.pBad || !p->szName[0])
            return;
        HWND h = Ctl(hWnd, p);
        // Disabled controls stay out, except those marked CXL_SAVE and those of types 10, 11 and
        // 12. A control without a window is not stopped by this test.
        if (h && !IsWindowEnabled(h) && !Has(p->szInit, "CXL_SAVE") && t != 10 && t != 11 && t != 12)
            return;
        if (bSaving && !p->bSave)
            return;
        std::string value;
        if (!OrderValue(hWnd, p, &value) || value.empty())
            return;
        const std::string name = p->szName;
        if (bSaving) {
            if (name == "EFFTIME" || name == "EXPTIME" || p->nId == kIdAlgoType || p->nId == kIdVersion)
                return;
            // Saved values stand one to a line, so a line break is what would split them; "|" and
            // "=" do no harm there and are checked only for order text.
            if (value.find('\n') != std::string::npos)
                b.pBad = p;
            else
                AddLine(&b.pairs, name, value);
            return;
        }
        if (BreaksText(value)) {
            b.pBad = p;
            return;
        }
        // Reached only for order text; when saving, the hour, minute and second fields are written
        // as separate lines above.
        if (Has(p->szMisc, "TIMECTRL")) {
            if (!IsChecked(GetDlgItem(hWnd, kIdTimeTriple)))
                return;
            if (Has(p->szInit, "HH")) {
                // Each part is padded so that the joined digits keep fixed places: 9, 5 and 30
                // become "090530". The loader relies on this when it cuts the value into twos.
                b.hour = TwoDigits(value);
                b.hourName = name;
            } else if (Has(p->szInit, "MM")) {
                b.minute = TwoDigits(value);
            } else if (Has(p->szInit, "SS")) {
                b.second = TwoDigits(value);
            }
            return;
        }
        b.pairs += name + "=" + value + "|";
    });
    if (b.pBad)
        return RefuseBrokenValue(hWnd, b.pBad);
    if (bSaving)
        return WriteRouteDefaults(hWnd, b.pairs);
    std::string text;
    if (!b.hourName.empty() || !b.minute.empty() || !b.second.empty()) {
        // The triple is one pair named after the hour control; without an hour part the minute
        // and second digits have no key and stay out.
        if (!b.hourName.empty())
            text = b.hourName + "=" + b.hour + b.minute + b.second + "|";
    }
    text += b.pairs;
    if (!StoreText(hWnd, text, __LINE__))
        return false;
    // The label and the batch bit change only after the store has taken the text, so a failed
    // build leaves the caller's values as they were.
    CopyStrategyLabel(hWnd, pList);
    SetBatchBit(hWnd, g_AlgoDlg.bBatchOwner);
    return true;
}

bool SaveAlgoDataFromDlx(HWND hWnd, tdDlxItemRec* pList, bool bSave, bool bDefault)
{
    if (!DlxValidateValues(hWnd, pList, true))
        return false;
    if (bSave) {
        // The section "Default" also serves when the dialog was opened without a hot-key section.
        const char* pszSection = bDefault || !g_AlgoDlg.szHotKeySection[0] ? "Default" : g_AlgoDlg.szHotKeySection;
        return SaveHotKeySectionValues(hWnd, pList, pszSection);
    }
    std::string text;
    tdDlxItemRec* pBad = nullptr;
    ForEachControl(pList, [&](tdDlxItemRec*, tdDlxItemRec* p) {
        if (pBad || !p->szName[0])
            return;
        HWND h = Ctl(hWnd, p);
        // Stricter than BuildAlgoDataFromDlx: a disabled control or one without a window is left
        // out, with no exception for CXL_SAVE or for special types.
        if (!h || !IsWindowEnabled(h))
            return;
        std::string value = HotKeyValueText(hWnd, p);
        if (value.empty())
            return;
        if (BreaksText(value)) {
            pBad = p;
            return;
        }
        text += std::string(p->szName) + "=" + value + "|";
    });
    if (pBad)
        return RefuseBrokenValue(hWnd, pBad);
    if (!StoreText(hWnd, text, __LINE__))
        return false;
    CopyStrategyLabel(hWnd, pList);
    SetBatchBit(hWnd, g_AlgoDlg.nType == 3);
    return true;
}

// ---- putting a text back into the dialog ----

namespace {

std::string ClockOf(const std::string& v)
{
    char sz[16];
    int n = atoi(v.c_str());
    // Reads the digits as hours times 100 plus minutes: "930" gives "09:30".
    snprintf(sz, sizeof sz, "%02d:%02d", n / 100, n % 100);
    return sz;
}

void LoadDefaultValue(HWND hWnd, tdDlxItemRec* pList, tdDlxItemRec* p, const std::string& key,
                      const std::string& value, const char* pszText, bool* pbActionStop)
{
    HWND h = Ctl(hWnd, p);
    const int nDetail = g_AlgoDlg.nKind == 1 || g_AlgoDlg.nKind == 2 ? g_AlgoDlg.nKind : 0;
    switch (p->nClass) {
    case DLX_CLASS_EDIT: {
        std::string shown = value;
        bool bColon = value.find(':') != std::string::npos;
        if ((key == "EFFTIME" || key == "6168") && value != "Now" && !bColon)
            shown = ClockOf(value);
        else if ((key == "EXPTIME" || key == "126") && value != "Close" && !bColon)
            shown = strstr(pszText, "DURATION=1") ? std::to_string(atoi(value.c_str())) : ClockOf(value);
        SetWindowTextOf(h, shown);
        if ((Has(p->szMisc, "PEG") || Has(p->szMisc, "MINQTY")) && !value.empty()) {
            // MISC begins with the id of the check box that belongs to the field, and atoi stops
            // at the first letter. A value in the text therefore ticks that box as well.
            int nCheck = atoi(p->szMisc);
            SetChecked(GetDlgItem(hWnd, nCheck), true);
            if (Has(p->szMisc, "PEG") && g_AlgoDlg.nKind != 2)
                EnableWindow(h, TRUE);
        }
        break;
    }
    case DLX_CLASS_CHECK:
    case DLX_CLASS_RADIO: SetChecked(h, atoi(value.c_str()) != 0); break;
    case DLX_CLASS_COMBO_EDIT:
    case DLX_CLASS_COMBO_LIST:
        if (p->nStyleBits == 1)
            ListSelect(h, ListFindExact(h, value.c_str()));
        else
            ListSelect(h, ListItemOfValue(p, atoi(value.c_str())));
        break;
    case DLX_CLASS_TRACKBAR: SetTrackPos(h, atoi(value.c_str())); break;
    default: break;
    }
    // Runs after the value is set, so that the handler sees the new state. The enabling below
    // comes later still and overrides what the handler did to this control.
    RunEvent(hWnd, pList, p, nDetail);
    if (p->pszAction && *p->pszAction) {
        EnableWindow(h, Has(p->szInit, "CXL_SAVE") ? FALSE : TRUE);
        *pbActionStop = true;
    }
}

void LoadFacilitationValue(HWND hWnd, tdDlxItemRec* pList, tdDlxItemRec* p, const std::string& value)
{
    HWND h = Ctl(hWnd, p);
    switch (p->nClass) {
    case DLX_CLASS_EDIT: SetWindowTextOf(h, value); break;
    case DLX_CLASS_CHECK: SetChecked(h, value == "1"); break;
    case DLX_CLASS_COMBO_EDIT:
    case DLX_CLASS_COMBO_LIST:
        // The value itself is added as an entry, so it need not be known beforehand. The return
        // skips the control's event.
        SendMessageA(h, CB_ADDSTRING, 0, (LPARAM)value.c_str());
        ListSelect(h, 0);
        return;
    case DLX_CLASS_TRACKBAR: SetTrackPos(h, atoi(value.c_str())); break;
    // A contains test, because OrderValue may have written just the part of the caption before the
    // slash. The empty value is excluded first, as it would be found in every caption.
    case DLX_CLASS_RADIO: SetChecked(h, !value.empty() && WindowText(h, 127).find(value) != std::string::npos); break;
    default: return;
    }
    RunEvent(hWnd, pList, p, g_AlgoDlg.nKind);
}

void LoadDeskValue(HWND hWnd, tdDlxItemRec* pList, tdDlxItemRec* p, const std::string& value)
{
    HWND h = Ctl(hWnd, p);
    switch (p->nClass) {
    case DLX_CLASS_EDIT:
        if (Has(p->szMisc, "TIMECTRL") && strcmp(p->szInit, "HH") == 0) {
            if (!value.empty() && value[0] >= '0' && value[0] <= '9') {
                HWND hTriple = GetDlgItem(hWnd, kIdTimeTriple);
                SetChecked(hTriple, true);
                tdDlxItemRec* pTriple = DlxFindControl(kIdTimeTriple, pList);
                if (pTriple)
                    RunEvent(hWnd, pList, pTriple, g_AlgoDlg.nKind);
            }
            // The minute and second fields must have the two ids after the hour's. "093015" fills
            // them with 09, 30 and 15; a shorter value empties the fields it does not reach.
            for (int i = 0; i < 3; ++i)
                SetWindowTextOf(GetDlgItem(hWnd, (int)p->nId + i), value.size() > (size_t)i * 2 ? value.substr((size_t)i * 2, 2) : "");
        } else {
            SetWindowTextOf(h, value);
        }
        RunEvent(hWnd, pList, p, g_AlgoDlg.nKind);
        break;
    case DLX_CLASS_COMBO_EDIT: SetWindowTextOf(h, value); break;
    case DLX_CLASS_COMBO_LIST: {
        int n = ListFindExact(h, value.c_str());
        // A value missing from the list is added instead of lost. CB_ADDSTRING returns the new
        // entry's position, which also holds for a sorted list.
        if (n < 0)
            n = (int)SendMessageA(h, CB_ADDSTRING, 0, (LPARAM)value.c_str());
        ListSelect(h, n);
        break;
    }
    case DLX_CLASS_DATE:
        // Undoes DateValue: "20240307" shows as "03/07/2024". A value of another length leaves the
        // field unchanged.
        if (value.size() == 8)
            SetWindowTextOf(h, value.substr(4, 2) + "/" + value.substr(6, 2) + "/" + value.substr(0, 4));
        break;
    default: break;
    }
}

} // namespace

void LoadAlgoTextIntoDialogFrom(HWND hWnd, tdDlxItemRec* pList, const char* pszText)
{
    if (!pszText || !pList)
        return;
    std::string text(pszText), pair, key, value;
    const int t = g_AlgoDlg.nType;
    while (NextPair(&text, &pair)) {
        if (!SplitPair(pair, &key, &value))
            continue;
        if (key == "_TYPE" || key == "_VERSION")
            continue;
        // These short keys are replaced by the names the controls carry, as the lookup below goes
        // by name. Types 9 and 10 keep their keys as written.
        if (t != 9 && t != 10) {
            if (key == "START")
                key = "STARTTIME";
            else if (key == "END")
                key = "ENDTIME";
            else if (key == "DUR")
                key = "DURATION";
        }
        unsigned nFirst = DlxFindControlByName(key.c_str(), pList);
        if (!nFirst)
            continue;
        bool bStop = false;
        tdDlxItemRec* pLast = nullptr;
        // Several controls may share a name, such as a group of radio buttons, and each gets the
        // value. Only LoadDefaultValue can end this early, at a control that has an action.
        for (unsigned nId = nFirst; nId && !bStop; nId = DlxFindFollowingByName(key.c_str(), pList, nId)) {
            tdDlxItemRec* p = DlxFindControl(nId, pList);
            if (!p)
                break;
            pLast = p;
            if (t == 9)
                LoadFacilitationValue(hWnd, pList, p, value);
            else if (t == 10)
                LoadDeskValue(hWnd, pList, p, value);
            else
                LoadDefaultValue(hWnd, pList, p, key, value, pszText, &bStop);
        }
        if (t != 9 && t != 10 && key == "MODE" && bStop && pLast) {
            int v = atoi(value.c_str());
            // Replaces the raw value just set with one of three positions: 0 gives 0, 2 and 10
            // give 2, anything else gives 1. MODE=10 therefore ends at position 2.
            SetTrackPos(Ctl(hWnd, pLast), v == 0 ? 0 : (v == 2 || v == 10) ? 2 : 1);
        }
        // Comes after the events of this pair, so these three controls end up enabled even if a
        // handler has just disabled them.
        if (t != 9 && t != 10 && key == "MODE")
            for (int nId : {1001, 1003, 1005})
                EnableWindow(GetDlgItem(hWnd, nId), TRUE);
    }
}

void LoadAlgoTextIntoDialog(HWND hWnd, tdDlxItemRec* pList)
{
    // An order without text leaves the controls untouched, since the called function returns at
    // once on null.
    LoadAlgoTextIntoDialogFrom(hWnd, pList, g_AlgoDlg.pszOrderText);
}
