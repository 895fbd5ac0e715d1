// The command link: line framing of the link rows, the command table and its checks, replies,
// the window list, heartbeats and the detail feed's rows.
#include "links/CmdLink.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "links/ConnWindow.h"
#include "links/Kdf.h"
#include "links/LinkHost.h"
#include "links/Listen.h"
#include "links/LoginAccount.h"
#include "links/LoginRecord.h"
#include "links/WireCodec.h"
#include "orders/OrderGuard.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"

namespace {

const char* const kCommands[LINK_CMD_COUNT + 1] = {
    "MAKEWINDOWACTIVE", "SETSYMBOL", "SETSIZE", "SETPRICE", "SETPREFFMM", "SETORDERTYPE",
    "SETFILLTYPE", "SETROUTE", "SETEXPIRATION", "SETACCTYPE", "SETSHORT", "SETBIDOFFER", "SETMMID",
    "SETSTOPLOSSAMT", "SETRESERVEBUTTON", "SETRESERVEAMT", "SENDBUY", "SENDSELL", "SENDRESET",
    "SENDCXL", "SENDPOS", "SENDSHRT", "GETPORTPOS", "GETPENDPOS", "EXECUTEBATCH",
    "STARTDATAFEED2", "STOPDATAFEED2", "STARTDATAFEED1", "STOPDATAFEED1", "ADDSYMBOL", "DELSYMBOL",
    "SETSHORTSALE", "SETWORKORDERNO", "SETTRADEACCOUNT", "CHANGEACCOUNT", "LOADBATCH",
    "EXPORTTABLE", "EXPORTORDERS", "ACTIVATELVLII", "OVERRIDECOMMISSION", "EXPORTDETAILS",
    "NEWLVLII", "NEWOPENBOOK", "NEWCHART", "NEWDQUOTE", "DQRESETTABLE", "NEWTSALES", "GETWNDPOS",
    "SETWNDPOS", "STARTDETAILFEED", "STOPDETAILFEED", "SETSHOWCOND", "SETSTARTEND", "TSGETDATA",
    "LOGIN", "EXIT", "SENDBTC", "SETORDERID", "SETCHAMCODE", "SETSTAGE", "SETPARENTORDERNO",
    "NONWORKINGLEAVES", "NEWSPREADTICKET", "NEWSPRDTKFIX", "NEWMULTISPRDTKFIX",
    "SPRDTKFIX_SETSYMBOL", "SPRDTKFIX_SETACCOUNT", "SPRDTKFIX_SETROUTE", "SPRDTKFIX_SETPRICE",
    "SPRDTKFIX_SETSIZE", "SPRDTKFIX_SETORDERRTYPE", "SPRDTKFIX_SETEXP",
    "SPRDTKFIX_SETDEBITCREDIT", "SPRDTKFIX_LEGSETSYMBOL", "SPRDTKFIX_LEGSETSIDE",
    "SPRDTKFIX_LEGSETRATIO", "SPRDTKFIX_LEGSETAMOUNT", "SPRDTKFIX_LEGSETPRICE", ""};

enum {
    CMD_MAKEWINDOWACTIVE = 1, CMD_SETSYMBOL = 2, CMD_SETORDERTYPE = 6, CMD_SETRESERVEAMT = 16,
    CMD_SENDBUY = 17, CMD_SENDSELL = 18, CMD_SENDRESET = 19, CMD_SENDCXL = 20, CMD_SENDPOS = 21,
    CMD_SENDSHRT = 22, CMD_GETPORTPOS = 23, CMD_GETPENDPOS = 24, CMD_EXECUTEBATCH = 25,
    CMD_STARTDATAFEED2 = 26, CMD_STOPDATAFEED1 = 29, CMD_ADDSYMBOL = 30, CMD_DELSYMBOL = 31,
    CMD_CHANGEACCOUNT = 35, CMD_LOADBATCH = 36, CMD_EXPORTTABLE = 37, CMD_EXPORTORDERS = 38,
    CMD_ACTIVATELVLII = 39, CMD_EXPORTDETAILS = 41, CMD_NEWLVLII = 42, CMD_NEWCHART = 44,
    CMD_NEWDQUOTE = 45, CMD_DQRESETTABLE = 46, CMD_NEWTSALES = 47, CMD_GETWNDPOS = 48,
    CMD_SETWNDPOS = 49, CMD_STARTDETAILFEED = 50, CMD_STOPDETAILFEED = 51, CMD_SETSHOWCOND = 52,
    CMD_SETSTARTEND = 53, CMD_TSGETDATA = 54, CMD_LOGIN = 55, CMD_EXIT = 56, CMD_SETORDERID = 58,
    CMD_SETCHAMCODE = 59, CMD_NEWSPREADTICKET = 63, CMD_NEWSPRDTKFIX = 64,
    CMD_NEWMULTISPRDTKFIX = 65, CMD_SPRDTKFIX_SETSYMBOL = 66, CMD_SPRDTKFIX_SETACCOUNT = 67,
    CMD_SPRDTKFIX_SETEXP = 72, CMD_SPRDTKFIX_SETDEBITCREDIT = 73, CMD_SPRDTKFIX_LEGSETSYMBOL = 74,
    CMD_SPRDTKFIX_LEGSETPRICE = 78
};

// The connection window's fields bound the LOGIN texts.
enum { LOGIN_USER_MAX = 15, LOGIN_DOMAIN_MAX = 15, LOGIN_PASSWORD_MAX = 31, LOGIN_ACCOUNT_MAX = 15 };
enum { SYMBOL_MAX = 31, REPLY_MAX = 1023 };

const char kHeartbeat[] = "HEARTBEAT:";

LinkCommandHooks s_Hooks;
// Rows whose client started the detail feed.
bool s_abDetailFeed[NUM_USRPORTS];

bool IsTextRow(int nRow)
{
    return nRow >= 0 && nRow < NUM_USRPORTS && g_UsrPort[nRow].bInUse &&
           g_UsrPort[nRow].nListener != LINK_FRAMED_LISTENER;
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Parameter k (from 1): the text between the (k-1)-th and the k-th comma, or to the end; false
// when the text has fewer than k-1 commas (parameter 1 is always set).
bool Param(const std::string& text, int k, std::string* pOut)
{
    size_t nStart = 0;
    for (int i = 1; i < k; ++i) {
        size_t n = text.find(',', nStart);
        if (n == std::string::npos) {
            pOut->clear();
            return false;
        }
        nStart = n + 1;
    }
    size_t nEnd = text.find(',', nStart);
    *pOut = text.substr(nStart, nEnd == std::string::npos ? std::string::npos : nEnd - nStart);
    return true;
}

bool HasPassword(const char* pszName, size_t cchName)
{
    static const char* const kSecret[] = {"LOGIN", "EXECUTEBATCH", "LOADBATCH", "CHANGEACCOUNT",
                                          "STARTDETAILFEED"};
    for (const char* psz : kSecret)
        if (strlen(psz) == cchName && _strnicmp(psz, pszName, cchName) == 0)
            return true;
    return false;
}

// A line as the event log shows it: control bytes and bytes past 126 as \xNN (and the backslash
// doubled), so that an outside line can neither split a log line nor write raw bytes into it.
std::string Escaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c > 0x7E) {
            char sz[5];
            snprintf(sz, sizeof sz, "\\x%02X", c);
            out += sz;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string Masked(const char* pszLine)
{
    std::string line(pszLine);
    size_t nColon = line.find(':');
    if (nColon == std::string::npos || !HasPassword(pszLine, nColon))
        return line;
    size_t nFirst = line.find(',', nColon + 1);
    size_t nSecond = nFirst == std::string::npos ? nFirst : line.find(',', nFirst + 1);
    if (nSecond == std::string::npos)
        return line;
    size_t nEnd = line.find(',', nSecond + 1);
    size_t nLen = (nEnd == std::string::npos ? line.size() : nEnd) - nSecond - 1;
    if (nLen)
        line.replace(nSecond + 1, nLen, "***");
    return line;
}

void Reply(int nRow, const std::string& text)
{
    SendLinkLine(nRow, text.substr(0, REPLY_MAX).c_str());
}

// A reply whose traffic recording shows another text (the echo with its password masked).
void ReplyRecorded(int nRow, const std::string& text, const std::string& recorded)
{
    if (!IsTextRow(nRow))
        return;
    std::string line = text.substr(0, REPLY_MAX) + "\r\n";
    std::string shown = recorded.substr(0, REPLY_MAX) + "\r\n";
    SendUsrPortBytesAs(nRow, line.data(), static_cast<int>(line.size()), shown.data(), static_cast<int>(shown.size()));
}

// One command's run: the line as received, its masked form for the log, the row and the window
// once one was read.
struct Run {
    const char* pszLine;
    std::string masked;         // the recording's and the echo's form
    int nRow;
    HWND hWnd = nullptr;
    bool bWindowRead = false;
    std::string logged = Escaped(masked);
};

void Fail(const Run& r, const char* pszError, bool bDirect = false)
{
    if (!bDirect) {
        if (r.bWindowRead)
            LogEvent("ZarEver Command [%s] %ld: ERRORINMSG", r.logged.c_str(),
                     static_cast<long>(reinterpret_cast<INT_PTR>(r.hWnd)));
        else
            LogEvent("ZarEver Command [%s] : ERRORINMSG", r.logged.c_str());
    }
    // The echo is cut so that the whole reply holds 1023 characters.
    std::string head = std::string("ERRORINMSG:") + pszError + "[";
    const size_t nMax = REPLY_MAX;
    size_t nRoom = nMax > head.size() + 1 ? nMax - head.size() - 1 : 0;
    ReplyRecorded(r.nRow, head + std::string(r.pszLine).substr(0, nRoom) + "]",
                  head + r.masked.substr(0, nRoom) + "]");
}

void LogDone(const Run& r)
{
    if (r.bWindowRead)
        LogEvent("ZarEver Command [%s] %ld", r.logged.c_str(), static_cast<long>(reinterpret_cast<INT_PTR>(r.hWnd)));
    else
        LogEvent("ZarEver Command [%s]", r.logged.c_str());
}

// Reads parameter 1 as a window; false (the error sent) when it is not in the z-order list.
bool WindowParam(Run* r, const std::string& params)
{
    std::string p1;
    Param(params, 1, &p1);
    r->hWnd = reinterpret_cast<HWND>(static_cast<INT_PTR>(atol(p1.c_str())));
    r->bWindowRead = true;
    if (!r->hWnd || !s_Hooks.pfnIsListed || !s_Hooks.pfnIsListed(r->hWnd)) {
        Fail(*r, "Param_1(WindowHandle) not valid");
        return false;
    }
    return true;
}

bool SymbolViewType(int nType)
{
    return nType == 1 || nType == 10 || nType == 20 || nType == 60 || nType == 70;
}

void SendOrderIdBlock(HWND hWnd, const std::string& id)
{
    char ab[LINK_ORDERID_BLOCK_BYTES] = {};
    memcpy(ab, "58", 2);
    const size_t nMax = LINK_ORDERID_MAX;
    memcpy(ab + LINK_CMD_VALUE_AT, id.data(), id.size() < nMax ? id.size() : nMax);
    SendMessageA(hWnd, WM_COMMAND, LINK_CMD_ID, reinterpret_cast<LPARAM>(ab));
}

// ---- the login guard ----
// The login check answers which field is wrong, so it must not answer fast: every wrong user
// name, domain or password makes the next checked command, from any row, wait (1 s, doubling up
// to a minute) before it is taken from its row, and a row with three wrong ones is closed. The
// count starts again at a check that passes and at a new login. A waiting line stays in its
// row's buffer: the row's later lines wait behind it, the other rows go on.
struct LoginGuard {
    int nFailures = 0;           // wrong checks since the last good one, all rows
    DWORD dwLastFailure = 0;     // GetTickCount of the last wrong check
    int anRowFailures[NUM_USRPORTS] = {};
    bool abWaitLogged[NUM_USRPORTS] = {};
    bool abClose[NUM_USRPORTS] = {};   // rows to close when their output has gone
};
LoginGuard s_Guard;

DWORD LoginWaitMs(int nFailures)
{
    if (nFailures <= 0)
        return 0;
    DWORD dw = 1000u << (nFailures - 1 < 6 ? nFailures - 1 : 6);
    return dw < LINK_LOGIN_WAIT_MAX_MS ? dw : LINK_LOGIN_WAIT_MAX_MS;
}

// Milliseconds a checked command must still wait, 0 when it may run now.
DWORD LoginWaitLeft()
{
    DWORD dwWait = LoginWaitMs(s_Guard.nFailures);
    DWORD dwGone = GetTickCount() - s_Guard.dwLastFailure;
    return dwGone < dwWait ? dwWait - dwGone : 0;
}

bool IsCheckedCommand(const char* pszName, size_t cchName)
{
    return HasPassword(pszName, cchName) && !(cchName == 5 && memcmp(pszName, "LOGIN", 5) == 0);
}

void LoginCheckFailed(const Run& r, const char* pszError)
{
    Fail(r, pszError);
    ++s_Guard.nFailures;
    s_Guard.dwLastFailure = GetTickCount();
    int nRow = r.nRow >= 0 && r.nRow < NUM_USRPORTS ? r.nRow : -1;
    int nOnRow = nRow >= 0 ? ++s_Guard.anRowFailures[nRow] : 0;
    LogEvent("Command link: login check refused on row %d from %s (%d on the row, next check waits %lu ms)",
             nRow, nRow >= 0 ? g_UsrPort[nRow].szPeerAddr : "", nOnRow,
             static_cast<unsigned long>(LoginWaitMs(s_Guard.nFailures)));
    if (nRow >= 0 && nOnRow >= LINK_LOGIN_ROW_FAILURES && g_UsrPort[nRow].bInUse) {
        LogEvent("Command link: row %d closed after %d refused login checks", nRow, nOnRow);
        // Closed once the refusal above has gone out (IsLinkLineComplete).
        s_Guard.abClose[nRow] = true;
    }
}

// The login check of the batch, account and detail-feed commands. Names and passwords compare
// without letter case: the order server takes them upper-cased (and the gateway's digest
// lower-cased), so the server itself tells no case apart.
bool LoginCheck(const Run& r, const std::string& params)
{
    std::string v;
    Param(params, 1, &v);
    if (_stricmp(v.c_str(), g_LoginRec.UserName) != 0 || !g_LoginRec.UserName[0]) {
        LoginCheckFailed(r, "Param_1(Username) not valid");
        return false;
    }
    if (!Param(params, 2, &v)) {
        Fail(r, "Param_2(Domain) not set");
        return false;
    }
    if (_stricmp(v.c_str(), g_LoginRec.Domain) != 0) {
        LoginCheckFailed(r, "Param_2(Domain) not valid");
        return false;
    }
    if (!Param(params, 3, &v)) {
        Fail(r, "Param_3(Password) not set");
        return false;
    }
    if (_stricmp(v.c_str(), g_LoginRec.Password) != 0 || !g_LoginRec.Password[0]) {
        LoginCheckFailed(r, "Param_3(Password) not valid");
        return false;
    }
    // A check that passes starts the count again (rows closing stay closing).
    s_Guard.nFailures = 0;
    if (r.nRow >= 0 && r.nRow < NUM_USRPORTS)
        s_Guard.anRowFailures[r.nRow] = 0;
    return true;
}

bool AnyDetailFeedRow()
{
    for (int i = 0; i < NUM_USRPORTS; ++i)
        if (s_abDetailFeed[i])
            return true;
    return false;
}

// Clears a row's detail-feed mark; the feed goes off with the last one.
void DropDetailFeed(int nRow)
{
    if (nRow < 0 || nRow >= NUM_USRPORTS || !s_abDetailFeed[nRow])
        return;
    s_abDetailFeed[nRow] = false;
    if (!AnyDetailFeedRow() && s_Hooks.pfnSetDetailFeed)
        s_Hooks.pfnSetDetailFeed(g_szLoginAccount, 0);
}

// An export's file as an outside program may name it: a bare name ending in ".csv", other than
// the lists the program reads from the installation folder.
bool IsExportFileName(const char* pszName)
{
    static const char* const kOwn[] = {"ffindics.csv"};
    size_t n = strlen(pszName);
    if (!IsBareFileName(pszName) || n <= 4 || _stricmp(pszName + n - 4, ".csv") != 0)
        return false;
    for (const char* psz : kOwn)
        if (_stricmp(psz, pszName) == 0)
            return false;
    return true;
}

void PostToFrame(UINT uMsg, LPARAM lParam)
{
    HWND hFrame = s_Hooks.pfnFrame ? s_Hooks.pfnFrame() : nullptr;
    if (hFrame)
        SendMessageA(hFrame, uMsg, 0, lParam);
}

void DoExport(const Run& r, int nCommand, const std::string& params)
{
    const char* pszVerb = nCommand == CMD_EXPORTTABLE ? "EXPORTTABLE"
                          : nCommand == CMD_EXPORTORDERS ? "EXPORTORDERS" : "EXPORTDETAILS";
    char szName[MAX_PATH] = "";
    int nOk = 0;
    if (nCommand == CMD_EXPORTTABLE) {
        nOk = s_Hooks.pfnExportPortfolioTable ? s_Hooks.pfnExportPortfolioTable(szName, sizeof szName) : 0;
    } else {
        std::string name;
        Param(params, 1, &name);
        // The client names a ".csv" file of the installation directory, never a path, nor a
        // file of the program's own.
        if (name.empty() || (name.size() < sizeof szName && IsExportFileName(name.c_str()))) {
            snprintf(szName, sizeof szName, "%s", name.c_str());
            auto pfn = nCommand == CMD_EXPORTORDERS ? s_Hooks.pfnExportOrdersTable : s_Hooks.pfnExportOrderDetailsTable;
            nOk = pfn ? pfn(szName, sizeof szName) : 0;
        }
    }
    LogDone(r);
    if (!nOk) {
        Fail(r, "Error Creating Export File");
        return;
    }
    Reply(r.nRow, std::string(pszVerb) + ":" + szName + ",DONE");
}

void DoLogin(const Run& r, const std::string& params)
{
    std::string user, domain, password, account;
    Param(params, 1, &user);
    if (!Param(params, 2, &domain))
        return Fail(r, "Param_2(Domain) not set");
    if (!Param(params, 3, &password))
        return Fail(r, "Param_3(Password) not set");
    if (!Param(params, 4, &account))
        return Fail(r, "Param_4(Account) not set");
    if (user.size() > LOGIN_USER_MAX)
        return Fail(r, "Param_1(Username) too long");
    if (domain.size() > LOGIN_DOMAIN_MAX)
        return Fail(r, "Param_2(Domain) too long");
    if (password.size() > LOGIN_PASSWORD_MAX)
        return Fail(r, "Param_3(Password) too long");
    if (account.size() > LOGIN_ACCOUNT_MAX)
        return Fail(r, "Param_4(Account) too long");
    HWND hConn = GetConnectionWindow();
    // Connect runs only as the trader could press it: never over a session that is up or on
    // its way.
    if (!hConn)
        return;
    if (!IsWindowEnabled(GetDlgItem(hConn, IDC_CW_CONNECT)))
        return Fail(r, "Already logged in or connecting");
    LogDone(r);
    SetDlgItemTextA(hConn, IDC_CW_USER, user.c_str());
    SetDlgItemTextA(hConn, IDC_CW_DOMAIN, domain.c_str());
    SetDlgItemTextA(hConn, IDC_CW_PASSWORD, password.c_str());
    SetDlgItemTextA(hConn, IDC_CW_ACCOUNT, account.c_str());
    SendMessageA(hConn, WM_COMMAND, IDC_CW_CONNECT, 0);
}

void DoChamCode(const Run& r, const std::string& params)
{
    LogDone(r);
    LRESULT n = SendLinkCommandToWindow(r.hWnd, CMD_SETCHAMCODE, nullptr, params.c_str());
    static const char* const kErrors[] = {
        nullptr, nullptr, "Route not set in Level II", "CHAM Code not found",
        "CHAM Code dialog control not found", "CHAM Code dialog control not visible",
        "Control Label not useable", "Route and Order Type not set in Level II",
        "Order type not set in Level II"};
    if (n == 1)
        return;
    Fail(r, n >= 2 && n <= 8 ? kErrors[n] : "Unrecognized error in Level II");
}

void DoSpreadFix(const Run& r, int nCommand, const std::string& params)
{
    // The FIX commands look at their first 1023 characters.
    std::string fix = params.substr(0, 1023);
    if (fix.empty())
        return Fail(r, "No FIX data", true);
    if (nCommand == CMD_NEWSPRDTKFIX || nCommand == CMD_NEWMULTISPRDTKFIX) {
        LogEvent("ZarEver Command [%s]", Escaped(Masked(fix.c_str())).c_str());
        auto pfn = nCommand == CMD_NEWSPRDTKFIX ? s_Hooks.pfnNewSprdTktFIX : s_Hooks.pfnNewMultiSprdTktFIX;
        if (pfn)
            pfn(fix.c_str(), r.nRow);
        return;
    }
    std::string v;
    Param(params, 2, &v);
    if (nCommand >= CMD_SPRDTKFIX_LEGSETSYMBOL) {
        int nLeg = atoi(v.substr(0, 3).c_str());
        if (nLeg < 1 || nLeg > 5)
            return;
        Param(params, 3, &v);
        if (v.size() > SYMBOL_MAX)
            return Fail(r, "Symbol Field too long.");
        LogDone(r);
        if (s_Hooks.pfnSendSprdTktLegCommand)
            s_Hooks.pfnSendSprdTktLegCommand('J' + (nCommand - CMD_SPRDTKFIX_LEGSETSYMBOL), nLeg, v.c_str(), 1);
        return;
    }
    if (nCommand == CMD_SPRDTKFIX_SETDEBITCREDIT) {
        int n = atoi(v.substr(0, 3).c_str());
        if (n != 1 && n != 2)
            return Fail(r, "Invalid DebitCredit value.", true);
        LogDone(r);
        if (s_Hooks.pfnSendSprdTktCommand)
            s_Hooks.pfnSendSprdTktCommand('I', v.substr(0, 3).c_str(), 1);
        return;
    }
    // 67 account, 68 route, 69 price, 70 size, 71 order type, 72 expiration.
    size_t nCut = nCommand == 68 || nCommand == 69 ? 19 : 15;
    // A net price (a debit may be negative) and a size the ticket would have to guess at are
    // refused here, so that the sender learns it and the ticket keeps its own.
    double dPrice = 0;
    int32_t nSize = 0;
    if (nCommand == 69 && !ReadOrderPriceText(v.substr(0, nCut).c_str(), true, &dPrice))
        return Fail(r, "Invalid Price value.", true);
    if (nCommand == 70 && ReadOrderQuantity(v.substr(0, nCut).c_str(), &nSize) != ORDER_QTY_OK)
        return Fail(r, "Invalid Size value.", true);
    LogDone(r);
    if (s_Hooks.pfnSendSprdTktCommand)
        s_Hooks.pfnSendSprdTktCommand(static_cast<char>('C' + nCommand - CMD_SPRDTKFIX_SETACCOUNT),
                                      v.substr(0, nCut).c_str(), 1);
}

void Unknown(const Run& r)
{
    LogEvent("ZarEver Command [%s]: UNKNOWN", r.logged.c_str());
    Fail(r, "Unknown Command");
}

void Execute(Run& r, int nCommand, const std::string& params)
{
    std::string v;
    if ((nCommand >= CMD_SETSYMBOL && nCommand <= CMD_SETRESERVEAMT) || nCommand == CMD_ADDSYMBOL ||
        nCommand == CMD_DELSYMBOL || nCommand == CMD_DQRESETTABLE) {
        if (nCommand == CMD_SETSYMBOL || nCommand == CMD_ADDSYMBOL || nCommand == CMD_DELSYMBOL ||
            nCommand == CMD_DQRESETTABLE) {
            // The type comes from the registry, so a window of another process or one that is
            // not a view reads as no type at all.
            Param(params, 1, &v);
            r.hWnd = reinterpret_cast<HWND>(static_cast<INT_PTR>(atol(v.c_str())));
            r.bWindowRead = true;
            int nType = s_Hooks.pfnViewType ? s_Hooks.pfnViewType(r.hWnd) : -1;
            if (!SymbolViewType(nType)) {
                LogEvent("ZarEver Command [%s]: Not supported", r.logged.c_str());
                return Fail(r, "Not supported for this window type");
            }
        }
        if (!WindowParam(&r, params))
            return;
        if (!Param(params, 2, &v))
            return Fail(r, "Param_2 not set");
        if (v.size() > SYMBOL_MAX)
            return Fail(r, "Symbol Field too long.");
        LogDone(r);
        SendLinkCommandToWindow(r.hWnd, nCommand, nullptr, v.c_str());
        if (nCommand == CMD_SETORDERTYPE) {
            Param(params, 3, &v);
            SendOrderIdBlock(r.hWnd, v);
        }
        return;
    }
    switch (nCommand) {
    case CMD_MAKEWINDOWACTIVE:
        if (!WindowParam(&r, params))
            return;
        LogDone(r);
        if (s_Hooks.pfnActivate)
            s_Hooks.pfnActivate(r.hWnd);
        else
            BringWindowToTop(r.hWnd);
        return;
    case CMD_SETORDERID:
        if (!WindowParam(&r, params))
            return;
        Param(params, 2, &v);
        SendOrderIdBlock(r.hWnd, v);
        LogEvent("ZarEver Command [%s] OrderID=<%s>", r.logged.c_str(), Escaped(v.substr(0, LINK_ORDERID_MAX)).c_str());
        return;
    case CMD_SENDBUY:
    case CMD_SENDSELL:
    case CMD_SENDCXL:
    case CMD_SENDSHRT:
        LogEvent("ZarEver Command [%s] - NOT EXECUTED", r.logged.c_str());
        return;
    case CMD_SENDRESET:
    case CMD_SENDPOS:
        if (!WindowParam(&r, params))
            return;
        LogDone(r);
        SendLinkCommandToWindow(r.hWnd, nCommand, nullptr, "BUTTON");
        return;
    case CMD_STARTDATAFEED2:
    case 27:
    case 28:
    case CMD_STOPDATAFEED1:
    case CMD_TSGETDATA:
        if (!WindowParam(&r, params))
            return;
        LogDone(r);
        SendLinkCommandToWindow(r.hWnd, nCommand, nullptr, "");
        return;
    case CMD_SETSHOWCOND:
    case CMD_SETSTARTEND: {
        if (!WindowParam(&r, params))
            return;
        LogDone(r);
        size_t n = params.find(',');
        SendLinkCommandToWindow(r.hWnd, nCommand, nullptr, n == std::string::npos ? "" : params.c_str() + n + 1);
        return;
    }
    case CMD_SETCHAMCODE:
        if (!WindowParam(&r, params))
            return;
        return DoChamCode(r, params);
    case CMD_GETPORTPOS:
    case CMD_GETPENDPOS: {
        Param(params, 1, &v);
        LogDone(r);
        int nSize = 0;
        if (nCommand == CMD_GETPORTPOS && s_Hooks.pfnPositionForSymbol)
            nSize = s_Hooks.pfnPositionForSymbol(v.c_str());
        if (nCommand == CMD_GETPENDPOS && s_Hooks.pfnPendingSizeForSymbol)
            nSize = s_Hooks.pfnPendingSizeForSymbol(v.c_str());
        char sz[64];
        snprintf(sz, sizeof sz, "%s:%d,", nCommand == CMD_GETPORTPOS ? "PORTPOSSIZE" : "PENDPOSSIZE", nSize);
        Reply(r.nRow, sz + v);
        return;
    }
    case CMD_EXECUTEBATCH:
    case CMD_LOADBATCH: {
        if (!LoginCheck(r, params))
            return;
        std::string batch, action;
        if (!Param(params, 4, &batch))
            return Fail(r, "Param_4(BatchName) not set");
        if (!Param(params, 5, &action))
            return Fail(r, "Param_5(Action) not set");
        LogDone(r);
        int nMode = nCommand == CMD_EXECUTEBATCH ? 0 : 1;
        if (!s_Hooks.pfnOpenBatch || !s_Hooks.pfnOpenBatch(batch.c_str(), action.c_str(), nMode))
            return Fail(r, nMode == 0 ? "Error Executing Batch" : "Error Loading Batch");
        Reply(r.nRow, nMode == 0 ? "MSGDONE:EXECUTEBATCH" : "MSGDONE:LOADBATCH");
        return;
    }
    case CMD_CHANGEACCOUNT:
        if (!LoginCheck(r, params))
            return;
        if (!Param(params, 4, &v))
            return Fail(r, "Param_4(AccName) not set");
        LogDone(r);
        if (!ChangeLoginAccount(v.c_str()))
            return Fail(r, "Error Changing Account");
        Reply(r.nRow, "MSGDONE:CHANGEACCOUNT");
        return;
    case CMD_EXPORTTABLE:
    case CMD_EXPORTORDERS:
    case CMD_EXPORTDETAILS:
        return DoExport(r, nCommand, params);
    case CMD_ACTIVATELVLII: {
        LogDone(r);
        HWND h = s_Hooks.pfnFirstViewOfType ? s_Hooks.pfnFirstViewOfType(60) : nullptr;
        if (h && s_Hooks.pfnActivate)
            s_Hooks.pfnActivate(h);
        else if (!h)
            PostToFrame(UM_OPEN_LEVEL2, 0);
        return;
    }
    case CMD_NEWLVLII: {
        LinkLevel2Open open = {};
        Param(params, 2, &v);
        snprintf(open.szOrderId, sizeof open.szOrderId, "%s", v.c_str());
        Param(params, 3, &v);
        snprintf(open.szSymbol, sizeof open.szSymbol, "%s", v.c_str());
        PostToFrame(UM_OPEN_LEVEL2, reinterpret_cast<LPARAM>(&open));
        LogEvent("ZarEver Command [%s] OrderID=<%s>,Symbol=<%s>", r.logged.c_str(), Escaped(open.szOrderId).c_str(),
                 Escaped(open.szSymbol).c_str());
        return;
    }
    case CMD_NEWCHART:
    case CMD_NEWDQUOTE:
    case CMD_NEWTSALES:
        LogDone(r);
        PostToFrame(nCommand == CMD_NEWCHART ? UM_OPEN_CHART : nCommand == CMD_NEWDQUOTE ? UM_OPEN_DQUOTE : UM_OPEN_TSALES, 0);
        return;
    case CMD_GETWNDPOS: {
        if (!WindowParam(&r, params))
            return;
        LogDone(r);
        RECT rc = {};
        GetWindowRect(r.hWnd, &rc);
        char sz[96];
        snprintf(sz, sizeof sz, "GETWNDPOS:%ld,%d,%d,%d,%d", static_cast<long>(reinterpret_cast<INT_PTR>(r.hWnd)),
                 static_cast<int>(rc.left), static_cast<int>(rc.top), static_cast<int>(rc.right - rc.left),
                 static_cast<int>(rc.bottom - rc.top));
        Reply(r.nRow, sz);
        return;
    }
    case CMD_SETWNDPOS: {
        if (!WindowParam(&r, params))
            return;
        static const char* const kNotSet[] = {"Param_2(X) not set", "Param_3(Y) not set", "Param_4(CX) not set",
                                              "Param_5(CY) not set"};
        int an[4];
        for (int i = 0; i < 4; ++i) {
            if (!Param(params, i + 2, &v))
                return Fail(r, kNotSet[i]);
            an[i] = atoi(v.c_str());
        }
        SetWindowPos(r.hWnd, nullptr, an[0], an[1], an[2], an[3], SWP_NOZORDER | SWP_NOACTIVATE);
        LogDone(r);
        return;
    }
    case CMD_STARTDETAILFEED:
        if (!LoginCheck(r, params))
            return;
        if (!Param(params, 4, &v))
            return Fail(r, "Param_4(Account) not set");
        if (_stricmp(v.c_str(), g_szLoginAccount) != 0)
            return Fail(r, "Param_4(Account) not valid");
        LogDone(r);
        // Only a row whose feed started gets its lines (none without a Portfolio Analysis window).
        if (s_Hooks.pfnSetDetailFeed && s_Hooks.pfnSetDetailFeed(g_szLoginAccount, 1))
            s_abDetailFeed[r.nRow] = true;
        return;
    case CMD_STOPDETAILFEED:
        LogDone(r);
        DropDetailFeed(r.nRow);
        return;
    case CMD_LOGIN:
        return DoLogin(r, params);
    case CMD_EXIT:
        LogDone(r);
        if (s_Hooks.pfnExit)
            s_Hooks.pfnExit();
        return;
    case CMD_NEWSPREADTICKET: {
        Param(params, 2, &v);
        v = v.substr(0, 63);
        HWND h = s_Hooks.pfnOpenSpreadTicket ? s_Hooks.pfnOpenSpreadTicket(!v.empty()) : nullptr;
        if (!h) {
            LogEvent("ZarEver Command [%s] ExternalId=<%s>,Spread Tkt window failed to open", r.logged.c_str(), Escaped(v).c_str());
            return Fail(r, "Too many Spread Tickets open.", true);
        }
        LogDone(r);
        return;
    }
    case CMD_SPRDTKFIX_SETSYMBOL:
        return;
    default:
        if (nCommand >= CMD_NEWSPRDTKFIX && nCommand <= CMD_SPRDTKFIX_LEGSETPRICE)
            return DoSpreadFix(r, nCommand, params);
        return Unknown(r);
    }
}

} // namespace

void SetLinkCommandHooks(const LinkCommandHooks* pHooks)
{
    s_Hooks = pHooks ? *pHooks : LinkCommandHooks{};
}

int FindLinkCommand(const char* pszName)
{
    if (!pszName)
        return 0;
    for (int i = 0; kCommands[i][0]; ++i)
        if (strcmp(kCommands[i], pszName) == 0)
            return i + 1;
    return 0;
}

const char* LinkCommandName(int nNumber)
{
    return nNumber >= 1 && nNumber <= LINK_CMD_COUNT ? kCommands[nNumber - 1] : "";
}

LRESULT SendLinkCommandToWindow(HWND hWnd, int nNumber, const char* pszName, const char* pszValue)
{
    if (nNumber == 0)
        nNumber = FindLinkCommand(pszName);
    if (nNumber <= 0 || nNumber > LINK_CMD_COUNT)
        return 0;
    char* pBlock = static_cast<char*>(calloc(LINK_CMD_BLOCK_BYTES, 1));
    if (!pBlock)
        return 0;
    snprintf(pBlock, 3, "%2d", nNumber);
    // The value holds 996 characters; longer values are cut, never written past the block.
    snprintf(pBlock + LINK_CMD_VALUE_AT, LINK_CMD_VALUE_MAX + 1, "%s", pszValue ? pszValue : "");
    LRESULT n = SendMessageA(hWnd, WM_COMMAND, LINK_CMD_ID, reinterpret_cast<LPARAM>(pBlock));
    free(pBlock);
    return n;
}

void MaskLinkLine(const char* pszLine, char* pszOut, size_t cchOut)
{
    if (cchOut)
        snprintf(pszOut, cchOut, "%s", Masked(pszLine ? pszLine : "").c_str());
}

void ExecuteLinkCommand(const char* pszLine, int nRow)
{
    Run r = {pszLine, Masked(pszLine), nRow};
    if (strlen(pszLine) > LINK_LINE_MAX)
        return Fail(r, "Msg too long");
    LogEvent("%s", r.logged.c_str());
    const char* pColon = strchr(pszLine, ':');
    if (!pColon)
        return Fail(r, "No Command Terminator");
    std::string name(pszLine, static_cast<size_t>(pColon - pszLine));
    std::string params(pColon + 1);
    int nCommand = FindLinkCommand(name.c_str());
    LogEvent("Command = %i", nCommand);
    Execute(r, nCommand, params);
}

void SendLinkLine(int nRow, const char* pszText)
{
    std::string line = std::string(pszText ? pszText : "") + "\r\n";
    if (nRow >= 0) {
        if (IsTextRow(nRow))
            SendUsrPortBytes(nRow, line.data(), static_cast<int>(line.size()));
        return;
    }
    for (int i = 0; i < NUM_USRPORTS; ++i)
        if (IsTextRow(i))
            SendUsrPortBytes(i, line.data(), static_cast<int>(line.size()));
}

void SendDetailFeedLine(const char* pszText)
{
    for (int i = 0; i < NUM_USRPORTS; ++i)
        if (s_abDetailFeed[i])
            SendLinkLine(i, pszText);
}

bool LinkRowHasDetailFeed(int nRow)
{
    return nRow >= 0 && nRow < NUM_USRPORTS && s_abDetailFeed[nRow];
}

void SendLinkWindowList(int nRow)
{
    SendLinkLine(nRow, "WINDOWLISTSTART:");
    if (s_Hooks.pfnNextListed && s_Hooks.pfnWindowIdentity) {
        // The walk is bounded by the list's size, so a list changing under it cannot loop.
        HWND h = nullptr;
        for (int nGuard = 0; nGuard < 1000; ++nGuard) {
            h = s_Hooks.pfnNextListed(h);
            if (!h)
                break;
            long nSeq = 0, nType = 0;
            if (!s_Hooks.pfnWindowIdentity(h, &nSeq, &nType))
                continue;
            char sz[96];
            snprintf(sz, sizeof sz, "WINDOWLISTITEM:%ld,%ld,%ld", static_cast<long>(reinterpret_cast<INT_PTR>(h)),
                     nSeq, nType);
            SendLinkLine(nRow, sz);
        }
    }
    SendLinkLine(nRow, "WINDOWLISTSTOP:");
}

void SendLinkWindowListOnAccept(int nRow)
{
    if (IsTextRow(nRow))
        SendLinkWindowList(nRow);
}

int SendLinkHeartbeat(int nRow)
{
    if (!IsTextRow(nRow))
        return 0;
    UsrPort* r = &g_UsrPort[nRow];
    if (r->nHeartbeatTicks < LINK_HEARTBEAT_TICKS)
        return 0;
    bool bIdle = r->OutBuffer.nHeld == 0;
    SendLinkLine(nRow, kHeartbeat);
    ++r->Stats.nHeartbeats;
    // Heartbeats do not count as traffic.
    r->Stats.nBytesOut -= static_cast<int>(sizeof kHeartbeat - 1);
    r->nHeartbeatTicks = 0;
    return bIdle ? 1 : 0;
}

void OnLinkRowClosed(int nRow)
{
    DropDetailFeed(nRow);
    if (nRow >= 0 && nRow < NUM_USRPORTS) {
        s_Guard.anRowFailures[nRow] = 0;
        s_Guard.abWaitLogged[nRow] = false;
        s_Guard.abClose[nRow] = false;
    }
}

// False while the row's next line is a checked command that must wait (logged once a line).
static bool LoginLineMayRun(int nRow, const char* pLine, int cchLine)
{
    const char* pColon = static_cast<const char*>(memchr(pLine, ':', static_cast<size_t>(cchLine)));
    if (!pColon || !IsCheckedCommand(pLine, static_cast<size_t>(pColon - pLine)))
        return true;
    DWORD dwLeft = LoginWaitLeft();
    if (!dwLeft) {
        s_Guard.abWaitLogged[nRow] = false;
        return true;
    }
    if (!s_Guard.abWaitLogged[nRow]) {
        s_Guard.abWaitLogged[nRow] = true;
        LogEvent("Command link: row %d waits %lu ms for its login check", nRow, static_cast<unsigned long>(dwLeft));
    }
    return false;
}

void ResetLinkLoginGuard()
{
    s_Guard = LoginGuard{};
}

int IsLinkLineComplete(int nRow)
{
    if (nRow < 0 || nRow >= NUM_USRPORTS || !g_UsrPort[nRow].bInUse)
        return 0;
    UsrPort* r = &g_UsrPort[nRow];
    SockBuf* b = &r->InBuffer;
    if (!b->pBase)
        return 0;
    if (r->nListener == LINK_FRAMED_LISTENER) {
        if (b->nHeld < 4)
            return 0;
        unsigned short w[2];
        memcpy(w, b->pRead, 4);
        return b->nHeld >= w[1] + 4 ? 1 : 0;
    }
    int nDrop = 0;
    while (nDrop < b->nHeld && IsLineEnd(b->pRead[nDrop]))
        ++nDrop;
    if (nDrop)
        BufferConsume(b, nDrop);
    // A row of too many refused login checks takes no more lines, and closes when its replies
    // have gone out.
    if (s_Guard.abClose[nRow]) {
        if (r->OutBuffer.nPending == 0)
            CloseUsrPort(nRow);
        return 0;
    }
    for (int i = 1; i < b->nHeld; ++i)
        if (IsLineEnd(b->pRead[i]))
            return LoginLineMayRun(nRow, b->pRead, i) ? 1 : 0;
    return 0;
}

int ReceiveLinkLine(int nRow)
{
    if (nRow < 0 || nRow >= NUM_USRPORTS || !g_UsrPort[nRow].bInUse)
        return 0;
    UsrPort* r = &g_UsrPort[nRow];
    SockBuf* b = &r->InBuffer;
    if (r->nListener == LINK_FRAMED_LISTENER) {
        if (b->nHeld < 4)
            return 0;
        unsigned short w[2];
        memcpy(w, b->pRead, 4);
        if (b->nHeld < w[1] + 4)
            return 0;
        ++r->Stats.nMsgsIn;
        LinkWireRecord rec = {1, w[0], w[1], b->pRead + 4, 1, nRow};
        LinkNotify(LE_RECORD_WIRE, nRow, &rec);
        if (r->bInUse)
            BufferConsume(b, w[1] + 4);
        return 0;
    }
    if (b->nHeld <= 1)
        return 0;
    int nEnd = 1;
    while (nEnd < b->nHeld && !IsLineEnd(b->pRead[nEnd]))
        ++nEnd;
    if (nEnd >= b->nHeld)
        return 0;
    std::string line(b->pRead, static_cast<size_t>(nEnd));
    // The terminator stays: the next completeness test drops it.
    BufferConsume(b, nEnd);
    // A NUL inside a line ends the text, as it ends every text the command reads.
    line.resize(strlen(line.c_str()));
    std::string recorded = Masked(line.c_str());
    LinkWireRecord rec = {1, 0, static_cast<int>(recorded.size()), recorded.c_str(), 1, nRow};
    LinkNotify(LE_RECORD_WIRE, nRow, &rec);
    RecordUsrPortReceived(nRow, (recorded + "\r\n").data(), static_cast<int>(recorded.size() + 2));
    ExecuteLinkCommand(line.c_str(), nRow);
    return 0;
}
