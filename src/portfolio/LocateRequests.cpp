// Locate requests (message 1420): the Stock Loan window's "Request Locate", its CSV import and
// the Level II window's hedge orders.
#include "portfolio/StockLoan.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "orders/ExecConfirm.h"
#include "orders/OrderConfirm.h"
#include "orders/SubmitOrder.h"
#include "level2/OrderTypes.h"
#include "portfolio/StockLoanWindow.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"
#include "../../resources/stockloan_ids.h"

namespace {

// Builds locate requests and cancels and sends them over the connection. The window's button, the
// CSV import and SendHedgeOrder each check their input, ask the user and test the account, then
// share StartRequest, which clears and fills the record, and Send. StartRequest must therefore run
// before any action, share count or flag is set. The global OrderConfirmMode decides whether
// Confirm asks at all. Import parsing shows no messages itself: ParseLocateImportLine judges one
// line, ReadLocateImportFile collects the results, and ImportLocateFile talks to the user.
const int kMsgLocateRequest = 1420;
const char kImportCaption[] = "Stock Loan Import";
// Counts the line end too: the read buffer is one byte larger for the terminator.
const int kMaxImportLine = 295;

// Cuts a long text to cbOut - 1 characters and ends it, so a 32-byte target takes 31. A null input
// gives an empty text; a zero size leaves the target untouched.
void CopyText(char* pszOut, size_t cbOut, const char* pszIn)
{
    if (!cbOut)
        return;
    size_t n = pszIn ? strnlen(pszIn, cbOut - 1) : 0;
    memcpy(pszOut, pszIn ? pszIn : "", n);
    pszOut[n] = 0;
}

bool ConfirmationsOff() { return OrderConfirmMode == kOrderConfirmOff; }

// The short-locate confirmation with the second line prepared; true when it may go on.
bool Confirm(HWND hOwner, const char* pszLine1, const char* pszLine2)
{
    // With confirmations off the answer counts as yes, and the message lines are left alone.
    if (ConfirmationsOff())
        return true;
    // Both lines must be set before the dialog is shown, as the call itself carries no text.
    SetSystemMessageLine(g_szSysMsgLine1, pszLine1);
    SetSystemMessageLine(g_szSysMsgLine2, pszLine2);
    return ShowShortLocateConfirm(hOwner, EXEC_CONFIRM_SHORT_LOCATE, nullptr) == IDOK;
}

// The login's domain, account and user, the symbol (19 characters at most) and the comment.
void StartRequest(tdLocateRequestRec* r, const char* pszSymbol, const char* pszComment)
{
    // Fields a caller leaves alone go out as zero, and the later |= on wFlags relies on this start
    // value.
    memset(r, 0, sizeof *r);
    CopyText(r->szDomain, sizeof r->szDomain, GetLoginDomain());
    CopyText(r->szAccount, sizeof r->szAccount, GetLoginAccount());
    CopyText(r->szUser, sizeof r->szUser, GetLoginUser());
    // TruncateSymbol works in place, so it gets a copy and the caller's text stays as it is.
    char szSymbol[32];
    CopyText(szSymbol, sizeof szSymbol, pszSymbol);
    TruncateSymbol(szSymbol);
    CopyText(r->szSymbol, sizeof r->szSymbol, szSymbol);
    CopyText(r->szComment, sizeof r->szComment, pszComment);
}

// The login account may always trade; the check stays so that a request never goes out for an
// account the order tickets would refuse.
bool MayTrade(HWND hOwner)
{
    if (IsAccountTradable(GetLoginAccount(), false))
        return true;
    SetSystemMessageLine(g_szSysMsgLine1, "You are not allowed to trade on this account.");
    SetSystemMessageLine(g_szSysMsgLine2, "");
    ShowSystemMessage(hOwner, 2, hOwner);
    return false;
}

void Send(const tdLocateRequestRec& r)
{
    LogEvent("Sending Stock Loan Trade");
    // The slot comes from the account in the record itself. A refusal is logged and not reported
    // back to the caller.
    int nSlot = g_Kdf.FindAccountId(r.szAccount);
    if (SendConPortMsg(kMsgLocateRequest, static_cast<int>(sizeof r), &r, nSlot) != 1)
        LogEvent("Stock Loan request for %s refused by slot %d", r.szSymbol, nSlot);
}

// A locate of the window or the import: action 1, empty route and code byte.
void SendLocate(const char* pszSymbol, int nShares, bool bAutoSell, const char* pszComment)
{
    tdLocateRequestRec r;
    StartRequest(&r, pszSymbol, pszComment);
    r.nAction = LOCATE_ACTION_REQUEST;
    r.nShares = nShares;
    if (bAutoSell) {
        r.wFlags |= LOCATE_FLAG_AUTOSELL;
        LogEvent("Buy Hedge: %ld of %s on %s (AUTOSELL)", static_cast<long>(nShares), r.szSymbol, "");
    } else {
        LogEvent("Buy Stock Loan: %ld of %s on %s", static_cast<long>(nShares), r.szSymbol, "");
    }
    Send(r);
}

char* Trim(char* psz)
{
    TrimSpaces(psz);
    return psz;
}

// The format must take the file name first and the row number second.
void ImportError(char* pszError, size_t cbError, const char* pszFormat, const char* pszFile, int nRow)
{
    snprintf(pszError, cbError, pszFormat, pszFile, nRow);
}

} // namespace

// Types 0 and 1 request a locate, 1 with autosell; 2 cancels the hedge named in pszText, 3 the
// last one, 4 all of them. With useDefaults the share count comes from the saved file and nShares
// is ignored. The result is 0 when that file can't be opened or parsed, and 1 otherwise, also when
// the input is refused or the user declines, so 1 does not prove that a request was sent.
int SendHedgeOrder(const char* pszSymbol, int nShares, const char* pszText, int nCode, int nType, bool useDefaults,
                   HWND owner, const char* comment)
{
    const char* symbol = pszSymbol ? pszSymbol : "";
    const char* text = pszText ? pszText : "";
    // Cancels need neither symbol nor shares. With useDefaults the count is not known yet, so it
    // isn't tested here.
    if (nType == 0 || nType == 1) {
        if (!symbol[0] || (nShares <= 0 && !useDefaults))
            return 1;
    }
    // An order with defaults is confirmed further down, once the file has given the share count
    // the prompt shows.
    if (!useDefaults) {
        char sz[128];
        switch (nType) {
        case 0: case 1:
            snprintf(sz, sizeof sz, "%s for %d shares on %s.%s", symbol, nShares, text, nType == 1 ? " (AUTOSELL)" : "");
            break;
        case 2: snprintf(sz, sizeof sz, "Cancel Hedge %s.", text); break;
        case 3: snprintf(sz, sizeof sz, "Cancel Last Hedge."); break;
        default: snprintf(sz, sizeof sz, "Cancel All Hedges."); break;
        }
        if (!Confirm(owner, "Are You Sure You Want To Request This Locate?", sz))
            return 1;
    }
    if (!MayTrade(owner))
        return 1;
    tdLocateRequestRec r;
    StartRequest(&r, symbol, comment);
    if (useDefaults) {
        // The window's saved defaults; the file is read as the window reads it, so an older or
        // tagged file gives its shares too.
        tdViewParamsRec params;
        StockLoanBlock block;
        memset(&block, 0, sizeof block);
        FILE* f = fopen(kStockLoanFileName, "rb");
        if (!f)
            return 0;
        // The eight spare bytes let cb exceed kStockLoanFileBytes, so the parser is told of a
        // longer file instead of getting one cut to the plain size.
        unsigned char ab[kStockLoanFileBytes + 8];
        size_t cb = fread(ab, 1, sizeof ab, f);
        fclose(f);
        if (!ParseStockLoanFile(ab, cb, &params, &block))
            return 0;
        r.nAction = LOCATE_ACTION_REQUEST;
        // A stored zero falls back to 100 shares; a stored 250 is used as it is.
        r.nShares = block.nDefaultShares ? block.nDefaultShares : 100;
        char sz[128];
        snprintf(sz, sizeof sz, "%s for %d shares on %s.%s", r.szSymbol, r.nShares, "", nType == 1 ? " (AUTOSELL)" : "");
        if (nType == 1)
            r.wFlags |= LOCATE_FLAG_AUTOSELL;
        if (!Confirm(owner, "Are You Sure You Want To Request This Locate?", sz))
            return 1;
        LogEvent("Buy StockLoan w/ Defaults: %ld of %s", static_cast<long>(block.nDefaultShares), r.szSymbol);
    } else {
        switch (nType) {
        case 0: case 1:
            // The record holds one byte, so nCode must lie within 0 to 255.
            r.bCode = static_cast<uint8_t>(nCode);
            r.nAction = LOCATE_ACTION_REQUEST;
            r.nShares = nShares;
            CopyText(r.szRoute, sizeof r.szRoute, text);
            if (nType == 1) {
                r.wFlags |= LOCATE_FLAG_AUTOSELL;
                LogEvent("Buy Hedge: %ld of %s on %s (AUTOSELL)", static_cast<long>(nShares), r.szSymbol, text);
            } else {
                LogEvent("Buy Stock Loan: %ld of %s on %s", static_cast<long>(nShares), r.szSymbol, text);
            }
            break;
        case 2:
            r.nAction = LOCATE_ACTION_CANCEL;
            // For a cancel the text names the hedge and goes to szHedge; for a request the same
            // parameter is the route.
            CopyText(r.szHedge, sizeof r.szHedge, text);
            r.wFlags |= LOCATE_FLAG_CANCEL;
            LogEvent("Cancel Hedge: %s", text);
            break;
        case 3:
            // The action is the same as for a single cancel; the flag tells the two apart, and
            // szHedge stays empty.
            r.wFlags |= LOCATE_FLAG_CANCEL_LAST;
            r.nAction = LOCATE_ACTION_CANCEL;
            LogEvent("Cancel Last Hedge");
            break;
        case 4:
            r.wFlags |= LOCATE_FLAG_CANCEL_ALL;
            r.nAction = LOCATE_ACTION_CANCEL_ALL;
            LogEvent("Cancel All Hedges");
            break;
        default: return 1;
        }
    }
    Send(r);
    return 1;
}

// Reads the window's controls, refuses bad input with one message, then confirms and sends. A
// refusal returns early, so the window stays open with the entries for correction.
void SendHedgeAction(HWND hWnd)
{
    bool bAutoSell = IsDlgButtonChecked(hWnd, IDC_SL_AUTOSELL) == BST_CHECKED;
    char szShares[15] = "";
    GetDlgItemTextA(hWnd, IDC_SL_SHARES, szShares, sizeof szShares);
    // Ten digits or more may not fit an int: such a count is refused as invalid.
    int nShares = strlen(szShares) < 10 ? atoi(szShares) : -1;
    char szSymbol[32] = "";
    GetDlgItemTextA(hWnd, IDC_SL_SYMBOL, szSymbol, sizeof szSymbol);
    // Trimming comes second, so spaces left at the ends by the strip go too.
    StripSymbolQualifier(szSymbol);
    Trim(szSymbol);
    char szComment[128] = "";
    GetDlgItemTextA(hWnd, IDC_SL_COMMENT, szComment, sizeof szComment);
    const char* pszRefusal = nullptr;
    // atoi gives 0 for text that is not a number and an overlong count was set to -1, so this one
    // test catches both.
    if (nShares <= 0)
        pszRefusal = szSymbol[0] ? "Invalid shares, please modify and request again."
                                 : "Empty symbol and invalid shares, please modify and request again.";
    else if (!szSymbol[0])
        pszRefusal = "Symbol is missing, please modify and request again.";
    if (pszRefusal) {
        ShowMessageBox(hWnd, pszRefusal, "Data validation", MB_OK);
        return;
    }
    LogEvent("Click Buy Hedge Button %ld", static_cast<long>(reinterpret_cast<intptr_t>(hWnd)));
    LogEvent("Before Place Hedge Order");
    char sz[128];
    snprintf(sz, sizeof sz, "%s for %d shares.%s", szSymbol, nShares, bAutoSell ? " (AUTOSELL)" : "");
    // The account is tested after a yes, so a user who declines doesn't also get the trading
    // refusal.
    if (Confirm(hWnd, "Are You Sure You Want To Request This Locate?", sz) && MayTrade(hWnd))
        SendLocate(szSymbol, nShares, bAutoSell, szComment);
    LogEvent("After Place Stock Loan Locate Order");
    // A one-shot window closes whether the request was sent or declined. Posting the message lets
    // this handler finish before the window handles it.
    if (IsStockLoanOneShot(hWnd))
        PostMessageA(hWnd, WM_CLOSE, 0, 0);
}

// Judges one "symbol,quantity" line: " abc , 500\r\n" gives "ABC" and 500. The symbol and quantity
// are written just for LOCATE_LINE_OK and the error text just for LOCATE_LINE_ERROR, so the caller
// must look at the result first. pszSymbol32 must hold 32 bytes; nRow serves the messages alone.
LocateLineResult ParseLocateImportLine(const char* pszLine, bool bTooLong, const char* pszFile, int nRow,
                                       char* pszSymbol32, int* pnQuantity, char* pszError, size_t cbError)
{
    if (bTooLong) {
        ImportError(pszError, cbError, "Record too long in <%s>.\nRow %d", pszFile, nRow);
        return LOCATE_LINE_ERROR;
    }
    char szLine[kMaxImportLine + 1];
    CopyText(szLine, sizeof szLine, pszLine);
    size_t n = strlen(szLine);
    // The file is read in binary mode, so "\r\n" arrives whole. A line with nothing else is
    // skipped silently, but one of spaces goes on and fails for want of a comma.
    while (n && (szLine[n - 1] == '\n' || szLine[n - 1] == '\r'))
        szLine[--n] = 0;
    if (!n)
        return LOCATE_LINE_SKIP;
    char* pComma = strchr(szLine, ',');
    if (!pComma) {
        ImportError(pszError, cbError, "Record with no comma Found in <%s>.\nRow %d", pszFile, nRow);
        return LOCATE_LINE_ERROR;
    }
    // Makes "ABC,1,000" an error rather than a request for 1 share.
    if (strchr(pComma + 1, ',')) {
        ImportError(pszError, cbError, "Record with multiple commas Found in <%s>.\nRow %d", pszFile, nRow);
        return LOCATE_LINE_ERROR;
    }
    // The cast is needed because toupper is undefined for negative values, which a plain char may
    // hold. The length doesn't change, so pComma stays valid.
    for (char* p = szLine; *p; ++p)
        *p = static_cast<char>(toupper(static_cast<unsigned char>(*p)));
    *pComma = 0;
    // As large as the line, so an overlong symbol is measured in full and refused rather than cut
    // to one that looks valid.
    char szSymbol[kMaxImportLine + 1], szQuantity[64];
    CopyText(szSymbol, sizeof szSymbol, szLine);
    CopyText(szQuantity, sizeof szQuantity, pComma + 1);
    Trim(szSymbol);
    Trim(szQuantity);
    size_t nSymbol = strlen(szSymbol), nQuantity = strlen(szQuantity);
    // 31 characters and the terminator just fill the caller's 32 bytes.
    if (nSymbol == 0 || nSymbol > 31) {
        ImportError(pszError, cbError, "Record with invalid symbol length in <%s>.\nRow %d", pszFile, nRow);
        return LOCATE_LINE_ERROR;
    }
    // Ten digits are enough for the largest int, 2147483647, and keep the conversion below far
    // inside the range of long long.
    if (nQuantity == 0 || nQuantity > 10) {
        ImportError(pszError, cbError, "Record with invalid quantity length in <%s>.\nRow %d", pszFile, nRow);
        return LOCATE_LINE_ERROR;
    }
    // Signs and decimal points are refused here, so "-5" and "1.5" are errors. "0" passes, and
    // ImportLocateFile leaves it out when sending.
    for (const char* p = szQuantity; *p; ++p) {
        if (!isdigit(static_cast<unsigned char>(*p))) {
            ImportError(pszError, cbError, "Non digit character in quantity in <%s>.\nRow %d", pszFile, nRow);
            return LOCATE_LINE_ERROR;
        }
    }
    // Ten digits may exceed an int: such a quantity would be requested as another number.
    long long nValue = strtoll(szQuantity, nullptr, 10);
    // 2147483647 still passes; 2147483648 is refused.
    if (nValue > 2147483647LL) {
        ImportError(pszError, cbError, "Record with invalid quantity length in <%s>.\nRow %d", pszFile, nRow);
        return LOCATE_LINE_ERROR;
    }
    CopyText(pszSymbol32, 32, szSymbol);
    *pnQuantity = static_cast<int>(nValue);
    return LOCATE_LINE_OK;
}

// False means just that the file could not be opened; a file of nothing but bad lines gives true
// with its errors listed. Results are appended, so pOut should start empty.
bool ReadLocateImportFile(const char* pszPath, LocateImport* pOut)
{
    FILE* f = pszPath ? fopen(pszPath, "rb") : nullptr;
    if (!f)
        return false;
    char szLine[kMaxImportLine + 1];
    int nRow = 0;
    while (fgets(szLine, sizeof szLine, f)) {
        ++nRow;
        size_t n = strlen(szLine);
        // 294 characters and their '\n' just fit. A full buffer without '\n' means that the line
        // goes on, or that the file ends exactly there; both count as too long.
        bool bTooLong = n == kMaxImportLine && szLine[n - 1] != '\n';
        if (bTooLong) {
            // The rest of the long line belongs to this row.
            int c;
            // Without this the next fgets would return the remainder as a row of its own and put
            // the later row numbers out.
            while ((c = fgetc(f)) != EOF && c != '\n') {
            }
        }
        char szSymbol[32], szError[400];
        int nQuantity = 0;
        switch (ParseLocateImportLine(szLine, bTooLong, pszPath, nRow, szSymbol, &nQuantity, szError, sizeof szError)) {
        case LOCATE_LINE_OK:
            // Both lists grow together, so one index gives a symbol and its quantity.
            pOut->symbols.push_back(szSymbol);
            pOut->quantities.push_back(nQuantity);
            break;
        case LOCATE_LINE_ERROR: pOut->errors.push_back(szError); break;
        case LOCATE_LINE_SKIP: break;
        }
    }
    fclose(f);
    return true;
}

// Reads the whole file before anything is sent. Errors are shown one by one but don't stop the
// valid lines; these go out after a single prompt and the account check.
void ImportLocateFile(HWND hWnd)
{
    char szPath[260] = "", szTitle[260] = "";
    OPENFILENAMEA ofn;
    memset(&ofn, 0, sizeof ofn);
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = hWnd;
    // The filter is a list of pairs ended by an empty string: the literal's own terminator
    // supplies the second zero.
    ofn.lpstrFilter = "Symbol Files (*.csv)\0*.csv\0";
    ofn.lpstrFile = szPath;
    ofn.nMaxFile = sizeof szPath;
    ofn.lpstrFileTitle = szTitle;
    ofn.nMaxFileTitle = sizeof szTitle;
    ofn.lpstrTitle = "Open Symbol File";
    // OFN_NOCHANGEDIR keeps the process's current directory, so relative file names still resolve
    // after the user has browsed elsewhere.
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    if (!PickLocateImportFile(&ofn))
        return;
    LocateImport imp;
    if (!ReadLocateImportFile(szPath, &imp)) {
        char sz[400];
        snprintf(sz, sizeof sz, "Cannot open file <%s>.", szPath);
        ShowMessageBox(hWnd, sz, kImportCaption, MB_OK | MB_ICONERROR);
        return;
    }
    for (const std::string& e : imp.errors)
        ShowMessageBox(hWnd, e.c_str(), kImportCaption, MB_OK | MB_ICONERROR);
    if (imp.symbols.empty()) {
        char sz[400];
        snprintf(sz, sizeof sz, "No valid symbols found to import in <%s>.", szPath);
        ShowMessageBox(hWnd, sz, kImportCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    int t = g_Host.nInstallType;
    // The install type changes the wording of the prompt's first line and nothing else here.
    bool bLocates = t == 3 || t == 99 || t == 120 || t == 125 || t == 137 || t == 140;
    char szCount[64];
    snprintf(szCount, sizeof szCount, "<%d> different symbols", static_cast<int>(imp.symbols.size()));
    SetSystemMessageLine(g_szSysMsgLine1, bLocates ? "You are about to request locates for" : "You are about to borrow stock from");
    SetSystemMessageLine(g_szSysMsgLine2, szCount);
    // One confirmation for the whole file, whatever the per-order setting says.
    if (ShowShortLocateConfirm(hWnd, EXEC_CONFIRM_ORDER, nullptr) != IDOK)
        return;
    if (!MayTrade(hWnd))
        return;
    // Autosell and the comment are read once, after the prompt, and apply to each request of the
    // file.
    bool bAutoSell = IsDlgButtonChecked(hWnd, IDC_SL_AUTOSELL) == BST_CHECKED;
    char szComment[128] = "";
    GetDlgItemTextA(hWnd, IDC_SL_COMMENT, szComment, sizeof szComment);
    for (size_t i = 0; i < imp.symbols.size(); ++i) {
        if (imp.symbols[i].empty() || imp.quantities[i] <= 0)
            continue;
        // The file's prompt already covers this row, so the mode is off during the send. It must
        // be put back, because Confirm reads the same global for other orders.
        int nSaved = OrderConfirmMode;
        OrderConfirmMode = kOrderConfirmOff;
        SendLocate(imp.symbols[i].c_str(), imp.quantities[i], bAutoSell, szComment);
        OrderConfirmMode = nSaved;
    }
}
