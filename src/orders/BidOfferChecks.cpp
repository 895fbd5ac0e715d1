// The Bid/Offer ticket's arithmetic and checks: price and size steps, the one-click buttons by
// the option price classes, the user's bump increment in "TradeDefaults.def", the checks of OK
// in their order, the list of the symbol's other orders, and the algorithm text the ticket adds
// to an order.
#include "orders/BidOfferPriv.h"

#include <commctrl.h>
#include <ctype.h>
#include <float.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include "WinTbl.h"
#include "defaults/TdLookups.h"
#include "defaults/TradeDefaults.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "level2/OrderTypes.h"
#include "links/Kdf.h"
#include "links/Routes.h"
#include "monitor/AccountMonitor.h"
#include "orders/AlgoHotKeys.h"
#include "orders/AlgoParams.h"
#include "orders/AlgoTypes.h"
#include "orders/BidOfferNeighbours.h"
#include "portfolio/Portfolio.h"
#include "toolkit/EventLog.h"
#include "toolkit/FileReplace.h"
#include "toolkit/GwTrade.h"
#include "toolkit/MsgBox.h"
#include "orders/OrderConfirm.h"
#include "orders/OrderGuard.h"

namespace {

// Works behind the ticket's buttons: it reads field texts, steps or checks them as numbers, and
// writes results back to the fields, g_BidOfferForm and g_BidOfferExt. BoRunOkChecks is the gate
// for an order; it fills the form as it goes and ends with the algorithm text when the route needs
// one. Algorithm texts are stored by BoInternAlgoText, which updates the extension record and the
// ticket state together. Much of the code reaches the ticket state through S(), which dereferences
// g_pBidOffer without a test, so the ticket must exist first.
const char kSource[] = ".\\src\\BOEXT";
const char kSection[] = "[USER DEFINED BUMP INCREMENT]";
const char kKey[] = "BumpIncrement=";
const char kDefaultIncrement[] = ".25";
const char kValidation[] = "Data Validation";
const char kCorrect[] = "Please correct and resubmit order.";

const char* Text(const char* psz) { return psz ? psz : ""; }

BidOfferState& S() { return *g_pBidOffer; }
tdOrderFormRec& F() { return g_BidOfferForm; }

int SymbolIndex() { return g_pBidOffer ? g_pBidOffer->nSymbolIndex : 0; }
const tdQBufRec* Quote() { return IsSymbolIndex(SymbolIndex()) ? &QBuf[SymbolIndex()] : nullptr; }
const tdQExtRec* QuoteExt() { return IsSymbolIndex(SymbolIndex()) && QExt ? &QExt[SymbolIndex()] : nullptr; }
uint32_t PriceFormat() { return IsSymbolIndex(SymbolIndex()) ? SymbolPriceFormat(SymbolIndex()) : 0; }
// The low four bits of the price format mark fraction prices. CheckNumericShares uses the same
// bits, so both places must agree on the mask.
bool IsFractional() { return (PriceFormat() & 0x0F) != 0; }

double ParseNumber(const std::string& text, int* pnError)
{
    // The parser gets a private, terminated buffer, so the caller's text stays as it was whatever
    // happens to the buffer.
    std::vector<char> buf(text.begin(), text.end());
    buf.push_back(0);
    int nError = 0;
    double d = PriceTextToNumber(buf.data(), &nError);
    if (pnError)
        *pnError = nError;
    return d;
}

// A message box of the ticket's checks, with the focus put on the field.
bool Refuse(HWND hWnd, const char* pszText, const char* pszCaption, int nFocus)
{
    ShowMessageBox(hWnd, pszText, pszCaption, MB_OK | MB_ICONEXCLAMATION);
    // The focus moves after the message box has closed, since the box takes the focus while it is
    // open. An id of 0 leaves the focus alone. The false result lets a check refuse and return in
    // one statement.
    if (nFocus)
        SetFocus(BoItem(hWnd, nFocus));
    return false;
}

bool RefuseWarning(HWND hWnd, const char* pszLine1, const char* pszLine2, int nFocus)
{
    ShowWarningMessage(hWnd, pszLine1, pszLine2);
    if (nFocus)
        SetFocus(BoItem(hWnd, nFocus));
    return false;
}

bool MoreThanFourDecimals(const std::string& text)
{
    size_t dot = text.find('.');
    if (dot == std::string::npos)
        return false;
    // Digits are counted, not value: "1.23450" has five decimals and is over the limit, although
    // its last digit is zero. Counting stops at the first character that is no digit.
    size_t n = 0;
    for (size_t i = dot + 1; i < text.size() && isdigit(static_cast<unsigned char>(text[i])); ++i)
        ++n;
    return n > 4;
}

const char* SideWord(int nAction)
{
    // These words are compared with the action text of portfolio rows in FillSymbolOrderList, so
    // their spelling matters. Any action other than sell and short, a marked buy included, reads
    // as "BUY".
    switch (nAction) {
    case ACTION_SELL: return "SELL";
    case ACTION_SHORT: return "SHORT";
    default: return "BUY";
    }
}

// The system message with OK and Cancel: 1 when the trader goes on.
int AskProceed(HWND hWnd, const char* pszWhy)
{
    SetSystemMessageLine(g_szSysMsgLine1, pszWhy);
    SetSystemMessageLine(g_szSysMsgLine2, "Proceed with placing current order?");
    return ShowSystemMessage(hWnd, 1, hWnd) == 1 ? 1 : 0;
}

bool IsBuyAction(int n) { return n == ACTION_BUY || n == ACTION_BUY_MARKED; }

// The Min Trigger text must be the decimal form of a value that is not negative.
bool ValidTrigger(const std::string& text)
{
    if (text.empty())
        return false;
    // Converting back and comparing rejects every text that is not in plain form: "12a" gives 12
    // and "007" gives 7, and neither equals its source. "0" is accepted.
    long n = atol(text.c_str());
    return n >= 0 && std::to_string(n) == text;
}

void RefuseTrigger(HWND hWnd)
{
    Refuse(hWnd, "The MaxTrigger field contains Non Numeric Characters", kValidation, IDC_BO_TRIGGER);
}

// Whether the layout file of a name exists (a name that is no bare file name has none).
bool LayoutExists(const char* pszLayout)
{
    std::string path;
    if (!pszLayout || !*pszLayout || !AlgoLayoutPath(pszLayout, &path))
        return false;
    // A directory of that name does not count as a layout.
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

// ---- price and size steps ----

void BoPriceStep(HWND hWnd, bool bUp, bool bDiscAmt)
{
    int nField = bDiscAmt ? IDC_BO_DISC : IDC_BO_PRICE;
    int nError = 0;
    double dPrice = ParseNumber(BoText(hWnd, nField), &nError);
    const tdQBufRec* q = Quote();
    double dIncrement = q ? SymbolPriceIncrement(&Level2TradeDefaults, q->szSymbol, static_cast<uint8_t>(q->cExchange),
                                                 q->cRegion, q->ListingEx)
                          : 0;
    // A hot key's increment replaces the symbol's own for one step. It is cleared right after, so
    // the next click uses the symbol's increment again.
    if (S().dHotKeyIncrement > 0)
        dIncrement = S().dHotKeyIncrement;
    S().dHotKeyIncrement = 0;
    // The steps read the current increment from the shared trade defaults value: it is set for
    // this one move and put back.
    float fSaved = 0, fIncrement = static_cast<float>(dIncrement);
    // The shared field serves as storage for a float's bits, which memcpy moves without converting
    // the value. Do not add a return before the restoring copy below, or the other readers of the
    // trade defaults would go on with this ticket's increment.
    memcpy(&fSaved, &Level2TradeDefaults.Flat.n480, sizeof fSaved);
    memcpy(&Level2TradeDefaults.Flat.n480, &fIncrement, sizeof fIncrement);
    const tdQExtRec* e = QuoteExt();
    // Stepping down to zero is allowed for a future spread that is not a market order. Stepping up
    // has no such case, so the flag goes to PriceStepDown alone.
    bool bAllowZero = e && e->eProductType == PRODUCTTYPE_FUTURESPREAD && F().bOrderType != ORDER_TYPE_MKT;
    if (bUp)
        PriceStepUp(&dPrice, SymbolIndex());
    else
        PriceStepDown(&dPrice, SymbolIndex(), bAllowZero);
    memcpy(&Level2TradeDefaults.Flat.n480, &fSaved, sizeof fSaved);
    std::string text = BoFormatPrice(dPrice, false);
    BoSetText(hWnd, nField, text.c_str());
    LogEvent(bUp ? "Click Price Up in boext set to %s %ld" : "Click Price Down in boext set to %s %ld", text.c_str(),
             reinterpret_cast<long>(hWnd));
    // The buttons depend on the price in the field, so they are refreshed after the new text is in
    // place.
    UpdateBumpButtons(hWnd);
}

void BoSharesStep(HWND hWnd, bool bUp, int nId)
{
    const tdQBufRec* q = Quote();
    int nStep = SymbolSizeIncrement(&Level2TradeDefaults, q ? q->szSymbol : F().szSymbol,
                                    q ? static_cast<uint8_t>(q->cExchange) : 0, q ? q->cRegion : 0, q ? q->ListingEx : 0);
    if (nStep <= 0)
        nStep = 1;
    long n = atol(BoText(hWnd, nId).c_str());
    long nNew = bUp ? n + nStep : n - nStep;
    // A step that would reach zero or less leaves the size as it was: 100 down by 100 stays 100,
    // while 300 down by 100 gives 200.
    if (nNew <= 0)
        nNew = n;
    char sz[32];
    snprintf(sz, sizeof sz, "%ld", nNew);
    BoSetText(hWnd, nId, sz);
    if (nId == IDC_BO_SHARES) {
        // The spin control keeps its own position. Without this it would go on from the old size
        // at its next click.
        SendMessageA(BoItem(hWnd, IDC_BO_SHARESSPIN), UDM_SETPOS32, 0, nNew);
        LogEvent(bUp ? "Click Volume Up from boext set to %s %ld" : "Click Volume Down from boext set to %s %ld", sz,
                 reinterpret_cast<long>(hWnd));
    } else {
        LogEvent(bUp ? "Click Display Amount Up from boext set to %s %ld" : "Click Display Amount Down from boext set to %s %ld",
                 sz, reinterpret_cast<long>(hWnd));
    }
}

// ---- one-click buttons ----

void EnableBumpButtons(HWND hWnd, int bDisable)
{
    for (int nId : {IDC_BO_UP01, IDC_BO_CAP01, IDC_BO_DN01, IDC_BO_UP05, IDC_BO_CAP05, IDC_BO_DN05, IDC_BO_UP10,
                    IDC_BO_CAP10, IDC_BO_DN10, IDC_BO_UPUSER, IDC_BO_USERINC, IDC_BO_DNUSER})
        BoEnable(hWnd, nId, !bDisable);
}

// Sets the fixed 0.01, 0.05 and 0.10 buttons by whether the step from the present price lands on a
// price the option's class permits. Market orders, symbols outside the minimum increment rules and
// unknown classes leave the buttons as they are.
void UpdateBumpButtons(HWND hWnd)
{
    if (!g_pBidOffer || BoIsMarketCode(F().bOrderType))
        return;
    if (!UsesOptionMinPriceInc(&Level2TradeDefaults, F().szSymbol))
        return;
    int nError = 0;
    std::string text = BoText(hWnd, IDC_BO_PRICE);
    double dPrice = ParseNumber(text, &nError);
    // A price that cannot be read or is not positive switches off all step buttons, the user's
    // pair included. The increment field itself stays usable.
    if (nError || !std::isfinite(dPrice) || dPrice <= FLT_MIN) {
        for (int nId : {IDC_BO_UP01, IDC_BO_DN01, IDC_BO_UP05, IDC_BO_DN05, IDC_BO_UP10, IDC_BO_DN10, IDC_BO_UPUSER, IDC_BO_DNUSER})
            BoEnable(hWnd, nId, false);
        return;
    }
    // The small addition makes the cut to whole cents come out right. 1.15 * 100 is slightly under
    // 115 in binary and would be cut to 114; with the addition it is 115.005, which gives 115 and
    // counts as a multiple of 5.
    double p = dPrice + 0.00005;
    bool bAt3 = fabs(p - 3.0) < 0.0001;
    long nCents = static_cast<long>(p * 100.0);
    auto multiple = [nCents](long nStep) { return nCents % nStep == 0; };
    // The result is one above the index into QExt, as the next use shows. Values below 2 end the
    // update, so entry 0 is never used here.
    int nFound = FindSymbol(F().szSymbol, 0);
    if (nFound < 2 || !QExt)
        return;
    char cClass = QExt[nFound - 1].cTickRule;
    // Up and down of 0.01, 0.05 and 0.10, in that order.
    struct Pairs { bool up01, dn01, up05, dn05, up10, dn10; } b;
    const double kEps = 0.0001;
    const bool b5 = multiple(5), b10 = multiple(10), bAt295 = fabs(dPrice - 2.95) < kEps;
    const bool bBelow3 = p < 3.0 && !bAt3;
    switch (cClass) {
    case 'A': b = {true, true, true, true, true, true}; break;
    case 'Y':
        // Below 3.00 single cents are allowed, but an upward step may not pass 3.00 unless it
        // lands on a nickel. At 2.93 the 0.05 step gives 2.98 and stays on, while 0.10 would give
        // 3.03 and goes off. 2.95 is the exception, because 0.10 more gives 3.05.
        if (bBelow3)
            b = {true, true, dPrice + 0.05 <= 3.0 + kEps, true, dPrice + 0.10 <= 3.0 + kEps || bAt295, true};
        else
            b = {false, bAt3, b5, b5, b5, b5};
        break;
    case 'N':
        // Below 3.00 this class moves in nickels. At 2.95 the upward 0.05 reaches 3.00 and is
        // allowed; the upward 0.10 would give 3.05, which is off the dime grid above 3.00, while
        // the downward 0.10 gives 2.85 and is allowed.
        if (bBelow3)
            b = {false, false, b5, b5, bAt295 ? false : b5, bAt295 ? true : b5};
        else if (bAt3)
            b = {false, false, false, true, true, true};
        else
            b = {false, false, false, false, b10, b10};
        break;
    // This must return and not break, because b has no values for an unknown class and would be
    // read below.
    default: return;
    }
    BoEnable(hWnd, IDC_BO_UP01, b.up01);
    BoEnable(hWnd, IDC_BO_DN01, b.dn01);
    BoEnable(hWnd, IDC_BO_UP05, b.up05);
    BoEnable(hWnd, IDC_BO_DN05, b.dn05);
    BoEnable(hWnd, IDC_BO_UP10, b.up10);
    BoEnable(hWnd, IDC_BO_DN10, b.dn10);
}

// ---- the user's bump increment ----

namespace {

std::string DefPath()
{
    char sz[MAX_PATH] = "";
    TradeDefaultsDefPath(sz, sizeof sz);
    return sz;
}

bool StartsWithNoCase(const std::string& line, const char* pszPrefix)
{
    size_t n = strlen(pszPrefix);
    return line.size() >= n && _strnicmp(line.c_str(), pszPrefix, n) == 0;
}

// The line's text up to its line end (a CR, LF or both; a lone CR ends it as well).
std::string StripLineEnd(std::string line)
{
    size_t n = line.find_first_of("\r\n");
    if (n != std::string::npos)
        line.erase(n);
    return line;
}

// The file's lines as read in text mode, each with its line end when it had one.
bool ReadLines(const std::string& path, std::vector<std::string>* pLines)
{
    FILE* fp = fopen(path.c_str(), "r");
    if (!fp)
        return false;
    std::string line;
    char buf[512];
    while (fgets(buf, sizeof buf, fp)) {
        // fgets delivers a line longer than the buffer in pieces, which are joined until the line
        // end arrives. A last line without a line end is added after the loop.
        line += buf;
        if (!line.empty() && line.back() == '\n') {
            pLines->push_back(line);
            line.clear();
        }
    }
    if (!line.empty())
        pLines->push_back(line);
    // The error state has to be read before the file is closed. A read that breaks off counts as a
    // failure, so SaveBumpIncrementText never rewrites the definition file from part of its lines.
    bool bOk = !ferror(fp);
    fclose(fp);
    return bOk;
}

} // namespace

// The first section heading decides. Only the line directly under it is looked at for the key, and
// its text is returned unconverted, so "BumpIncrement=.05" gives ".05". Without the file, the
// heading or the key in that place, the default is used.
std::string LoadBumpIncrement()
{
    std::vector<std::string> lines;
    if (!ReadLines(DefPath(), &lines))
        return kDefaultIncrement;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!StartsWithNoCase(lines[i], kSection))
            continue;
        if (i + 1 < lines.size() && StartsWithNoCase(lines[i + 1], kKey))
            return StripLineEnd(lines[i + 1].substr(strlen(kKey)));
        break;
    }
    return kDefaultIncrement;
}

bool SaveBumpIncrementText(const char* pszIncrement)
{
    std::string path = DefPath();
    std::vector<std::string> lines;
    if (!ReadLines(path, &lines))
        return false;   // no definition file: nothing is saved
    char szValue[8] = "";
    // The value is cut to seven characters to fit the buffer: "0.123456" is stored as "0.12345".
    snprintf(szValue, sizeof szValue, "%.7s", Text(pszIncrement));
    std::string keyLine = std::string(kKey) + szValue + "\n";
    // lines.size() stands for "not found", here and for the key below. The loop condition tests it
    // too, so the search stops at the first match.
    size_t nSection = lines.size();
    for (size_t i = 0; i < lines.size() && nSection == lines.size(); ++i)
        if (_strnicmp(lines[i].c_str(), kSection, strlen(kSection)) == 0)
            nSection = i;
    std::string out;
    if (nSection == lines.size()) {
        for (const std::string& l : lines)
            out += l;
        // The leading line end closes a last line that had none; after a complete line it gives an
        // empty line before the new section.
        out += std::string("\n") + kSection + "\n" + keyLine;
    } else {
        size_t nKey = lines.size();
        for (size_t i = nSection + 1; i < lines.size() && nKey == lines.size(); ++i)
            if (StartsWithNoCase(lines[i], kKey))
                nKey = i;
        for (size_t i = 0; i < lines.size(); ++i) {
            // The old key line is replaced where it stands, and the other lines are copied as they
            // were read.
            if (i == nKey) {
                out += keyLine;
                continue;
            }
            out += lines[i];
            if (i == nSection) {
                // The heading can be the last line of the file without a line end. The key would
                // otherwise be joined to it and not be found again.
                if (out.back() != '\n')
                    out += "\n";
                // A missing key is inserted directly under the heading, the place where
                // LoadBumpIncrement looks for it.
                if (nKey == lines.size())
                    out += keyLine;
            }
        }
    }
    // The whole file goes under a temporary name and then replaces the definition file in one
    // step: a failure leaves the old file with every market and exchange in it.
    bool bOk = WriteFileReplacing(path.c_str(), "w", [&out](FILE* fp) { return fputs(out.c_str(), fp) >= 0; });
    if (!bOk)
        LogEvent("The bump increment could not be saved in %s", path.c_str());
    return bOk;
}

void SaveBumpIncrement(HWND hWnd)
{
    SaveBumpIncrementText(BoText(hWnd, IDC_BO_USERINC).c_str());
}

// Applies the typed increment to the price and sends the order at once, as if OK had been pressed.
// The increment must be digits with at most one point, and the resulting price may not be
// negative; a refusal leaves the price field unchanged.
void ProcessUserDefineBumpAmount(HWND hWnd, int nButton)
{
    std::string inc = BoText(hWnd, IDC_BO_USERINC);
    if (inc.find_first_not_of(".0123456789") != std::string::npos) {
        Refuse(hWnd, "The Bump Price field contains Non Numeric Characters", kValidation, IDC_BO_USERINC);
        return;
    }
    if (std::count(inc.begin(), inc.end(), '.') > 1) {
        Refuse(hWnd, "The Bump Price field contains Multiple Decimal points", kValidation, IDC_BO_USERINC);
        return;
    }
    double dPrice = ParseNumber(BoText(hWnd, IDC_BO_PRICE), nullptr);
    double dInc = atof(inc.c_str());
    if (nButton == IDC_BO_UPUSER) {
        dPrice += dInc;
    } else if (nButton == IDC_BO_DNUSER) {
        dPrice -= dInc;
    } else {
        char sz[96];
        snprintf(sz, sizeof sz, "Invalid ID (%d) passed to ProcessUserDefineBumpAmount()", nButton);
        ShowMessageBox(hWnd, sz, kValidation, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (dPrice < 0) {
        Refuse(hWnd, "The Bump Price field contains a value which causes the price to become negative", kValidation,
               IDC_BO_USERINC);
        return;
    }
    char sz[48];
    // Four decimals match the limit BoRunOkChecks sets, so a computed price is not refused for its
    // length: 1.25 plus .05 is written as "1.3000".
    snprintf(sz, sizeof sz, "%0.4f", dPrice);
    BoSetText(hWnd, IDC_BO_PRICE, sz);
    // The price goes out through OK; a price the checks refuse keeps the ticket open.
    if (!BoRunOkChecks(hWnd, 0))
        return;
    // The increment is stored only once the order has passed its checks, and before the ticket
    // ends, because it is read from the ticket's field.
    SaveBumpIncrement(hWnd);
    BoEndTicket(hWnd, 1);
}

// ---- the checks of OK ----

bool CheckNumericShares(HWND hWnd, const char* pszShares, const char* pszPrice)
{
    // An empty text passes this loop; ReadOrderQuantity judges the quantity itself later in
    // BoRunOkChecks. A sign or a decimal point is refused, since only digits are accepted.
    for (const char* p = Text(pszShares); *p; ++p)
        if (!isdigit(static_cast<unsigned char>(*p)))
            return Refuse(hWnd, "The Shares field contains Non Numeric Characters", kValidation, IDC_BO_SHARES);
    const tdQBufRec* q = Quote();
    if (!q)
        return true;   // a symbol the quote table does not know: its price is not tested
    uint32_t uFormat = PriceFormat();
    // A symbol whose format is not known yet takes decimals.
    bool bFraction = (uFormat & 0x0F) != 0, bDecimals = (uFormat & 0xF00) != 0 || uFormat == 0;
    const tdQExtRec* e = QuoteExt();
    bool bNegative = e && e->bAllowAnyPrice;
    int nSlash = 0, nBlank = 0, nDot = 0, nMinus = 0;
    for (const char* p = Text(pszPrice); *p; ++p) {
        char c = *p;
        // Each special mark needs its permission from the symbol and may occur once. "12 1/2"
        // passes for a fraction symbol with one blank and one slash, while "1.2.3" fails at the
        // second point. The characters are tested, not their order.
        bool bOk = isdigit(static_cast<unsigned char>(c)) != 0;
        if (c == '/' && bFraction)
            bOk = ++nSlash == 1;
        else if (c == ' ' && bFraction)
            bOk = ++nBlank == 1;
        else if (c == '.' && bDecimals)
            bOk = ++nDot == 1;
        else if (c == '-' && bNegative)
            bOk = ++nMinus == 1;
        if (!bOk)
            return RefuseWarning(hWnd, "Price contains an invalid character.", kCorrect, IDC_BO_PRICE);
    }
    return true;
}

bool CheckTicketFields(HWND hWnd)
{
    return CheckNumericShares(hWnd, BoText(hWnd, IDC_BO_SHARES).c_str(), BoText(hWnd, IDC_BO_PRICE).c_str());
}

int CheckPriceLimitRange(HWND hWnd, float fPrice, float fDiscretion)
{
    const TradeDefaults& d = Level2TradeDefaults;
    const tdQBufRec* q = Quote();
    // The test needs the switch in the trade defaults and a quote. Without either, the price
    // passes unasked with the result 1, which means "go on"; 0 means the trader declined.
    if (!d.Flat.wLimitRangeWarning || !q)
        return 1;
    // A market order carries no price to test.
    if (fPrice == 0 && BoIsMarketCode(F().bOrderType))
        return 1;
    // The discretion travels with 20 added, as BoRunOkChecks stores it: 20.5 means 0.50. Anything
    // up to 20 counts as no discretion.
    double dDisc = fDiscretion > 20.0f ? fDiscretion - 20.0 : 0;
    double dAmount = d.Flat.fLimitRange;
    bool bPercent = (d.Flat.bOrderOptions & 0x10) != 0;
    const double kEps = 1e-5;
    // A buy is tested at the highest price it may reach, discretion included. With an ask of 50.00
    // and a range of 2 percent the limit is 51.00, so 50.75 with 0.50 discretion counts as 51.25
    // and asks the trader; with a range of 2 in price the limit is 52.00. The small tolerance
    // keeps a price exactly at the limit from asking through rounding.
    if (IsBuyAction(F().bAction)) {
        double dLimit = bPercent ? q->fAsk * (1 + dAmount / 100.0) : q->fAsk + dAmount;
        if (fPrice + dDisc > dLimit + kEps) {
            return AskProceed(hWnd, "Buy price exceeds limit range!");
        }
    } else {
        // Other actions mirror the buy from the bid downwards: a bid of 50.00 and 2 percent give
        // 49.00, and the discretion is taken off the price.
        double dLimit = bPercent ? q->fBid * (1 - dAmount / 100.0) : q->fBid - dAmount;
        if (fPrice - dDisc < dLimit - kEps) {
            return AskProceed(hWnd, "Sell/short price exceeds limit range!");
        }
    }
    return 1;
}

int CheckMaxOrderSize(HWND hWnd, int nShares, const char* pszSymbol)
{
    const TradeDefaults& d = Level2TradeDefaults;
    size_t n = strlen(Text(pszSymbol));
    // A symbol ending in '#' is measured in contracts against the option maximum, others against
    // the equity maximum. The length test also keeps a null or empty symbol from being indexed.
    bool bOption = n >= 2 && pszSymbol[n - 1] == '#';
    long nMax = static_cast<long>(bOption ? d.Flat.nOptSizeMax : d.Flat.nEqSizeMax);
    // A maximum of 0 is none.
    if (nMax <= 0 || nShares <= nMax)
        return 1;
    return AskProceed(hWnd, bOption ? "Number of contracts exceeds maximum!" : "Number of shares exceeds maximum!");
}

// Runs the checks in a fixed order and stops at the first refusal. The form is filled on the way,
// so a late refusal can leave new prices, discretion or display amount in it, while the share
// count is written only after the range and size questions. Tests that need no answer come first,
// so the trader is not questioned about an order that would be refused anyway.
bool BoRunOkChecks(HWND hWnd, LPARAM)
{
    tdOrderFormRec& f = F();
    std::string shares = BoText(hWnd, IDC_BO_SHARES), price = BoText(hWnd, IDC_BO_PRICE);
    bool bReplace = f.bTicketMode == BO_KIND_REPLACE || f.bTicketMode == BO_KIND_REPLACE_LIST;
    // 1. characters; then the shares a whole number above 0 that the order record carries,
    // before any question.
    if (!CheckNumericShares(hWnd, shares.c_str(), price.c_str()))
        return false;
    int32_t nTyped = 0;
    if (int nReason = ReadOrderQuantity(shares.c_str(), &nTyped)) {
        char szLine[96];
        OrderQuantityRefusal(nReason, "Shares", szLine, sizeof szLine);
        return Refuse(hWnd, szLine, kValidation, IDC_BO_SHARES);
    }
    // 2. a market order that carries a price
    if (bReplace && BoIsMarketCode(f.bOrderType) && !price.empty() && BoEnabled(hWnd, IDC_BO_MKTTOLMT))
        return Refuse(hWnd,
                      "The Price field contains a Price for this Market Order.\n\nRemove the Price to Replace this Market "
                      "Order or Change it to a Limit Order.",
                      kValidation, IDC_BO_PRICE);
    // 3. decimals
    const tdQExtRec* e = QuoteExt();
    if (MoreThanFourDecimals(price) && !(e && e->bAllowAnyDecimal))
        return RefuseWarning(hWnd, "Price is greater than 4 decimals!", "Please Change Price, Order Canceled.", IDC_BO_PRICE);
    // 4. a limit at zero
    int nError = 0;
    double dPrice = ParseNumber(price, &nError);
    if (f.bOrderType == ORDER_TYPE_LMT && dPrice == 0 && !(e && e->bAllowAnyPrice))
        return RefuseWarning(hWnd, "Price must be greater than zero.", kCorrect, IDC_BO_PRICE);
    // 5. shares and price into the form
    long nShares = nTyped;
    // A stop kind puts the price into fStopPrice and leaves fPrice alone. Otherwise a fraction
    // symbol's text is parsed again by the symbol's own format, and that result replaces dPrice,
    // so the range check further down sees the same value as the form.
    if (BoIsStopKind(f)) {
        f.fStopPrice = static_cast<float>(dPrice);
    } else {
        if (IsFractional()) {
            std::vector<char> buf(price.begin(), price.end());
            buf.push_back(0);
            dPrice = SymbolPriceTextToNumber(buf.data(), &nError, SymbolIndex());
            if (!ReportPriceError(hWnd, nError))
                return false;
        }
        f.fPrice = static_cast<float>(dPrice);
        ParsePriceText(price.c_str(), &f);
    }
    // 6. discretion
    if (bReplace && BoEnabled(hWnd, IDC_BO_DISC)) {
        std::string disc = BoText(hWnd, IDC_BO_DISC);
        if (MoreThanFourDecimals(disc))
            return RefuseWarning(hWnd, "Price is greater than 4 decimals!", "Please Change Price, Order Canceled.", IDC_BO_DISC);
        double dDisc = atof(disc.c_str());
        if (dDisc <= 0)
            return Refuse(hWnd, "Invalid 'Disc Amt'.", kValidation, IDC_BO_DISC);
        // Stored with 20 added, the form CheckPriceLimitRange takes apart again: 0.25 becomes
        // 20.25. Zero and negative amounts are refused above, because a stored 20 or less would
        // read as no discretion.
        f.fOffset = static_cast<float>(dDisc + 20.0);
    }
    // 7. display amount
    if (bReplace && BoEnabled(hWnd, IDC_BO_DISP)) {
        std::string disp = BoText(hWnd, IDC_BO_DISP);
        if (disp.empty())
            return Refuse(hWnd, "Display Amount can not be empty.", "Data validation", IDC_BO_DISP);
        long nDisp = atol(disp.c_str());
        if (nDisp < 1)
            return Refuse(hWnd, "Invalid 'Display Amt'.", "Data validation", IDC_BO_DISP);
        f.nShares2 = nDisp;
    }
    // 8. the confirmation switch
    CxlRepConfirmEnabled = IsDlgButtonChecked(hWnd, IDC_BO_NOCONFIRM) == BST_CHECKED ? 0 : 1;
    // 9. limit range and size
    if (!CheckPriceLimitRange(hWnd, static_cast<float>(dPrice), f.fOffset))
        return false;
    if (!CheckMaxOrderSize(hWnd, static_cast<int>(nShares), f.szSymbol))
        return false;
    f.nShares = nShares;
    // 10. the algorithm text of a route with sub-routes
    int nRoute = FindRoute(f.szRoute, nullptr);
    if (nRoute >= 0 && g_aRoutes[nRoute].szSubRoute[0] && BoEnabled(hWnd, IDC_BO_TRIGGER)) {
        char szLabel[64] = "";
        const std::string& t = S().algoText;
        // A delta-adjusted order keeps its text and gets a new trigger value from
        // AddTicketAlgoData. Other texts go to ApplyTicketAlgoParams, which may open the strategy
        // dialog.
        bool bDelta = !t.empty() && GetTagValue(t.c_str(), '|', "LABEL", szLabel, '=', sizeof szLabel) &&
                      strcmp(szLabel, "Delta Adjusted") == 0;
        int rc = bDelta ? AddTicketAlgoData(hWnd, szLabel) : ApplyTicketAlgoParams(hWnd);
        // Only a negative result stops the order. A 0, which means nothing was added, lets it go
        // on.
        if (rc < 0)
            return false;
    }
    return true;
}

// ---- the list of the symbol's orders ----

std::string BoListLineText(const char* pszSide, const char* pszPrice, long nShares, const char* pszOrderNo)
{
    char sz[160];
    // A missing price or one starting with 'M' is shown as market. A priced line reads like
    // "BUY:12.50 x 300 (A17)".
    if (!pszPrice || !*pszPrice || pszPrice[0] == 'M')
        snprintf(sz, sizeof sz, "%s:MKT x %ld (%s)", pszSide, nShares, Text(pszOrderNo));
    else
        snprintf(sz, sizeof sz, "%s:%s x %ld (%s)", pszSide, pszPrice, nShares, Text(pszOrderNo));
    return sz;
}

size_t BoListInsertPlace(const std::vector<BoListLine>& lines, const BoListLine& line)
{
    // The lines are always in order; a line's rank is its group and then its price, falling
    // for buys.
    auto before = [](const BoListLine& a, const BoListLine& b) {
        // The groups are 1 buy at market, 2 buy with a price, 3 sell at market and 4 sell with a
        // price, as FillSymbolOrderList assigns them. Buys fall and sells rise in price, so the
        // best price stands first in each group.
        if (a.nGroup != b.nGroup)
            return a.nGroup < b.nGroup;
        if (a.nGroup == 2)
            return a.nPrice > b.nPrice;
        if (a.nGroup == 4)
            return a.nPrice < b.nPrice;
        return false;
    };
    // Entry 0 keeps its place whatever its rank, so the search starts behind it. With 12.50 and
    // 12.40 as buys at positions 1 and 2, a new buy at 12.45 goes to position 2.
    auto first = lines.empty() ? lines.begin() : lines.begin() + 1;
    if (line.nGroup == 3)   // a new sell market line comes before the earlier ones
        return static_cast<size_t>(std::lower_bound(first, lines.end(), line, before) - lines.begin());
    // Lines of equal rank keep the order of their arrival, as the new one goes behind them.
    return static_cast<size_t>(std::upper_bound(first, lines.end(), line, before) - lines.begin());
}

void FillSymbolOrderList(HWND hList)
{
    if (!g_pBidOffer)
        return;
    BidOfferState& s = S();
    // The rows come from the portfolio window's table. When that window or its table is not there,
    // the list stays as it is.
    tdWinTableRec* t = WtFromWindow(GetDlgItem(FindPortfolioWindow(), 5957));
    if (!t)
        return;
    int nRows = WtGet(t, WT_ROW_COUNT, 0, nullptr);
    const char* pszSide = SideWord(F().bAction);
    bool bAnySide = s.nMode == BO_MODE_BOTH_SIDES;
    for (int i = 0; i < nRows; ++i) {
        PENDINGREC1 r;
        if (WtDo(t, WT_ROW_READ, i, &r) < 0)
            continue;
        const tdOrderRowCommon& c = r.Common;
        // The length is bounded by the field's size, so a number that fills the whole field
        // without a terminator is still read correctly.
        std::string orderNo(c.szOrderNo, strnlen(c.szOrderNo, sizeof c.szOrderNo));
        // Rows of other symbols, rows without an order number and the ticket's own order are left
        // out.
        if (strcmp(Text(c.pszSymbol), F().szSymbol) != 0 || orderNo.empty() || orderNo == s.szOrderNo)
            continue;
        if (!bAnySide && strcmp(Text(c.pszAction), pszSide) != 0)
            continue;
        if (Text(c.pszComplexParentId)[0] || IsSpreadOrder(&r.Common) || IsExtendedOrder(orderNo.c_str()))
            continue;
        std::string price(c.szPrice, strnlen(c.szPrice, sizeof c.szPrice));
        bool bMarket = price.empty() || price[0] == 'M';
        double dPrice = bMarket ? 0 : ParseNumber(price, nullptr);
        std::string shown = price;
        if (!bMarket && IsFractional())
            shown = BoFormatPrice(dPrice, false);
        bool bBuy = Text(c.pszAction)[0] == 'B';
        // The price is kept as a whole number of ten-thousandths so that ranks compare exactly:
        // 12.345 becomes 123450. Rounding, not cutting, absorbs the binary error of the product.
        // Market lines carry 0.
        BoListLine line{orderNo, bBuy ? (bMarket ? 1 : 2) : (bMarket ? 3 : 4), static_cast<long>(lround(dPrice * 10000.0))};
        size_t nAt = BoListInsertPlace(s.lines, line);
        std::string text = BoListLineText(Text(c.pszAction), bMarket ? "MKT" : shown.c_str(), c.nPending, orderNo.c_str());
        int n = static_cast<int>(SendMessageA(hList, LB_INSERTSTRING, nAt, reinterpret_cast<LPARAM>(text.c_str())));
        // A line the list box did not take must not enter s.lines either. Both are filled at the
        // same position, so an index in the box stays valid for the vector.
        if (n < 0)
            continue;
        SendMessageA(hList, LB_SETITEMDATA, n, line.nPrice);
        s.lines.insert(s.lines.begin() + static_cast<long>(nAt), line);
    }
}

// ---- algorithm data ----

bool BoInternAlgoText(HWND hWnd, const std::string& text, int nLine)
{
    const char* psz = nullptr;
    int rc = g_Kdf.AddString(IDF_P_ALGO_DATA, text.c_str(), &psz);
    if (rc < 0) {
        LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", kSource, nLine, "Kdf.AddString failed to add IDF_P_ALGO_DATA", rc);
        // An algorithm order never leaves without its parameters.
        ShowMessageBox(hWnd, "Unable to Place Trade.  Contact the Support Desk ", "Error", MB_OK | MB_ICONERROR);
        return false;
    }
    // The record gets the store's pointer and not that of the caller's text, which is often a
    // local string that ends with the calling function. On a failed AddString neither the record
    // nor the state is changed.
    g_BidOfferExt.pszAlgoText = psz;
    if (g_pBidOffer) {
        S().algoText = Text(psz);
        S().request.pszAlgoText = psz;
    }
    return true;
}

// Returns -1 without a ticket or an order record, 0 when the stored parameters contain "PRICE="
// and 1 otherwise. The search matches inside longer tags too, so "PEGPRICE=" also gives 0.
int ReadTicketOrderRec(HWND)
{
    if (!g_pBidOffer)
        return -1;
    KDF_ORDER_REC r = {};
    int nId = g_Kdf.FindOrderId(S().szOrderNo);
    if (nId < 1 || g_Kdf.GetOrderRec(nId, &r) < 1)
        return -1;
    // An algorithm order whose parameters carry prices is not changed to market from here.
    return strstr(Text(r.pszAlgoData), "PRICE=") ? 0 : 1;
}

bool LoadTicketAlgoLayout(HWND hWnd, const PENDINGREC1* pRow)
{
    if (!g_pBidOffer || !pRow)
        return false;
    BidOfferState& s = S();
    if (s.nMode == BO_MODE_AMEND) {
        // A text already held by the ticket takes precedence over the stored one, so parameters
        // changed in this ticket are not overwritten.
        if (s.algoText.empty())
            s.algoText = Text(g_Kdf.GetAlgoData(s.szOrderNo));
        // Both bits are tested together: 0x10 alone switches the button on, while 0x20 or the two
        // together leave it off.
        bool bOn = (GetOrderRouteBits(&pRow->Common) & 0x30) == 0x10;
        BoSetText(hWnd, IDC_BO_ALGOPARAM, "Ext. Ticket");
        BoEnable(hWnd, IDC_BO_ALGOPARAM, bOn);
        return bOn;
    }
    // A row without parameters decides nothing here; the button keeps its state and that state is
    // returned.
    if (!pRow->pszAlgoText || !pRow->pszAlgoText[0])
        return BoEnabled(hWnd, IDC_BO_ALGOPARAM);
    s.algoText = pRow->pszAlgoText;
    const char* pszText = pRow->pszAlgoText;
    char szName[32] = "";
    snprintf(szName, sizeof szName, "%s", Text(pRow->Common.pszRoute));
    GetAlgoTypeOfOrder(pszText, szName);
    char szLabel[64] = "";
    GetTagValue(pszText, '|', "LABEL", szLabel, '=', sizeof szLabel);
    int nRoute = FindRoute(szName, szLabel[0] ? szLabel : nullptr);
    // bDecided separates "settled as off" from "not settled yet". Only an unsettled case falls
    // through to the layout file named after the row's route.
    bool bDecided = false, bOn = false;
    char szVersion[16] = "", szType[64] = "";
    GetTagValue(pszText, '|', "_VERSION", szVersion, '=', sizeof szVersion);
    GetTagValue(pszText, '|', "_TYPE", szType, '=', sizeof szType);
    bool bAlgoRoute = nRoute >= 0 && (g_aRoutes[nRoute].nFlags & 0x02);
    // On an algorithm route, version 100 and above needs the layout file named by _TYPE, while a
    // lower or missing version switches the button on directly. An unknown route settles it as
    // off.
    if (bAlgoRoute && atoi(szVersion) >= 100) {
        bOn = LayoutExists(szType);
        bDecided = true;
    } else if (nRoute < 0) {
        bDecided = true;
    } else if (bAlgoRoute) {
        bOn = bDecided = true;
    }
    if (strstr(pszText, "TRIGGERQTY")) {
        char szTrigger[32] = "";
        GetTagValue(pszText, '|', "TRIGGERQTY", szTrigger, '=', sizeof szTrigger);
        BoShow(hWnd, IDC_BO_TRIGCAP, true);
        BoShow(hWnd, IDC_BO_TRIGGER, true);
        BoSetText(hWnd, IDC_BO_TRIGGER, szTrigger);
        BoEnable(hWnd, IDC_BO_TRIGGER, szTrigger[0] != 0);
        // A text with a trigger overrides the decision above: the button is shown and enabled for
        // the "Delta Adjusted" label and hidden for other labels, for which the trigger field
        // remains.
        bOn = strcmp(szLabel, "Delta Adjusted") == 0;
        BoShow(hWnd, IDC_BO_ALGOPARAM, bOn);
        bDecided = true;
    }
    if (!bDecided)
        bOn = LayoutExists(pRow->Common.pszRoute);
    BoEnable(hWnd, IDC_BO_ALGOPARAM, bOn);
    if (pRow->nOrderFlag & 0x02) {
        BoSetText(hWnd, IDC_BO_ALGOPARAM, "TORV Param");
        BoSetText(hWnd, IDC_BO_MKTTOLMT, "TORV Mkt to Lmt");
    } else {
        char sz[48];
        const char* pszRoute = Text(pRow->Common.pszRoute);
        snprintf(sz, sizeof sz, "%s Parm", pszRoute[0] ? pszRoute : "ALGO");
        BoSetText(hWnd, IDC_BO_ALGOPARAM, sz);
    }
    return bOn;
}

void SetTicketAmendMode(HWND hWnd, int bFlag)
{
    if (!g_pBidOffer || S().nMode != BO_MODE_AMEND)
        return;
    bool bShow = bFlag == 0;
    for (int nId : {IDC_BO_FRAME, IDC_BO_BID, IDC_BO_ASK, IDC_BO_TOMARKET, IDC_BO_MKTTOLMT, IDC_BO_CANCELALL, IDC_BO_UP01,
                    IDC_BO_CAP01, IDC_BO_DN01, IDC_BO_UP05, IDC_BO_CAP05, IDC_BO_DN05, IDC_BO_UP10, IDC_BO_CAP10,
                    IDC_BO_DN10, IDC_BO_UPUSER, IDC_BO_USERINC, IDC_BO_DNUSER})
        BoShow(hWnd, nId, bShow);
    if (bFlag) {
        RECT rc;
        GetWindowRect(hWnd, &rc);
        int nHeight = rc.bottom - rc.top;
        // A window 400 high becomes 302 and loses 98, and the controls below move up by that 98.
        // The size is taken from the window as it stands, so the reduction is meant to happen once
        // per ticket.
        int nNew = nHeight * 3 / 4 + 2;
        int nLost = nHeight - nNew;
        SetWindowPos(hWnd, nullptr, 0, 0, rc.right - rc.left, nNew, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        for (int nId : {IDC_BO_NOCONFIRM, IDCANCEL}) {
            RECT r;
            GetWindowRect(BoItem(hWnd, nId), &r);
            // GetWindowRect gives screen coordinates, while a child is placed in its parent's
            // client coordinates, so the rectangle is converted before it is used.
            MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&r), 2);
            SetWindowPos(BoItem(hWnd, nId), nullptr, r.left, r.top - nLost, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    BoShow(hWnd, IDC_BO_ALGOPARAM, true);
    BoEnable(hWnd, IDC_BO_ALGOPARAM, true);
    BoSetText(hWnd, IDC_BO_ALGOPARAM, "Ext. Ticket");
    BoSetText(hWnd, IDOK, "Amend Order");
    SetWindowTextA(hWnd, "Amend");
    BoShow(hWnd, IDC_BO_TRIGCAP, false);
    BoShow(hWnd, IDC_BO_TRIGGER, false);
    // The row comes last because LoadTicketAlgoLayout sets the final state of the button that was
    // enabled above.
    if (S().bHaveRow)
        LoadTicketAlgoLayout(hWnd, &S().row);
}

// Returns 1 when the order may go on, whether a trigger was added or the route needs none, 0 for
// an unknown route and -1 after a refused trigger or a failed store.
int AddTicketAlgoData(HWND hWnd, const char* pszLabel)
{
    int nRoute = FindRoute(F().szRoute, pszLabel);
    if (nRoute < 0)
        return 0;
    const tdRouteEntry& r = g_aRoutes[nRoute];
    if (!(r.nNumber27 & 0x01))
        return 1;
    std::string text = g_pBidOffer ? S().algoText : std::string();
    // The old trigger is cut off, with what follows it, so repeated attempts do not pile up
    // triggers. "LABEL=Delta Adjusted|TRIGGERQTY=100|" with 250 typed becomes "LABEL=Delta
    // Adjusted|TRIGGERQTY=250|".
    size_t nCut = text.find("TRIGGERQTY");
    if (nCut != std::string::npos)
        text.erase(nCut);
    std::string trigger = BoText(hWnd, IDC_BO_TRIGGER);
    if (!ValidTrigger(trigger)) {
        RefuseTrigger(hWnd);
        return -1;
    }
    text += std::string(r.szMaxTrigger[0] ? r.szMaxTrigger : "TRIGGERQTY") + "=" + trigger + "|";
    return BoInternAlgoText(hWnd, text, __LINE__) ? 1 : -1;
}

int BuildTicketAlgoData()
{
    // Builds a text only when the ticket holds none and none was built before. The 0 result means
    // there was nothing to do and is no failure.
    if (!g_pBidOffer || !S().algoText.empty() || S().bAlgoBuilt)
        return 0;
    BidOfferState& s = S();
    char sz[96];
    std::string t;
    snprintf(sz, sizeof sz, "_TYPE=%s|STRATEGY=%d|", s.algoTypeName.c_str(), s.nStrategy);
    t += sz;
    // The mode is written for strategy 4 and for those from 6 up, provided one is known; -1 stands
    // for no mode.
    if (s.nAlgoMode >= 0 && s.nStrategy > 3 && s.nStrategy != 5) {
        snprintf(sz, sizeof sz, "MODE=%d|", s.nAlgoMode);
        t += sz;
    }
    if (s.nStartTime != 0) {
        snprintf(sz, sizeof sz, "STARTTIME=1|EFFTIME=%d|", s.nStartTime);
        t += sz;
    }
    if (s.nEndTime != 0) {
        t += "ENDTIME=1|";
        // Values up to 929 are durations, higher ones are times of day. 30 gives
        // "ENDTIME=1|DURATION=1|EXPTIME=30|" and 1600 gives "ENDTIME=1|EXPTIME=1600|".
        if (s.nEndTime <= 929)
            t += "DURATION=1|";
        snprintf(sz, sizeof sz, "EXPTIME=%d|", s.nEndTime);
        t += sz;
    }
    if (s.nPartRate != 0) {
        snprintf(sz, sizeof sz, "PARTRATE=%d|", s.nPartRate);
        t += sz;
    }
    if (s.bAnonymous)
        t += "ANONYMOUS=1|";
    // Each pair above ends with a separator, so the last one is taken off: a strategy 5 with a
    // rate of 10 on TORV ends as "_TYPE=TORV|STRATEGY=5|PARTRATE=10".
    if (!t.empty() && t.back() == '|')
        t.pop_back();
    s.bAlgoBuilt = true;
    return BoInternAlgoText(s.hWnd, t, __LINE__) ? 1 : -1;
}

namespace {

void FillRequest()
{
    BidOfferState& s = S();
    tdAlgoOrderRec& q = s.request;
    // Clearing the request also drops its pszAlgoText, so callers must set the text after this
    // function, not before.
    memset(&q, 0, sizeof q);
    snprintf(q.szSymbol, sizeof q.szSymbol, "%.19s", F().szSymbol);
    q.nShares = F().nShares;
    q.fPrice = F().fPrice;
    q.bSide = F().bAction;
    q.bOrderType = BoIsMarketCode(F().bOrderType) ? ALGO_ORDER_MARKET : ALGO_ORDER_LIMIT;
    snprintf(q.szRoute, sizeof q.szRoute, "%.7s", F().szRoute);
}

std::string Pair(const std::string& text, const char* pszTag)
{
    char sz[256] = "";
    if (!ExtractTagText(text.c_str(), sz, pszTag, '|', sizeof sz))
        return std::string();
    return sz;
}

int StrategyNumber(const char* pszStrategy, int nOld)
{
    // Several names share a code, such as TVOL and VPEG with 2. The brand names for code 3 follow
    // below, with empty ones skipped, and an unknown name keeps the code the ticket already had.
    static const struct { const char* psz; int n; } kNames[] = {
        {"VWAP", 1}, {"TVOL", 2}, {"MC", 4}, {"TWAP", 5}, {"AP", 6}, {"VPEG", 2}, {"LQF", 3}, {"TSENS", 4}};
    for (const auto& k : kNames)
        if (strcmp(pszStrategy, k.psz) == 0)
            return k.n;
    for (const char* pszBrand : {g_AlgoNames.aszBrand[2], g_AlgoNames.aszBrand[0]})
        if (*pszBrand && strcmp(pszStrategy, pszBrand) == 0)
            return 3;
    return nOld;
}

} // namespace

// Collects the parameters for the form's route, from the strategy dialog or from the trigger
// field, and stores the combined text. It returns 1 when a text was stored, 0 when nothing was
// done and -1 when the order must not go out.
int ApplyTicketAlgoParams(HWND hWnd)
{
    if (!g_pBidOffer)
        return 0;
    BidOfferState& s = S();
    // The copy is taken before the clearing because the record's text is still needed as the base
    // below. That text goes ahead of the ticket's own algoText.
    tdOrderExtRec aside = g_BidOfferExt;
    memset(&g_BidOfferExt, 0, sizeof g_BidOfferExt);
    FillRequest();
    std::string base = aside.pszAlgoText && aside.pszAlgoText[0] ? aside.pszAlgoText : s.algoText;
    std::string p12055 = Pair(base, "12055"), strategy = Pair(base, "STRATEGY");
    const char* pszType = F().szRoute;
    int nRoute = FindRoute(pszType, nullptr);
    if (!strategy.empty()) {
        for (int i = 0; i < MAX_ROUTES && g_aRoutes[i].szName[0]; ++i) {
            const tdRouteEntry& e = g_aRoutes[i];
            // Several table entries can share a route name and differ in strategy. The entry whose
            // text contains the order's strategy is preferred, and the plain FindRoute result
            // remains when none does.
            if (strcmp(e.szName, pszType) == 0 && !RouteNotListed(e) && strstr(e.szText23, strategy.c_str())) {
                nRoute = i;
                break;
            }
        }
    }
    if (nRoute < 0)
        return 0;
    const tdRouteEntry& r = g_aRoutes[nRoute];
    std::string newText;
    if (r.nFlags & 0x02) {
        std::string rowStrategy = s.bHaveRow ? Text(s.row.Common.pszStrategy) : "";
        std::string key = std::string(pszType) + "_" + rowStrategy;
        // Blanks are removed to form the layout name GetAlgoType looks for: route "ABC" with
        // strategy "Delta Adjusted" gives "ABC_DeltaAdjusted", which is the delta-adjusted type if
        // that file exists.
        key.erase(std::remove(key.begin(), key.end(), ' '), key.end());
        int nType = GetAlgoType(key.c_str());
        if (nType < 0)
            return 0;
        s.request.pszAlgoText = base.empty() ? nullptr : base.c_str();
        int rc = ShowAlgoStrategyDlg(hWnd, nType, &s.request, "", 1, rowStrategy.c_str(), nullptr, nullptr);
        if (rc <= 0)
            return 0;
        newText = Text(s.request.pszAlgoText);
    } else if (r.nNumber27 & 0x01) {
        std::string trigger = BoText(hWnd, IDC_BO_TRIGGER);
        if (!ValidTrigger(trigger)) {
            RefuseTrigger(hWnd);
            return -1;
        }
        newText = std::string(r.szMaxTrigger[0] ? r.szMaxTrigger : "TRIGGERQTY") + "=" + trigger + "|";
    } else {
        return 0;
    }
    std::string text = newText;
    // The new parameters replace the old text, so the 12055 entry of the old one is carried over
    // by hand. The route's own text follows at the end.
    if (!p12055.empty())
        text += p12055 + "|";
    text += r.szText23;
    if (!BoInternAlgoText(hWnd, text, __LINE__))
        return -1;
    snprintf(F().szRoute, sizeof F().szRoute, "%.7s", pszType);
    BoEnable(hWnd, IDOK, true);
    return 1;
}

// Answers the parameter button in one of three ways: amending reopens the preferred desk dialog, a
// route with sub-routes goes to ApplyTicketAlgoParams, and the rest rebuild missing parameters
// from the order's row and open the layout dialog.
void OnTicketAlgoParams(HWND hWnd)
{
    if (!g_pBidOffer)
        return;
    BidOfferState& s = S();
    if (s.nMode == BO_MODE_AMEND) {
        std::string text = !s.algoText.empty() ? s.algoText : Text(g_Kdf.GetAlgoData(s.szOrderNo));
        if (!text.empty() && GetAlgoTypeOfOrder(text.c_str(), nullptr) == ALGO_TYPE_PREFERRED_DESK) {
            const char* pszAccount = s.bHaveRow ? Text(s.row.Common.pszAccount) : "";
            if (!*pszAccount)
                return;
            FillRequest();
            // FillRequest took the order type from the form; when amending, the kind comes from
            // the order's row instead.
            s.request.bOrderType = static_cast<uint8_t>(GetOrderPriceKind(s.bHaveRow ? s.row.Common.pszType : nullptr));
            s.request.pszAlgoText = text.c_str();
            std::string keep = text;
            int rc = ShowAlgoStrategyDlg(hWnd, ALGO_TYPE_PREFERRED_DESK, &s.request, "", 1, pszAccount, nullptr, nullptr);
            if (rc != -1) {
                // When the dialog hands back no text, the previous one is stored again, so the
                // amended order keeps its parameters.
                std::string now = s.request.pszAlgoText ? s.request.pszAlgoText : keep;
                if (!BoInternAlgoText(hWnd, now, __LINE__))
                    return;
                snprintf(s.request.szRoute, sizeof s.request.szRoute, "%.7s", Text(s.row.Common.pszRoute));
                return;
            }
        }
        ShowWarningMessage(hWnd, "Preferred Desk data cannot be displayed. ", "Please contact Trade Support. ");
        return;
    }
    tdOrderExtRec aside = g_BidOfferExt;
    (void)aside;
    FillRequest();
    int nRoute = FindRoute(F().szRoute, nullptr);
    if (nRoute >= 0 && g_aRoutes[nRoute].szSubRoute[0]) {
        ApplyTicketAlgoParams(hWnd);
        return;
    }
    if (s.bHaveRow) {
        const PENDINGREC1& r = s.row;
        s.algoTypeName = (r.nOrderFlag & 0x02) ? "TORV" : F().szRoute;
        // Above 929 an expiry time, else a duration (BuildTicketAlgoData tells them apart).
        s.nEndTime = r.Common.nExpTime;
        s.nStartTime = r.Common.nStartTime;
        s.nPartRate = r.Common.nRateLimit;
        s.bAnonymous = (r.nOrderFlag & 0x01) != 0;
        const char* pszMode = Text(r.Common.pszMode);
        // Unknown mode names become -1, which makes BuildTicketAlgoData leave MODE out of the
        // text.
        s.nAlgoMode = strcmp(pszMode, "Pass") == 0 ? 0 : strcmp(pszMode, "Norm") == 0 ? 1 : strcmp(pszMode, "Aggr") == 0 ? 2 : -1;
        s.nStrategy = StrategyNumber(Text(r.Common.pszStrategy), s.nStrategy);
    }
    // Only a failed store ends the action; a 0 means that a text exists already and is used as it
    // is.
    if (s.algoText.empty() && BuildTicketAlgoData() < 0)
        return;
    char szName[32] = "";
    snprintf(szName, sizeof szName, "%s", s.algoTypeName.empty() ? F().szRoute : s.algoTypeName.c_str());
    int nType = GetAlgoTypeOfOrder(s.algoText.c_str(), szName);
    const tdQExtRec* e = QuoteExt();
    // A future without a type of its own falls back to VASKF, and the name is filled in only when
    // it is empty.
    if (e && e->eProductType == PRODUCTTYPE_FUTURE) {
        if (nType < 0)
            nType = ALGO_TYPE_VASKF;
        if (!szName[0])
            snprintf(szName, sizeof szName, "VASKF");
    }
    if (nType < 0) {
        ShowMessageBox(hWnd, "Please contact support.", "Missing DLX File", MB_OK | MB_ICONWARNING);
        return;
    }
    s.request.pszAlgoText = s.algoText.empty() ? nullptr : s.algoText.c_str();
    // Only an answer of 1 writes the route into the form and enables OK; other results leave both
    // as they were.
    if (CheckAlgoDlxFile(hWnd, nType, &s.request, "", 1) == 1) {
        snprintf(F().szRoute, sizeof F().szRoute, "%.7s", szName);
        BoEnable(hWnd, IDOK, true);
    }
}
