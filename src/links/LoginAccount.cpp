// The login account and the account monitor registration.
#include "links/LoginAccount.h"

#include <stdio.h>
#include <string.h>


#include "links/AccountDb.h"
#include "links/ConPort.h"
#include "links/Kdf.h"
#include "links/LinkHost.h"
#include "links/LinkNeighbours.h"
#include "links/LoginMsgs.h"
#include "links/LoginRecord.h"
#include "links/LoginSequence.h"
#include "links/OrderHost.h"
#include "links/ConnWindow.h"
#include "links/StatusLine.h"
#include "toolkit/EventLog.h"

bool g_bAccountChangeInProgress;
int SpindrelRight = 0;
int PairsRight = 0;

void SetLoginAccountRights(unsigned int uFlagWord)
{
    PairsRight = (uFlagWord >> 31) & 1;
    SpindrelRight = (uFlagWord >> 26) & 1;
}

namespace {

const char kSource[] = "TCPC";

void KdfFail(int nLine, const char* pszText, int nCode)
{
    LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", kSource, nLine, pszText, nCode);
}

// What the open views are told when the login account changes, in this order. A view type
// that has no window open gets nothing; the frame walks its registry for each line.
struct AccountChangeNote {
    int nViewType;
    UINT uMsg;
    WPARAM wParam;
};
const AccountChangeNote kAccountChangeNotes[] = {
    {40, 5011, 0},           // Portfolio Analysis: a change begins
    {40, 5009, 0},
    {20, WM_COMMAND, 1288},  // Option Analysis
    {105, 9305, 0},          // P&L Summary
    {170, 8106, 0},          // Stock Loan
    {180, 8206, 0},          // Message Log
    {190, 8520, 0},          // Batch Monitor
    {280, WM_COMMAND, 1304}, // Pairs Order Entry
    {460, 1824, 1825},       // Spindrel windows
    {470, 1824, 1825},
    {40, 5010, 0},           // Portfolio Analysis: the change is in place
    {40, 6075, 0},
};

void NotifyViewsOfAccountChange()
{
    for (const AccountChangeNote& n : kAccountChangeNotes) {
        LinkViewMsg m = {n.uMsg, n.wParam, 0};
        LinkNotify(LE_SEND_TO_VIEWS, n.nViewType, &m);
    }
}

void Upper(char* psz)
{
    for (; *psz; ++psz)
        if (*psz >= 'a' && *psz <= 'z')
            *psz = static_cast<char>(*psz - 'a' + 'A');
}

} // namespace

int ActivateLoginAccount(const char* pszAccount)
{
    if (strcmp(pszAccount, MONITOR_SLOT_NAME) == 0) {
        snprintf(g_ConPort[CON_MONITOR].szAccount, CON_ACCOUNT_LEN, "%s", pszAccount);
        return 0;
    }
    char szAccount[CON_ACCOUNT_LEN];
    snprintf(szAccount, sizeof(szAccount), "%s", pszAccount);
    Upper(szAccount);
    tdDbAccountRec* pKnown = FindDbAccount(szAccount);
    if (!pKnown) {
        int nSlot = -1;
        for (int i = CON_CLS; i < NUM_CONPORTS; ++i)
            if (!g_ConPort[i].szAccount[0]) {
                nSlot = i;
                break;
            }
        if (nSlot < 0)
            return 0;
        Upper(g_LoginRec.Domain);
        char szUser[16];
        snprintf(szUser, sizeof(szUser), "%s", g_LoginRec.UserName);
        Upper(szUser);
        // The base's records are read by the order pages and the monitor, none of which needs the
        // password: it stays in the login record only, as the login reply's registration does.
        if (!RegisterDbAccount(g_LoginRec.Domain, szAccount, szUser, "", nSlot))
            LogEvent("Cannot add account %s to the account base", szAccount);
        if (!FindDbAccount(SUMMARY_ACCOUNT))
            RegisterDbAccount(SUMMARY_ACCOUNT, SUMMARY_ACCOUNT, szUser, "", -1);
        return 0;
    }
    if (pKnown->nSlot < 0)
        return 0;
    SwitchCurrentAccount(1);
    g_bAccountChangeInProgress = false;
    return 1;
}

int ChangeLoginAccount(const char* pszAccount)
{
    if (g_bAccountChangeInProgress)
        return 1;
    LoadLoginRecord(LOGIN_FILE_NAME, &g_LoginRec);
    snprintf(g_LoginRec.Account, sizeof(g_LoginRec.Account), "%s", pszAccount);
    Upper(g_LoginRec.Account);
    snprintf(g_szLoginAccount, sizeof(g_szLoginAccount), "%s", g_LoginRec.Account);
    SetConnectionWindowAccount(g_LoginRec.Account);
    SaveLoginRecord(LOGIN_FILE_NAME, &g_LoginRec);
    g_bAccountChangeInProgress = true;
    NotifyViewsOfAccountChange();
    KDF_ACCOUNT_REC rec = {};
    int nId = g_Kdf.GetAccountRecByName(g_LoginRec.Account, &rec);
    if (nId <= 0) {
        KdfFail(__LINE__, "GetAccountRec", nId);
        return 0;
    }
    if (rec.bAccountFlags & ACCT_LOGINRDY)
        g_bAccountChangeInProgress = false;
    return 1;
}

int SwitchCurrentAccount(int nMode)
{
    if (nMode != 1)
        return nMode - 1;
    KDF_ACCOUNT_REC rec = {};
    int nLogin = g_Kdf.GetAccountRecByName(g_LoginRec.Account, &rec);
    if (nLogin <= 0) {
        KdfFail(__LINE__, "GetAccountRec", nLogin);
        return 0;
    }
    int nCount = g_Kdf.GetAccountCount();
    int nPrev = -1;
    KDF_ACCOUNT_REC prev = {};
    for (int i = 1; i <= nCount; ++i) {
        if (i == nLogin)
            continue;
        KDF_ACCOUNT_REC r = {};
        if (g_Kdf.GetAccountRec(i, &r) > 0 && (r.bAccountFlags & ACCT_CURRACCT)) {
            nPrev = i;
            prev = r;
            break;
        }
    }
    if (nPrev < 0)
        return 0;
    prev.bAccountFlags = static_cast<uint8_t>(prev.bAccountFlags & ~ACCT_CURRACCT);
    int rc = g_Kdf.SetAccountRec(nPrev, &prev);
    if (rc <= 0)
        KdfFail(__LINE__, "SetAccountRec", rc);
    rec.bAccountFlags |= ACCT_CURRACCT;
    rc = g_Kdf.SetAccountRec(nLogin, &rec);
    if (rc <= 0)
        KdfFail(__LINE__, "SetAccountRec", rc);
    AddAccToMonitor(g_LoginRec.Account, true, true);
    if (prev.bAccountFlags & ACCT_FORCEDMONITOR)
        AddAccToMonitor(prev.pszName, false, false);
    RefreshAccountPane();
    return 0;
}

int AddAccToMonitor(const char* pszAccount, bool bAdd, bool bForced)
{
    if (!pszAccount)
        return -1;
    if (bAdd && _stricmp(pszAccount, g_LoginRec.Account) != 0 && !(g_nLoginCapabilities & CAP_MONITOR))
        return 0;
    KDF_ACCOUNT_REC rec = {};
    int nId = g_Kdf.GetAccountRecByName(pszAccount, &rec);
    if (nId <= 0) {
        LogEvent("Account %s not found in AddAccToMonitor", pszAccount);
        return -1;
    }
    Msg525Body m = {};
    PutLoginText(m.szDomain, g_LoginRec.Domain, 15, true);
    PutLoginText(m.szUser, g_LoginRec.UserName, 15, true);
    PutLoginText(m.szPassword, g_LoginRec.Password, 15, true);
    PutLoginText(m.szAccount, pszAccount, 15, true);
    m.bTwo = 2;
    m.bOne = 1;
    m.nProtocol = LoginProtocolVersion();
    uint8_t& f = rec.bAccountFlags;
    if (bAdd) {
        if (f & ACCT_FORCEDMONITOR)
            f = static_cast<uint8_t>((f & ~ACCT_FORCEDMONITOR) | ACCT_MONITOR);
        if (f & ACCT_MONITOR) {
            int rc = g_Kdf.SetAccountRec(nId, &rec);
            if (rc <= 0)
                KdfFail(__LINE__, "SetAccountRec Failed", rc);
            if (f & ACCT_LOGINRDY)
                OrderNotify(OE_ACCOUNT_CAPABILITIES, pszAccount, nullptr, nId);
            return 1;
        }
        if (bForced)
            f |= ACCT_FORCEDMONITOR;
        else
            f = static_cast<uint8_t>(f & ~ACCT_FORCEDMONITOR);
        if (f & ACCT_LOGINREQ) {
            g_bAccountChangeInProgress = false;
            g_Kdf.SetAccountRec(nId, &rec);
            return 2;
        }
        f |= ACCT_LOGINREQ | ACCT_MONITOR;
        m.bAdd = 255;
    } else {
        if ((f & ACCT_CURRACCT) && !bForced) {
            f |= ACCT_FORCEDMONITOR;
            g_Kdf.SetAccountRec(nId, &rec);
            return 3;
        }
        f &= 0x04 | 0x40 | 0x80;
        m.bAdd = 0;
        ClearAccountDbData(pszAccount);
    }
    int rc = g_Kdf.SetAccountRec(nId, &rec);
    if (rc <= 0) {
        KdfFail(__LINE__, "SetAccountRec", rc);
        SecureZeroMemory(&m, sizeof(m));
        return -1;
    }
    SendMonitorAccount(&m);
    SecureZeroMemory(&m, sizeof(m));
    return 0;
}
