// "FillAlert.dat": one codec of the 51 positions of its first line, the four-line file, its
// reader and writer, and the process-wide settings mirrored from the options.
#include "portfolio/PortfolioOptions.h"

#include <stdio.h>
#include <string.h>

#include "links/Kdf.h"
#include "portfolio/PendingOrders.h"
#include "portfolio/PortfolioRowsBuild.h"
#include "portfolio/TradeReports.h"
#include "toolkit/FileReplace.h"
#include "toolkit/ColorSetup.h"

const char kFillAlertFile[] = "FillAlert.dat";
PortfolioOptionGlobals g_PortfolioOptions;

namespace {

// Line limits of the reader: line 1 up to 254 characters, the others up to 126.
const size_t kLine1Chars = 254;
const size_t kLineChars = 126;

// How a position is read back.
enum Kind {
    K_COUNT,     // digit minus '0' (positions 0 and 1)
    K_COUNT_IF,  // digit minus '0' when the line reaches it, else 0 (2, 3, 4, 11)
    K_FLAG,      // true exactly when '1'
    K_TWO,       // two digits; 0 when the first is below '0'
    K_NOT_READ,  // written, never read (5, 12, 30)
};

// Where a position's value lives: a byte, an int, or a bit of a flag byte.
enum Where { W_BYTE, W_INT, W_BIT, W_ZERO, W_MODE };

struct Field {
    int nPos;
    Kind kind;
    Where where;
    size_t nOffset;   // in PortfolioWindowRec
    uint8_t bBit;     // for W_BIT
};

#define AT(f) offsetof(PortfolioWindowRec, f)
const Field kFields[] = {
    {0, K_COUNT, W_BYTE, AT(bFillSound), 0},
    {1, K_COUNT, W_BYTE, AT(bFillNotify), 0},
    {2, K_COUNT_IF, W_BYTE, AT(bCombineUsers), 0},
    {3, K_COUNT_IF, W_BYTE, AT(bNoHighlight), 0},
    {4, K_COUNT_IF, W_BYTE, AT(bCancelAllWarning), 0},
    {5, K_NOT_READ, W_ZERO, 0, 0},
    {6, K_FLAG, W_BYTE, AT(bCustomFillSound), 0},
    {7, K_FLAG, W_BYTE, AT(bBell), 0},
    {8, K_FLAG, W_BYTE, AT(bNoPendingWarning), 0},
    {9, K_FLAG, W_BYTE, AT(bCombineDayOv), 0},
    {10, K_FLAG, W_BYTE, AT(bIntradayOnly), 0},
    {11, K_COUNT_IF, W_BYTE, AT(bCombinePrefs), 0},
    {12, K_NOT_READ, W_BYTE, AT(bRunningSort), 0},
    {13, K_FLAG, W_BYTE, AT(bAllDayPnl), 0},
    {14, K_FLAG, W_BIT, AT(bRejectFlags), PWO_COLOR_CANCELS},
    {15, K_FLAG, W_BIT, AT(bRejectFlags), PWO_CANREP_DBLCLK},
    {16, K_FLAG, W_BIT, AT(bRejectFlags), PWO_REJECT_SOUND},
    {17, K_FLAG, W_BIT, AT(bRejectFlags), PWO_REJECT_NOTIFY},
    {18, K_FLAG, W_BIT, AT(bRejectFlags), PWO_REJECT_CUSTOM_SOUND},
    {19, K_FLAG, W_BIT, AT(bRejectFlags), PWO_SYSMSGBOX_OFF},
    {20, K_FLAG, W_BIT, AT(bRejectFlags), PWO_ZERO_MM_NO_CLOSE},
    {21, K_FLAG, W_BIT, AT(bViewFlags), PWO_HILITE_OPEN},
    {22, K_FLAG, W_BIT, AT(bRejectFlags), PWO_REAL_COMMISSIONS},
    {23, K_FLAG, W_BIT, AT(bViewFlags), PWO_CLASSIC_COLORS},
    {24, K_TWO, W_INT, AT(nDefaultTab), 0},
    {26, K_FLAG, W_INT, AT(nFocusNotify), 0},
    {27, K_FLAG, W_BYTE, AT(bCombineRoutes), 0},
    {28, K_FLAG, W_BYTE, AT(bFileFlag2), 0},
    {29, K_FLAG, W_INT, AT(nClassicAlert), 0},
    {30, K_NOT_READ, W_INT, AT(nFileFlag3), 0},
    {31, K_COUNT_IF, W_MODE, 0, 0},
    {32, K_FLAG, W_INT, AT(nPartFillColor), 0},
    {33, K_FLAG, W_INT, AT(nSingleLineAlerts), 0},
    {34, K_FLAG, W_BIT, AT(bViewFlags), PWO_HOT_BUTTONS},
    {35, K_TWO, W_INT, AT(nPnlPrice), 0},
    {37, K_FLAG, W_BYTE, AT(bFileFlag4), 0},
    {38, K_FLAG, W_BYTE, AT(bUseDefaultPrice), 0},
    {39, K_FLAG, W_BYTE, AT(bSingleLineSpreads), 0},
    {40, K_FLAG, W_BYTE, AT(bCombineSameSide), 0},
    {41, K_FLAG, W_BIT, AT(bViewFlags), PWO_CURRENT_USER_ONLY},
    {42, K_FLAG, W_BYTE, AT(bHideCancelAll), 0},
    {43, K_FLAG, W_BYTE, AT(bWarnOtherUsers), 0},
    {44, K_FLAG, W_BYTE, AT(bWarnOwnUser), 0},
    {45, K_FLAG, W_BIT, AT(bViewFlags), PWO_HIDE_PARENTS},
    {46, K_FLAG, W_BIT, AT(bViewFlags), PWO_SPREAD_CXLREP},
    {47, K_FLAG, W_BIT, AT(bViewFlags), PWO_SPREAD_SPAWN},
    {48, K_FLAG, W_BIT, AT(bViewFlags), PWO_APPLY_ACCMON},
    {49, K_FLAG, W_BYTE, AT(bBringToFront), 0},
    {50, K_FLAG, W_BYTE, AT(bNoCancelAllMenu), 0},
};
#undef AT

int ValueOf(const PortfolioWindowRec& r, const Field& f, int nMode)
{
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&r) + f.nOffset;
    switch (f.where) {
    case W_BYTE: return *p;
    case W_INT: {
        int32_t n;
        memcpy(&n, p, sizeof n);
        return n;
    }
    case W_BIT: return (*p & f.bBit) ? 1 : 0;
    case W_MODE: return nMode;
    default: return 0;
    }
}

void Store(PortfolioWindowRec* r, const Field& f, int nValue, int* pnMode)
{
    uint8_t* p = reinterpret_cast<uint8_t*>(r) + f.nOffset;
    switch (f.where) {
    case W_BYTE: *p = static_cast<uint8_t>(nValue); break;
    case W_INT: {
        int32_t n = nValue;
        memcpy(p, &n, sizeof n);
        break;
    }
    case W_BIT:
        if (nValue) *p |= f.bBit;
        else *p &= static_cast<uint8_t>(~f.bBit);
        break;
    case W_MODE:
        if (pnMode) *pnMode = nValue;
        break;
    default: break;
    }
}

int Digit(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

// The text of a line, without its line end, at most nMax characters; the next line starts after
// this line's line feed however long the line was.
std::string NextLine(const std::string& bytes, size_t* pAt, size_t nMax)
{
    size_t nAt = *pAt;
    size_t nEnd = bytes.find('\n', nAt);
    if (nEnd == std::string::npos) nEnd = bytes.size();
    std::string s = bytes.substr(nAt, nEnd - nAt);
    *pAt = nEnd < bytes.size() ? nEnd + 1 : bytes.size();
    // A text ends at a zero byte; the line end is LF or CR LF, and as no file name ends in a CR,
    // every trailing one goes (after the cut to the line's limit, which may leave one last).
    size_t nZero = s.find('\0');
    if (nZero != std::string::npos) s.resize(nZero);
    if (s.size() > nMax) s.resize(nMax);
    while (!s.empty() && s.back() == '\r') s.pop_back();
    return s;
}

template <size_t N> void CopyText(char (&dest)[N], const std::string& s)
{
    snprintf(dest, N, "%.*s", static_cast<int>(N - 1), s.c_str());
}

} // namespace

std::string FormatFillAlertLine(const PortfolioWindowRec& r, int nPartialMode)
{
    std::string s(kFillAlertDigits, '0');
    for (const Field& f : kFields) {
        int n = f.nPos == 5 ? 0 : ValueOf(r, f, nPartialMode);
        if (f.kind == K_TWO) {
            if (n < 0) n = 0;
            if (n > 99) n = 99;
            s[f.nPos] = static_cast<char>('0' + n / 10);
            s[f.nPos + 1] = static_cast<char>('0' + n % 10);
        } else {
            // A flag is on with any non-zero value (the reader takes only '1'); a count keeps its
            // digit.
            if (f.kind == K_FLAG) n = n ? 1 : 0;
            if (n < 0) n = 0;
            if (n > 9) n = 9;
            s[f.nPos] = static_cast<char>('0' + n);
        }
    }
    return s;
}

void ParseFillAlertLine(const char* pszLine, PortfolioWindowRec* r, int* pnPartialMode)
{
    if (!pszLine || !r) return;
    size_t nLen = strnlen(pszLine, kLine1Chars);
    auto at = [&](int nPos) -> char { return static_cast<size_t>(nPos) < nLen ? pszLine[nPos] : 0; };
    for (const Field& f : kFields) {
        int n = 0;
        switch (f.kind) {
        case K_NOT_READ: continue;
        case K_COUNT:
        case K_COUNT_IF:
            // The partial-fill mode keeps its default where the line holds no digit for it.
            if (f.where == W_MODE && (at(f.nPos) < '0' || at(f.nPos) > '9')) continue;
            n = Digit(at(f.nPos));
            break;
        case K_FLAG: n = at(f.nPos) == '1'; break;
        case K_TWO: {
            char c = at(f.nPos);
            if (c < '0') break;
            n = Digit(c);
            char c2 = at(f.nPos + 1);
            if (c2 >= '0' && c2 <= '9') n = n * 10 + (c2 - '0');
            break;
        }
        }
        Store(r, f, n, pnPartialMode);
    }
}

std::string FormatFillAlertFile(const PortfolioWindowRec& r, int nPartialMode)
{
    char sz[128];
    snprintf(sz, sizeof sz, "%0.3f %0.2f", static_cast<double>(r.fCommission), static_cast<double>(r.fFee));
    std::string s = FormatFillAlertLine(r, nPartialMode);
    s += '\n';
    s += sz;
    s += '\n';
    s.append(r.szFillSound, strnlen(r.szFillSound, sizeof r.szFillSound - 1));
    s += '\n';
    s.append(r.szRejectSound, strnlen(r.szRejectSound, sizeof r.szRejectSound - 1));
    s += '\n';
    return s;
}

void ParseFillAlertFile(const std::string& bytes, PortfolioWindowRec* r, int* pnPartialMode)
{
    if (!r) return;
    size_t nAt = 0;
    std::string line = NextLine(bytes, &nAt, kLine1Chars);
    ParseFillAlertLine(line.c_str(), r, pnPartialMode);
    line = NextLine(bytes, &nAt, kLineChars);
    float fCommission, fFee;
    if (sscanf(line.c_str(), "%f %f", &fCommission, &fFee) == 2) {
        r->fCommission = fCommission;
        r->fFee = fFee;
    }
    CopyText(r->szFillSound, NextLine(bytes, &nAt, kLineChars));
    CopyText(r->szRejectSound, NextLine(bytes, &nAt, kLineChars));
}

void SetDefaultPortfolioOptions(PortfolioWindowRec* r, int* pnPartialMode)
{
    if (!r) return;
    uint8_t* p = reinterpret_cast<uint8_t*>(r);
    // The marks (1184-1363) are the window's, not options: they keep what they hold.
    memset(p + offsetof(PortfolioWindowRec, bFillSound), 0,
           offsetof(PortfolioWindowRec, abMarks) - offsetof(PortfolioWindowRec, bFillSound));
    memset(p + offsetof(PortfolioWindowRec, bRunningSort), 0,
           sizeof *r - offsetof(PortfolioWindowRec, bRunningSort));
    r->fCommission = 0.05f;
    r->fFee = 46.80f;
    if (pnPartialMode) *pnPartialMode = FILL_ALERT_ALL_PARTIALS;
}

bool WriteFillAlertFile(PortfolioWindowRec* r)
{
    if (!r) return false;
    if (UseClassicColorDialog) r->bViewFlags |= PWO_CLASSIC_COLORS;
    else r->bViewFlags &= static_cast<uint8_t>(~PWO_CLASSIC_COLORS);
    return WriteFileReplacing(kFillAlertFile, FormatFillAlertFile(*r, g_PortfolioOptions.nPartialMode));
}

void (*g_pfnSingleOptionSpreadTicket)(bool bCxlRep, bool bSpawn) = nullptr;

void PublishPortfolioOptions(const PortfolioWindowRec& r, bool bAll)
{
    PortfolioOptionGlobals& g = g_PortfolioOptions;
    g.bSingleLineSpreads = r.bSingleLineSpreads != 0;
    g.bIntradayOnly = r.bIntradayOnly != 0;
    // The Trade Summary shows today's set of totals while the option is on, else the overnight set.
    g_NetCalcBlock.bTodayOnly = g.bIntradayOnly ? 1 : 0;
    g.bCanRepDblClk = (r.bRejectFlags & PWO_CANREP_DBLCLK) != 0;
    g.nPartFillColor = r.nPartFillColor;
    g.nPnlPrice = r.nPnlPrice;
    g.bUseDefaultPrice = r.bUseDefaultPrice != 0;
    // The rows of the pages are built by the combine, intraday, parent and P&L options.
    tdPortRowOptions& rows = PortRowOptions();
    rows.bCombineUsers = r.bCombineUsers != 0;
    rows.bCombinePrefs = r.bCombinePrefs != 0;
    rows.bCombineRoutes = r.bCombineRoutes != 0;
    rows.bCombineSameSide = r.bCombineSameSide != 0;
    rows.bIntradayOnly = r.bIntradayOnly != 0;
    rows.bHideParents = (r.bViewFlags & PWO_HIDE_PARENTS) != 0;
    rows.bCombineDayOv = r.bCombineDayOv != 0;
    rows.nPnlCalc = r.nPnlPrice;
    // A rejected order of the login alerts when the reject sound or notice is chosen.
    TradeReportSettings().bRejectNotice =
        (r.bRejectFlags & (PWO_REJECT_SOUND | PWO_REJECT_NOTIFY | PWO_REJECT_CUSTOM_SOUND)) != 0;
    if (g_pfnSingleOptionSpreadTicket)
        g_pfnSingleOptionSpreadTicket((r.bViewFlags & PWO_SPREAD_CXLREP) != 0, (r.bViewFlags & PWO_SPREAD_SPAWN) != 0);
    if (!bAll) return;
    g.nClassicAlert = r.nClassicAlert;
    g.nSingleLineAlerts = r.nSingleLineAlerts;
    if (r.bViewFlags & PWO_HOT_BUTTONS) g.uHotButtonFlags |= 0x4;
    else g.uHotButtonFlags &= ~0x4u;
    UseClassicColorDialog = (r.bViewFlags & PWO_CLASSIC_COLORS) ? 1 : 0;
}

int LoadPortfolioOptions(PortfolioWindowRec* r)
{
    if (!r) return 0;
    int nMode = FILL_ALERT_ALL_PARTIALS;
    SetDefaultPortfolioOptions(r, &nMode);
    FILE* f = fopen(kFillAlertFile, "rb");
    if (!f) {
        g_PortfolioOptions.nPartialMode = nMode;
        g_Kdf.SetOrderContext(r->fCommission, r->fFee, 0);
        return 0;
    }
    std::string bytes;
    char buf[1024];
    size_t n;
    // The four lines are short; a file past 64 KB holds nothing more that is read.
    while (bytes.size() < 65536 && (n = fread(buf, 1, sizeof buf, f)) > 0)
        bytes.append(buf, n);
    fclose(f);
    ParseFillAlertFile(bytes, r, &nMode);
    g_PortfolioOptions.nPartialMode = nMode;
    PublishPortfolioOptions(*r, true);
    g_Kdf.SetOrderContext(r->fCommission, r->fFee, (r->bRejectFlags & PWO_REAL_COMMISSIONS) ? 1 : 0);
    // The Pending Orders tables already open show their cancel-all button by the option read.
    UpdateCancelAllBitmaps(!r->bHideCancelAll);
    return 1;
}
