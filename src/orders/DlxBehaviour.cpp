// The run-time behaviour of a layout's controls in the algorithm strategy dialog: initial values
// (INIT), the action scripts (ACT) of check boxes, radio buttons and lists, the up-down steps by
// MISC keyword, and the preferred desk's contra list file.
#include "orders/AlgoStrategyDlg.h"

#include <commctrl.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "WinTbl.h"
#include "defaults/TdLookups.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "links/LinkNeighbours.h"
#include "orders/AlgoParams.h"
#include "orders/AlgoParamsPriv.h"
#include "toolkit/FileReplace.h"
#include "toolkit/GwTrade.h"
#include "toolkit/GwUtil.h"
#include "viewkit.h"

namespace {

// A null text counts as holding no word, so callers may pass record fields without a test of their
// own.
bool Has(const char* psz, const char* pszWord) { return psz && strstr(psz, pszWord) != nullptr; }
bool Starts(const char* psz, const char* pszWord) { return psz && strncmp(psz, pszWord, strlen(pszWord)) == 0; }

void StripLineEnds(char* psz)
{
    size_t n = strlen(psz);
    while (n && (psz[n - 1] == '\n' || psz[n - 1] == '\r'))
        psz[--n] = 0;
}

void StripTrailingBlanks(char* psz)
{
    size_t n = strlen(psz);
    while (n && psz[n - 1] == ' ')
        psz[--n] = 0;
}

// A missing control yields an empty text, which atof and atoi then read as 0.
void GetItemText(HWND hWnd, unsigned nId, char* pszOut, int cch)
{
    pszOut[0] = 0;
    if (HWND h = GetDlgItem(hWnd, static_cast<int>(nId)))
        GetWindowTextA(h, pszOut, cch);
}

// Shows or hides a control through the kit and keeps its record's shown field with it.
void ShowItem(HWND hWnd, tdDlxItemRec* pList, unsigned nId, bool bShow)
{
    // The record is changed first and without regard to whether the window exists. The kit then
    // gets the first try at the window, and plain ShowWindow steps in when there is no view or the
    // kit call returns 0.
    DlxShowControl(bShow ? 1 : 0, nId, pList);
    HVIEW hView = vwGetView(hWnd);
    if (bShow) {
        if (!hView || !vwUnhideField(hView, static_cast<int>(nId)))
            if (HWND h = GetDlgItem(hWnd, static_cast<int>(nId))) ShowWindow(h, SW_SHOW);
    } else {
        if (!hView || !vwHideField(hView, static_cast<int>(nId)))
            if (HWND h = GetDlgItem(hWnd, static_cast<int>(nId))) ShowWindow(h, SW_HIDE);
    }
}

const tdQBufRec* QuoteOf(const char* pszSymbol)
{
    if (!pszSymbol || !*pszSymbol)
        return nullptr;
    // The result of FindSymbol is taken as one above the table index, so 5 gives QBuf[4]. A result
    // below 2 means no quote here, and callers must handle the null.
    int n = FindSymbol(pszSymbol, 0);
    return n >= 2 && IsSymbolIndex(n - 1) ? &QBuf[n - 1] : nullptr;
}

// The tick of a symbol: the trade defaults' increment, or for an option under the minimum
// increment rule the adjusted tick at that price when it gives one.
double SymbolTick(const char* pszSymbol, double dValue, bool bUp)
{
    const TradeDefaults* pDefaults = AlgoDlgTradeDefaults();
    double dTick = SymbolPriceIncrement(pDefaults, pszSymbol, 0, 0, 0);
    if (UsesOptionMinPriceInc(pDefaults, pszSymbol)) {
        double d = AdjustPriceToTick(pszSymbol, dValue, bUp);
        // A negative adjusted tick means no answer, and the increment from the trade defaults
        // stays in force.
        if (d >= 0) dTick = d;
    }
    return dTick;
}

// A price in the symbol's own decimals; two decimals for a symbol the quote table lacks.
void FormatSymbolPrice(const char* pszSymbol, double dValue, char* pszOut)
{
    const tdQBufRec* q = QuoteOf(pszSymbol);
    // Without any of the 0xF00 bits the symbol's own format is not used. An empty result from
    // WtFormatFloat also falls through to the two-decimal text, so the output is filled in either
    // case.
    if (q && (q->uiFormat & 0xF00)) {
        WtFormatFloat(pszOut, static_cast<float>(dValue), static_cast<int>(q->uiFormat) | 0x8000);
        if (pszOut[0]) return;
    }
    // The limit of 32 fixes the contract for callers: pszOut must have room for at least 32 bytes.
    snprintf(pszOut, 32, "%.2f", dValue);
}

// With no order record this is an empty text and not null, so callers can test the first character
// directly. The price is then 0 and the order does not count as a buy.
const char* OrderSymbol() { return g_AlgoView.pRecord ? g_AlgoView.pRecord->szSymbol : ""; }
double OrderPrice() { return g_AlgoView.pRecord ? g_AlgoView.pRecord->fPrice : 0.0; }
bool BuyOrder() { return g_AlgoView.pRecord && g_AlgoView.pRecord->bSide == 1; }

// Reads the next blank-separated word at p into pszWord; the position after it, or null at the
// end of the text.
const char* NextWord(const char* p, char* pszWord, size_t cch)
{
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
    if (!*p) return nullptr;
    size_t n = 0;
    while (*p && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') {
        // A word too long for the buffer is cut, but p still moves over all of it, so its tail is
        // not read as the next word.
        if (n + 1 < cch) pszWord[n++] = *p;
        ++p;
    }
    pszWord[n] = 0;
    return p;
}

// A quoted value: after blanks, from the opening double quote up to the next one.
const char* QuotedValue(const char* p, char* pszOut, size_t cch)
{
    pszOut[0] = 0;
    while (*p == ' ' || *p == '\t') ++p;
    // Without an opening quote the value stays empty and the position is that of the next word,
    // which then runs as a command of its own. Line ends are not skipped before the quote, so a
    // value has to start on the same line as its command.
    if (*p != '"') return p;
    ++p;
    size_t n = 0;
    while (*p && *p != '"') {
        if (n + 1 < cch) pszOut[n++] = *p;
        ++p;
    }
    pszOut[n] = 0;
    // Steps past the closing quote. When the quote is not closed, the value runs to the end of the
    // text and no command follows it.
    return *p == '"' ? p + 1 : p;
}

// Command words are one letter and a decimal id, such as V1005. The first test keeps an empty word
// from being read past its terminator.
bool IsIdWord(const char* pszWord) { return pszWord[0] && pszWord[1] >= '0' && pszWord[1] <= '9'; }

// The default peg price: the ask for a buy order, else the bid, one tick above for a ceiling
// and below for a floor, in the symbol's decimals.
bool DefaultPegPrice(const char* pszMisc, char* pszOut)
{
    // Returns false without touching pszOut when the symbol has no quote, so the caller leaves the
    // field as it is. Example: a buy order with an ask of 10.05 and a tick of 0.01 gives 10.06 for
    // a ceiling and 10.04 for a floor.
    const tdQBufRec* q = QuoteOf(OrderSymbol());
    if (!q) return false;
    double d = BuyOrder() ? q->fAsk : q->fBid;
    if (Has(pszMisc, "CEILING")) d += SymbolTick(OrderSymbol(), d, true);
    else if (Has(pszMisc, "FLOOR")) d -= SymbolTick(OrderSymbol(), d, false);
    FormatSymbolPrice(OrderSymbol(), d, pszOut);
    return true;
}

void EnableAllExceptFixed(HWND hWnd, bool bOn) { DlxEnableAllFields(hWnd, bOn); }

// The state of one section's run. RunCommand gathers ids in anSend, and DlxOnControlEvent notifies
// those controls after the section has ended. DlxRunAction passes no such record, so RunCommand
// must accept null.
struct ActionRun {
    bool bList = false;          // a list section: "A" commands are collected
    bool bSkipSelect = false;    // loading an order's values: "S" commands are passed over
    unsigned anSend[32] = {};
    int nSend = 0;
};

// Runs one command whose letter and id are in pszWord; p is the text after the word (values
// and the word that "M" consumes are read from it). The position after what it consumed.
const char* RunCommand(HWND hWnd, tdDlxItemRec* pList, const char* pszWord, const char* p, ActionRun* pRun)
{
    // The three whole-word commands carry no id, so they have to be matched before the id test
    // below, which would pass over them.
    if (strcmp(pszWord, "EALL") == 0) { EnableAllExceptFixed(hWnd, true); return p; }
    if (strcmp(pszWord, "DALL") == 0) { EnableAllExceptFixed(hWnd, false); return p; }
    if (strcmp(pszWord, "RESET") == 0) { DlxResetSavedControls(hWnd, pList); return p; }
    // An unknown word is skipped without effect and the run goes on with the word after it.
    if (!IsIdWord(pszWord)) return p;
    char c = pszWord[0];
    unsigned nId = static_cast<unsigned>(strtoul(pszWord + 1, nullptr, 10));
    char szValue[256];
    bool bQuoted = c == 'C' || c == 'G' || c == 'P' || c == 'S' || c == 'T';
    // The value is consumed before the control is looked up. If it were left in the text when the
    // control is missing, the quoted words would be read as commands. Letters outside this group
    // leave szValue unset and must not use it.
    if (bQuoted) p = QuotedValue(p, szValue, sizeof szValue);
    HWND hItem = GetDlgItem(hWnd, static_cast<int>(nId));
    tdDlxItemRec* pRec = DlxFindControl(nId, pList);
    const char* pszMisc = pRec ? pRec->szMisc : "";
    switch (c) {
    case 'V':
        if (hItem) ShowItem(hWnd, pList, nId, true);
        break;
    case 'B':
        if (hItem) {
            // B moves a control's text into the one shared buffer and R writes that buffer into a
            // control. There is a single slot, so a second B, or E on a PEG control, replaces what
            // R will write.
            GetWindowTextA(hItem, g_AlgoView.szTextBuffer, sizeof g_AlgoView.szTextBuffer);
            SetWindowTextA(hItem, "");
        }
        break;
    case 'R':
        if (hItem) SetWindowTextA(hItem, g_AlgoView.szTextBuffer);
        break;
    case 'C': {
        // An empty value or a number other than 0 and 1 leaves the check as it is. BM_SETCHECK
        // raises no click notification, so the target's own action script does not run from here.
        int v = atoi(szValue);
        if (hItem && szValue[0] && (v == 0 || v == 1))
            SendMessageA(hItem, BM_SETCHECK, v ? BST_CHECKED : BST_UNCHECKED, 0);
        break;
    }
    case 'D':
        if (!hItem) break;
        // The text of a required contra field is saved before it is overwritten, and E puts it
        // back from the same buffer. Doing this after the new text is set would save the
        // placeholder instead.
        if (Has(pszMisc, "CONTRA") && Has(pszMisc, "REQ")) {
            GetWindowTextA(hItem, g_AlgoView.szContraBuffer, sizeof g_AlgoView.szContraBuffer);
            SetWindowTextA(hItem, Has(pszMisc, "BROKER") ? "" : "MKT");
        }
        // Contra fields that are not broker fields show MKT while disabled, whether or not they
        // are required. Peg and minimum quantity fields are emptied, and E gives them a fresh
        // default.
        if (Has(pszMisc, "CONTRA") && !Has(pszMisc, "BROKER")) SetWindowTextA(hItem, "MKT");
        else if (Has(pszMisc, "PEG") || Has(pszMisc, "MINQTY")) SetWindowTextA(hItem, "");
        EnableWindow(hItem, FALSE);
        break;
    case 'E':
        if (!hItem) break;
        EnableWindow(hItem, TRUE);
        // Enabling also shows the control, so a script can undo an H with a single E.
        ShowItem(hWnd, pList, nId, true);
        if (Has(pszMisc, "CONTRA") && Has(pszMisc, "REQ")) {
            SetWindowTextA(hItem, g_AlgoView.szContraBuffer);
        } else if (Has(pszMisc, "PEG")) {
            char szPrice[32];
            // Without a quote the field keeps its present text. With one, the price also goes to
            // the shared buffer, where a later R can fetch it.
            if (DefaultPegPrice(pszMisc, szPrice)) {
                SetWindowTextA(hItem, szPrice);
                snprintf(g_AlgoView.szTextBuffer, sizeof g_AlgoView.szTextBuffer, "%s", szPrice);
            }
        } else if (Has(pszMisc, "MINQTY")) {
            SetWindowTextA(hItem, "100");
        }
        break;
    case 'G': {
        char szText[256];
        // The quoted value is the id of the control to copy from, not a text: G1005 "1007" puts
        // the text of 1007 into 1005. A missing source empties the target.
        GetItemText(hWnd, static_cast<unsigned>(atoi(szValue)), szText, sizeof szText);
        if (hItem) SetWindowTextA(hItem, szText);
        break;
    }
    case 'H':
        if (hItem) {
            EnableWindow(hItem, FALSE);
            ShowItem(hWnd, pList, nId, false);
        }
        break;
    case 'M': {
        char szNext[128];
        // M takes the next word as its argument even when the control has no record, so that word
        // is not run as a command.
        const char* q = NextWord(p, szNext, sizeof szNext);
        if (!q) break;
        p = q;
        // Replaces the whole keyword text of the record: TIME for an argument that contains it,
        // otherwise nothing. If the record is an up-down's, its later steps follow the new
        // keyword.
        if (pRec) snprintf(pRec->szMisc, sizeof pRec->szMisc, "%s", Has(szNext, "TIME") ? "TIME" : "");
        break;
    }
    case 'P':
        if (hItem) SendMessageA(hItem, TBM_SETPOS, TRUE, atoi(szValue));
        break;
    case 'S': {
        int n = atoi(szValue);
        // An index of -1 clears the selection. CB_SETCURSEL sends no CBN_SELCHANGE, so a script
        // that needs the target's own action to run has to name it with A as well.
        if (hItem && !(pRun && pRun->bSkipSelect) && n >= -1)
            SendMessageA(hItem, CB_SETCURSEL, static_cast<WPARAM>(n), 0);
        break;
    }
    case 'T':
        if (hItem) SetWindowTextA(hItem, szValue);
        break;
    case 'A':
        // Ids are collected just for list sections, and those after the 32nd are dropped.
        if (pRun && pRun->bList && pRun->nSend < 32) pRun->anSend[pRun->nSend++] = nId;
        break;
    default: break;
    }
    return p;
}

// Runs the words after the first occurrence of the label up to a word that starts with one of
// the stop prefixes.
void RunSection(HWND hWnd, tdDlxItemRec* pList, const char* pszAction, const char* pszLabel,
                const char* const* apszStops, int nStops, ActionRun* pRun)
{
    // A script without this label does nothing. The words start right behind the label, and the
    // stop word is tested before it is run, so the next section's label is not taken for a
    // command.
    const char* p = strstr(pszAction, pszLabel);
    if (!p) return;
    p += strlen(pszLabel);
    char szWord[128];
    while ((p = NextWord(p, szWord, sizeof szWord)) != nullptr) {
        bool bStop = false;
        for (int i = 0; i < nStops; ++i)
            if (Starts(szWord, apszStops[i])) bStop = true;
        if (bStop) break;
        p = RunCommand(hWnd, pList, szWord, p, pRun);
    }
}

double TextValue(const char* psz) { return atof(psz); }

// The Level II bump of a price: an empty or zero value starts from the quote (the ask for a buy
// order, the bid for a sell or short order, the last price when that is 0), any other value
// moves one tick.
void BidAskBump(char* pszText, bool bUp)
{
    const char* pszSymbol = OrderSymbol();
    double v = atof(pszText);
    // Text that is no number, such as MKT, also reads as 0 and therefore starts from the quote.
    if (v == 0) {
        const tdQBufRec* q = QuoteOf(pszSymbol);
        if (!q) return;
        int nSide = g_AlgoView.pRecord ? g_AlgoView.pRecord->bSide : 0;
        double d = nSide == 1 ? q->fAsk : (nSide == 2 || nSide == 3) ? q->fBid : q->fLast;
        // A side without a bid or ask at the moment falls back to the last price. Orders of any
        // other side already start from the last price.
        if (d == 0) d = q->fLast;
        FormatSymbolPrice(pszSymbol, d, pszText);
        return;
    }
    DlxStepPrice(pszSymbol, pszText, bUp);
}

void LimitToRange(long long& v, int nMin, int nMax)
{
    // The lower limit is applied last, so it wins if the two limits contradict each other.
    if (v > nMax) v = nMax;
    if (v < nMin) v = nMin;
}

// The new text of an up-down's buddy for a step d of the up-down.
void StepUpDown(HWND hWnd, tdDlxItemRec* pList, tdDlxItemRec* pUpDown, HWND hUpDown, int d)
{
    int nMin = 0, nMax = 0;
    SendMessageA(hUpDown, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&nMin), reinterpret_cast<LPARAM>(&nMax));
    // The first number of INIT names the buddy, as in DlxInitControl, but it is a fallback: the
    // buddy the up-down window itself reports takes precedence. Without a buddy window the step is
    // dropped.
    unsigned nBuddy = static_cast<unsigned>(atoi(pUpDown->szInit));
    HWND hBuddy = reinterpret_cast<HWND>(SendMessageA(hUpDown, UDM_GETBUDDY, 0, 0));
    if (hBuddy) nBuddy = static_cast<unsigned>(GetDlgCtrlID(hBuddy));
    else hBuddy = GetDlgItem(hWnd, static_cast<int>(nBuddy));
    if (!hBuddy) return;
    tdDlxItemRec* pBuddy = DlxFindControl(nBuddy, pList);
    char szText[64];
    GetWindowTextA(hBuddy, szText, sizeof szText);
    const char* pszMisc = pUpDown->szMisc;
    // Most branches below use just the direction of the step and bring their own amount. The size
    // of d counts in the two-digit time branch and in the last, general one.
    bool bUp = d >= 1;
    double v = TextValue(szText);
    long long iv = atoll(szText);
    // Here the field holds a plain number with two digits, so 8 stepped up by 1 becomes 09. This
    // must precede the general TIME branch, which expects an hh:mm text, and it returns without
    // trimming the precision.
    if (g_AlgoDlg.nType == 10 && Has(pszMisc, "TIME")) {
        long long n = iv + d;
        LimitToRange(n, nMin, nMax);
        snprintf(szText, sizeof szText, "%02d", static_cast<int>(n));
        SetWindowTextA(hBuddy, szText);
        return;
    }
    int dSigned = d;
    // With ABSOLUTE a negative value is stepped by its size: up takes -5 to -6 and down takes it
    // to -4.
    if (Has(pszMisc, "ABSOLUTE") && v < 0) dSigned = -d;
    // The first matching branch decides, so the order matters for a control with several keywords.
    // TIME has to be the entire text here, which DlxInitControl arranges for up-downs.
    if (strcmp(pszMisc, "TIME") == 0) {
        if (bUp) DlxStepTimeUp(szText); else DlxStepTimeDown(szText);
    } else if (Starts(pszMisc, "PRICE") || (Has(pszMisc, "CONTRA") && Has(pszMisc, "PRICE"))) {
        if (Has(pszMisc, "CONTRA")) {
            // The ABSOLUTE rule again, in cents: up takes -0.05 to -0.06.
            double s = (Has(pszMisc, "ABSOLUTE") && v < 0) ? -0.01 : 0.01;
            double r = bUp ? v + s : v - s;
            // A contra price may not go further below zero than the order price, so an order at
            // 10.00 stops at -10.00.
            if (r < -OrderPrice()) r = -OrderPrice();
            snprintf(szText, sizeof szText, "%.02f", r);
        } else {
            DlxStepPrice(OrderSymbol(), szText, bUp);
        }
    } else if (Starts(pszMisc, "BIDASK")) {
        BidAskBump(szText, bUp);
    } else if (Has(pszMisc, "DELTA")) {
        double r = bUp ? v + 0.01 : v - 0.01;
        // Keeps a delta from 0.01 to 1, whatever was typed into the field before.
        if (r < 0.01) r = 0.01;
        if (r > 1) r = 1;
        snprintf(szText, sizeof szText, "%.02f", r);
    } else if (Has(pszMisc, "MINQTY")) {
        // Steps in hundreds with 100 as the lowest result on the way down: 300 gives 200, while
        // 150 gives 100.
        long long r = bUp ? iv + 100 : (iv >= 200 ? iv - 100 : 100);
        snprintf(szText, sizeof szText, "%i", static_cast<int>(r));
    } else if (Has(pszMisc, "PEG")) {
        const char* pszSymbol = OrderSymbol();
        double dTick = SymbolTick(pszSymbol, v, bUp);
        char szOther[64];
        char szId[5] = {};
        // The first four characters of a peg's keyword text are the id of the opposite peg field.
        // The fifth byte of szId stays zero and ends the text.
        memcpy(szId, pszMisc, 4);
        GetItemText(hWnd, static_cast<unsigned>(atoi(szId)), szOther, sizeof szOther);
        double dOther = TextValue(szOther);
        double r = v;
        if (bUp) {
            // A floor may rise while it stays at least a tick under the ceiling, and a ceiling may
            // fall under the mirrored rule. With the ceiling at 10.05 and a tick of 0.01, a floor
            // of 10.03 rises to 10.04 and then stays there. The 0.0001 is a margin against
            // rounding in the doubles.
            if (!Has(pszMisc, "FLOOR") || dOther - dTick - 0.0001 > v) r = v + dTick;
        } else {
            if (!Has(pszMisc, "CEILING") || dOther + dTick + 0.0001 < v) r = v - dTick;
        }
        FormatSymbolPrice(pszSymbol, r, szText);
    } else if (Has(pszMisc, "INCRF")) {
        DlxStepByIncrement(szText, pszMisc, bUp);
    } else if (bUp && pBuddy && Has(pBuddy->szMisc, "SHOWQTY")) {
        // Stepping up a shown quantity adds 100 but stops at the order's shares: 300 becomes 350
        // for an order of 350. The keyword is looked up on the buddy, not on the up-down, and
        // stepping down uses the general branch.
        long long r = iv + 100;
        long long nShares = g_AlgoView.pRecord ? g_AlgoView.pRecord->nShares : 0;
        if (r > nShares) r = nShares;
        if (r < nMin) r = nMin;
        snprintf(szText, sizeof szText, "%i", static_cast<int>(r));
    } else {
        long long r = iv + dSigned;
        LimitToRange(r, nMin, nMax);
        snprintf(szText, sizeof szText, "%i", static_cast<int>(r));
    }
    // Trimming follows the buddy's own PREC keyword and comes before the text is set, so the
    // window receives the final form.
    if (pBuddy) DlxTrimPrecision(hWnd, pBuddy, szText);
    SetWindowTextA(hBuddy, szText);
}

} // namespace

// ---- Initial values ----

void DlxInitControl(HWND hWnd, tdDlxItemRec* pControl)
{
    // Gives a control its starting state from INIT and MISC, read by class. It works on the
    // window, so a record whose window does not exist is skipped. The enabled state is settled
    // first because the contra edit and the trackbar below look at it.
    if (!pControl) return;
    HWND h = GetDlgItem(hWnd, static_cast<int>(pControl->nId));
    if (!h) return;
    const char* pszMisc = pControl->szMisc;
    if (Has(pControl->szInit, "DISABLE")) {
        bool bEnable = g_AlgoDlg.nKind == ALGO_KIND_NEW &&
                       (Has(pszMisc, "MID") || Has(pszMisc, "WALK") || Has(pszMisc, "DELTA"));
        EnableWindow(h, bEnable);
        size_t n = strlen(pControl->szInit);
        // Cuts eight characters from the front of INIT, the word and one separator, so "DISABLE 1"
        // leaves "1" for the class code below. The record itself is shortened, so a second call
        // for it finds no marker and enables the window.
        memmove(pControl->szInit, pControl->szInit + (n < 8 ? n : 8), (n < 8 ? 0 : n - 8) + 1);
    } else {
        EnableWindow(h, TRUE);
    }
    char szInit[128];
    snprintf(szInit, sizeof szInit, "%s", pControl->szInit);
    StripLineEnds(szInit);
    char szText[256];
    switch (pControl->nClass) {
    case DLX_CLASS_STATIC:
        if (Has(szInit, "ORDER INFO")) {
            SetAlgoOrderInfoCaption(szText);
            SetWindowTextA(h, szText);
        } else if (Has(szInit, "ACCOUNT INFO")) {
            szText[0] = 0;
            if (g_AlgoDlg.nType == 9) {
                // The account on the delta record is preferred, and the login account stands in
                // when that is empty or there is no record.
                const char* pszAccount = g_AlgoView.pDelta && g_AlgoView.pDelta->szAccount[0]
                                             ? g_AlgoView.pDelta->szAccount : GetLoginAccount();
                snprintf(szText, sizeof szText, Has(pszMisc, "EXTENDED") ? "Account: %s" : "Originating Account: %s",
                         pszAccount);
            } else if (g_AlgoDlg.nType == 10) {
                snprintf(szText, sizeof szText, "%s", g_AlgoView.pszExtra ? g_AlgoView.pszExtra : "");
            }
            SetWindowTextA(h, szText);
        } else if (Has(szInit, "PRICE INFO")) {
            if (g_AlgoView.pRecord && g_AlgoView.pRecord->bOrderType == ALGO_ORDER_LIMIT)
                snprintf(szText, sizeof szText, "Price: %0.2f", OrderPrice());
            else if (g_AlgoView.pRecord && g_AlgoView.pRecord->bOrderType == ALGO_ORDER_MARKET)
                snprintf(szText, sizeof szText, "Price: MKT");
            else
                snprintf(szText, sizeof szText, "Price: ");
            SetWindowTextA(h, szText);
        }
        break;
    case DLX_CLASS_EDIT:
        if (Has(pszMisc, "DELTA")) {
            szText[0] = 0;
            // The first leg of a complex order goes before the single delta. The sign is dropped,
            // so -0.35 shows as 0.35, and with neither source the field is emptied.
            if (g_AlgoView.pComplex && g_AlgoView.pComplex->nLegs > 0)
                snprintf(szText, sizeof szText, "%.02f", fabs(g_AlgoView.pComplex->aLegs[0].dDelta));
            else if (g_AlgoView.pDelta)
                snprintf(szText, sizeof szText, "%.02f", fabs(g_AlgoView.pDelta->dDelta));
            SetWindowTextA(h, szText);
        } else if (Has(pszMisc, "CONTRA") && !Has(pszMisc, "BROKER")) {
            // Starts at the negated order price, the same lower bound StepUpDown applies. A
            // disabled field stays empty.
            snprintf(szText, sizeof szText, "%0.2f", -OrderPrice());
            SetWindowTextA(h, IsWindowEnabled(h) ? szText : "");
        } else {
            SetWindowTextA(h, szInit);
        }
        break;
    case DLX_CLASS_CHECK:
    case DLX_CLASS_RADIO:
        if (pControl->nId != 1026)
            SendMessageA(h, BM_SETCHECK, atoi(szInit) != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
        break;
    case DLX_CLASS_COMBO_EDIT:
        // The number follows the nine characters of the keyword, so LIMIT_TXT8 limits the entry to
        // 8 characters.
        if (Starts(pszMisc, "LIMIT_TXT"))
            SendMessageA(h, CB_LIMITTEXT, static_cast<WPARAM>(atoi(pszMisc + 9)), 0);
        break;
    case DLX_CLASS_COMBO_LIST: {
        SendMessageA(h, CB_RESETCONTENT, 0, 0);
        char szItem[256], szIndex[256];
        int nSelect = -1;
        for (int i = 0; pszMisc[0] && DlxListItem(pszMisc, i, szItem) >= 0; ++i) {
            if (Has(szItem, "EXTEND")) continue;
            // The item texts in MISC and the numbers in INDEX are matched by position, and a
            // missing number is replaced by the position. Counting by i keeps the pairs together
            // although an EXTEND entry is left out of the box.
            int nData = DlxListItem(pControl->szIndex, i, szIndex) >= 0 ? atoi(szIndex) : i;
            int n = static_cast<int>(SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(szItem)));
            if (n < 0) continue;
            SendMessageA(h, CB_SETITEMDATA, static_cast<WPARAM>(n), nData);
            if (nSelect < 0 && strcmp(szItem, szInit) == 0) nSelect = n;
        }
        if (nSelect >= 0) SendMessageA(h, CB_SETCURSEL, static_cast<WPARAM>(nSelect), 0);
        if (g_AlgoDlg.nType == 12 && g_AlgoDlg.nKind == ALGO_KIND_VIEW) EnableWindow(h, FALSE);
        break;
    }
    case DLX_CLASS_TRACKBAR: {
        int nMin = 0, nMax = 0, nPos = 0;
        char szTicks[8] = "";
        int nTicks = -1;
        // INIT holds the minimum, the maximum, the position and optionally the ticks. "0 100 50
        // T5" and "0 100 50 T 5" both give a tick count of 5, while a bare T gives 0 and removes
        // the tick marks. Without the T the trackbar keeps its default ticks.
        int nRead = sscanf(szInit, "%d %d %d %7s %d", &nMin, &nMax, &nPos, szTicks, &nTicks);
        SendMessageA(h, TBM_SETRANGE, TRUE, MAKELPARAM(nMin, nMax));
        SendMessageA(h, TBM_SETPOS, TRUE, nPos);
        if (nRead >= 4 && szTicks[0] == 'T') {
            if (nRead < 5) nTicks = atoi(szTicks + 1);
            if (szTicks[1]) nTicks = atoi(szTicks + 1);
            if (nTicks > 0) {
                SendMessageA(h, TBM_CLEARTICS, TRUE, 0);
                for (int i = 0; i < nTicks; ++i) SendMessageA(h, TBM_SETTIC, 0, i);
            } else if (nTicks == 0) {
                SendMessageA(h, TBM_CLEARTICS, TRUE, 0);
                SetWindowLongA(h, GWL_STYLE, GetWindowLongA(h, GWL_STYLE) | TBS_NOTICKS);
                InvalidateRect(h, nullptr, TRUE);
            }
        }
        // This one control is left disabled after its setup, whatever INIT says.
        if (pControl->nId == 1014 && IsWindowEnabled(h)) EnableWindow(h, FALSE);
        break;
    }
    case DLX_CLASS_UPDOWN: {
        UDACCEL accel = {1, 1};
        if (Starts(pszMisc, "VOL")) {
            int nStep = GetMarketSizeIncrement(AlgoDlgTradeDefaults(), 0);
            // Volume fields step by the market size increment, or by 100 when the defaults give
            // none.
            accel.nInc = static_cast<UINT>(nStep > 0 ? nStep : 100);
        }
        SendMessageA(h, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
        int nBuddy = 0, nMin = 0, nMax = 0;
        // INIT is the buddy's id, the minimum and the maximum, as in "1005 0 100". Fields that are
        // missing stay 0.
        sscanf(szInit, "%d %d %d", &nBuddy, &nMin, &nMax);
        if (HWND hBuddy = GetDlgItem(hWnd, nBuddy))
            SendMessageA(h, UDM_SETBUDDY, reinterpret_cast<WPARAM>(hBuddy), 0);
        SendMessageA(h, UDM_SETRANGE32, static_cast<WPARAM>(nMin), nMax);
        // Reduces a longer keyword text to exactly TIME, because StepUpDown compares the entire
        // text for its hh:mm branch.
        if (Has(pControl->szMisc, "TIME")) snprintf(pControl->szMisc, sizeof pControl->szMisc, "TIME");
        break;
    }
    case DLX_CLASS_DATE: {
        SYSTEMTIME st;
        GetLocalTime(&st);
        snprintf(szText, sizeof szText, "%02d/%02d/%04d", st.wMonth, st.wDay, st.wYear);
        SetWindowTextA(h, szText);
        break;
    }
    default: break;
    }
}

// ---- Actions ----

void DlxRunAction(HWND hWnd, tdDlxItemRec* pList, const char* pszCommand)
{
    if (!pszCommand) return;
    char szWord[128];
    const char* p = NextWord(pszCommand, szWord, sizeof szWord);
    // Runs the first command alone and ignores any text after its arguments. With no ActionRun an
    // A has no effect and an S is carried out.
    if (p) RunCommand(hWnd, pList, szWord, p, nullptr);
}

// nDetail has two meanings: for an up-down it is the address of the NMUPDOWN, and for a list it is
// the dialog kind under which the selection is being made. A caller must pass the one that fits
// the control's class.
void DlxOnControlEvent(tdDlxItemRec* pList, tdDlxItemRec* pControl, HWND hWnd, DWORD dwNotification, intptr_t nDetail)
{
    if (!pControl) return;
    unsigned nCode = HIWORD(dwNotification);
    HWND h = GetDlgItem(hWnd, static_cast<int>(pControl->nId));
    if (g_AlgoDlg.nType == 10 && pControl->nClass == DLX_CLASS_PUSH) {
        // The button's INIT is the id of the list it serves. A text already in the list is removed
        // from it, and any other text is added through the file. The removal changes just the
        // window here, and the file follows with the next save.
        int nList = atoi(pControl->szInit);
        HWND hList = GetDlgItem(hWnd, nList);
        if (!hList) return;
        char szText[256];
        GetWindowTextA(hList, szText, sizeof szText);
        int n = static_cast<int>(SendMessageA(hList, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(szText)));
        if (szText[0] && n >= 0) {
            SendMessageA(hList, CB_DELETESTRING, static_cast<WPARAM>(n), 0);
            SetWindowTextA(hList, "");
        } else {
            // Saving has to come first: it reads the typed text and the present items, which the
            // refill then clears before loading them back from the file.
            DlxSaveContraList(hWnd, "ValidBrokerContras.txt", nList);
            DlxFillContraList(hWnd, "ValidBrokerContras.txt", nList);
            SetWindowTextA(hList, "");
        }
        return;
    }
    if (pControl->nClass == DLX_CLASS_UPDOWN) {
        const NMUPDOWN* pNm = reinterpret_cast<const NMUPDOWN*>(nDetail);
        if (!pNm || !h) return;
        StepUpDown(hWnd, pList, pControl, h, pNm->iDelta);
        return;
    }
    const char* pszAction = pControl->pszAction;
    if (!pszAction || !*pszAction || !h) return;
    if (pControl->nClass == DLX_CLASS_CHECK || pControl->nClass == DLX_CLASS_RADIO) {
        bool bChecked = SendMessageA(h, BM_GETCHECK, 0, 0) == BST_CHECKED;
        // In a visible dialog a disabled box counts as unchecked and runs its FALSE section. While
        // the dialog is still hidden, the check mark itself decides.
        if (IsWindowVisible(hWnd) && !IsWindowEnabled(h)) bChecked = false;
        // TR and not T ends a section at the next TRUE, since T with an id is the command that
        // sets a text. No command starts with F.
        static const char* const apszStops[] = {"TR", "F"};
        ActionRun run;
        RunSection(hWnd, pList, pszAction, bChecked ? "TRUE" : "FALSE", apszStops, 2, &run);
        RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        return;
    }
    if ((pControl->nClass == DLX_CLASS_COMBO_LIST || pControl->nClass == DLX_CLASS_COMBO_EDIT) && nCode == CBN_SELCHANGE) {
        int nSel = static_cast<int>(SendMessageA(h, CB_GETCURSEL, 0, 0));
        char szLabel[32];
        // The selected position picks the section, so the third entry runs INDEX2. With nothing
        // selected the label is INDEX-1.
        snprintf(szLabel, sizeof szLabel, "INDEX%i", nSel);
        // No command starts with I, so the next INDEX label of any number ends the section.
        static const char* const apszStops[] = {"I"};
        ActionRun run;
        run.bList = true;
        // While an existing order is edited or viewed, its own selections must survive, so the
        // script's S commands are held back.
        run.bSkipSelect = nDetail == ALGO_KIND_EDIT || nDetail == ALGO_KIND_VIEW;
        RunSection(hWnd, pList, pszAction, szLabel, apszStops, 1, &run);
        if (g_AlgoDlg.bOpened && pControl->nId == 1013)
            LoadStrategyDefaults(hWnd, pList);
        // The collected controls are notified after the section is finished, so their handlers see
        // all its changes. SendMessage waits for each handler, which keeps the order of the A
        // commands.
        for (int i = 0; i < run.nSend; ++i) {
            HWND hTarget = GetDlgItem(hWnd, static_cast<int>(run.anSend[i]));
            tdDlxItemRec* pTarget = DlxFindControl(run.anSend[i], pList);
            // The code imitates what the user's own action would send: a selection change for a
            // list, a click for anything else. Without the right code a list's branch above would
            // not run.
            WORD wCode = pTarget && (pTarget->nClass == DLX_CLASS_COMBO_LIST || pTarget->nClass == DLX_CLASS_COMBO_EDIT)
                             ? CBN_SELCHANGE : BN_CLICKED;
            SendMessageA(hWnd, WM_COMMAND, MAKEWPARAM(run.anSend[i], wCode), reinterpret_cast<LPARAM>(hTarget));
        }
    }
}

// ---- Steps ----

void DlxTrimPrecision(HWND, tdDlxItemRec* pControl, char* pszText)
{
    if (!pControl || !pszText || !Starts(pControl->szMisc, "PREC")) return;
    int p = 0, q = 0;
    double dLimit = 0;
    // The form is "PREC p limit q", where p is the number of decimals under the limit and q the
    // number above it. With "PREC 4 1 2" the text 0.12345 becomes 0.1234 and 1.239 becomes 1.23.
    // Digits are cut, not rounded, and a value equal to the limit is left alone.
    if (sscanf(pControl->szMisc + 5, "%d %lf %d", &p, &dLimit, &q) < 3 || p == 0 || q == 0) return;
    char* pDot = strchr(pszText, '.');
    if (!pDot) return;
    double v = atof(pszText);
    int nKeep;
    if (v < dLimit) nKeep = p;
    else if (v > dLimit) nKeep = q;
    else return;
    if (static_cast<int>(strlen(pDot + 1)) > nKeep) pDot[1 + nKeep] = 0;
}

// Walks Now, 09:30, then minute by minute to 15:59 and Close, where it stays. A minute of 59
// carries over, so 10:59 becomes 11:00. Text it cannot read turns into Now. The buffer must hold
// at least 16 bytes.
void DlxStepTimeUp(char* pszText)
{
    if (!pszText) return;
    StripTrailingBlanks(pszText);
    int h = 0, m = 0;
    if (strcmp(pszText, "Now") == 0) strcpy(pszText, "09:30");
    else if (strcmp(pszText, "15:59") == 0 || strcmp(pszText, "Close") == 0) strcpy(pszText, "Close");
    else if (strchr(pszText, ':') && sscanf(pszText, "%d:%d", &h, &m) == 2) {
        if (++m > 59) { m = 0; ++h; }
        snprintf(pszText, 16, "%02d:%02d", h, m);
    } else strcpy(pszText, "Now");
}

// The same path backwards: Close gives 15:59, 10:00 gives 09:59, and 09:30 gives Now, where it
// stays.
void DlxStepTimeDown(char* pszText)
{
    if (!pszText) return;
    StripTrailingBlanks(pszText);
    int h = 0, m = 0;
    if (strcmp(pszText, "09:30") == 0 || strcmp(pszText, "Now") == 0) strcpy(pszText, "Now");
    else if (strcmp(pszText, "Close") == 0) strcpy(pszText, "15:59");
    else if (strchr(pszText, ':') && sscanf(pszText, "%d:%d", &h, &m) == 2) {
        if (--m < 0) { m = 59; --h; }
        snprintf(pszText, 16, "%02d:%02d", h, m);
    } else strcpy(pszText, "Now");
}

void DlxStepPrice(const char* pszSymbol, char* pszText, bool bUp)
{
    if (!pszText) return;
    double v = atof(pszText);
    // The tick is asked for with the current price and the direction, because it can differ
    // between price ranges and so between a step up and a step down. The result is written back
    // into pszText, which needs 32 bytes.
    double dTick = SymbolTick(pszSymbol, v, bUp);
    FormatSymbolPrice(pszSymbol, bUp ? v + dTick : v - dTick, pszText);
}

void DlxStepByIncrement(char* pszText, const char* pszKeyword, bool bUp)
{
    if (!pszText || !pszKeyword) return;
    const char* pszSymbol = OrderSymbol();
    if (!pszSymbol[0]) return;
    char szStep[32] = "";
    // The step is the word right behind INCRF, so INCRF0.05 steps by 0.05.
    if (const char* p = strstr(pszKeyword, "INCRF")) sscanf(p + 5, "%31s", szStep);
    char szValue[64];
    snprintf(szValue, sizeof szValue, "%s", pszText);
    TrimSpaces(szValue);
    // An empty field gets a starting value and no step: the last price for DEFLAST, the ask or bid
    // by side for DEFBIDASK, otherwise 0.01. Without a quote it stays empty.
    if (!szValue[0]) {
        const tdQBufRec* q = QuoteOf(pszSymbol);
        if (!q) return;
        double d = 0.01;
        if (Has(pszKeyword, "DEFLAST")) d = q->fLast;
        else if (Has(pszKeyword, "DEFBIDASK")) d = BuyOrder() ? q->fAsk : q->fBid;
        snprintf(pszText, 32, "%.02f", d);
        return;
    }
    // With no step given, the value is just rounded to two decimals in either direction.
    if (!szStep[0]) {
        snprintf(pszText, 32, "%s", FormatPriceRounded(atof(szValue), 2));
        return;
    }
    // The decimals are counted in the typed value, or in the step when the value has no point, or
    // are 2 when neither has one. So 10 with a step of 0.25 gives 10.25.
    const char* pDot = strchr(szValue, '.');
    if (!pDot) pDot = strchr(szStep, '.');
    int nDecimals = pDot ? static_cast<int>(strlen(pDot + 1)) : 2;
    double v = atof(szValue), s = atof(szStep);
    double r = bUp ? v + s : v - s;
    if (r < 0) r = 0;
    snprintf(pszText, 32, "%s", FormatPriceRounded(r, nDecimals));
}

// ---- The preferred desk's contra list ----

void DlxFillContraList(HWND hWnd, const char* pszFile, int nListId)
{
    if (g_AlgoDlg.nType != 10 || !pszFile) return;
    HWND hList = GetDlgItem(hWnd, nListId);
    if (!hList) return;
    // The list is emptied before the file is opened, so a missing file leaves an empty list and
    // not the old entries.
    SendMessageA(hList, CB_RESETCONTENT, 0, 0);
    FILE* f = fopen(pszFile, "r");
    if (!f) return;
    char szLine[256];
    while (fgets(szLine, sizeof szLine, f)) {
        StripLineEnds(szLine);
        if (szLine[0]) SendMessageA(hList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(szLine));
    }
    fclose(f);
}

void DlxSaveContraList(HWND hWnd, const char* pszFile, int nListId)
{
    if (!pszFile) return;
    HWND hList = GetDlgItem(hWnd, nListId);
    if (!hList) return;
    char szText[256];
    GetWindowTextA(hList, szText, sizeof szText);
    int nCount = static_cast<int>(SendMessageA(hList, CB_GETCOUNT, 0, 0));
    // With no entries and no typed text nothing is written, and the file keeps its contents.
    if (nCount <= 0 && !szText[0]) return;
    std::string lines;
    // The typed text goes to the top of the file unless the list has it. CB_FINDSTRINGEXACT
    // ignores case, so a text that differs just in case is not added again.
    if (szText[0] && SendMessageA(hList, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(szText)) < 0)
        lines += std::string(szText) + "\n";
    for (int i = 0; i < nCount; ++i) {
        char szItem[256] = "";
        // CB_GETLBTEXT takes no buffer size, so the length is asked for first, and an item that
        // would not fit in szItem is left out of the file.
        if (SendMessageA(hList, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) >= static_cast<LRESULT>(sizeof szItem)) continue;
        SendMessageA(hList, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(szItem));
        lines += std::string(szItem) + "\n";
    }
    WriteFileReplacing(pszFile, lines);
}

bool DlxIsDurationOn(HWND hWnd, tdDlxItemRec* pList)
{
    for (tdDlxItemRec* r = pList; r; r = r->pNextRegion)
        for (tdDlxItemRec* c = r->pNextControl; c; c = c->pNextControl)
            if (strcmp(c->szName, "DURATION") == 0) {
                // The first control named DURATION in list order decides. A missing window counts
                // as off, as does a layout without such a control.
                HWND h = GetDlgItem(hWnd, static_cast<int>(c->nId));
                return h && SendMessageA(h, BM_GETCHECK, 0, 0) == BST_CHECKED;
            }
    return false;
}
