// Validation of the values of a layout's controls before the parameter text is built or
// defaults are saved: the first failing control is reported (green for two seconds and a
// "Data Error" box) and the dialog stays open.
#include "orders/AlgoParams.h"

#include <commctrl.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <set>
#include <string>

#include "orders/AlgoParamsPriv.h"
#include "toolkit/MsgBox.h"
#include "viewkit.h"

using namespace algoparams;

// Decides whether the values in a layout's enabled controls may be used, and marks the first one
// that may not. DlxValidateValues walks regions and their controls, hands edits to CheckEdit and
// combos to CheckList, and stops at the first failure. The rules come from each record's MISC and
// INIT text. When a report is wanted, ReportFailedField colours the field and starts a timer whose
// id is the control's id. The window and id wait in s_failedFields until the dialog passes that
// timer to DlxOnValidateTimer, which restores the colours.
const char kPrintOnlyMessage[] = "\nMake sure text does not contain a | or = character.";

namespace {

const char kRequired[] = "\nRequired field.";
const UINT kFailedFieldMs = 2000;

// Fields coloured as failed whose timer has not fired yet (the dialog's other timers are not ours).
std::set<std::pair<HWND, UINT_PTR>> s_failedFields;

// Tests which characters occur, not how they are arranged. Empty text passes, so a required field
// needs its own rule.
bool OnlyOf(const std::string& s, const char* pszSet) { return s.find_first_not_of(pszSet) == std::string::npos; }

// Words count from 0: of "GE 1203", word 1 is "1203". A missing word gives "", which atoi turns
// into id 0.
std::string Word(const char* psz, int n)
{
    // strtok_r writes terminators into its input, so it works on a copy, cut to 127 characters.
    char szWords[128];
    snprintf(szWords, sizeof szWords, "%s", psz);
    char* pCtx = nullptr;
    char* p = strtok_r(szWords, " \t\r\n", &pCtx);
    for (int i = 0; p && i < n; ++i)
        p = strtok_r(nullptr, " \t\r\n", &pCtx);
    return p ? p : "";
}

std::string TextOfId(HWND hWnd, int nId) { return WindowText(GetDlgItem(hWnd, nId), 127); }

// Digit runs are one digit, blanks "_", "\" "/": whole numbers, decimals, fractions and mixed
// fractions pass.
bool IsPriceText(std::string s)
{
    // Outer blanks are trimmed and one leading minus dropped before the shape is built: "-12 3/4"
    // becomes "#_#/#" and passes, while "1.2.3" becomes "#.#.#" and fails.
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    s = a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
    if (!s.empty() && s[0] == '-')
        s.erase(0, 1);
    std::string shape;
    for (char c : s) {
        char k = c >= '0' && c <= '9' ? '#' : c == ' ' ? '_' : c == '\\' ? '/' : c;
        if (k == '#' && !shape.empty() && shape.back() == '#')
            continue;
        shape += k;
    }
    // The empty shape is in the list, so a value of blanks alone passes; a lone "." is not.
    for (const char* psz : {"", "#", ".#", "#.", "#.#", "#/#", "#_#/#"})
        if (shape == psz)
            return true;
    return false;
}

// Takes whole numbers from 0 to 100 without leading zeros: "7" passes, "07" and "101" fail. The
// length test comes first and keeps atoi to three digits.
bool IsPercentText(const std::string& s)
{
    if (s.size() > 3 || !IsDigits(s) || (s[0] == '0' && s != "0"))
        return false;
    return atoi(s.c_str()) <= 100;
}

// Counts the characters after the first point: "1.25" gives 4 - 1 - 1 = 2, while "5." and "5" give
// 0.
int Decimals(const std::string& s)
{
    size_t n = s.find('.');
    return n == std::string::npos ? 0 : (int)(s.size() - n - 1);
}

bool IsDurationOn(HWND hWnd, tdDlxItemRec* pList)
{
    bool bOn = false;
    ForEachControl(pList, [&](tdDlxItemRec*, tdDlxItemRec* p) {
        // The callback cannot end the walk, so bOn spares the remaining controls the name and
        // window tests once a ticked DURATION was found.
        if (!bOn && strcmp(p->szName, "DURATION") == 0 && IsChecked(Ctl(hWnd, p)))
            bOn = true;
    });
    return bOn;
}

// Checks the shape alone: "29:75" passes here, and CheckTime applies the range.
bool IsClock(const std::string& s)
{
    return s.size() == 5 && s[2] == ':' && IsDigits(s.substr(0, 2)) && IsDigits(s.substr(3, 2));
}

// "09:30" gives 9 * 100 + 30 = 930, so times compare in clock order. The text must have passed
// IsClock, because substr throws when the start lies beyond the end.
int Hhmm(const std::string& s) { return atoi(s.substr(0, 2).c_str()) * 100 + atoi(s.substr(3, 2).c_str()); }

// A value typed short of hh:mm, completed; false when it cannot be.
bool CompleteClock(std::string* pValue)
{
    // v is the caller's string itself, so the completed text is built in sz and assigned after the
    // last read of v.
    const std::string& v = *pValue;
    char sz[16] = "";
    switch (v.size()) {
    case 1: return false;
    // A missing digit counts as a zero at the end of the minutes: ":3" becomes "00:30" and "9:"
    // becomes "09:00".
    case 2:
        if (v[0] == ':') snprintf(sz, sizeof sz, "00:%c0", v[1]);
        else if (v[1] == ':') snprintf(sz, sizeof sz, "0%c:00", v[0]);
        else return false;
        break;
    // ":45" becomes "00:45", "9:3" becomes "09:30" and "10:" becomes "10:00".
    case 3:
        if (v[0] == ':') snprintf(sz, sizeof sz, "00:%c%c", v[1], v[2]);
        else if (v[1] == ':') snprintf(sz, sizeof sz, "0%c:%c0", v[0], v[2]);
        else if (v[2] == ':') snprintf(sz, sizeof sz, "%c%c:00", v[0], v[1]);
        else return false;
        break;
    // "9:45" becomes "09:45" and "10:3" becomes "10:30"; a colon at either end cannot be
    // completed.
    case 4:
        if (v[0] == ':' || v[3] == ':') return false;
        if (v[1] == ':') snprintf(sz, sizeof sz, "0%c:%c%c", v[0], v[2], v[3]);
        else if (v[2] == ':') snprintf(sz, sizeof sz, "%c%c:%c0", v[0], v[1], v[3]);
        else return false;
        break;
    case 5: return v[2] == ':';
    // Longer texts go back unchanged, and the IsClock test in CheckTime then refuses them by their
    // length.
    default: return true;
    }
    *pValue = sz;
    return true;
}

bool CheckTime(HWND hWnd, tdDlxItemRec* pList, tdDlxItemRec* p, std::string value, bool bFailed)
{
    HWND h = Ctl(hWnd, p);
    // These two words pass in any letter case, ahead of the duration, format and ordering rules.
    if (_stricmp(value.c_str(), "Now") == 0 || _stricmp(value.c_str(), "Close") == 0)
        return true;
    const bool bDuration = IsDurationOn(hWnd, pList);
    const bool bFormat = Has(p->szMisc, "FORMAT");
    bool bOk = true;
    if (value.find(':') != std::string::npos) {
        // While DURATION is ticked, an end time is given as a plain number, so a clock time is
        // refused there.
        if (bDuration && Has(p->szName, "ENDTIME"))
            return false;
        // Without FORMAT a short time is not completed: "9:45" has four characters and fails
        // IsClock below.
        if (bFormat) {
            if (!CompleteClock(&value))
                return false;
            SetWindowTextOf(h, value);
        }
        // IsClock has to come first, since it makes value[3] and Hhmm valid. The minute test is
        // needed because 10:75 would give 1075, inside the limits of 930 and 1600, which both
        // count as valid.
        bOk = IsClock(value) && value[3] <= '5' && Hhmm(value) >= 930 && Hhmm(value) <= 1600;
    } else if (bDuration) {
        // 390 is the number of minutes from 09:30 to 16:00, the same span the clock branch allows.
        bOk = !value.empty() && value.size() <= 4 && IsDigits(value) && atoi(value.c_str()) <= 390;
    } else if (bFormat) {
        if (value.empty() || value.size() > 2)
            return false;
        // A bare hour becomes a full one: "10" turns into "10:00". 9 is refused because 09:00 lies
        // before 09:30.
        int n = atoi(value.c_str());
        bOk = IsDigits(value) && n >= 10 && n <= 16;
        char sz[16];
        snprintf(sz, sizeof sz, "%02d:00", n);
        value = sz;
        SetWindowTextOf(h, value);
    }
    // The second word of MISC is the id of the control this time must be later than; equal times
    // fail. The comparison is left out unless both texts are complete clocks, so "Now" in the
    // other field does not block this one.
    if (bOk && !bFailed && !bDuration && Has(p->szMisc, "G")) {
        std::string other = TextOfId(hWnd, atoi(Word(p->szMisc, 1).c_str()));
        if (IsClock(value) && IsClock(other))
            bOk = Hhmm(value) > Hhmm(other);
    }
    return bOk;
}

// The rules of an edit's MISC and INIT; false and the detail (or "") when it fails.
bool CheckEdit(HWND hWnd, tdDlxItemRec* pList, tdDlxItemRec* p, const std::string& v, std::string* pDetail)
{
    const char* m = p->szMisc;
    bool bFailed = false;
    // Later rules still run after a failure, and the last detail given wins. A null detail marks
    // the failure but keeps the text an earlier rule set.
    auto fail = [&](const char* pszDetail) {
        bFailed = true;
        if (pszDetail)
            *pDetail = pszDetail;
    };
    char sz[160];
    // Both conversions stop at the first character they cannot use and give 0 for empty text, so
    // the character rules are tested separately from the ranges.
    const double d = atof(v.c_str());
    const long n = atol(v.c_str());
    if (Has(p->szInit, "HH") && (!IsDigits(v) || n > 23))
        fail(kRequired);
    if ((Has(p->szInit, "MM") || Has(p->szInit, "SS")) && (!IsDigits(v) || n > 59))
        fail(kRequired);
    const bool bFloat = Has(m, "FLOAT_ONLY");
    if (bFloat && !OnlyOf(v, ".0123456789"))
        fail(nullptr);
    if (bFloat && Has(m, "PEG") && Has(m, "CEILING")) {
        // The floor control's id is read from the sixth character of MISC onwards.
        double dFloor = atof(TextOfId(hWnd, strlen(m) > 5 ? atoi(m + 5) : 0).c_str());
        if (!(d > dFloor))
            fail("\nUnderlyer Ceiling must be greater than\nUnderlyer Floor");
        if (d < 0.01)
            fail("\nUnderlyer Ceiling must be greater than\n or equal to $0.01");
    }
    if (bFloat && Has(m, "PEG") && Has(m, "FLOOR") && d < 0.01)
        fail("\nUnderlyer Floor must be greater than\n or equal to $0.01");
    const bool bDelta = !bFloat && Has(m, "DELTA");
    if (bDelta) {
        if (!OnlyOf(v, ".0123456789"))
            fail(nullptr);
        if (d < 0.01 || d > 1)
            fail("\nDelta must be between 0.01 and 1.00");
    }
    // The number rules exclude one another in order: FLOAT_ONLY comes before DELTA, and DELTA
    // before DIGIT_ONLY.
    if (!bFloat && !bDelta && Has(m, "DIGIT_ONLY")) {
        if (!OnlyOf(v, "0123456789"))
            fail(nullptr);
        if (Has(m, "MINQTY")) {
            if (n % 100 != 0)
                fail(" MinQty must be a multiple of 100\n");
            // The minimum follows the first five characters of MISC, 0 when there are none. With a
            // minimum of 200, a value of 150 breaks both rules and the minimum's text is the one
            // shown.
            int nMin = strlen(m) > 5 ? atoi(m + 5) : 0;
            if (n < nMin) {
                snprintf(sz, sizeof sz, " MinQty must be greater than\n or equal to %d", nMin);
                fail(sz);
            }
        }
    }
    if (Has(m, "SHOWQTY")) {
        if (n > g_AlgoDlg.nShares) {
            snprintf(sz, sizeof sz, "\nShares must be less or equal\nthan order's shares (%d)", g_AlgoDlg.nShares);
            fail(sz);
        }
    } else if (Has(m, "PERCENT") && d > 100) {
        fail("\nPercent value must be less or equal\nthan 100");
    }
    if (Has(m, "CONTRA") && !Has(m, "BROKER")) {
        char szPrice[32];
        // The price is rounded to two decimals and read back, so the limit tested is the limit
        // shown: 10.127 gives a floor of -10.13, which itself passes, while -10.14 fails.
        snprintf(szPrice, sizeof szPrice, "%0.2f", g_AlgoDlg.dPrice);
        double dFloor = -atof(szPrice);
        if (d < dFloor) {
            snprintf(sz, sizeof sz, "\nContra price must be greater or equal\nto -Price [%0.2f]", dFloor);
            fail(sz);
        }
    }
    // Every typed value goes into the "KEY=VALUE|" text as it stands.
    if (v.find_first_of("|=") != std::string::npos)
        fail(kPrintOnlyMessage);
    if (Has(m, "REQ") && v.empty())
        fail(kRequired);
    const bool bQty = Has(m, "QTY");
    // Comparing with the number printed back refuses anything not in plain form: "007" reads as 7,
    // prints as "7" and fails. Empty text is left to REQ.
    if (bQty && !v.empty() && (std::to_string(n) != v || n < 0))
        fail(nullptr);
    const bool bPrice = !bQty && Has(m, "PRICE");
    if (bPrice && !v.empty() && !IsPriceText(v))
        fail(nullptr);
    if (!bQty && !bPrice && Has(m, "%") && !v.empty() && !IsPercentText(v))
        fail(nullptr);
    if (strncmp(m, "PREC", 4) == 0 && !v.empty()) {
        int nP = 0, nQ = 0;
        double dLimit = 0;
        // The numbers are the decimals allowed below the limit, the limit, and the decimals
        // allowed above it. With "PREC 4 1 2", 0.1234 passes and 1.234 fails, having 3 decimals
        // where 2 are allowed. A missing number, or a zero count of decimals, turns the rule off.
        if (sscanf(m + (strlen(m) > 5 ? 5 : strlen(m)), "%d %lf %d", &nP, &dLimit, &nQ) == 3 && nP && nQ) {
            if ((d > dLimit && Decimals(v) > nQ) || (d < dLimit && Decimals(v) > nP))
                fail(nullptr);
        }
    }
    if (Has(m, "NONZERO") && v == "0")
        fail("\n0 (zero) not allowed.");
    if (Has(m, "RLOT") && n % 100 != 0)
        fail("\nRound number required (i.e multiples of 100).");
    // SPINNER, TIME, RNEMP and the comparison with another control form one chain: the first that
    // applies is the only one tested.
    if (Has(m, "SPINNER")) {
        unsigned nSpin = DlxFindSpinnerOfBuddy(hWnd, p->nId, pList);
        if (nSpin) {
            int nMin = 0, nMax = 0;
            // The up-down control writes its limits through the two pointers; both limits are
            // allowed values.
            SendMessageA(GetDlgItem(hWnd, (int)nSpin), UDM_GETRANGE32, (WPARAM)&nMin, (LPARAM)&nMax);
            if (n < nMin || n > nMax)
                fail(nullptr);
        }
    } else if (Has(m, "TIME")) {
        // bFailed makes CheckTime leave out the comparison with the other field once an earlier
        // rule has failed.
        if (!CheckTime(hWnd, pList, p, v, bFailed))
            fail(nullptr);
    } else if (Has(m, "RNEMP")) {
        // The field may stay empty only while the control named by the second word is empty too.
        if (!TextOfId(hWnd, atoi(Word(m, 1).c_str())).empty() && v.empty())
            fail(nullptr);
    } else if (!bFailed) {
        // "LE 1203" asks that this value be at most that of control 1203. Another first word
        // passes, and so does an empty text on either side.
        std::string op = Word(m, 0), other = TextOfId(hWnd, atoi(Word(m, 1).c_str()));
        if (!other.empty() && !v.empty()) {
            long a = n, b = atol(other.c_str());
            bool bOk = op == "L" ? a < b : op == "LE" ? a <= b : op == "G" ? a > b : op == "GE" ? a >= b : true;
            if (!bOk)
                fail(nullptr);
        }
    }
    return !bFailed;
}

bool CheckList(HWND hWnd, tdDlxItemRec* p, std::string* pDetail)
{
    HWND h = Ctl(hWnd, p);
    if (p->nClass == DLX_CLASS_COMBO_EDIT) {
        std::string v = WindowText(h, 127);
        size_t a = v.find_first_not_of(' ');
        if (a == std::string::npos && Has(p->szMisc, "REQ"))
            return false;
        if (v.find_first_of("|=") != std::string::npos) {
            *pDetail = kPrintOnlyMessage;
            return false;
        }
        return true;
    }
    int nSel = ListSelection(h);
    const bool bStrategy = p->nId == kIdStrategyList;
    // Other lists may stay without a selection, unless the dialog's type is 9.
    if (nSel < 0 && (bStrategy || g_AlgoDlg.nType == 9))
        return false;
    if (bStrategy && nSel >= 0 && ListItemText(h, nSel).empty())
        return false;
    return true;
}

} // namespace

namespace algoparams {

void ReportFailedField(HWND hWnd, tdDlxItemRec* p, const char* pszDetail)
{
    HVIEW hView = vwGetView(hWnd);
    if (hView)
        vwSetFieldColors(hView, (int)p->nId, RGB(0, 0, 0), RGB(0, 255, 0));
    const char* pszBase = p->nClass == DLX_CLASS_EDIT ? "Invalid Value Entered into Edit Box."
                          : p->nClass == DLX_CLASS_COMBO_EDIT || p->nClass == DLX_CLASS_COMBO_LIST ? "Invalid Selection."
                                                                                               : "Invalid Value Entered.";
    std::string text = std::string(pszBase) + (pszDetail ? pszDetail : "");
    ShowMessageBox(BoxOwner(hWnd), text.c_str(), "Data Error", MB_OK);
    // The timer starts after the box returns, so the two seconds run from then. Failing again
    // restarts the same timer, and the set still holds one entry for the field.
    if (SetTimer(hWnd, p->nId, kFailedFieldMs, nullptr))
        s_failedFields.insert({hWnd, (UINT_PTR)p->nId});
}

} // namespace algoparams

bool DlxValidateValues(HWND hWnd, tdDlxItemRec* pList, bool bShow)
{
    tdDlxItemRec* pFailed = nullptr;
    std::string detail;
    for (tdDlxItemRec* r = pList; r && !pFailed; r = r->pNextRegion) {
        for (tdDlxItemRec* p = r->pNextControl; p && !pFailed; p = p->pNextControl) {
            HWND h = Ctl(hWnd, p);
            // Controls without a name or window, and disabled ones, are passed over and cannot
            // hold the dialog open.
            if (!p->szName[0] || !h || !IsWindowEnabled(h))
                continue;
            detail.clear();
            bool bOk = true;
            if (p->nClass == DLX_CLASS_EDIT) {
                std::string v = WindowText(h, 127);
                // INIT rules are looked at only when MISC has text; without it, just the two
                // separator characters are refused.
                if (p->szMisc[0])
                    bOk = CheckEdit(hWnd, pList, p, v, &detail);
                else if (v.find_first_of("|=") != std::string::npos) {
                    bOk = false;
                    detail = kPrintOnlyMessage;
                }
            } else if (p->nClass == DLX_CLASS_COMBO_EDIT || p->nClass == DLX_CLASS_COMBO_LIST) {
                bOk = CheckList(hWnd, p, &detail);
            }
            if (!bOk)
                pFailed = p;
        }
    }
    if (!pFailed)
        return true;
    if (bShow)
        ReportFailedField(hWnd, pFailed, detail.empty() ? nullptr : detail.c_str());
    return false;
}

bool DlxOnValidateTimer(HWND hWnd, UINT_PTR uTimer)
{
    auto it = s_failedFields.find({hWnd, uTimer});
    // False tells the dialog that the timer is one of its own to handle.
    if (it == s_failedFields.end())
        return false;
    s_failedFields.erase(it);
    HVIEW hView = vwGetView(hWnd);
    if (hView)
        vwSetFieldColors(hView, (int)uTimer, RGB(0, 0, 0), RGB(255, 255, 255));
    // A window timer repeats until killed, so it is ended at its first tick.
    KillTimer(hWnd, uTimer);
    return true;
}
