// The Batch Entry screen's settings: "BatOrd.oet" (view block, trade defaults, preferences),
// the profile choice, the right-click menu and the preference combos.
#include "batch/BatchEntry.h"

#include <stdio.h>
#include <string.h>
#include <strings.h>

#include "WinTbl.h"
#include "batch/Batch.h"
#include "defaults/ProfileSetup.h"
#include "defaults/WindowPrefs.h"
#include "orders/ExecConfirm.h"
#include "orders/OrderConfirm.h"
#include "toolkit/EventLog.h"
#include "toolkit/VfmFile.h"

namespace {

// Keeps a batch window's settings: it loads and saves the stored record, copies trade defaults in
// and out of the window, and runs the menu and dialog that change them. The record holds the view
// block, the trade defaults and the preferences, in that order. Menu choices end in
// ApplyBatchDefaults, while edited preferences go into the window, the quote columns and the
// global pacing, and are then saved.
const char kStoreName[] = "BatOrd.oet";
const int kBatchProfileKind = 4;

// "<None>" takes position 0, so selection n names list entry n - 1: with kBatchFills, 2 selects
// "AON". ApplyPrefsToBatchRow reads the stored bytes the same way.
void FillPreferenceCombo(HWND hDlg, const BatchCode* pList, int nSelection, int nId)
{
    HWND h = GetDlgItem(hDlg, nId);
    if (!h) return;
    SendMessageA(h, CB_RESETCONTENT, 0, 0);
    SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("<None>"));
    for (int i = 0; pList[i].nCode != -1; ++i) {
        // The account combo offers the first two account types only.
        if (nId == 8408 && i == 2) break;
        SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pList[i].pszName));
    }
    SendMessageA(h, CB_SETCURSEL, (WPARAM)nSelection, 0);
}

} // namespace

void ShowBatchOrderPrefs(HWND hDlg, int nAction, int nType, int nTimeInForce, int nFill, int nAccount)
{
    FillPreferenceCombo(hDlg, kBatchActions, nAction, 8403);
    FillPreferenceCombo(hDlg, kBatchOrderTypes, nType, 8405);
    FillPreferenceCombo(hDlg, kBatchTimesInForce, nTimeInForce, 8407);
    FillPreferenceCombo(hDlg, kBatchFills, nFill, 8406);
    FillPreferenceCombo(hDlg, kBatchAccountTypes, nAccount, 8408);
}

// Returns the slice size, or -1 when none is stored; with bReadOnly the window stays untouched and
// only this result matters.
int LoadBatchProfiles(HWND hWnd, bool bReadOnly)
{
    BatchWindow* w = BatchWindowOf(hWnd);
    TradeDefaults td;
    BYTE abView[792] = {};
    BatchPrefs prefs = {};
    bool bHeader = false;
    bool bTd = LoadBatchDefaults(&td, abView, reinterpret_cast<BYTE*>(&prefs), &bHeader);
    if (!bTd) TradeDefaultsAssignFrom(&td, &DefaultTradeDefaults);
    if (!bReadOnly && w) {
        if (bHeader) {
            memcpy(w->abViewParams, abView, sizeof abView);
            w->bHasViewParams = true;
        }
        TradeDefaults profile;
        // A "<default>" profile wins over the defaults stored with the batch settings; those serve
        // only when it cannot be loaded.
        if (LoadProfile("<default>", kBatchProfileKind, &profile)) TradeDefaultsAssignFrom(&w->Defaults, &profile);
        else TradeDefaultsAssignFrom(&w->Defaults, &td);
        if (!TdProfileName(&w->Defaults)[0]) TdSetProfileName(&w->Defaults, "<standard>");
        w->Prefs = prefs;
    }
    return prefs.nSliceOrders > 0 ? prefs.nSliceOrders : -1;
}

void SaveBatchProfiles(HWND hWnd)
{
    BatchWindow* w = BatchWindowOf(hWnd);
    if (!w) return;
    VfmFile* f = VfmOpen(kStoreName);
    if (!f) return;
    // The old record is deleted first, so the new one is written from an empty start.
    VfmOpenRecord(f, kStoreName, VFM_OPEN_DELETE);
    VfmRecord* r = VfmOpenRecord(f, kStoreName, VFM_OPEN_CREATE);
    if (r && r != VFM_NO_RECORD) {
        // The size must be in the view block before that block is written. It is split low byte
        // first: defaults of 1500 bytes give 2424, stored as 0x78 and 0x09.
        int nStored = TradeDefaultsSize(&w->Defaults) + 924;
        w->abViewParams[2] = (BYTE)(nStored & 0xFF);
        w->abViewParams[3] = (BYTE)((nStored >> 8) & 0xFF);
        VfmWrite(r, w->abViewParams, sizeof w->abViewParams);
        TradeDefaultsWriteVfm(&w->Defaults, r);
        VfmWrite(r, &w->Prefs, sizeof w->Prefs);
        VfmCloseRecord(r);
    }
    VfmClose(f);
}

void ApplyBatchDefaults(HWND hWnd, const void* pRecord, bool bRespectLock)
{
    BatchWindow* w = BatchWindowOf(hWnd);
    if (!w || !pRecord) return;
    // A window with its own profile refuses defaults when bRespectLock is set;
    // ApplyBatchProfileChoice passes false, so a choice from the user gets through.
    if (bRespectLock && w->nOwnProfile) return;
    TradeDefaultsAssignFrom(&w->Defaults, static_cast<const TradeDefaults*>(pRecord));
}

bool ReadBatchProfileRecord(HWND hWnd, void* pTradeDefaults)
{
    BatchWindow* w = BatchWindowOf(hWnd);
    if (!w || !pTradeDefaults) return false;
    // The kind is stamped on the window's own defaults too, not just on the copy handed out.
    w->Defaults.Flat.bWindowType = kBatchProfileKind;
    TradeDefaultsAssignFrom(static_cast<TradeDefaults*>(pTradeDefaults), &w->Defaults);
    return true;
}

void ApplyBatchProfileChoice(HWND hWnd, const char* pszName)
{
    BatchWindow* w = BatchWindowOf(hWnd);
    if (!w || !pszName) return;
    if (strcasecmp(pszName, "<setup...>") == 0) {
        SendMessageA(hWnd, WM_COMMAND, 6595, 0);
        return;
    }
    // Choosing the profile already in use does not reload it, so values changed since it was
    // loaded stay.
    if (strcasecmp(pszName, TdProfileName(&w->Defaults)) == 0) return;
    TradeDefaults t;
    if (LoadProfile(pszName, kBatchProfileKind, &t)) ApplyBatchDefaults(hWnd, &t, false);
}

void ShowBatchContextMenu(HWND hWnd, POINT pt)
{
    BatchWindow* w = BatchWindowOf(hWnd);
    HMENU h = CreatePopupMenu();
    if (!h) return;
    extern bool BatchFreeWindows();
    if (BatchFreeWindows()) AppendMenuA(h, MF_STRING, 6861, "Show/Hide Menu");
    AppendMenuA(h, MF_STRING | (OrderConfirmMode != kOrderConfirmOff ? MF_CHECKED : 0), 6970,
                "Enable Order Confirmation Box");
    HMENU hProfiles = BuildProfileMenu(nullptr, w ? TdProfileName(&w->Defaults) : "", 0);
    if (hProfiles) AppendMenuA(h, MF_POPUP, reinterpret_cast<UINT_PTR>(hProfiles), "Trade Defaults");
    else AppendMenuA(h, MF_STRING | MF_GRAYED, 6595, "Trade Defaults");
    AppendMenuA(h, MF_STRING, 8340, "Setup Batch Order Preferences");
    SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetActiveWindow(hWnd);
    SetFocus(hWnd);
    // The point arrives in client coordinates, and TrackPopupMenu wants screen coordinates.
    ClientToScreen(hWnd, &pt);
    TrackPopupMenu(h, TPM_LEFTBUTTON, pt.x, pt.y, 0, hWnd, nullptr);
    // DestroyMenu also destroys attached submenus, so hProfiles needs no call of its own.
    DestroyMenu(h);
}

bool HasBatchName(HWND hWnd)
{
    BatchWindow* w = BatchWindowOf(hWnd);
    return w && w->szBatchName[0];
}

void EditBatchPreferences(HWND hWnd)
{
    BatchWindow* w = BatchWindowOf(hWnd);
    if (!w) return;
    // The dialog works on a copy, so leaving it with any result but 1 changes nothing.
    BatchPrefs copy = w->Prefs;
    if (ShowBatchOrderPrefsDlg(hWnd, 0, &copy) != 1) return;
    w->Prefs = copy;
    bool bHide = (copy.bFlags & BATCH_PREF_NO_COLUMNS) != 0;
    SetQuoteColumnsVisible(hWnd, !bHide);
    // Pacing is one global for all batch windows; -1 makes QueueBatchOrder submit at once instead
    // of queueing.
    g_nBatchPacing = (copy.bFlags & BATCH_PREF_SLICES) ? copy.nSliceOrders : -1;
    SaveBatchProfiles(hWnd);
    LogEvent("Batch Order Preferences set");
}
