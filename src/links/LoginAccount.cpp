// The login account and the account monitor registration.
#include "links/LoginAccount.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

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

namespace {

const char kSource[] = "TCPC";

void KdfFail(int nLine, const char* pszText, int nCode)
{
    LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", kSource, nLine, pszText, nCode);
}

struct TempDbAccount {
    std::string Name;
    int nSlot;
};
std::vector<TempDbAccount> s_TempDb;

void Upper(char* psz)
{
    for (; *psz; ++psz)
        if (*psz >= 'a' && *psz <= 'z')
            *psz = static_cast<char>(*psz - 'a' + 'A');
}

} // namespace

bool TempAccountDbHas(const char* pszAccount)
{
    for (const TempDbAccount& a : s_TempDb)
        if (a.Name == pszAccount)
            return true;
    return false;
}

void TempAccountDbAdd(const char*, const char* pszAccount, const char*, int nSlot)
{
    s_TempDb.push_back({pszAccount, nSlot});
}

int ActivateLoginAccount(const char* pszAccount)
{
    if (strcmp(pszAccount, "**MONITOR**") == 0) {
        snprintf(g_ConPort[CON_MONITOR].szAccount, CON_ACCOUNT_LEN, "%s", pszAccount);
        return 0;
    }
    char szAccount[CON_ACCOUNT_LEN];
    snprintf(szAccount, sizeof(szAccount), "%s", pszAccount);
    Upper(szAccount);
    if (!TempAccountDbHas(szAccount)) {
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
        TempAccountDbAdd(g_LoginRec.Domain, szAccount, szUser, nSlot);
        snprintf(g_ConPort[nSlot].szAccount, CON_ACCOUNT_LEN, "%s", szAccount);
        if (!TempAccountDbHas("SUMMARY"))
            TempAccountDbAdd("SUMMARY", "SUMMARY", szUser, -1);
        return 0;
    }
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
