// The chart hot-key store "charts.ctl" and the names and characters of key presses in a chart.
#include "charts/ChartHotKeys.h"

#include <stdio.h>
#include <string.h>

#include "toolkit/VfmFile.h"

const char kChartHotKeyStore[] = "charts.ctl";
const char kChartHotKeyMarker[] = "crash.ctl";

namespace {

// One buffer for all charts, with room for 32 characters and the terminator.
char s_szTyped[kChartTypedChars + 1];

// Open only between these two: every path out of an access ends the marker.
struct StoreAccess {
    // Null when the store could not be opened; callers test it before any record call.
    VfmFile* f = nullptr;
    StoreAccess()
    {
        // The marker must exist before the store is opened, or a run that dies during the opening
        // would leave no trace.
        HANDLE h = CreateFileA(kChartHotKeyMarker, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
        f = VfmOpen(kChartHotKeyStore);
    }
    // Clears f so that the destructor does not close the store a second time after an early Close.
    void Close()
    {
        if (f) VfmClose(f);
        f = nullptr;
    }
    // The store is closed first and the marker deleted last, so the marker covers the closing too.
    ~StoreAccess()
    {
        Close();
        DeleteFileA(kChartHotKeyMarker);
    }
};

// Builds the record's key: "CTL-A" with number 0 gives "CTL-A0". A name cut to 31 characters plus
// the longest int (11) and the terminator needs 43 bytes, which fits the callers' 48.
bool RecordKey(char* pszOut, size_t cch, const char* pszKeyName, int nNumber)
{
    if (!pszKeyName || !*pszKeyName) return false;
    snprintf(pszOut, cch, "%.31s%d", pszKeyName, nNumber);
    return true;
}

}  // namespace

// Any value but 0 counts here, whereas the setup dialog ticks a box only for exactly 1.
bool HotKeyRecHasAction(const ChartHotKeyRec& r)
{
    for (uint16_t u : r.auAction)
        if (u) return true;
    return false;
}

int SaveChartHotKey(ChartHotKeyRec* pRec, int nNumber, const char* pszKeyName)
{
    char szKey[48];
    // Refused before StoreAccess is built, so a bad argument touches neither the store nor the
    // marker.
    if (!pRec || !RecordKey(szKey, sizeof szKey, pszKeyName, nNumber)) return 0;
    // The size word is set in the caller's own record; LoadChartHotKey checks it to tell a sound
    // record from a damaged one.
    pRec->uSize = sizeof(ChartHotKeyRec);
    StoreAccess a;
    if (!a.f) return 0;
    // An existing record is rewritten in place: a failed write then leaves a damaged record the
    // next load discards, never a store that lost the key's entry.
    bool bExists = VfmOpenRecord(a.f, szKey, VFM_OPEN_EXISTS) != VFM_NO_RECORD;
    if (!bExists) VfmOpenRecord(a.f, szKey, VFM_OPEN_DELETE);
    VfmRecord* r = VfmOpenRecord(a.f, szKey, bExists ? VFM_OPEN_READ : VFM_OPEN_CREATE);
    if (r == VFM_NO_RECORD || !r) return 0;
    int nResult = 0;
    if (VfmWrite(r, pRec, sizeof *pRec) == static_cast<int>(sizeof *pRec)) {
        nResult = sizeof *pRec;
        // Writing in place does not shorten a longer old record, so its tail is cut off here. If
        // the cut fails the save reports 0 although the new bytes were written.
        if (VfmRecordLength(r) > sizeof *pRec && VfmTruncateRecord(r, sizeof *pRec) != static_cast<int>(sizeof *pRec))
            nResult = 0;
    }
    VfmCloseRecord(r);
    return nResult;
}

// Reads into a local record and copies it out only when all of it arrived, so on any failure the
// caller's record stays as it was.
int LoadChartHotKey(ChartHotKeyRec* pRec, int nNumber, const char* pszKeyName)
{
    char szKey[48];
    if (!pRec || !RecordKey(szKey, sizeof szKey, pszKeyName, nNumber)) return 0;
    StoreAccess a;
    if (!a.f) return 0;
    if (VfmOpenRecord(a.f, szKey, VFM_OPEN_EXISTS) == VFM_NO_RECORD) return 0;
    VfmRecord* r = VfmOpenRecord(a.f, szKey, VFM_OPEN_READ);
    if (r == VFM_NO_RECORD || !r) return 0;
    ChartHotKeyRec rec;
    memset(&rec, 0, sizeof rec);
    // The size word is read alone first. Fewer than 4 bytes is just a failed load; 4 bytes holding
    // another size condemn the store.
    int nHead = VfmRead(r, &rec, 4);
    if (nHead == 4 && rec.uSize != sizeof(ChartHotKeyRec)) {
        // A record of another size: the store is not what the setup wrote, so none of it is
        // trusted.
        VfmCloseRecord(r);
        // The store has to be closed before it can be deleted. The marker stays until the
        // destructor runs on return.
        a.Close();
        DeleteFileA(kChartHotKeyStore);
        return 0;
    }
    int nResult = 0;
    if (nHead == 4 && VfmRead(r, reinterpret_cast<BYTE*>(&rec) + 4, sizeof rec - 4) == static_cast<int>(sizeof rec - 4)) {
        *pRec = rec;
        nResult = sizeof rec;
    }
    VfmCloseRecord(r);
    return nResult;
}

// The record is zeroed first, so after a failed load the caller holds an empty record and not an
// old one.
int ChartHotKeyHasAction(ChartHotKeyRec* pRec, const char* pszKeyName)
{
    if (!pRec) return 0;
    memset(pRec, 0, sizeof *pRec);
    return LoadChartHotKey(pRec, 0, pszKeyName) == static_cast<int>(sizeof *pRec) && HotKeyRecHasAction(*pRec) ? 1 : 0;
}

// The table's order decides, not the order of the words in the record. With both daily and
// intraday set the answer is daily, and the bar size and pre/post outputs are left untouched, as
// they are for every period but intraday.
int HotKeyRecPeriod(const ChartHotKeyRec& r, int* pnBarSize, int* pnPrePost)
{
    const struct {
        int nWord, nPeriod;
    } order[] = {
        {CHK_DAILY, CHART_PERIOD_DAILY}, {CHK_WEEKLY, CHART_PERIOD_WEEKLY}, {CHK_MONTHLY, CHART_PERIOD_MONTHLY},
        {CHK_INTRADAY, CHART_PERIOD_INTRADAY}, {CHK_TRADE_TICK, CHART_PERIOD_TICK},
        {CHK_BIDASK_TICK, CHART_PERIOD_BIDASK}, {CHK_TAS_TICK, CHART_PERIOD_TAS},
    };
    for (const auto& o : order) {
        if (!r.auAction[o.nWord]) continue;
        if (o.nPeriod == CHART_PERIOD_INTRADAY) {
            if (pnBarSize) *pnBarSize = static_cast<int>(r.uMinutes);
            if (pnPrePost) *pnPrePost = r.auAction[CHK_PRE_POST] ? 1 : 0;
        }
        return o.nPeriod;
    }
    return 0;
}

// The name built here is what the setup dialog stores keys under, so prefixes and key names must
// match its lists and table files. Ctrl+Shift+F5 gives "+SFTF5", a plain F5 "+000F5".
ChartKeyPress DescribeChartKey(UINT uVk, bool bShift, bool bCtrl, bool bAlt)
{
    ChartKeyPress k;
    memset(&k, 0, sizeof k);
    const char* pszPrefix = "";
    if (!bShift && !bCtrl && !bAlt) {
        // The range runs from Escape (27) to F12 (123). Keys outside it, such as the period key,
        // get no prefix.
        if (uVk >= 27 && uVk <= 123) pszPrefix = "+000";
    } else if (uVk > 36) {
        // Alt+Shift and all three modifiers together match no case and leave the prefix empty.
        if (bShift && !bCtrl && !bAlt) pszPrefix = "SFT+";
        else if (bAlt && !bCtrl && !bShift) pszPrefix = "ALT+";
        else if (bCtrl && !bShift && !bAlt) pszPrefix = "CTL-";
        else if (bCtrl && bShift && !bAlt) pszPrefix = "+SFT";
        else if (bCtrl && bAlt && !bShift) pszPrefix = "+ALT";
    }
    strcpy(k.szPrefix, pszPrefix);
    const bool bPlain = !strcmp(pszPrefix, "+000"), bShiftPrefix = !strcmp(pszPrefix, "SFT+");
    const bool bLetter = uVk >= 'A' && uVk <= 'Z', bDigit = uVk >= '0' && uVk <= '9';
    const bool bDash = uVk == VK_OEM_MINUS || uVk == VK_SUBTRACT;

    // What it types.
    if ((bPlain && (bLetter || bDigit)) || (bShiftPrefix && (bLetter || uVk == '2' || uVk == '3' || uVk == '4')) ||
        (!*pszPrefix && uVk == VK_OEM_PERIOD) || bDash) {
        // Letters and digits type their virtual-key code, which equals the ASCII capital or digit,
        // so typed symbols are in upper case.
        if (bShiftPrefix && uVk == '3') k.cTyped = '#';
        else if (bShiftPrefix && uVk == '4') k.cTyped = '$';
        else if (bShiftPrefix && uVk == '2') k.cTyped = '@';
        else if (uVk == VK_OEM_PERIOD) k.cTyped = '.';
        else if (uVk == VK_SUBTRACT) k.cTyped = '-';
        else if (uVk == VK_OEM_MINUS) k.cTyped = bShiftPrefix ? '_' : '-';
        else k.cTyped = static_cast<char>(uVk);
    }

    // Whether it is a hot key: the keys 2 and 4 stay free for typing "@" and "$" with Shift and
    // Ctrl (Ctrl+Alt+4 excepted).
    const bool bTwoOrFour = uVk == '2' || uVk == '4';
    // A key can both type and be a hot key: Shift+A types "A" and is hot, while a plain A only
    // types. Shift+2 types "@" and is not hot.
    bool bHot = false;
    if (bCtrl) bHot = uVk > 36 && (!bTwoOrFour || (uVk == '4' && bAlt && !bShift));
    else if (bShift && !bAlt) bHot = uVk > 36 && !bTwoOrFour;
    else if (!bShift && !bAlt && uVk >= VK_F1 && uVk <= VK_F12) bHot = true;
    // These keys are hot whatever modifiers are held, even with Alt alone, which makes no other
    // key hot.
    if ((uVk >= VK_LEFT && uVk <= VK_DOWN) || uVk == VK_ESCAPE || uVk == VK_ADD || uVk == VK_SUBTRACT || uVk == VK_OEM_3)
        bHot = true;
    k.bHotKey = bHot;

    char szKey[8] = {0};
    switch (uVk) {
    case VK_LEFT: strcpy(szKey, "LARROW"); break;
    case VK_UP: strcpy(szKey, "UARROW"); break;
    case VK_RIGHT: strcpy(szKey, "RARROW"); break;
    case VK_DOWN: strcpy(szKey, "DARROW"); break;
    case VK_ESCAPE: strcpy(szKey, "ESC"); break;
    case VK_ADD: strcpy(szKey, "+"); break;
    case VK_SUBTRACT: strcpy(szKey, "-"); break;
    case VK_OEM_3: strcpy(szKey, "~"); break;
    case VK_OEM_MINUS: strcpy(szKey, bShiftPrefix ? "_" : "-"); break;
    default:
        // F1 to F12 are numbered from their codes; any other key is named by its code taken as one
        // character, so Ctrl+A becomes "CTL-A".
        if (uVk >= VK_F1 && uVk <= VK_F12) snprintf(szKey, sizeof szKey, "F%u", uVk - VK_F1 + 1);
        else szKey[0] = static_cast<char>(uVk);
    }
    snprintf(k.szName, sizeof k.szName, "%s%s", pszPrefix, szKey);
    return k;
}

// Points at the shared buffer itself, so the text changes with the next append or clear.
const char* ChartTypedSymbol() { return s_szTyped; }

void ClearChartTypedSymbol() { s_szTyped[0] = 0; }

bool AppendChartTypedChar(char c)
{
    size_t n = strlen(s_szTyped);
    // At 32 characters the character is dropped and the text kept. Beep returns only after its 200
    // ms have passed.
    if (n >= kChartTypedChars) {
        Beep(1000, 200);
        return false;
    }
    s_szTyped[n] = c;
    s_szTyped[n + 1] = 0;
    return true;
}
