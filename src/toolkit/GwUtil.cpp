// The utilities module's text, number, time, colour, window and price helpers. Every function
// that writes into a caller's buffer keeps to the sizes its header states.
#include "toolkit/GwUtil.h"

#include <malloc.h>
#include <math.h>
#include <shellapi.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "toolkit/MsgBox.h"

// ---- text ----

int TrimSpaces(char* psz) {
    if (!psz) return 0;
    char* p = psz;
    while (*p == ' ') ++p;
    size_t n = strlen(p);
    while (n > 0 && p[n - 1] == ' ') --n;
    memmove(psz, p, n);
    psz[n] = 0;
    return (int)n;
}

void TrimWhiteSpace(char* psz) {
    if (!psz) return;
    size_t n = strlen(psz);
    while (n > 0 && strchr(" \t\r\n", psz[n - 1])) psz[--n] = 0;
    const size_t i = strspn(psz, " \t\r\n");
    if (i) memmove(psz, psz + i, n - i + 1);
}

char* TrimTrailingChar(char* psz, char c) {
    if (!psz || !*psz) return psz;
    size_t n = strlen(psz);
    while (n > 1 && psz[n - 1] == c) psz[--n] = 0;
    return psz;
}

char* TrimCopy(const char* psz) {
    if (!psz) return nullptr;
    while (*psz == ' ') ++psz;
    size_t n = strlen(psz);
    while (n > 0 && psz[n - 1] == ' ') --n;
    char* p = static_cast<char*>(malloc(n + 1));
    if (!p) return nullptr;
    memcpy(p, psz, n);
    p[n] = 0;
    return p;
}

void RemoveSpaces(char* psz) {
    if (!psz) return;
    char* d = psz;
    for (const char* s = psz; *s; ++s)
        if (*s != ' ') *d++ = *s;
    *d = 0;
}

char* LowerCaseAscii(char* psz) {
    if (!psz) return nullptr;
    for (char* p = psz; *p; ++p)
        if (*p >= 'A' && *p <= 'Z') *p = (char)(*p - 'A' + 'a');
    return psz;
}

char* TruncateSymbol(char* psz) {
    if (psz && strnlen(psz, 20) >= 20) psz[19] = 0;
    return psz;
}

int SplitToken(char* pszBuffer, char* pszToken, char cSeparator, int cchToken) {
    if (pszToken && cchToken > 0) pszToken[0] = 0;
    if (!pszBuffer || !strchr(pszBuffer, cSeparator)) return -1;
    size_t n = 0;
    while (pszBuffer[n] && pszBuffer[n] != cSeparator && pszBuffer[n] != '\n') ++n;
    if (pszToken && cchToken > 0) {
        size_t m = n < (size_t)(cchToken - 1) ? n : (size_t)(cchToken - 1);
        memcpy(pszToken, pszBuffer, m);
        pszToken[m] = 0;
    }
    size_t cut = n + (pszBuffer[n] ? 1 : 0);
    memmove(pszBuffer, pszBuffer + cut, strlen(pszBuffer + cut) + 1);
    return 0;
}

// ---- numbers ----

namespace {

// Groups the digits of [p, p + n) by three into pOut (cchOut bytes); false when it does not fit.
bool GroupDigits(const char* p, size_t n, char* pOut, size_t cchOut) {
    size_t nOut = n + (n > 0 ? (n - 1) / 3 : 0);
    if (nOut + 1 > cchOut) return false;
    size_t o = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) pOut[o++] = ',';
        pOut[o++] = p[i];
    }
    pOut[o] = 0;
    return true;
}

} // namespace

void InsertThousandsSeparators(char* psz) {
    if (!psz) return;
    char sz[kMaxGroupedNumber + 1];
    size_t nSign = psz[0] == '-' ? 1 : 0;
    size_t n = strnlen(psz, kMaxGroupedNumber + 1);
    if (n > kMaxGroupedNumber) return;
    if (nSign) sz[0] = '-';
    if (!GroupDigits(psz + nSign, n - nSign, sz + nSign, sizeof sz - nSign)) return;
    strcpy(psz, sz);
}

const char* FormatIntWithCommas(long n) {
    static char s_sz[kMaxGroupedNumber + 1];
    snprintf(s_sz, sizeof s_sz, "%ld", n);
    InsertThousandsSeparators(s_sz);
    return s_sz;
}

void FormatNumberWithCommas(char* psz, int cch) {
    if (!psz || cch < 8) return;
    size_t n = strnlen(psz, kMaxFormattedNumber + 1);
    if (n > kMaxFormattedNumber) {
        strcpy(psz, "???????");
        return;
    }
    const char* pPoint = strchr(psz, '.');
    if (!pPoint) {
        char sz[kMaxGroupedNumber + 1];
        strcpy(sz, psz);
        InsertThousandsSeparators(sz);
        if (strlen(sz) + 1 > (size_t)cch) strcpy(psz, "???????");
        else strcpy(psz, sz);
        return;
    }
    char sz[80];
    size_t nSign = psz[0] == '-' ? 1 : 0;
    if (nSign) sz[0] = '-';
    size_t nInt = (size_t)(pPoint - psz) - nSign;
    if (!GroupDigits(psz + nSign, nInt, sz + nSign, sizeof sz - nSign)) return;
    if (strlen(sz) + strlen(pPoint) + 1 > (size_t)cch) {
        strcpy(psz, "???????");
        return;
    }
    strcat(sz, pPoint);
    strcpy(psz, sz);
}

int IntPower(int nBase, int nExponent) {
    bool bNegative = nExponent < 0;
    unsigned e = bNegative ? 0u - (unsigned)nExponent : (unsigned)nExponent;
    // Unsigned arithmetic: an overflow wraps as the 32-bit product does, without undefined
    // behaviour.
    unsigned r = 1, b = (unsigned)nBase;
    while (e) {
        if (e & 1) r *= b;
        b *= b;
        e >>= 1;
    }
    int nPower = (int)r;
    if (!bNegative) return nPower;
    return nPower == 0 ? 0 : 1 / nPower;
}

const char* FormatPriceRounded(double d, int nDecimals) {
    static char s_sz[400];
    if (nDecimals < 0) nDecimals = 0;
    if (nDecimals > 15) nDecimals = 15;
    double dHalf = 5.0 / pow(10.0, nDecimals + 1);
    int n = snprintf(s_sz, sizeof s_sz, "%.*lf", nDecimals + 4, d + dHalf);
    if (n < 4 || n >= (int)sizeof s_sz) {
        s_sz[0] = 0;
        return s_sz;
    }
    s_sz[n - 4] = 0;
    return s_sz;
}

// ---- time and dates ----

void FormatHhmmss(int n, char* pszOut, bool bSeconds) {
    if (!pszOut) return;
    int hh = (n / 10000) % 100, mm = (n / 100) % 100, ss = n % 100;
    if (n < 0) hh = mm = ss = 0;
    if (bSeconds) snprintf(pszOut, 9, "%02d:%02d:%02d", hh, mm, ss);
    else snprintf(pszOut, 6, "%02d:%02d", hh, mm);
}

void FormatDateDashes(char* psz, bool bYear) {
    if (!psz || strnlen(psz, 8) < 8) return;
    char y[5], m[3], d[3];
    memcpy(y, psz, 4); y[4] = 0;
    memcpy(m, psz + 4, 2); m[2] = 0;
    memcpy(d, psz + 6, 2); d[2] = 0;
    if (bYear) snprintf(psz, 11, "%s-%s-%s", y, m, d);
    else snprintf(psz, 6, "%s-%s", m, d);
}

namespace {
UtilClockFn g_pfnUtilClock = nullptr;
}

void SetUtilClock(UtilClockFn pfn) { g_pfnUtilClock = pfn; }

long SecondsUntilTime(SYSTEMTIME* pTime, bool bToday) {
    if (!pTime) return 0;
    SYSTEMTIME now;
    if (g_pfnUtilClock) g_pfnUtilClock(&now);
    else GetLocalTime(&now);
    if (bToday) {
        pTime->wYear = now.wYear;
        pTime->wMonth = now.wMonth;
        pTime->wDay = now.wDay;
        pTime->wDayOfWeek = now.wDayOfWeek;
    }
    FILETIME ftNow, ftThen;
    if (!SystemTimeToFileTime(&now, &ftNow) || !SystemTimeToFileTime(pTime, &ftThen)) return 0;
    int64_t a = (int64_t)(((uint64_t)ftNow.dwHighDateTime << 32) | ftNow.dwLowDateTime);
    int64_t b = (int64_t)(((uint64_t)ftThen.dwHighDateTime << 32) | ftThen.dwLowDateTime);
    return (long)((b - a) / 10000000); // C++ division truncates toward zero
}

// ---- colours ----

COLORREF DarkenColor(COLORREF cr, int nAmount) {
    int r = GetRValue(cr) - nAmount, g = GetGValue(cr) - nAmount, b = GetBValue(cr) - nAmount;
    return RGB(r > 0 ? r : 0, g > 0 ? g : 0, b > 0 ? b : 0);
}

void FixEqualColorPairs(COLORREF* pPairs, const COLORREF* pDefaults, int nCount, COLORREF* pKitBlock) {
    if (!pPairs || !pDefaults || !pKitBlock) return;
    if (nCount > 39) nCount = 39;
    for (int i = 1; i <= nCount; ++i) {
        if (pPairs[i] != pPairs[i + 40]) continue;
        pPairs[i] = pKitBlock[i] = pDefaults[i];
        pPairs[i + 40] = pKitBlock[i + 40] = pDefaults[i + 40];
    }
}

// ---- dialog items and windows ----

void SetDlgItemTextIfChanged(HWND hDlg, int nItem, const char* pszText) {
    char sz[256] = "";
    GetDlgItemTextA(hDlg, nItem, sz, sizeof sz);
    if (strcmp(sz, pszText ? pszText : "") != 0) SetDlgItemTextA(hDlg, nItem, pszText ? pszText : "");
}

bool FilterNumericText(char* psz, int nFlags) {
    if (!psz) return false;
    char* d = psz;
    bool bPoint = false, bDropped = false;
    for (const char* s = psz; *s; ++s) {
        char c = *s;
        bool bKeep = false;
        if (c == '-') bKeep = (nFlags & NUMF_MINUS) && s == psz;
        else if (c >= '0' && c <= '9') bKeep = (nFlags & NUMF_DIGITS) != 0;
        else if (c == '.') bKeep = (nFlags & NUMF_POINT) && !bPoint, bPoint = bPoint || bKeep;
        if (bKeep) *d++ = c;
        else bDropped = true;
    }
    *d = 0;
    return bDropped;
}

void FilterNumericDlgItem(int nNotify, HWND hDlg, int nItem, int nFlags) {
    if (nNotify != EN_CHANGE) return;
    char sz[16] = "";
    GetDlgItemTextA(hDlg, nItem, sz, sizeof sz);
    if (FilterNumericText(sz, nFlags)) SetDlgItemTextA(hDlg, nItem, sz);
}

void ReformatNumberText(char* psz, int cch, const char* pszFormat) {
    if (!psz || cch <= 0 || !pszFormat) return;
    double d = atof(psz);
    char sz[64];
    snprintf(sz, sizeof sz, pszFormat, d);
    sz[15] = 0;
    lstrcpynA(psz, sz, cch);
}

void ReformatDlgItemNumber(int nNotify, HWND hDlg, int nItem, const char* pszFormat) {
    if (nNotify != EN_KILLFOCUS) return;
    char sz[16] = "";
    GetDlgItemTextA(hDlg, nItem, sz, sizeof sz);
    ReformatNumberText(sz, sizeof sz, pszFormat);
    SetDlgItemTextA(hDlg, nItem, sz);
}

void ExcludeDlgItemClip(HWND hDlg, HDC hdc, int nItem) {
    HWND hItem = GetDlgItem(hDlg, nItem);
    if (!hItem) return;
    RECT rc;
    GetWindowRect(hItem, &rc);
    MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&rc), 2);
    ExcludeClipRect(hdc, rc.left, rc.top, rc.right, rc.bottom);
}

int ScreenRectToClient(HWND hWnd, RECT* prc) {
    if (!prc) return 0;
    int cx = prc->right - prc->left, cy = prc->bottom - prc->top;
    POINT pt = {prc->left, prc->top};
    ScreenToClient(hWnd, &pt);
    prc->left = pt.x;
    prc->top = pt.y;
    prc->right = pt.x + cx;
    prc->bottom = pt.y + cy;
    return 0;
}

void CenterOrCascadeWindow(HWND hRef, HWND hWnd, bool bCentre) {
    RECT rcRef, rc;
    if (!GetWindowRect(hRef, &rcRef) || !GetWindowRect(hWnd, &rc)) return;
    int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    POINT pt;
    if (bCentre) pt = {(rcRef.left + rcRef.right - cx) / 2, (rcRef.top + rcRef.bottom - cy) / 2};
    else pt = {rcRef.left + 16, rcRef.top + 16};
    HWND hParent = (GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) ? GetParent(hWnd) : nullptr;
    if (hParent) ScreenToClient(hParent, &pt);
    SetWindowPos(hWnd, nullptr, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
}

// ---- prices ----

double RoundPriceToFormat(double dPrice, int nCode) {
    int d = (nCode >> 8) & 0xF, f = nCode & 0xF;
    if ((d == 0 && f == 0) || d >= 10) return dPrice;
    double s = dPrice < 0 ? -1.0 : 1.0, p = fabs(dPrice);
    double D = pow(10.0, d), F = (double)(1 << f);
    if (d == 0) {
        double w = floor(p + 0.00001);
        return s * (w + floor((p - w) * F + 0.5) / F);
    }
    if (f == 0) return s * floor(p * D + 0.5) / D;
    double w = floor(p * D + 0.00001) / D;
    return s * (w + floor((p - w) * D * F + 0.5) / F / D);
}

double DistanceToTick(bool bUp, double dPrice, double dTick) {
    int p = (int)(dPrice * 100), t = (int)(dTick * 100);
    if (t == 0) return dTick;
    int r = p % t;
    if (r == 0) return dTick;
    return bUp ? dTick - r / 100.0 : r / 100.0;
}

double TickStepForCode(char cCode, double dPrice, bool bUp) {
    double q = dPrice + 0.00005;
    switch (cCode) {
    case 'A': return 0.01;
    case 'Y':
        if (q < 3.00) return 0.01;
        if (q - 3.00 <= 0.0001) return bUp ? 0.05 : 0.01;
        return DistanceToTick(bUp, q, 0.05);
    case 'N':
        if (q < 3.00) return DistanceToTick(bUp, q, 0.05);
        if (q - 3.00 <= 0.0001) return bUp ? 0.10 : 0.05;
        return DistanceToTick(bUp, q, 0.10);
    default: return -1;
    }
}

// ---- files and memory ----

bool OpenFileWithShell(HWND hOwner, const char* pszPath, bool bView, bool bQuiet) {
    if (!pszPath || !*pszPath) return false;
    INT_PTR r = reinterpret_cast<INT_PTR>(
        ShellExecuteA(hOwner, bView ? "open" : "edit", pszPath, nullptr, nullptr, SW_SHOWNORMAL));
    if (r > 32) return true;
    if (!bQuiet) {
        char sz[400];
        snprintf(sz, sizeof sz, "Error opening file '%.300s' for %s: %d", pszPath,
                 bView ? "viewing" : "editing", (int)r);
        ShowMessageBox(hOwner, sz, "Warning", MB_ICONEXCLAMATION);
    }
    return false;
}

void FreeGlobalBlock(HGLOBAL* phMem) {
    if (!phMem || !*phMem) return;
    GlobalUnlock(*phMem);
    GlobalFree(*phMem);
    *phMem = nullptr;
}

void* MemCalloc(size_t n, size_t cb) { return calloc(n, cb); }
void MemFree(void* p) { free(p); }

size_t MemUsableSize(void* p, size_t cbElement) {
    if (!p || cbElement == 0) return 0;
    size_t cb = _msize(p);
    return cb / cbElement * cbElement;
}

void FillListWithFiles(HWND hList, const char* pszPattern) {
    SendMessageA(hList, LB_RESETCONTENT, 0, 0);
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(pszPattern, &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(fd.cFileName));
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

bool IsExistingFile(const char* pszPath) {
    DWORD a = pszPath ? GetFileAttributesA(pszPath) : INVALID_FILE_ATTRIBUTES;
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsBareFileName(const char* pszName, bool bWildcards) {
    if (!pszName || !*pszName) return false;
    size_t n = strlen(pszName);
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(pszName[i]);
        if (c < 32 || strchr(":\\/<>\"|", c) || (!bWildcards && strchr("*?", c))) return false;
    }
    if (strstr(pszName, "..")) return false;
    if (pszName[n - 1] == '.' || pszName[n - 1] == ' ') return false;
    // Windows opens a device for these names whatever the extension or trailing blanks and dots.
    char szBase[16];
    size_t nBase = strcspn(pszName, ".");
    while (nBase > 0 && pszName[nBase - 1] == ' ') --nBase;
    if (nBase >= sizeof szBase) return true;
    memcpy(szBase, pszName, nBase);
    szBase[nBase] = 0;
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CLOCK$", "CONIN$", "CONOUT$"};
    for (const char* d : kDevices)
        if (_stricmp(szBase, d) == 0) return false;
    return !(nBase == 4 && (_strnicmp(szBase, "COM", 3) == 0 || _strnicmp(szBase, "LPT", 3) == 0) &&
             szBase[3] >= '0' && szBase[3] <= '9');
}

bool GetNthField(const char* pszText, int n, char* pszOut, size_t cchOut) {
    if (cchOut) pszOut[0] = 0;
    if (!pszText || n < 1) return false;
    const char* p = pszText;
    for (int i = 1; i < n; ++i) {
        p = strchr(p, ',');
        if (!p) return false;
        ++p;
    }
    size_t len = strcspn(p, ",");
    if (cchOut) {
        len = (len < cchOut - 1 ? len : cchOut - 1);
        memcpy(pszOut, p, len);
        pszOut[len] = 0;
    }
    return true;
}

bool ExtractBetween(const char* pszStart, const char* pszText, char* pszOut, size_t cchOut, const char* pszEnd) {
    if (!pszOut || cchOut == 0) return false;
    pszOut[0] = 0;
    if (!pszStart || !*pszStart || !pszText) return false;
    const char* p = strstr(pszText, pszStart);
    if (!p) return false;
    p += strlen(pszStart);
    const char* e = pszEnd && *pszEnd ? strstr(p, pszEnd) : nullptr;
    size_t len = e ? (size_t)(e - p) : strlen(p);
    if (len > cchOut - 1) len = cchOut - 1;
    memcpy(pszOut, p, len);
    pszOut[len] = 0;
    return true;
}
