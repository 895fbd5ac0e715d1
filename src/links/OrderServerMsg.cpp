// Order-server messages. Each handler checks its body's length before it reads a record; a
// count from the wire that the body cannot hold drops the message whole, so nothing half
// applied is stored. Record-store failures are logged as "RAZUROZ,(line): text KDFAPI
// RETCODE:code" (support reads these) and end the message's handling.
#include "links/OrderServerMsg.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "links/AccountDb.h"
#include "links/ConPort.h"
#include "links/ConnMgr.h"
#include "links/FileManager.h"
#include "links/Kdf.h"
#include "links/LinkDispatch.h"
#include "links/LinkHost.h"
#include "links/LinkNeighbours.h"
#include "links/LinkTools.h"
#include "links/LoginAccount.h"
#include "links/LoginSequence.h"
#include "links/OrderHost.h"
#include "links/Routes.h"
#include "orders/OrderMsg.h"
#include "quellstore.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/VfmFile.h"

// ApplyAlgoText sets a strategy only when the stored text names one of these two routes; an empty
// entry matches nothing.
char g_aszStrategyRoutes[2][20];
uint32_t g_uLoginFeatureMask;
// Bits 30, 28 and 1 of the login mask, so only bits within 0x50000002 can be set here.
uint32_t g_uLoginKeptBits;
uint32_t g_uLoginSessionId;
// Eight characters and their zero, taken from the first order number of the latest trade that
// KeepSessionValue saw.
char g_szSessionValue[9];
bool g_bDeveloperTrace;
bool g_bLoginInProgress;

namespace {

const char kSource[] = "RAZUROZ";
// Text of the last store failure of the message in hand; ProcessOrderServerMsg empties it before
// each message.
char s_szLastFailure[128];
std::vector<PendingFileEntry> s_pending;

void KdfFail(int nLine, const char* pszText, int nCode)
{
    snprintf(s_szLastFailure, sizeof s_szLastFailure, "%s", pszText);
    LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", kSource, nLine, pszText, nCode);
}

// Zero does not count as failure here. Callers for which 0 means that nothing was found test for
// it separately.
bool Failed(int rc) { return rc < 0 || rc == KDF_ERR_FAIL; }

// A bounded view of one body.
struct Body {
    const char* p;
    int n;
    bool Has(int nOffset, int nBytes) const { return nOffset >= 0 && nBytes >= 0 && nOffset + nBytes <= n; }
    // A field outside the body reads as 0, so callers for which 0 has a meaning must test the
    // length themselves. The copy is needed because wire offsets need not be aligned.
    int32_t Int(int nOffset) const
    {
        int32_t v = 0;
        if (Has(nOffset, 4))
            memcpy(&v, p + nOffset, 4);
        return v;
    }
    // A text field of cch bytes (maybe without its zero), cut to the body.
    std::string Text(int nOffset, int cch) const
    {
        if (nOffset >= n || nOffset < 0)
            return std::string();
        // For a 30-byte body, Text(24, 16) looks at 6 bytes only; strnlen then stops at a zero if
        // there is one.
        int nMax = n - nOffset < cch ? n - nOffset : cch;
        return std::string(p + nOffset, strnlen(p + nOffset, (size_t)nMax));
    }
};

// Called for many message types before their handling, so the arrival of such a message is what
// marks trading as online, even if its body is then refused.
void ShowLoginAccount()
{
    SetStatusPaneText(6247, GetLoginAccount(), 0);
    g_bTradeOnline = true;
}

// An empty name is never the login account, not even while the login account itself is still
// empty.
bool IsLogin(const std::string& account)
{
    return !account.empty() && _stricmp(account.c_str(), GetLoginAccount()) == 0;
}

// Zeroes the record first, and treats an account that is not found (0) like a failure, so a true
// result means a record was read. The caller passes its own line and text, so the log points at
// the caller.
bool ReadStoreAccount(const char* pszAccount, KDF_ACCOUNT_REC* pRec, int nLine, const char* pszFail)
{
    memset(pRec, 0, sizeof *pRec);
    int rc = g_Kdf.GetAccountRecByName(pszAccount, pRec);
    if (Failed(rc) || rc == 0) {
        KdfFail(nLine, pszFail, rc);
        return false;
    }
    return true;
}

void KeepSessionValue(const tdBigTradeRec& t)
{
    char sz[9];
    CopyFieldText(sz, sizeof sz, t.Trade.szFirstOrderNo, sizeof t.Trade.szFirstOrderNo);
    if (strcmp(sz, g_szSessionValue) != 0)
        memcpy(g_szSessionValue, sz, sizeof sz);
}

// Changes the record only while the developer trace is on: an execution market of "DEMOX" is
// replaced by the route. Callers run it on their own copy before they store or forward the trade,
// so every receiver sees the same market.
void DemoxRoute(tdBigTradeRec* t)
{
    if (!g_bDeveloperTrace)
        return;
    // The precisions bound the reads, since record fields may fill their bytes without a closing
    // zero.
    LogEvent("TRADE REC: %.20s %.19s %.19s", t->Trade.szAccount, t->Trade.szSymbol, t->Trade.szOrderNo);
    char sz[17];
    CopyFieldText(sz, sizeof sz, t->Trade.szExecMarket, sizeof t->Trade.szExecMarket);
    if (strcmp(sz, "DEMOX") == 0) {
        // Cleared first, so that nothing of the old market remains behind a shorter route.
        memset(t->Trade.szExecMarket, 0, sizeof t->Trade.szExecMarket);
        CopyFieldText(t->Trade.szExecMarket, sizeof t->Trade.szExecMarket, t->Trade.szRoute,
                      sizeof t->Trade.szRoute);
    }
}

// Goes through a 17-byte buffer because the record's field may lack its zero.
std::string TradeAccount(const tdBigTradeRec& t)
{
    char sz[17];
    CopyFieldText(sz, sizeof sz, t.Trade.szAccount, sizeof t.Trade.szAccount);
    return sz;
}

// ---- 537 and the ORDERLINE / ORDERTAGS messages of 2012: an order's algorithm text ----
// Steps shared by both: the text record, the order's algo data and strategy, the write and the
// event. bLabel takes the strategy from a LABEL pair (537 only).
void ApplyAlgoText(const std::string& account, const std::string& orderNo, const std::string& text,
                   int nCount, bool bLabel, const char* pszAlgoFail)
{
    KDF_ORDER_REC rec;
    memset(&rec, 0, sizeof rec);
    // The store's order number field holds 19 characters and its zero.
    CopyFieldText(rec.szOrderNo, sizeof rec.szOrderNo, orderNo.c_str(), orderNo.size());
    bool bWrite = false;
    // An order the store does not know still gets its algorithm text under its number, but no
    // order record is written and no store event is published.
    int nId = g_Kdf.FindOrderId(rec.szOrderNo);
    if (nId > 0 && nId != KDF_ERR_FAIL) {
        int rc = g_Kdf.GetOrderRec(nId, &rec);
        // A known order whose record cannot be read ends the work here: writing the nearly empty
        // record back would wipe the stored one.
        if (Failed(rc)) {
            KdfFail(__LINE__, "KDF_ORDER_REC ERROR*** ", rc);
            return;
        }
        bWrite = true;
    }
    if (!text.empty()) {
        int rc = g_Kdf.SetAlgoData(rec.szOrderNo, text.c_str());
        if (Failed(rc))
            KdfFail(__LINE__, pszAlgoFail, rc);
        // From here on the text as the store gives it back is used, with null read as empty. After
        // a failed SetAlgoData, which is only logged, this may differ from the text received.
        const char* pszStored = g_Kdf.GetAlgoData(rec.szOrderNo);
        std::string stored = pszStored ? pszStored : "";
        // Replaces whatever pointer GetOrderRec left in the record, so the write below carries the
        // current text.
        if (bWrite)
            rec.pszAlgoData = pszStored;
        PutAccountTextRec(account.c_str(), orderNo.c_str(), text.c_str(), nCount);
        OrderNotify(OE_PORTFOLIO_ALGO_ROWS, account.c_str(), rec.szOrderNo);
        auto hasRoute = [&](const char* psz) { return *psz && stored.find(psz) != std::string::npos; };
        // A strategy needs all three: the caller's permission, a LABEL in the text and one of the
        // configured routes in it.
        if (bLabel && stored.find("LABEL") != std::string::npos &&
            (hasRoute(g_aszStrategyRoutes[0]) || hasRoute(g_aszStrategyRoutes[1]))) {
            std::string label;
            size_t i = 0;
            // Walks the pairs between bars. In "SIDE=1|LABEL=VWAP|" the first pair does not match,
            // i moves to 7, and the second gives "VWAP". The name must start the pair, so
            // "XLABEL=" is not taken.
            while (i < stored.size()) {
                size_t j = stored.find('|', i);
                std::string pair = stored.substr(i, j == std::string::npos ? std::string::npos : j - i);
                if (pair.compare(0, 6, "LABEL=") == 0) {
                    // At most 61 characters of the label are kept.
                    label = pair.substr(6, 61);
                    break;
                }
                if (j == std::string::npos)
                    break;
                i = j + 1;
            }
            if (!label.empty()) {
                if (Failed(g_Kdf.SetStrategy(rec.szOrderNo, label.c_str())))
                    KdfFail(__LINE__, "setting Strategy", -1);
                g_Kdf.ReadStrategy(rec.szOrderNo);
            }
        }
    }
    // Written last, after the text and strategy steps, so the record goes out with the new text
    // pointer.
    if (bWrite) {
        int rc = g_Kdf.WriteOrderRec(nId, &rec);
        if (Failed(rc)) {
            KdfFail(__LINE__, "ProcessTradeMsg writing orderid.", rc);
            return;
        }
        // Published only after a successful write, so a listener is not told of a change that the
        // store refused.
        KDF_TASK ev = {};
        ev.nKind = 1;
        ev.nKey = nId;
        ev.pData = &rec;
        g_Kdf.PublishKdfEvent(&ev);
    }
    // Sent for unknown orders too; only a failed read or write of the order record skips it.
    OrderNotify(OE_MONITOR_PENDING_ROW, account.c_str(), rec.szOrderNo);
}

void On537(const Body& b)
{
    if (!b.Has(0, (int)sizeof(Msg537Body))) {
        LogEvent("MSG537 too short (%d bytes)", b.n);
        return;
    }
    std::string account = b.Text(24, 16);
    // Cut to the key length of the account text records, as On2012 does, so both messages find the
    // same entry.
    std::string orderNo = b.Text(56, 24).substr(0, DBACC_TEXT_KEY_LEN);
    // The text count is clamped to the text present.
    int nTextBytes = b.n - (int)sizeof(Msg537Body);
    // The length test above guarantees that nTextBytes is not negative. The text ends at its first
    // zero or at the end of the body.
    std::string text(b.p + sizeof(Msg537Body), strnlen(b.p + sizeof(Msg537Body), (size_t)nTextBytes));
    int nCount = b.Int(108);
    if (nCount < 0)
        nCount = 0;
    if (nCount > (int)text.size())
        nCount = (int)text.size();
    // The count passed on includes the closing zero: a declared 500 with 120 characters present
    // becomes 121, and a negative count becomes 1.
    ApplyAlgoText(account, orderNo, text, nCount + 1, true, "setting Algo data");
}

// ---- 550 ----
void StoreLoginReplyAccount(const Msg550Body& m, const std::string& account, const std::string& domain,
                            const std::string& user)
{
    // Used only when no login-reply store has been set. An id of 0 is as useless as an error here,
    // so both stop before a record is touched.
    int nId = g_Kdf.GetAccountId(account.c_str(), domain.c_str(), true);
    if (Failed(nId) || nId == 0) {
        KdfFail(__LINE__, "GetAccountId", nId);
        return;
    }
    KDF_ACCOUNT_REC rec = {};
    if (Failed(g_Kdf.GetAccountRec(nId, &rec))) {
        KdfFail(__LINE__, "GetAccountRec", -1);
        return;
    }
    g_Kdf.AddString(IDF_P_USER, user.c_str(), nullptr);
    rec.nTradingSlot = CON_MONITOR;
    // The feature mask is the record's flags word, as the frame's own store keeps it; readers test
    // its bits directly (0x2000 set means the MMID preference is not allowed).
    rec.nPermissions = (int32_t)m.nFeatureMask;
    rec.abMain56[0] = m.bTB;
    rec.abMain56[1] = m.bVTB;
    rec.abMain56[2] = m.bVAB;
    rec.abMain56[3] = m.bAB;
    // Added to the flags already there. OnTradeList and On2012 test 0x08 before they add to the
    // summary account and 0x10 before they add to the account's own lists, so mask bit 0x200000
    // decides about the latter.
    rec.bAccountFlags |= KDF_ACCT_LOGIN | 0x08;
    if (m.nFeatureMask & 0x200000)
        rec.bAccountFlags |= 0x10;
    if (Failed(g_Kdf.SetAccountRec(nId, &rec)))
        KdfFail(__LINE__, "SetAccountRec", -1);
}

void On550(const Body& b, int nSlot)
{
    if (!b.Has(0, (int)sizeof(Msg550Body))) {
        LogEvent("MSG550 too short (%d bytes)", b.n);
        return;
    }
    Msg550Body m;
    // A copy, because the body need not be aligned for the structure.
    memcpy(&m, b.p, sizeof m);
    std::string user = b.Text(8, 16), account = b.Text(24, 16), domain = b.Text(40, 16);
    LogEvent("550 D: %s, A: %s, U: %s, MID: %x, SID: %x, AB: %x, TB: %x, VTB: %x, VAB: %x",
             domain.c_str(), account.c_str(), user.c_str(), m.nFeatureMask, m.nSessionId, m.bAB,
             m.bTB, m.bVTB, m.bVAB);
    // The login record's password is not copied into the account base.
    if (GetDbAccountSlot(SUMMARY_ACCOUNT) == 0)
        RegisterDbAccount(GetLoginUser(), SUMMARY_ACCOUNT, GetLoginDomain(), "", -1);
    // A store set by SetLoginReplyStore takes the place of the minimal one; the two never run for
    // the same reply.
    if (LoginReplyStoreFn pfnStore = GetLoginReplyStore())
        pfnStore(&m);
    else
        StoreLoginReplyAccount(m, account, domain, user);
    // On the monitor slot an account without a slot is registered first, so it is in the account
    // base before its list is asked for.
    if (nSlot == CON_MONITOR) {
        if (GetDbAccountSlot(account.c_str()) == 0)
            RegisterDbAccount(GetLoginUser(), account.c_str(), GetLoginDomain(), "", -1);
        // The account's routes come with the list asked for here: its trading right is what counts.
        if (OrderIsAccountTradable(account.c_str(), true)) {
            RequestAccountList(account.c_str(), CON_MONITOR);
            OrderNotify(OE_ACCOUNT_REQUEST, account.c_str());
        }
    }
    // Replies for other accounts only settle which port the account is bound to. Everything below
    // changes program-wide login state and belongs to the login account alone.
    if (!IsLogin(account)) {
        tdDbAccountRec* p = FindDbAccount(account.c_str());
        // From CON_CLS upwards the account moves to the slot that the reply came on, and the port
        // is bound only if that move succeeded. On a lower slot, an account that already sits on
        // CON_CLS has that port bound again.
        if (nSlot >= CON_CLS) {
            if (p && SetDbAccountSlot(account.c_str(), nSlot))
                BindDbAccountToPort(nSlot);
        } else if (p && p->nSlot == CON_CLS) {
            BindDbAccountToPort(CON_CLS);
        }
        return;
    }
    uint32_t mid = m.nFeatureMask;
    // Set before OE_LOGIN_MASK goes out, so a receiver that reads the global sees the new mask.
    g_uLoginFeatureMask = mid;
    OrderNotify(OE_LOGIN_MASK, account.c_str(), &m, (int)mid);
    if (mid & 0x20)
        SetDbAccountFlag(account.c_str(), DBACC_SHORT);
    if (mid & CAP_MONITOR) {
        g_bMonitorEnabled = true;
        SetDbAccountFlag(account.c_str(), DBACC_MONITOR);
        // The account monitor list's "**MONITOR**" entry names slot 9, which carries the login
        // account's orders, cancels and log requests (the account's slot in the record store);
        // named, the slot is dialled to the trading server.
        ActivateLoginAccount(MONITOR_SLOT_NAME);
        ConnectMonitorSlot();
    } else {
        g_bMonitorEnabled = false;
        ShowMessageBox(nullptr, "Account Monitor not enabled. Trades will not be placed or received.",
                       "ERROR", MB_OK | MB_ICONERROR);
    }
    // The first bit wins: a mask of 0x10800 gives mode 1. With neither bit the mode stays as it
    // was.
    if (mid & 0x800) {
        g_nOmsMode = 1;
        ReleaseOmsStoreSlot();
    } else if (mid & 0x10000) {
        g_nOmsMode = 2;
        WantOmsLink();
    }
    // This bit works the other way round: the preference is granted when 0x2000 is clear.
    if (!(mid & 0x2000))
        SetDbAccountFlag(account.c_str(), DBACC_MMID_PREF);
    if (mid & 0x200000)
        SetDbAccountFlag(account.c_str(), DBACC_FLAG8);
    MarkDbAccountLoaded(account.c_str());
    LoadLoginRoutes(nSlot, mid);
    // A mask of 0x40002002 leaves 0x40000002.
    g_uLoginKeptBits = mid & ((1u << 30) | (1u << 28) | (1u << 1));
    g_uLoginSessionId = m.nSessionId;
    ShowLoginAccount();
    // Sent after the flags, routes, mask and session id are in place, so receivers may read all of
    // them.
    OrderNotify(OE_LOGIN_REPLY, account.c_str(), &m, nSlot);
    // Here nValue is the account's id in the record store, not a slot.
    OrderNotify(OE_SEND_594, account.c_str(), &m, g_Kdf.FindAccountId(account.c_str()));
}

// ---- 556, 586: account blocks ----
void OnAccountBlock(const Body& b, int nSlot, int nType)
{
    int nSize = nType == 556 ? DBACC_DETAILS_BYTES : DBACC_BLOCK2_BYTES;
    if (!b.Has(0, nSize)) {
        LogEvent("MSG%d too short (%d bytes)", nType, b.n);
        return;
    }
    std::string account = b.Text(MSG556_ACCOUNT_AT, 16);
    if (nType == 556) {
        // For 556 the account must be known to the record store; otherwise neither the account
        // base nor the windows get the details. A 586 block is taken without that test.
        KDF_ACCOUNT_REC rec;
        if (!ReadStoreAccount(account.c_str(), &rec, __LINE__, "GetAccountRec"))
            return;
        int nId = g_Kdf.GetAccountId(account.c_str(), nullptr, false);
        if (nSlot == CON_MONITOR) {
            rec.bAccountFlags |= KDF_ACCT_RELOAD;
            if (Failed(g_Kdf.SetAccountRec(nId, &rec))) {
                KdfFail(__LINE__, "SetAccountRec", -1);
                return;
            }
            // The login account's details during the login: its record once more, and the
            // monitor slot asked for again when its close left it to be reconnected.
            if (g_bLoginInProgress && account == GetLoginAccount()) {
                if (Failed(g_Kdf.SetAccountRec(nId, &rec))) {
                    KdfFail(__LINE__, "SetAccountRec", -1);
                    return;
                }
                // The flag is reset after the reconnect call, so one close of the monitor slot
                // leads to one new attempt.
                if (g_bReconnectMonitor) {
                    ConnMgrReconnectMonitor();
                    g_bReconnectMonitor = false;
                }
            }
            // Any 556 on the monitor slot that gets this far ends the login phase, also one for
            // another account.
            g_bLoginInProgress = false;
        }
        // Stored before the notifications, so a window that reads the account base on the event
        // finds the new block.
        SetDbAccountDetails(account.c_str(), b.p);
        OrderNotify(OE_MONITOR_ACCOUNT_BLOCK, account.c_str(), b.p, 556);
        ApplyDetailsToLoginPortfolio(account.c_str(), b.p);
    } else {
        SetDbAccountBlock2(account.c_str(), b.p);
        OrderNotify(OE_MONITOR_ACCOUNT_BLOCK, account.c_str(), b.p, 586);
        ApplyBlock2ToLoginPortfolio(account.c_str(), b.p);
    }
    OrderNotify(OE_PORTFOLIO_OPEN, account.c_str());
}

// ---- 558, 858: execution lists ----
void OnTradeList(const Body& b, int nType)
{
    if (!b.Has(MSG558_COUNT_AT, 1))
        return;
    // The count is a signed byte: 1 to 127 records are possible, and 0xFF reads as -1 and is
    // ignored.
    int n = (signed char)b.p[MSG558_COUNT_AT];
    if (n <= 0)
        return;
    if (!b.Has(MSG558_RECORDS_AT, n * (int)sizeof(tdBigTradeRec))) {
        LogEvent("MSG%d: %d trade records do not fit its %d bytes, dropped", nType, n, b.n);
        return;
    }
    for (int i = 0; i < n; ++i) {
        tdBigTradeRec t;
        // Each record is copied out, both for alignment and because DemoxRoute may change it.
        memcpy(&t, b.p + MSG558_RECORDS_AT + i * (int)sizeof t, sizeof t);
        if (nType == 858)
            DemoxRoute(&t);
        std::string account = TradeAccount(t);
        KDF_ACCOUNT_REC rec;
        if (!ReadStoreAccount(account.c_str(), &rec, __LINE__, "GetAccountRec"))
            return;
        // 558 records go to the summary, the account and the monitor without looking at the
        // account's flags. 858 records go only where the flags allow: 0x18 adds to both lists,
        // 0x08 to the summary alone, and the monitor is not told.
        if (nType == 558) {
            AddAccountExec(SUMMARY_ACCOUNT, &t);
            AddAccountExec(account.c_str(), &t);
            OrderNotify(OE_MONITOR_ACCOUNT_FLAG, account.c_str(), &t, 3);
            MonitorTradeUpdate(&t);
        } else {
            if (rec.bAccountFlags & 0x08)
                AddAccountExec(SUMMARY_ACCOUNT, &t);
            if (rec.bAccountFlags & 0x10)
                AddAccountExec(account.c_str(), &t);
        }
    }
}

// ---- 559, 560: positions ----
void OnPosition(const Body& b)
{
    if (!b.Has(0, DBACC_POSITION_BYTES))
        return;
    tdDbPositionRec pos;
    memcpy(&pos, b.p, sizeof pos);
    char szAccount[17];
    CopyFieldText(szAccount, sizeof szAccount, pos.szAccount, sizeof pos.szAccount);
    KDF_ACCOUNT_REC rec;
    // Nothing of the record is used; the read only makes sure that the store knows the account
    // before its position is kept.
    if (!ReadStoreAccount(szAccount, &rec, __LINE__, "GetAccountRec"))
        return;
    // The position is kept twice, under the summary and under its own account, before the monitor
    // and the windows are told.
    PutAccountPosition(SUMMARY_ACCOUNT, &pos);
    PutAccountPosition(szAccount, &pos);
    MonitorPositionUpdate(&pos);
    ApplyPositionToLoginPortfolio(szAccount, &pos);
    OrderNotify(OE_PORTFOLIO_OPEN, szAccount);
}

// ---- 853, 857: executions ----
void OnExecution(const Body& b, int nType, int nSlot)
{
    ShowLoginAccount();
    if (LinkIsViewOpen(VIEW_TRADING_BOX))
        LogEvent("Destroy Blue Box");
    // Sent before the slot and length tests, so an execution that is dropped below still closes
    // the box.
    OrderNotify(OE_TRADING_BOX_CLOSE, nullptr);
    // Executions arriving on CON_CLS are neither stored nor forwarded.
    if (nSlot == CON_CLS)
        return;
    int nAt = nType == 853 ? MSG853_TRADE_AT : MSG857_TRADE_AT;
    if (!b.Has(nAt, (int)sizeof(tdBigTradeRec))) {
        LogEvent("BigTradeRec NULL");
        return;
    }
    // Only 853 carries the correction field. An 853 with 0 there is a new execution, any other
    // value makes it a correction, and 857 is neither. The monitor gets a correction as 853 |
    // 0x10000, which is 0x10355.
    bool bCorrection = nType == 853 && b.Int(MSG853_CORRECTION_AT) != 0;
    bool bNew = nType == 853 && !bCorrection;
    tdBigTradeRec t;
    memcpy(&t, b.p + nAt, sizeof t);
    // Must come before the first store or update, since all of them share this copy.
    DemoxRoute(&t);
    KeepSessionValue(t);
    std::string account = TradeAccount(t);
    MonitorPendingUpdate(&t, nType | (bCorrection ? 0x10000 : 0));
    MonitorTradeUpdate(&t);
    PutAccountOrder(SUMMARY_ACCOUNT, &t);
    // The order is updated in every case, but only a new execution joins the execution list; a
    // correction or an 857 adds no entry there.
    if (bNew)
        AddAccountExec(SUMMARY_ACCOUNT, &t);
    PutAccountOrder(account.c_str(), &t);
    if (bNew)
        AddAccountExec(account.c_str(), &t);
    ForwardTradeToPortfolio(account.c_str(), &t);
    ApplyTradeToLoginPortfolio(account.c_str(), &t, bNew ? 1 : 0);
    OrderNotify(OE_PORTFOLIO_OPEN, account.c_str());
}

// ---- 563 ----
void On563()
{
    LogEvent("Receive Dup Logout");
    static const char kText[] = "Duplicate Log In. Logging Out...";
    // The size includes the closing zero, so the queued text is a complete string.
    MsgQueuePut(&g_SysMsgQueue, MSG_SYSTEM_TEXT, (int)sizeof kText, kText);
    AbortAllConnections(1);
    g_nTimeHack = 11;
    g_nAutoReconnectWatch = -1;
}

// ---- 653: an account of the account list ----
// "Vfm.acc" of the installation directory keeps one record, empty, named after each account the
// servers have announced; the account lists of the windows enumerate its names. A name already
// there is left as it is. When the store cannot be opened the account is still taken into the
// monitor and the record store (the list is only a convenience of the windows).
void AddToAccountList(const char* pszAccount)
{
    VfmFile* pFile = VfmOpen("Vfm.acc");
    if (pFile == nullptr) {
        ShowMessageBox(nullptr, "Could not create Account List", "Account List Error", MB_OK | MB_ICONERROR);
        return;
    }
    // Looked up first and created only when absent, which leaves an existing record untouched. The
    // result is compared with VFM_NO_RECORD, not with null.
    if (VfmOpenRecord(pFile, pszAccount, VFM_OPEN_EXISTS) == VFM_NO_RECORD) {
        VfmRecord* pRecord = VfmOpenRecord(pFile, pszAccount, VFM_OPEN_CREATE);
        if (pRecord == VFM_NO_RECORD)
            LogEvent("MSG653 account %s not added to Vfm.acc", pszAccount);
        else
            VfmCloseRecord(pRecord);
    }
    VfmClose(pFile);
}

void On653(const Body& b)
{
    if (!b.Has(0, (int)sizeof(Msg653Body)))
        return;
    Msg653Body m;
    memcpy(&m, b.p, sizeof m);
    std::string account = b.Text(48, 16), domain = b.Text(64, 16), user = b.Text(32, 16);
    // An empty name, or one starting with "#", "@" or "^", goes no further: not into the account
    // list, the monitor or the store.
    if (account.empty() || account[0] == '#' || account[0] == '@' || account[0] == '^') {
        LogEvent("MSG653 Ignore Account %s", account.c_str());
        return;
    }
    AddToAccountList(account.c_str());
    OrderNotify(OE_MONITOR_ACCOUNT_ADD, account.c_str(), &m);
    int nId = g_Kdf.GetAccountId(account.c_str(), domain.c_str(), false);
    // Asked first with false, so that a new account can be told from a known one; the second call,
    // with true, is made for new ones only.
    bool bNew = nId <= 0 || nId == KDF_ERR_FAIL;
    if (bNew)
        nId = g_Kdf.GetAccountId(account.c_str(), domain.c_str(), true);
    if (Failed(nId) || nId == 0) {
        KdfFail(__LINE__, "GetAccountId", nId);
        return;
    }
    KDF_ACCOUNT_REC rec = {};
    int rc = g_Kdf.GetAccountRec(nId, &rec);
    if (Failed(rc)) {
        KdfFail(__LINE__, "Kdf.GetAccountRec", rc);
        return;
    }
    // A new account starts from cleared flags on the monitor slot. A known one keeps its slot, and
    // of its flags what the masks below leave. A failure in this block returns before
    // SetAccountRec, so the record is not written.
    if (bNew) {
        const char* psz = nullptr;
        if (Failed(g_Kdf.AddString(IDF_P_ACCOUNT, account.c_str(), &psz))) {
            KdfFail(__LINE__, "Kdf.AddString failed to add IDF_P_ACCOUNT", -1);
            return;
        }
        if (Failed(g_Kdf.AddString(IDF_P_DOMAIN, domain.c_str(), &psz))) {
            KdfFail(__LINE__, "Kdf.AddString failed to add IDF_P_DOMAIN", -1);
            return;
        }
        if (Failed(g_Kdf.AddString(IDF_P_USER, user.c_str(), &psz))) {
            KdfFail(__LINE__, "Kdf.AddString failed to add IDF_P_USER", -1);
            return;
        }
        rec.nTradingSlot = CON_MONITOR;
        memset(rec.abMain56, 0, sizeof rec.abMain56);
        rec.bAccountFlags = 0;
    }
    uint8_t f1 = rec.abMain56[0], f2 = rec.bAccountFlags;
    // The low half of the byte is kept and the high half rebuilt from the message. With an old
    // value of 0x03 and flag bytes 0x05, 0x00, 0x01 the bits 0x10, 0x20 and 0x80 are set, giving
    // 0xB3.
    f1 = (uint8_t)((f1 & 0x0F) | ((m.abFlags[0] & 0x01) ? 0x10 : 0) | ((m.abFlags[0] & 0x04) ? 0x20 : 0) |
                   ((m.abFlags[1] & 0x01) ? 0x40 : 0) | ((m.abFlags[2] & 0x01) ? 0x80 : 0));
    // Keeps the top three bits, takes the low four from the message and moves its 0x80 to 0x10. An
    // old 0x40 with 0x88 gives 0x58, so both 0x08 and 0x10, the bits that OnTradeList tests, are
    // set.
    f2 = (uint8_t)((f2 & 0xE0) | (m.abFlags[3] & 0x0F) | ((m.abFlags[3] & 0x80) ? 0x10 : 0));
    rec.abMain56[0] = f1;
    rec.bAccountFlags = f2;
    rc = g_Kdf.SetAccountRec(nId, &rec);
    if (Failed(rc))
        KdfFail(__LINE__, "Kdf.SetAccountRec", rc);
}

// ---- 564, 593, 810, 1421, 1423 ----
void OnRecords(const Body& b, int nType)
{
    switch (nType) {
    case 564: {
        std::string account = b.Text(MSG564_ACCOUNT_AT, 16);
        // Runs while a whole record fits: an incomplete one at the end is ignored, and a body
        // without records does nothing.
        for (int at = MSG564_RECORDS_AT; b.Has(at, DBACC_REC564_BYTES); at += DBACC_REC564_BYTES) {
            PutAccountRec564(account.c_str(), b.p + at);
            ApplyRec564ToLoginPortfolio(account.c_str(), b.p + at);
        }
        break;
    }
    case 593:
        for (int at = 0; b.Has(at, DBACC_REC593_BYTES); at += DBACC_REC593_BYTES) {
            // Each 593 record names its own account, unlike 564 and 810, where one account heads
            // the whole list.
            std::string account = b.Text(at + MSG593_ACCOUNT_AT, 16);
            AddAccountRec593(account.c_str(), b.p + at);
            OrderNotify(OE_MESSAGE_LOG_LINE, account.c_str(), b.p + at);
        }
        break;
    case 810: {
        std::string account = b.Text(0, 16);
        int nLastFlag = 0;
        for (int at = MSG810_RECORDS_AT; b.Has(at, DBACC_CODE_BYTES); at += DBACC_CODE_BYTES) {
            tdDbCodeRec rec;
            memcpy(&rec, b.p + at, sizeof rec);
            PutAccountCodeRec(account.c_str(), &rec);
            // The last record's flag wins; it stays 0 when there is no record. The event below is
            // sent only for the login account, once all records are stored.
            nLastFlag = rec.bFlags;
        }
        if (IsLogin(account))
            OrderNotify(OE_BATCH_ACCOUNTS, account.c_str(), nullptr, nLastFlag);
        break;
    }
    case 1421:
        if (b.Has(0, DBACC_REC1421_BYTES)) {
            // A 1421 record is always filed under the login account, while 1423 names its account
            // and reaches the hedge window only if that is the login account.
            AddAccountRec1421(GetLoginAccount(), b.p);
            OrderNotify(OE_HEDGE_RECORD, GetLoginAccount(), b.p, 1421);
        }
        break;
    case 1423:
        if (b.Has(0, DBACC_REC1423_BYTES)) {
            std::string account = b.Text(MSG1423_ACCOUNT_AT, 16);
            PutAccountRec1423(account.c_str(), b.p);
            if (IsLogin(account))
                OrderNotify(OE_HEDGE_RECORD, account.c_str(), b.p, 1423);
        }
        break;
    default: break;
    }
}

// ---- 654, 1553, 1557: the order-management store ----
void OnOmsStore(const Body& b, int nType)
{
    // Reads as 0 when the body is too short; the length tests below then drop the message before
    // the action is used.
    int nAction = b.Int(MSG654_ACTION_AT);
    if (nType == 654) {
        if (!b.Has(MSG654_RECORD_AT, OMS_WORK_ORDER_BYTES))
            return;
        tdWorkOrderRec w;
        memcpy(&w, b.p + MSG654_RECORD_AT, sizeof w);
        // Action 2 deletes. Any other value updates the work order if its id is known and adds it
        // if not, so a repeated message does not make a second one.
        if (nAction == 2) {
            DelWorkOrderRec(w.nWorkOrderId);
        } else if (GetWorkOrderRec(nullptr, (unsigned long)w.nWorkOrderId, nullptr)) {
            UpdateWorkOrderRec(&w);
        } else {
            AddWorkOrder(&w);
        }
        // Sent after the store has changed, so the window redraws from the new state.
        OrderNotify(OE_WORK_ORDER_CHANGED, nullptr, &w, w.nWorkOrderId);
        return;
    }
    if (!b.Has(MSG1553_TRADE_AT, (int)sizeof(tdBigTradeRec)))
        return;
    // 1553 updates the order whatever its action; 1557 does so only for actions 1 and 3.
    if (nType == 1553 || nAction == 1 || nAction == 3)
        UpdateOrder(b.p + MSG1553_TRADE_AT);
}

// ---- 828, 829: files ----
void On828(const Body& b, int nSlot)
{
    if (!b.Has(0, FILE_ANNOUNCE_BYTES)) {
        LogEvent("MSG828 too short (%d bytes)", b.n);
        return;
    }
    FileAnnounce a;
    memcpy(&a, b.p, sizeof a);
    // Only announcements marked with 1 get an entry in the pending list; every complete one goes
    // on to OnFileAnnounce below.
    if (a.nPending == 1) {
        PendingFileEntry e;
        memset(&e, 0, sizeof e);
        e.nFileId = a.nId;
        std::string desc = b.Text(32, 80);
        // Only the last extension goes: "routes.v2.csv" becomes "routes.v2".
        size_t dot = desc.rfind('.');
        if (dot != std::string::npos)
            desc.erase(dot);
        // A longer description is logged but not refused; the copy below takes its first 15
        // characters.
        if (desc.size() > 15)
            LogEvent("Msg828Rec.FileDesc length too long");
        CopyFieldText(e.szDescription, sizeof e.szDescription, desc.c_str(), 15);
        CopyFieldText(e.szText, sizeof e.szText, a.szText12, 15);
        CopyFieldText(e.szFileName, sizeof e.szFileName, a.szFileName, sizeof a.szFileName);
        s_pending.push_back(e);
    }
    OnFileAnnounce(b.p, b.n, nSlot);
}

void TakePending(const char* pszFileName)
{
    // Removes one entry only, so a file announced twice under one name keeps its second entry
    // until the next download. Returning at once also matters because erase makes the iterator
    // unusable.
    for (auto it = s_pending.begin(); it != s_pending.end(); ++it)
        if (strncmp(it->szFileName, pszFileName, sizeof it->szFileName) == 0) {
            s_pending.erase(it);
            return;
        }
}

void On829(const Body& b, int nSlot)
{
    bool bDone = false;
    int nKind = 0;
    char szName[FILE_NAME_BYTES + 1];
    int rc = ReceiveFileChunk(b.p, b.n, &bDone, &nKind, szName);
    // Any result but 0 ends here with a message box, and the pending entry stays. Results without
    // a text of their own are shown as a number, for example "Code[28]".
    if (rc != 0) {
        char szText[400];
        int n = snprintf(szText, sizeof szText, "Error Saving Downloaded File\n%s", FileResultText());
        const char* pszWhy = rc == 2 ? "\n(File Not Found)" : rc == 13 ? "\n(Permission Denied)"
                           : rc == 17 ? "\n(Read Only)" : rc == 22 ? "\n(Invalid Name)"
                           : rc == FILE_RESULT_WRITE_FAILED ? "\n(Unable to Write File)" : nullptr;
        if (pszWhy)
            snprintf(szText + n, sizeof szText - (size_t)n, "%s", pszWhy);
        else
            snprintf(szText + n, sizeof szText - (size_t)n, "\n Code[%d]", rc);
        ShowMessageBox(nullptr, szText, "File Error", MB_OK | MB_ICONERROR);
        return;
    }
    // More chunks are to come; the steps by file kind wait until the file is complete.
    if (!bDone)
        return;
    char szPath[MAX_PATH];
    snprintf(szPath, sizeof szPath, "downloads\\%s", szName);
    switch (nKind) {
    case FILE_KIND_PLAIN:
        // The agreement document comes as kind 1000 or 1001: a plain file is the document only
        // while an agreement request names one.
        if (!g_abIdentityQuery[32])
            break;
        [[fallthrough]];
    case FILE_KIND_AGREEMENT: {
        // The document the identity query names; a name that is not a bare file name is not
        // opened.
        char szDoc[33];
        // The name sits in bytes 32 to 63 of the query and may fill them all, hence the buffer of
        // 33.
        CopyFieldText(szDoc, sizeof szDoc, reinterpret_cast<const char*>(g_abIdentityQuery) + 32, 32);
        if (IsSafeDownloadName(szDoc)) {
            char szDocPath[MAX_PATH];
            snprintf(szDocPath, sizeof szDocPath, "downloads\\%s", szDoc);
            OrderNotify(OE_AGREEMENT_FILE, nullptr, szDocPath, 0);
        } else {
            LogEvent("Agreement document name refused: %s", szDoc);
        }
        // Cleared also when the name was refused. With byte 32 zero, the next plain file is no
        // longer taken for the agreement document.
        memset(g_abIdentityQuery, 0, sizeof g_abIdentityQuery);
        break;
    }
    case FILE_KIND_ROUTES:
    case FILE_KIND_ROUTES_NEW:
        // The pending entry goes first, so the list no longer shows the file while its contents
        // are being handled.
        TakePending(szName);
        OnRoutesDownloaded(nKind, szPath, nSlot);
        break;
    case FILE_KIND_ACCOUNT_LIST:
        TakePending(szName);
        OnAccountListDownloaded(szName, szPath, nSlot);
        break;
    default: break;
    }
}

// ---- 2012: tag-value order messages ----
// The "Tags" group's text children as the algorithm text (each pair ended by a bar); a message
// without that group gives its whole text.
std::string TagsText(CLegOrderMsg& msg)
{
    const COrderMsgNode* g = msg.Root().FindChild("Tags");
    if (!g || g->GetKind() != ORDERMSG_NODE_GROUP)
        return std::string(msg.TextChars(), strnlen(msg.TextChars(), msg.TextLength()));
    std::string s = msg.GroupKeyValueText(g);
    // An empty group stays empty without a bar, which makes ApplyAlgoText skip its text steps.
    if (!s.empty())
        s += '|';
    return s;
}

void On2012(const Body& b)
{
    // The whole body goes to the reader: byte fields may hold zeros, which it skips by length.
    size_t nText = strnlen(b.p, (size_t)b.n);
    std::string text(b.p, nText);
    int nKind = GetOrderMsgKind(b.p, (size_t)b.n);
    if (nKind != ORDERMSG_PAIR && nKind != ORDERMSG_DELTA) {
        char sz[64];
        snprintf(sz, sizeof sz, "Unknown 2012 Order[%.20s]", text.c_str());
        ShowMessageBox(nullptr, sz, "Msg Type Error", MB_OK | MB_ICONERROR);
        return;
    }
    auto msg = std::make_unique<CLegOrderMsg>(nKind, b.p, (size_t)b.n);
    if (!msg->Parsed()) {
        // A text that reads as no message of a leg kind leaves the error text empty: the
        // refusal is logged here in the same words.
        if (!msg->ErrorText().empty())
            LogEvent("%s", msg->ErrorText().c_str());
        else
            LogEvent("%s Order ERROR: Unable to parse message [%s]", GetOrderMsgKindName(nKind), text.c_str());
        return;
    }
    // A pair order gets this far when it can be read, but is then refused with a box; only the
    // delta-adjusted kind is processed.
    if (nKind != ORDERMSG_DELTA) {
        char sz[96];
        snprintf(sz, sizeof sz, "Unsupported  2012 msg Order[%s]", GetOrderMsgKindName(nKind));
        ShowMessageBox(nullptr, sz, "Msg Type Error", MB_OK | MB_ICONERROR);
        return;
    }
    std::string type = msg->GetField("MessageType");
    const unsigned char* pTrade = nullptr;
    tdBigTradeRec t;
    if (type == "ORDERLINE") {
        pTrade = COrderMsg::GetTradeRec(&msg->Root());
        if (pTrade) {
            // Copied because pTrade points into the message tree and need not be aligned. t is
            // filled on this path only, so later uses of it depend on pTrade being set.
            memcpy(&t, pTrade, sizeof t);
            ShowLoginAccount();
            if (LinkIsViewOpen(VIEW_TRADING_BOX))
                LogEvent("Destroy Blue Box");
            OrderNotify(OE_TRADING_BOX_CLOSE, nullptr);
            KeepSessionValue(t);
            std::string account = TradeAccount(t);
            KDF_ACCOUNT_REC rec;
            if (!ReadStoreAccount(account.c_str(), &rec, __LINE__, "GetAccountRec")) {
                return;
            }
            // The summary and the monitor take the order only with 0x08 set and 0x20 clear; the
            // account's own list looks at 0x10 alone. Flags of 0x18 reach both, and 0x38 only the
            // account's own list.
            if ((rec.bAccountFlags & 0x08) && !(rec.bAccountFlags & 0x20)) {
                MonitorPendingUpdate(&t);
                PutAccountOrder(SUMMARY_ACCOUNT, &t);
            }
            if (rec.bAccountFlags & 0x10)
                PutAccountOrder(account.c_str(), &t);
        } else {
            LogEvent("BigTradeRec NULL");
        }
    }
    // An ORDERLINE without its trade record has no order to attach the text to and stops here.
    // ORDERTAGS carries no trade: its order and account come from text fields.
    if ((type == "ORDERLINE" && pTrade) || type == "ORDERTAGS") {
        std::string tags = TagsText(*msg);
        std::string orderNo, account;
        if (type == "ORDERLINE") {
            char sz[21];
            CopyFieldText(sz, sizeof sz, t.Trade.szOrderNo, sizeof t.Trade.szOrderNo);
            orderNo = sz;
            account = TradeAccount(t);
        } else {
            orderNo = msg->GetField("OrderNo");
            account = msg->GetField("Account");
        }
        // Without an order number nothing is stored. The count includes the closing zero, as in
        // On537, and the strategy step is switched off.
        if (!orderNo.empty())
            ApplyAlgoText(account, orderNo.substr(0, DBACC_TEXT_KEY_LEN), tags,
                          (int)tags.size() + 1, false, "Setting Algo Data");
    }
}

} // namespace

int PendingFileCount() { return (int)s_pending.size(); }
// Points into the vector, so the pointer must not be kept across a new announcement, a finished
// download or ClearPendingFiles.
const PendingFileEntry* PendingFileAt(int i)
{
    return i >= 0 && i < (int)s_pending.size() ? &s_pending[(size_t)i] : nullptr;
}
void ClearPendingFiles() { s_pending.clear(); }
const char* LastOrderMsgFailure() { return s_szLastFailure; }

// Takes one frame: two 16-bit words, type and body length, then the body. The caller must hand
// over 4 bytes plus the announced length, since all later checks trust that length. The handler
// for the type runs first, then the order-management windows are told if the frame came on their
// slot.
void ProcessOrderServerMsg(const char* pFrame, int nSlot)
{
    if (!pFrame)
        return;
    uint16_t w[2];
    memcpy(w, pFrame, 4);
    // The top bit is not part of the type: 0x8226 and 0x0226 are both message 550.
    int nType = w[0] & 0x7FFF;
    Body b = {pFrame + 4, w[1]};
    s_szLastFailure[0] = 0;
    // Cleared when the answer arrives, before its body is checked.
    if (nType == 550 || nType == 556 || nType == 653)
        g_bAccountChangePending = false; // the server answered the account change
    switch (nType) {
    case 537: On537(b); break;
    case 550: On550(b, nSlot); break;
    case 506:
        ShowLoginAccount();
        // 506 can carry an account's details from offset 8; bit 0x02 of byte 24 says so. They go
        // into the account base only, without the window events that 556 sends.
        if (b.Has(24, 1) && (b.p[24] & 0x02) && b.Has(8, DBACC_DETAILS_BYTES))
            SetDbAccountDetails(b.Text(8 + MSG556_ACCOUNT_AT, 16).c_str(), b.p + 8);
        break;
    case 556: ShowLoginAccount(); OnAccountBlock(b, nSlot, 556); break;
    case 586: OnAccountBlock(b, nSlot, 586); break;
    case 558: ShowLoginAccount(); OnTradeList(b, 558); break;
    case 858: ShowLoginAccount(); OnTradeList(b, 858); break;
    case 559:
    case 560: ShowLoginAccount(); OnPosition(b); break;
    case 563: ShowLoginAccount(); On563(); break;
    case 564: ShowLoginAccount(); OnRecords(b, 564); break;
    case 593: OnRecords(b, 593); break;
    case 810: OnRecords(b, 810); break;
    case 1421:
    case 1423: ShowLoginAccount(); OnRecords(b, nType); break;
    case 587:
        // Refused before b.n - MSG587_TEXT_AT is used as a field length, which would otherwise be
        // zero or negative.
        if (!b.Has(MSG587_TEXT_AT, 1)) {
            LogEvent("MSG587 refused: body of %d bytes has no symbol text", b.n);
            break;
        }
        OnSymbolAnnounce(b.Text(MSG587_TEXT_AT, b.n - MSG587_TEXT_AT).c_str(), -1);
        break;
    case 588:
        // Byte 8 with 0x01 but not 0x10 is ignored: 0x01 is dropped, while 0x00 and 0x11 pass. A
        // body too short for the test goes on to OnSymbolFlags with its length.
        if (b.Has(8, 2) && (b.p[8] & 0x01) && !(b.p[8] & 0x10))
            break;
        OnSymbolFlags(b.p, b.n);
        break;
    case 653: ShowLoginAccount(); On653(b); break;
    case 662: case 672: case 840: case 841: case 843: case 844: case 845:
        ShowLoginAccount();
        OrderNotify(OE_ALLOCATION_MESSAGE, nullptr, pFrame, nType);
        break;
    case 663:
    case 679: ShowLoginAccount(); OrderNotify(OE_MONITOR_MESSAGE, nullptr, pFrame, nType); break;
    case 755:
        ShowLoginAccount();
        if (b.Has(0, MSG755_BYTES))
            OrderNotify(OE_OPERATOR_MESSAGE, nullptr, b.p, 755);
        break;
    case 853:
    case 857: OnExecution(b, nType, nSlot); break;
    case 861: ShowLoginAccount(); LogEvent("%s", b.Text(0, b.n).c_str()); break;
    case 828: ShowLoginAccount(); On828(b, nSlot); break;
    case 829: ShowLoginAccount(); On829(b, nSlot); break;
    case 2012: On2012(b); break;
    // Known types that need no work here; listing them keeps them out of the log of unknown
    // messages.
    case 553:
    case 557: break;
    case 654:
    case 1553:
    case 1557:
        // The store is updated whatever the slot; a slot other than CON_OMS only adds the log
        // line.
        OnOmsStore(b, nType);
        if (nSlot != CON_OMS)
            LogEvent("Received unknown message %d on port %d", nType, nSlot);
        break;
    default:
        if (nSlot != CON_OMS)
            LogEvent("Received unknown message %d on port %d", nType, nSlot);
        break;
    }
    // Comes after the switch, so the windows find the store already updated. Types unknown to the
    // switch reach them too, which is why the default case logs nothing for this slot.
    if (nSlot == CON_OMS)
        OrderNotify(OE_OMS_MESSAGE, nullptr, pFrame, nType);
}

// ---- the slot code's calls into the account database, file transfers and monitor ----
void ClearAccountSubBases() { EmptyAllDbAccounts(); }

void ClearAccountDbData(const char* pszAccount)
{
    // The account's current slot is looked up before the reset and handed to it.
    ResetDbAccountOnClose(pszAccount, GetDbAccountSlot(pszAccount));
}

void DropFileTransfers(int nSlot) { ClearDownloadsOnPort(nSlot); }

void ResetAccountMonitor() { OrderNotify(OE_MONITOR_RESET, nullptr); }
