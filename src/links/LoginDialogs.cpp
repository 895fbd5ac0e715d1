// Agreement, password states and password change.
#include "links/LoginDialogs.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "links/ConnMgr.h"
#include "links/ConnWindow.h"
#include "links/ConPort.h"
#include "links/FeedLogon.h"
#include "links/LinkDispatch.h"
#include "links/LinkHost.h"
#include "links/LinkNeighbours.h"
#include "links/LoginMsgs.h"
#include "links/LoginRecord.h"
#include "links/LoginSequence.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

namespace {

AgreementDialogRec* s_pAgreement;
bool s_bForcedDialog;

// A modal view of ours centred over its owner; its end code, or 0 when it cannot be shown.
int ShowCenteredModalView(int nView, HWND hParent, VIEWPROC pfnProc, void* pData)
{
    HVIEW v = vwCreateView(GetModuleHandleA(nullptr), nView, hParent, pfnProc, pData);
    if (!v) {
        // The frame's resource error (5424 in 5418), as for every view it cannot show.
        if (g_Host.pfnShowResourceError)
            g_Host.pfnShowResourceError(hParent, 5424, 5418);
        else
            ConnMgrBox("Unable to Display View", "System Error");
        return 0;
    }
    vwSetViewPosition(v, 0, 0, 0, 0, VWP_CENTER);
    int n = vwShowModalView(v);
    return n < 0 ? 0 : n;
}

int RequestInt(int nOffset)
{
    int32_t v;
    memcpy(&v, g_abIdentityQuery + nOffset, 4);
    return v;
}

void SysMessage(const char* pszLine1, const char* pszLine2)
{
    ShowWarningMessage(g_hLoginFrame, pszLine1, pszLine2 ? pszLine2 : "");
}

void SetButtonLayout(HWND hWnd, int nType)
{
    HWND hOk = GetDlgItem(hWnd, 1), hCancel = GetDlgItem(hWnd, 2);
    RECT rc;
    GetClientRect(hWnd, &rc);
    RECT rb = {};
    if (hOk)
        GetWindowRect(hOk, &rb);
    int w = (rb.right - rb.left) * 11 / 10, h = (rb.bottom - rb.top) * 6 / 5;
    int y = rc.bottom - h - 8;
    if (nType == 1) {
        ShowWindow(hCancel, SW_HIDE);
        SetWindowTextA(hOk, "Ok");
        SetWindowPos(hOk, nullptr, (rc.right - w) / 2, y, w, h, SWP_NOZORDER);
    } else {
        SetWindowTextA(hOk, nType == 2 ? "Ok" : "I Agree");
        SetWindowPos(hOk, nullptr, rc.right / 2 - w - 4, y, w, h, SWP_NOZORDER);
        SetWindowPos(hCancel, nullptr, rc.right / 2 + 4, y, w, h, SWP_NOZORDER);
    }
}

void EnableCredentials(HWND hWnd, bool bOn)
{
    for (int nId : {103, 104, 107, 108, 1, 110})
        EnableWindow(GetDlgItem(hWnd, nId), bOn);
    if (!bOn) {
        SetDlgItemTextA(hWnd, 107, "");
        SetDlgItemTextA(hWnd, 108, "");
    }
}

void LoadAgreementText(HWND hWnd, const char* pszPath)
{
    FILE* f = fopen(pszPath, "rb");
    if (!f) {
        SysMessage("Cannot access agreement file.", "");
        return;
    }
    fseek(f, 0, SEEK_END);
    long n = ftell(f);
    fseek(f, 0, SEEK_SET);
    if (n < 0 || n > 4 * 1024 * 1024) {
        fclose(f);
        SysMessage("Cannot create space for agreement text.", "");
        return;
    }
    char* p = static_cast<char*>(malloc(static_cast<size_t>(n) + 1));
    if (!p) {
        fclose(f);
        SysMessage("Cannot create space for agreement text.", "");
        return;
    }
    size_t got = fread(p, 1, static_cast<size_t>(n), f);
    p[got] = 0;
    fclose(f);
    SetDlgItemTextA(hWnd, 100, p);
    free(p);
}

void EndAgreement(HWND hWnd, int nResult)
{
    s_pAgreement->nResult = nResult;
    if (nResult == AGREE_ACCEPTED)
        AcceptAgreement();
    else if (nResult != AGREE_LOGGED_OUT)
        DeclineAgreement();
    vwEndView(vwGetView(hWnd), nResult);
}

void OnAgreementContinue(HWND hWnd)
{
    if (s_pAgreement->nDocType != 4) {
        EndAgreement(hWnd, AGREE_ACCEPTED);
        return;
    }
    if (IsDlgButtonChecked(hWnd, 106) == BST_CHECKED) {
        EndAgreement(hWnd, AGREE_DECLINED);
        return;
    }
    char szUser[128], szPassword[128];
    GetDlgItemTextA(hWnd, 107, szUser, sizeof(szUser));
    GetDlgItemTextA(hWnd, 108, szPassword, sizeof(szPassword));
    if (!szUser[0] || !szPassword[0]) {
        SysMessage("Must Enter User Name and Password", "");
    } else if (_stricmp(szUser, g_LoginRec.UserName) != 0 || _stricmp(szPassword, g_LoginRec.Password) != 0) {
        SysMessage("User Name or Password Invalid.", "");
    } else {
        EndAgreement(hWnd, AGREE_ACCEPTED);
    }
    SecureZeroMemory(szPassword, sizeof(szPassword));
}

LRESULT CALLBACK AgreementProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_INITDIALOG:
        SetWindowTextA(hWnd, s_pAgreement->szCaption);
        SendDlgItemMessageA(hWnd, 100, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(ANSI_FIXED_FONT)), FALSE);
        LoadAgreementText(hWnd, s_pAgreement->szPath);
        if (s_pAgreement->nDocType >= 1 && s_pAgreement->nDocType <= 3) {
            SetButtonLayout(hWnd, s_pAgreement->nDocType);
            for (int nId : {103, 104, 105, 106, 107, 108, 110})
                ShowWindow(GetDlgItem(hWnd, nId), SW_HIDE);
        } else {
            s_pAgreement->nDocType = 4;
            CheckRadioButton(hWnd, 105, 106, 106);
            EnableCredentials(hWnd, false);
            SetFocus(GetDlgItem(hWnd, 106));
            return FALSE;
        }
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case 105:
            EnableCredentials(hWnd, true);
            SetFocus(GetDlgItem(hWnd, 107));
            return 0;
        case 106: EnableCredentials(hWnd, false); return 0;
        case 1:
        case 109: OnAgreementContinue(hWnd); return 0;
        case 2: EndAgreement(hWnd, AGREE_CANCELLED); return 0;
        case 110:
            s_pAgreement->nResult = AGREE_LOGGED_OUT;
            AbortAllConnections(1);
            EndAgreement(hWnd, AGREE_LOGGED_OUT);
            return 0;
        default: break;
        }
        break;
    case WM_CLOSE: EndAgreement(hWnd, AGREE_CLOSED); return 0;
    default: break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

LRESULT CALLBACK PasswordProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_INITDIALOG:
        for (int nId : {101, 104, 106})
            SetDlgItemTextA(hWnd, nId, "");
        SendDlgItemMessageA(hWnd, 104, EM_LIMITTEXT, 15, 0);
        SendDlgItemMessageA(hWnd, 106, EM_LIMITTEXT, 15, 0);
        if (s_bForcedDialog) {
            SetWindowTextA(hWnd, "Password expired!");
            EnableWindow(GetDlgItem(hWnd, 2), FALSE);
        }
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == 1) {
            char szCur[64], szNew[64], szRep[64];
            GetDlgItemTextA(hWnd, 101, szCur, sizeof(szCur));
            GetDlgItemTextA(hWnd, 104, szNew, sizeof(szNew));
            GetDlgItemTextA(hWnd, 106, szRep, sizeof(szRep));
            const char* pszCaption = nullptr;
            const char* pszError = CheckNewPassword(szCur, szNew, szRep, &pszCaption);
            if (pszError) {
                ConnMgrBox(pszError, pszCaption);
            } else {
                SendPasswordChange(szCur, szNew);
                vwEndView(vwGetView(hWnd), 1);
            }
            SecureZeroMemory(szCur, sizeof(szCur));
            SecureZeroMemory(szNew, sizeof(szNew));
            SecureZeroMemory(szRep, sizeof(szRep));
            return 0;
        }
        if (LOWORD(wParam) == 2) {
            vwEndView(vwGetView(hWnd), 2);
            return 0;
        }
        break;
    case WM_CLOSE:
        if (!IsWindowEnabled(GetDlgItem(hWnd, 2))) {
            AbortAllConnections(1);
            LinkNotify(LE_UNLOAD_ALLOCATION, -1);
        }
        vwEndView(vwGetView(hWnd), 2);
        return 0;
    default: break;
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

} // namespace

int ShowAgreementDialog(HWND hParent, AgreementDialogRec* pRec)
{
    s_pAgreement = pRec;
    if (!pRec->szPath[0]) {
        SysMessage("Invalid agreement file name.", "");
        return 0;
    }
    if (GetFileAttributesA(pRec->szPath) == INVALID_FILE_ATTRIBUTES) {
        SysMessage("Cannot access agreement file.", "");
        return 0;
    }
    return ShowCenteredModalView(VIEW_AGREEMENT, hParent, reinterpret_cast<VIEWPROC>(AgreementProc), pRec);
}

int ShowAgreementForRequest(HWND hParent, const char* pszPath)
{
    static AgreementDialogRec s_rec;
    memset(&s_rec, 0, sizeof s_rec);
    const char* pszPathText = pszPath ? pszPath : "";
    const char* pszName = strrchr(pszPathText, '\\');
    snprintf(s_rec.szCaption, sizeof s_rec.szCaption, "%s", pszName ? pszName + 1 : pszPathText);
    snprintf(s_rec.szPath, sizeof s_rec.szPath, "%s", pszPathText);
    s_rec.nDocType = RequestInt(MSG937_REQ_DOCTYPE);
    LogEvent("Agreement document %s (type %d)", s_rec.szCaption, s_rec.nDocType);
    return ShowAgreementDialog(hParent, &s_rec);
}

void SendAgreementResult(bool bAccepted, const char* pszDomain, const char* pszUser, const char* pszPassword,
                         const char* pszRequestText)
{
    Msg936Body m = {};
    m.nType = 936;
    PutLoginText(m.szDomain, pszDomain, 15, false);
    PutLoginText(m.szUser, pszUser, 15, false);
    PutLoginText(m.szPassword, pszPassword, 15, false);
    char szDoc[33];
    snprintf(szDoc, sizeof(szDoc), "%.31s", reinterpret_cast<const char*>(g_abIdentityQuery + MSG937_REQ_DOCNAME));
    PutLoginText(m.szDocName, szDoc, 31, false);
    m.nDocNumber = RequestInt(MSG937_REQ_DOCNUMBER);
    m.bAccepted = bAccepted ? 1 : 0;
    if (bAccepted) {
        m.nHeartbeatValue = g_SessionState.nValue;
        m.nHeartbeatTime = g_SessionState.nSessionTime;
    }
    m.nBuild = g_LoginProgram.nBuild;
    PutLoginText(m.szRequestText, pszRequestText, 15, false);
    SendConPortMsg(MSG_AGREEMENT_ANSWER, sizeof(m), &m, CON_DNS);
    SecureZeroMemory(&m, sizeof(m));
    if (bAccepted) {
        LoginDirectoryServer();
        return;
    }
    int nRule = RequestInt(MSG937_REQ_DECLINE_RULE);
    if (nRule == 1) {
        SysMessage("Document Not Signed!", "Application is Now Logging Out.");
    } else {
        if (nRule == 3)
            SysMessage("Warning: Document not signed", "");
        LoginDirectoryServer();
    }
}

static void AgreementAnswer(bool bAccepted)
{
    char szText[17];
    snprintf(szText, sizeof(szText), "%.15s", reinterpret_cast<const char*>(g_abIdentityQuery + MSG937_REQ_TEXT));
    SendAgreementResult(bAccepted, g_LoginRec.Domain, g_LoginRec.UserName, g_LoginRec.Password, szText);
}

void AcceptAgreement() { AgreementAnswer(true); }
void DeclineAgreement() { AgreementAnswer(false); }

const char* CheckNewPassword(const char* pszCurrent, const char* pszNew, const char* pszRepeat,
                             const char** ppszCaption)
{
    static char szLong[64];
    if (!pszCurrent[0]) {
        *ppszCaption = "No Password Found";
        return "You must enter your current password";
    }
    if (!pszNew[0]) {
        *ppszCaption = "No New Password Found";
        return "New Password must have length";
    }
    if (strcmp(pszNew, pszRepeat) != 0) {
        *ppszCaption = "Password Match Failure";
        return "New Password fields do not match";
    }
    if (strlen(pszNew) >= 16) {
        *ppszCaption = "New Password Failure";
        snprintf(szLong, sizeof(szLong), "Password maximum length is %d characters.", 15);
        return szLong;
    }
    return nullptr;
}

bool SendPasswordChange(const char* pszCurrent, const char* pszNew)
{
    Msg630Body m = {};
    m.nSize = 92;
    m.nType = 630;
    PutLoginText(m.szDomain, g_LoginRec.Domain, 15, true);
    PutLoginText(m.szUser, g_LoginRec.UserName, 15, true);
    PutLoginText(m.szPassword, pszCurrent, 15, false);
    PutLoginText(m.szNewPassword, pszNew, 15, false);
    bool bOk = SendConPortMsg(MSG_CHANGE_PASSWORD, sizeof(m), &m, CON_CLS) != 0;
    SecureZeroMemory(&m, sizeof(m));
    return bOk;
}

int ShowChangePasswordDialog(HWND hParent, bool bForced)
{
    s_bForcedDialog = bForced;
    return ShowCenteredModalView(VIEW_CHANGE_PASSWORD, hParent, reinterpret_cast<VIEWPROC>(PasswordProc), nullptr);
}

void ProcessLoginResult(const char* r)
{
    g_bPasswordExpired = false;
    uint8_t bSuccess = static_cast<uint8_t>(r[LOGIN_RESULT_SUCCESS]);
    uint8_t bState = static_cast<uint8_t>(r[LOGIN_RESULT_PASSWORD_STATE]);
    char szText[164];
    snprintf(szText, sizeof(szText), "%.162s", r + LOGIN_RESULT_TEXT);
    bool bAccount = g_LoginRec.Account[0] != 0;
    if (bState == 2) {
        g_bPasswordExpired = true;
        g_ConPort[CON_OMS].bHold = 1;
        if (HWND h = GetConnectionWindow())
            SetDlgItemTextA(h, IDC_CW_PASSWORD, "");
        g_bForcedPasswordChange = true;
        if (bAccount)
            ShowChangePasswordDialog(g_hLoginFrame, true);
        else
            ConnMgrBox("Your password has expired.\r\nPlease log in with an account to change password.",
                       "Change Password");
        return;
    }
    if (bSuccess && bState == 1) {
        if (g_nPasswordWarnings++ == 0) {
            if (bAccount) {
                if (AskSystemQuestion(g_hLoginFrame, szText, "Would you like to change now?") == 1) {
                    g_bForcedPasswordChange = false;
                    ShowChangePasswordDialog(g_hLoginFrame, false);
                }
            } else {
                SysMessage(szText, "If you like to change now, please log in with an account.");
            }
        }
    }
    if (g_nOmsMode != 0 && !g_bOmsStarted) {
        g_ConPort[CON_OMS].bHold = 0;
        g_bOmsStarted = true;
    }
}

void ProcessPasswordChangeResult(const char* pBody, int nLen)
{
    int nResult = nLen > 72 ? static_cast<uint8_t>(pBody[72]) : 0;
    if (nResult == 1) {
        LogEvent("New password has been accepted.");
        LogEvent("Please log in again with your new password.");
        SetSystemMessageLine(g_szSysMsgLine1, "New password has been accepted.");
        SetSystemMessageLine(g_szSysMsgLine2, "Please log in again with your new password.");
        SecureZeroMemory(g_LoginRec.Password, sizeof(g_LoginRec.Password));
        if (HWND h = GetConnectionWindow())
            SetDlgItemTextA(h, IDC_CW_PASSWORD, "");
        AbortAllConnections(1);
        LinkNotify(LE_UNLOAD_ALLOCATION, -1);
        ShowSystemMessage(g_hLoginFrame, 2, nullptr);
    } else if (nResult >= 2) {
        const char* pszLine2 = nResult == 2 ? "Password MUST be alpha/numeric and minimum 8 long." : "";
        LogEvent("Error occurred, new password not accepted.");
        if (pszLine2[0])
            LogEvent("%s", pszLine2);
        SetSystemMessageLine(g_szSysMsgLine1, "Error occurred, new password not accepted.");
        SetSystemMessageLine(g_szSysMsgLine2, pszLine2);
        ShowSystemMessage(g_hLoginFrame, 2, nullptr);
        ShowChangePasswordDialog(g_hLoginFrame, g_bForcedPasswordChange);
    }
}

void ProcessQueuedDirectoryReply(const char* pMsg)
{
    uint16_t w[2];
    memcpy(w, pMsg, 4);
    char ab[LOGIN_RESULT_BODY] = {};
    memcpy(ab, pMsg + 4, w[1] < LOGIN_RESULT_BODY ? w[1] : static_cast<int>(LOGIN_RESULT_BODY));
    ProcessLoginResult(ab);
}

static void OnPump630(const char* pMsg)
{
    uint16_t w[2];
    memcpy(w, pMsg, 4);
    ProcessPasswordChangeResult(pMsg + 4, w[1]);
}

void InstallLoginPumpHandlers()
{
    SetPumpHandler(63, [](const char*) { FeedLoginAccepted(); });
    SetPumpHandler(95, [](const char*) { FeedLoginDone(); });
    SetPumpHandler(96, [](const char*) { FeedLoginRefused(); });
    // Message 60, the logon block, is the frame's: it measures it and keeps it for the builder.
    SetPumpHandler(MSG_CHANGE_PASSWORD, OnPump630);
    SetPumpHandler(MSG_DIRECTORY_LOGIN, ProcessQueuedDirectoryReply);
}
