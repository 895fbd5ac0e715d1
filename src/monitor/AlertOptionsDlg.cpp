// The Alert Options dialog (modal view 5922) over an Alerts window's options record, the mail
// setup in mailto.ini with its TEST button, and the fill offsets applied to existing rows.
#include "monitor/AlertsWindow.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "feed/Feed.h"
#include "links/SoapPost.h"
#include "monitor/AlertState.h"
#include "monitor/AlertsWindowState.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

enum {
    IDC_KEEP_SORTED = 8666, IDC_POPUP = 8657, IDC_ON_TOP = 14215, IDC_ALERT_FOCUS = 8659,
    IDC_WINDOW_FOCUS = 8658, IDC_VALUE_FOCUS = 8662, IDC_CUSTOM_SOUND = 8660, IDC_SOUND_FILE = 8661,
    IDC_GREATER_OFFSET = 8663, IDC_LESS_OFFSET = 8664, IDC_APPLY_ROWS = 8667, IDC_MAIL_SERVER = 5918,
    IDC_MAIL_TO = 5919, IDC_TEST = 5923, IDC_MAIL_FROM = 5920,
};
const char kTestSubject[] = "Alert Test";

AlertOptionsRec* s_pRec = nullptr;   // the record the dialog edits (one modal view at a time)
struct MailBuffer {
    char szServer[61], szTo[61], szFrom[61];
};
MailBuffer* s_pMail = nullptr;
std::string s_strLastTestCommand;

std::string ItemText(HWND hDlg, int nId, int nMax)
{
    char sz[512] = "";
    GetDlgItemTextA(hDlg, nId, sz, sizeof sz);
    if ((int)strlen(sz) > nMax) sz[nMax] = 0;
    return sz;
}

void Check(HWND hDlg, int nId, bool b) { CheckDlgButton(hDlg, nId, b ? BST_CHECKED : BST_UNCHECKED); }
bool Checked(HWND hDlg, int nId) { return IsDlgButtonChecked(hDlg, nId) == BST_CHECKED; }
void Enable(HWND hDlg, int nId, bool b) { EnableWindow(GetDlgItem(hDlg, nId), b); }

void OnInit(HWND hDlg)
{
    AlertMailSetup m;
    if (ReadAlertMailSetup(&m)) {
        SetDlgItemTextA(hDlg, IDC_MAIL_SERVER, m.strServer.c_str());
        SetDlgItemTextA(hDlg, IDC_MAIL_TO, m.strTo.c_str());
        SetDlgItemTextA(hDlg, IDC_MAIL_FROM, m.strFrom.c_str());
        if (s_pMail) {
            lstrcpynA(s_pMail->szServer, m.strServer.c_str(), sizeof s_pMail->szServer);
            lstrcpynA(s_pMail->szTo, m.strTo.c_str(), sizeof s_pMail->szTo);
            lstrcpynA(s_pMail->szFrom, m.strFrom.c_str(), sizeof s_pMail->szFrom);
        }
    }
    for (int id : {IDC_MAIL_SERVER, IDC_MAIL_TO, IDC_MAIL_FROM}) SendDlgItemMessageA(hDlg, id, EM_LIMITTEXT, 60, 0);
    SendDlgItemMessageA(hDlg, IDC_SOUND_FILE, EM_LIMITTEXT, 127, 0);
    AlertOptionsRec* r = s_pRec;
    if (!r) return;
    Check(hDlg, IDC_KEEP_SORTED, r->wKeepSorted != 0);
    const bool bPopUp = (r->bFlags & ALERTOPT_POPUP) != 0;
    Enable(hDlg, IDC_ON_TOP, bPopUp);
    Check(hDlg, IDC_POPUP, bPopUp);
    if (!bPopUp) {
        Check(hDlg, IDC_ON_TOP, false);
        r->bFlags &= ~ALERTOPT_ON_TOP;
    }
    Check(hDlg, IDC_ON_TOP, (r->bFlags & ALERTOPT_ON_TOP) != 0);
    Check(hDlg, IDC_WINDOW_FOCUS, (r->bFlags & ALERTOPT_WINDOW_FOCUS) != 0);
    Check(hDlg, IDC_ALERT_FOCUS, (r->bFlags & ALERTOPT_NO_ALERT_FOCUS) == 0);
    Check(hDlg, IDC_VALUE_FOCUS, (r->bFlags & ALERTOPT_VALUE_FOCUS) != 0);
    if (r->bFlags & ALERTOPT_CUSTOM_SOUND) {
        Check(hDlg, IDC_CUSTOM_SOUND, true);
        Enable(hDlg, IDC_SOUND_FILE, true);
        char sz[sizeof r->szSoundFile + 1];
        memcpy(sz, r->szSoundFile, sizeof r->szSoundFile);
        sz[sizeof r->szSoundFile] = 0;
        SetDlgItemTextA(hDlg, IDC_SOUND_FILE, sz);
    }
    char sz[32];
    snprintf(sz, sizeof sz, "%0.3f", r->fLastGreaterOffset);
    SetDlgItemTextA(hDlg, IDC_GREATER_OFFSET, sz);
    snprintf(sz, sizeof sz, "%0.3f", r->fLastLessOffset);
    SetDlgItemTextA(hDlg, IDC_LESS_OFFSET, sz);
}

// Digits and one decimal point.
void FilterNumber(HWND hDlg, int nId)
{
    char sz[64] = "", out[64];
    GetDlgItemTextA(hDlg, nId, sz, sizeof sz);
    size_t n = 0;
    bool bPoint = false;
    for (const char* p = sz; *p; ++p) {
        if ((*p >= '0' && *p <= '9') || (*p == '.' && !bPoint)) {
            bPoint = bPoint || *p == '.';
            out[n++] = *p;
        }
    }
    out[n] = 0;
    if (strcmp(out, sz) != 0) {
        SetDlgItemTextA(hDlg, nId, out);
        SendDlgItemMessageA(hDlg, nId, EM_SETSEL, n, n);
    }
}

void ReformatNumber(HWND hDlg, int nId)
{
    char sz[64] = "";
    GetDlgItemTextA(hDlg, nId, sz, sizeof sz);
    snprintf(sz, sizeof sz, "%0.3f", atof(sz));
    SetDlgItemTextA(hDlg, nId, sz);
}

// TEST: the mail command is built from the dialog's texts and sends nothing; no text of the
// dialog or of mailto.ini ever reaches a shell.
void OnTest(HWND hDlg)
{
    const std::string server = ItemText(hDlg, IDC_MAIL_SERVER, 60), to = ItemText(hDlg, IDC_MAIL_TO, 60);
    MailCommand* m = new MailCommand(server.c_str(), "", "", kTestSubject);
    s_strLastTestCommand = m->BuildCommandLine(hDlg, to.c_str(), "\"New Test Message\"", "");
    delete m;
}

// OK: false keeps the dialog open.
bool OnOk(HWND hDlg)
{
    const double dGreater = atof(ItemText(hDlg, IDC_GREATER_OFFSET, 63).c_str());
    const double dLess = atof(ItemText(hDlg, IDC_LESS_OFFSET, 63).c_str());
    if (Checked(hDlg, IDC_APPLY_ROWS) && (dGreater == 0 || dLess == 0)) {
        ShowMessageBox(hDlg,
                       "When applying Column Fill Offsets to existing rows, \nboth \"Last >=\" and \"Last <=\" must have "
                       "non-zero values.",
                       "Invalid Field", MB_OK);
        return false;
    }
    if (s_pMail) lstrcpynA(s_pMail->szFrom, ItemText(hDlg, IDC_MAIL_FROM, 60).c_str(), sizeof s_pMail->szFrom);
    AlertMailSetup m;
    m.strServer = ItemText(hDlg, IDC_MAIL_SERVER, 60);
    m.strTo = ItemText(hDlg, IDC_MAIL_TO, 60);
    m.strFrom = s_pMail ? s_pMail->szFrom : ItemText(hDlg, IDC_MAIL_FROM, 60);
    WriteAlertMailSetup(m);
    if (AlertOptionsRec* r = s_pRec) {
        r->wKeepSorted = Checked(hDlg, IDC_KEEP_SORTED) ? 1 : 0;
        uint8_t b = r->bFlags & 0x80;
        if (Checked(hDlg, IDC_POPUP)) b |= ALERTOPT_POPUP;
        if (Checked(hDlg, IDC_ON_TOP)) b |= ALERTOPT_ON_TOP;
        if (Checked(hDlg, IDC_WINDOW_FOCUS)) b |= ALERTOPT_WINDOW_FOCUS;
        if (!Checked(hDlg, IDC_ALERT_FOCUS)) b |= ALERTOPT_NO_ALERT_FOCUS;
        if (Checked(hDlg, IDC_VALUE_FOCUS)) b |= ALERTOPT_VALUE_FOCUS;
        if (Checked(hDlg, IDC_CUSTOM_SOUND)) b |= ALERTOPT_CUSTOM_SOUND;
        if (Checked(hDlg, IDC_APPLY_ROWS)) b |= ALERTOPT_APPLY_OFFSETS;
        r->bFlags = b;
        memset(r->szSoundFile, 0, sizeof r->szSoundFile);
        lstrcpynA(r->szSoundFile, ItemText(hDlg, IDC_SOUND_FILE, 127).c_str(), sizeof r->szSoundFile);
        r->fLastGreaterOffset = static_cast<float>(dGreater);
        r->fLastLessOffset = static_cast<float>(dLess);
    }
    return true;
}

LRESULT CALLBACK AlertOptionsProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_INITDIALOG:
        OnInit(hDlg);
        DefViewProc(hDlg, uMsg, wParam, lParam);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_POPUP:
            if (Checked(hDlg, IDC_POPUP)) {
                Enable(hDlg, IDC_ON_TOP, true);
            } else {
                Check(hDlg, IDC_ON_TOP, false);
                Enable(hDlg, IDC_ON_TOP, false);
                if (s_pRec) s_pRec->bFlags &= ~ALERTOPT_ON_TOP;
            }
            break;
        case IDC_CUSTOM_SOUND: Enable(hDlg, IDC_SOUND_FILE, Checked(hDlg, IDC_CUSTOM_SOUND)); break;
        case IDC_GREATER_OFFSET:
        case IDC_LESS_OFFSET:
            if (HIWORD(wParam) == EN_CHANGE) FilterNumber(hDlg, LOWORD(wParam));
            else if (HIWORD(wParam) == EN_KILLFOCUS) ReformatNumber(hDlg, LOWORD(wParam));
            break;
        case IDC_TEST: OnTest(hDlg); return 0;
        case IDOK:
            if (!OnOk(hDlg)) return 0;
            break;
        default: break;
        }
        break;
    case WM_DESTROY:
        delete s_pMail;
        s_pMail = nullptr;
        break;
    default: break;
    }
    return DefViewProc(hDlg, uMsg, wParam, lParam);
}

} // namespace

const std::string& LastAlertTestCommand() { return s_strLastTestCommand; }

int OpenAlertOptions(HWND hOwner, int, AlertOptionsRec* pRec)
{
    s_pRec = pRec;
    if (!s_pMail) s_pMail = new MailBuffer();
    HINSTANCE hInst = g_Host.hInstance ? g_Host.hInstance : GetModuleHandleA(nullptr);
    KdView v = OpenModalView(hInst, ALERT_OPTIONS_VIEW, hOwner, reinterpret_cast<WNDPROC>(AlertOptionsProc), nullptr);
    if (!v) {
        delete s_pMail;
        s_pMail = nullptr;
        s_pRec = nullptr;
        return 0;
    }
    int n = RunViewModal(v, 0);
    if (n == -1) {
        ShowMessageBox(nullptr, "", "", MB_SYSTEMMODAL | MB_ICONERROR);
        n = 0;
    }
    delete s_pMail;
    s_pMail = nullptr;
    s_pRec = nullptr;
    return n;
}

int RunAlertOptions(HWND hWnd, AlertOptionsRec* pRec)
{
    const int n = OpenAlertOptions(hWnd, 0, pRec);
    tdWinTableRec* t = AlertsTableOf(hWnd);
    if (!t || n != 1 || !pRec || !(pRec->bFlags & ALERTOPT_APPLY_OFFSETS)) return n;
    const int nRows = WtGet(t, WT_ROW_COUNT, 0, nullptr);
    for (int i = 0; i < nRows; ++i) {
        int row = WtGetRowAt(t, 0, i);
        AlertTableRow r;
        if (row < 0 || !ReadAlertRow(t, row, &r)) continue;
        char sz[32];
        lstrcpynA(sz, r.szSymbol, sizeof sz);
        int nIndex = SubscribeSymbol(sz);
        float fLast = IsSymbolIndex(nIndex) ? QBuf[nIndex].fLast : 0.0f;
        if (fLast <= 0) continue;
        if (pRec->fLastGreaterOffset != 0) {
            r.fLastb = fLast + pRec->fLastGreaterOffset;
            PutAlertThreshold(r.szLastGreater, r.fLastb);
        }
        if (pRec->fLastLessOffset != 0) {
            r.flasts = fLast - pRec->fLastLessOffset;
            PutAlertThreshold(r.szLastLess, r.flasts);
        }
        WriteAlertRow(t, row, &r);
    }
    InvalidateRect(t->hwnd, nullptr, FALSE);
    return n;
}

void ApplyAlertOptions(HWND hWnd)
{
    AlertOptionsRec* o = AlertsOptionsOf(hWnd);
    if (!AlertsTableOf(hWnd) || !o) return;
    RunAlertOptions(hWnd, o);
    g_AlertFlags.bPopUp = (o->bFlags & ALERTOPT_POPUP) ? 1 : 0;
    g_AlertFlags.bOnTop = (o->bFlags & ALERTOPT_ON_TOP) ? 1 : 0;
    g_AlertFlags.bFocus = (o->bFlags & ALERTOPT_WINDOW_FOCUS) ? 1 : 0;
    SetAlertSoundFile((o->bFlags & ALERTOPT_CUSTOM_SOUND) ? o->szSoundFile : "");
    if (o->wKeepSorted) SortAlertPage(hWnd);
}
