// A tab's settings page of the profile setup view: the sub-page buttons, the sub-pages, the
// "Apply to" check boxes and the "Default Profile" list; OK and Apply push the page's record
// into the open windows, save it to the chosen profile and record the default profile.
#include "defaults/ProfileSetup.h"

#include <stdio.h>
#include <string.h>

#include "../../resources/profilesetup_ids.h"
#include "defaults/HotKeyViews.h"
#include "defaults/TdDialog.h"
#include "frame/ViewRegistry.h"
#include "level2/Level2.h"
#include "level2/Level2HotKeys.h"
#include "level2/Level2Profile.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "viewkit.h"

// fmt has to be a string literal, since it is joined to the prefix at compile time.
#define PAGE_LOG(fmt, ...) LogEvent("%s,(%d):" fmt, "ProfilePage", __LINE__, ##__VA_ARGS__)

namespace {

// Stands for "no profile": the save steps compare against it without regard to case and write no
// file for it.
const char kLocal[] = "<local>";
const ViewType kLevel2ViewType = 60;
const ViewType kPortfolioViewType = 40;

// The index is the sub-page number, shared with kSuffixes and m_ahSub, so the arrays must be
// reordered together.
const int kButtons[kSubPages] = {IDC_PP_HOTKEYS, IDC_PP_TRADE_DEFAULTS, IDC_PP_SETTINGS, IDC_PP_SKINS,
                                 IDC_PP_FUNDAMENTALS};
const char* const kSuffixes[kSubPages] = {" - Hot Keys)", " - Trade Defaults)", " - Preference Settings)",
                                          " - Skins)", " - Fundamental Setup)"};
const char* const kApplyAll[7] = {"Apply to all open Level II Windows", "Apply to all open Spindrel/Spd Ticket Windows",
                                  "Apply to all open Option Page Link Windows", "Apply to all open Order Entry Windows",
                                  "Apply to all open Batch Windows", "Apply to all open Pairs Window",
                                  "Apply to all open Open Book Windows"};

// The record handed to the Level II windows.
TradeDefaults g_SharedDefaults;

// The tabs whose record is pushed into open Level II windows; ApplyPageToWindows does nothing for
// the others.
bool IsLevel2FamilyTab(int nTab) { return nTab == 0 || nTab == 2 || nTab == 3 || nTab == 6; }

void ShowItem(HWND hDlg, int nId, bool bShow) {
    if (HWND h = GetDlgItem(hDlg, nId)) ShowWindow(h, bShow ? SW_SHOW : SW_HIDE);
}

void FailedToSave(HWND hOwner) {
    ShowMessageBox(hOwner, "Failed to save profile", "Error", MB_OK | MB_ICONERROR);
    PAGE_LOG("Error: Failed to save profile");
}

// The open Level II windows other than the target whose kind is the record's.
std::vector<HWND> OtherLevel2Windows(HWND hTarget, int nKind) {
    std::vector<HWND> out;
    HWND ah[128];
    int n = GetViewsOfType(ah, kLevel2ViewType, 128);
    for (int i = 0; i < n; ++i) {
        if (ah[i] == hTarget) continue;
        int nWindowKind = -1;
        TradeDefaults td;
        BYTE abBlock[kLevel2WindowBlockBytes];
        // A window whose settings cannot be read is left out, so it does not receive a record of
        // another kind.
        if (ReadLevel2ProfileParts(ah[i], &nWindowKind, &td, abBlock, nullptr) && nWindowKind == nKind)
            out.push_back(ah[i]);
    }
    return out;
}

} // namespace

void ProfileRecCopy(tdProfileRec* pTo, const tdProfileRec* pFrom) {
    // Copies the trade defaults and the settings block but not the list pointers, so two records
    // do not come to share a list through this call.
    if (!pTo || !pFrom || pTo == pFrom) return;
    TradeDefaultsCopy(&pTo->Td, &pFrom->Td);
    memcpy(pTo->abBlock, pFrom->abBlock, sizeof pTo->abBlock);
}

void ProfileRecFileList(const tdProfileRec* p, tdDataFieldList* pOut) {
    // Cleared before the null checks, so a missing record or list gives an empty result. Entries
    // beyond kProfileListEntries are dropped.
    memset(pOut, 0, sizeof *pOut);
    if (!p || !p->pOwnerList) return;
    for (const DataFieldItem& item : *p->pOwnerList) {
        if (pOut->nCount >= kProfileListEntries) break;
        memcpy(pOut->aEntry[pOut->nCount++], &item, kProfileListEntryBytes);
    }
}

// ---- life ----

void ProfileSettingsPage::ProfileSettingsPageInit(int nTab, tdProfileRec* pRec) {
    // Frees what the page held before, so the object can be initialised again. The page takes
    // ownership of pRec, which must not be the record it already holds, because that one is
    // deleted here.
    ProfileSettingsPageFree();
    m_nTab = nTab;
    m_pRec = pRec;
    m_nSubPage = 0;
    m_bSpare = 0;
}

void ProfileSettingsPage::ProfileSettingsPageFree() {
    if (m_pTdDlg) {
        TradeDefaultsDlgFree(m_pTdDlg);
        delete m_pTdDlg;
        m_pTdDlg = nullptr;
    }
    if (m_hPage && IsWindow(m_hPage)) {
        // The pointer is cleared before the window goes, so messages sent during destruction find
        // no page object and fall through to DefViewProc.
        if (HVIEW v = vwGetView(m_hPage)) vwSetViewUserPtr(v, nullptr);
        DestroyWindow(m_hPage);
    }
    m_hPage = nullptr;
    // The sub-pages are children of the page and are destroyed with it, so their handles just need
    // clearing.
    memset(m_ahSub, 0, sizeof m_ahSub);
    // Deleted after the windows, because the sub-pages were given pointers into this record.
    delete m_pRec;
    m_pRec = nullptr;
    m_sCaption.clear();
    m_sDefault.clear();
}

HWND ProfileSettingsPage::CreateProfilePage(int nSubPage, HWND hTarget, ProfileManager* pManager) {
    m_pManager = pManager;
    m_hSetup = pManager ? pManager->ViewWindow() : nullptr;
    m_hTarget = hTarget;
    m_nSubPage = nSubPage >= 0 && nSubPage < kSubPages ? nSubPage : 0;
    vwSetCreateAsChild(TRUE);
    HVIEW v = vwCreateView(g_Host.hInstance, IDD_PROFILE_PAGE, m_hSetup, ProfileSettingsDlgProc, this);
    if (v) {
        vwSetViewUserPtr(v, this);
        m_hPage = vwGetViewWindow(v);
        // The page fills the tab strip's display area.
        HWND hTabs = GetDlgItem(m_hSetup, IDC_PS_TABS);
        RECT r;
        GetWindowRect(hTabs, &r);
        // The tab strip's rectangle is in screen coordinates, while the page is placed as a child
        // of the setup view, so it is converted first. TabCtrl_AdjustRect then cuts off the tab
        // row.
        MapWindowPoints(nullptr, m_hSetup, reinterpret_cast<POINT*>(&r), 2);
        TabCtrl_AdjustRect(hTabs, FALSE, &r);
        SetWindowPos(m_hPage, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, 0);
        if (vwShowView(v) == 1) return m_hPage;
        vwCloseView(v);
        // Cleared so that ProfileSettingsPageFree does not work on the closed window later.
        m_hPage = nullptr;
    }
    ShowMessageBox(m_hSetup, "Unable to Display View", "System Error", MB_OK | MB_ICONERROR);
    return nullptr;
}

LRESULT CALLBACK ProfileSettingsPage::ProfileSettingsDlgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    HVIEW v = vwGetView(hWnd);
    ProfileSettingsPage* p = v && vwGetViewWindow(v) == hWnd ? static_cast<ProfileSettingsPage*>(vwGetViewUserPtr(v)) : nullptr;
    // During creation the user pointer is not set yet, since CreateProfilePage sets it after
    // vwCreateView returns; the object then comes in lParam.
    if (!p && uMsg == WM_INITDIALOG) p = reinterpret_cast<ProfileSettingsPage*>(lParam);
    if (p) {
        p->m_hPage = hWnd;
        switch (uMsg) {
        case WM_SETFOCUS: p->OnProfilePageFocus(); return 0;
        case WM_INITDIALOG: p->InitProfileSettings(); break;
        case WM_COMMAND: {
            int nId = LOWORD(wParam);
            LRESULT r = p->OnProfilePageCommand(wParam, lParam);
            // OK, Cancel and Apply are the page's own: the kit must not end anything on them.
            if (nId == IDOK || nId == IDCANCEL || nId == 3) return r;
            break;
        }
        default: break;
        }
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

// ---- the page ----

const char* ProfileSettingsPage::PageMarketList(int nTab) {
    switch (nTab) {
    case 1: return "Equities;Options;Options Spread;";
    case 3: return "Equities;Options;Futures;Opt on Futures;";
    case 4: return "Equities;Options;Futures;";
    case 5: return "Pairs;";
    default: return "Equities;Options;Futures;Options Spread;Opt on Futures;";
    }
}

bool ProfileSettingsPage::IsChecked(int nId) const { return IsDlgButtonChecked(m_hPage, nId) == BST_CHECKED; }

void ProfileSettingsPage::AddDefaultProfileChoice(const char* pszName) {
    if (!pszName || !m_hPage) return;
    HWND h = GetDlgItem(m_hPage, IDC_PP_DEFAULT_LIST);
    // The search ignores case, so a name that differs just in case is not added twice. The
    // selection is left alone.
    if (SendMessageA(h, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(pszName)) == CB_ERR)
        SendMessageA(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszName));
}

void ProfileSettingsPage::SetPageDefaultProfile(const char* pszName) {
    // An empty name keeps the present default.
    if (pszName && *pszName) m_sDefault = pszName;
}

// Takes the dialog's values into the page record without sending it OK or Apply. With bEnd the
// dialog is then closed by Cancel, which is enough because its values have already been copied.
void ProfileSettingsPage::CommitTradeDefaults(bool bEnd) {
    if (!m_pTdDlg) return;
    TdDlgSetGlobal(m_pTdDlg, false);
    TdDlgSyncExchangeLists(m_pTdDlg);
    m_pTdDlg->UpdateData(1, -1, 0);
    if (TradeDefaults* r = TdDlgResult(m_pTdDlg)) TradeDefaultsCopy(&m_pRec->Td, r);
    if (bEnd && m_ahSub[SUBPAGE_TRADE_DEFAULTS]) SendMessageA(m_ahSub[SUBPAGE_TRADE_DEFAULTS], WM_COMMAND, kSubPageCancel, 0);
}

bool ProfileSettingsPage::SetPageProfileName(const char* pszName) {
    if (!pszName || !*pszName || !m_pRec) return false;
    // The record is named first, then the sub-pages that exist. The trade defaults dialog needs
    // the name as well, because CommitTradeDefaults copies the dialog's values back over the
    // record's.
    TdSetProfileName(&m_pRec->Td, pszName);
    for (int n = 0; n < kSubPages; ++n) {
        if (!m_ahSub[n]) continue;
        if (n == SUBPAGE_TRADE_DEFAULTS && m_pTdDlg) {
            TdDlgSetGlobal(m_pTdDlg, false);
            TdDlgSetProfileName(m_pTdDlg, pszName);
            CommitTradeDefaults(false);
        } else {
            SendMessageA(m_ahSub[n], WM_COMMAND, 3, 0);
        }
    }
    return true;
}

void ProfileSettingsPage::DestroySubPage(int n) {
    if (n == SUBPAGE_TRADE_DEFAULTS && m_pTdDlg) {
        TradeDefaultsDlgFree(m_pTdDlg);
        HWND h = m_ahSub[n];
        delete m_pTdDlg;
        m_pTdDlg = nullptr;
        // The handle is tested again because the window may already have gone with the dialog
        // object.
        if (h && IsWindow(h)) DestroyWindow(h);
    } else if (m_ahSub[n] && IsWindow(m_ahSub[n])) {
        DestroyWindow(m_ahSub[n]);
    }
    // An empty slot means "not created" throughout the page, so a stale handle here would get
    // commands meant for a live sub-page.
    m_ahSub[n] = nullptr;
}

int ProfileSettingsPage::ReloadProfilePage(const tdProfileRec* pRec) {
    if (!pRec || !m_pRec) return 1;
    ProfileRecCopy(m_pRec, pRec);
    // ProfileRecCopy leaves the lists out, so their contents are copied here. The test for the
    // same list matters: clearing a shared list would empty the source before it is read.
    if (pRec->pOwnerList && m_pRec->pOwnerList && pRec->pOwnerList != m_pRec->pOwnerList) {
        m_pRec->pOwnerList->clear();
        m_pRec->pOwnerList->insert(m_pRec->pOwnerList->end(), pRec->pOwnerList->begin(), pRec->pOwnerList->end());
    }
    // These sub-pages get their values when created, so showing new ones means building them
    // again. Hot keys are left out because they do not come from the record. Sub-pages that were
    // never opened stay uncreated.
    for (int n : {SUBPAGE_TRADE_DEFAULTS, SUBPAGE_SKINS, SUBPAGE_SETTINGS, SUBPAGE_FUNDAMENTALS}) {
        if (!m_ahSub[n]) continue;
        DestroySubPage(n);
        HWND h = CreateSubPage(n);
        if (h) ShowWindow(h, n == m_nSubPage ? SW_SHOW : SW_HIDE);
    }
    return 1;
}

void ProfileSettingsPage::SyncPageProfileName() {
    if (!m_pTdDlg) return;
    TdDlgSetGlobal(m_pTdDlg, IsChecked(IDC_PP_APPLY_ALL));
    // Without "save to profile" the record is named "<local>". With it checked but no name chosen,
    // the names stay as they were.
    std::string sName = kLocal;
    if (IsDlgButtonChecked(m_hSetup, IDC_PS_SAVE_TO_PROFILE) == BST_CHECKED) {
        sName = ProfileComboSelection(GetDlgItem(m_hSetup, IDC_PS_NAME_LIST), kMaxProfileName);
        if (sName.empty()) return;
    }
    TdSetProfileName(&m_pRec->Td, sName.c_str());
    TdDlgSetProfileName(m_pTdDlg, sName.c_str());
}

// Collects the sub-pages' values into the record, pushes it to the windows, saves the profile and
// then records the default. The order matters, because each later step reads what the earlier ones
// left. 0 means a step refused or failed and the view should stay open.
int ProfileSettingsPage::ApplyProfilePage(int nCommand) {
    bool bOk = nCommand == kSubPageOk;
    for (int n = 0; n < kSubPages; ++n) {
        if (!m_ahSub[n]) continue;
        if (n == SUBPAGE_TRADE_DEFAULTS && m_pTdDlg) {
            SyncPageProfileName();
            if (m_hTarget && !IsChecked(IDC_PP_APPLY_CURRENT)) {
                // The dialog must not touch the window: only its values are taken.
                CommitTradeDefaults(bOk);
            } else {
                SendMessageA(m_ahSub[n], WM_COMMAND, static_cast<WPARAM>(nCommand), 0);
                // A refused entry stops here, before any window is updated from the record or a
                // file is written.
                if (TdEntryRefused) return 0;
                if (TradeDefaults* r = TdDlgResult(m_pTdDlg)) TradeDefaultsCopy(&m_pRec->Td, r);
            }
        } else {
            SendMessageA(m_ahSub[n], WM_COMMAND, static_cast<WPARAM>(nCommand), 0);
            if (TdEntryRefused) return 0;
        }
    }
    if (TdEntryRefused) return 0;
    // Comes before the save, so a failed save does not take the new settings back out of the
    // windows.
    ApplyPageToWindows();
    // A save that failed is shown and keeps the view open; the default choice then waits.
    if (!SavePageToProfile()) return 0;
    if (!SaveDefaultProfileChoice()) return 0;
    return 1;
}

void ProfileSettingsPage::ApplyPageToWindows() {
    if (!IsLevel2FamilyTab(m_nTab) || !m_pRec) return;
    bool bAll = IsChecked(IDC_PP_APPLY_ALL);
    bool bCurrent = IsChecked(IDC_PP_APPLY_CURRENT);
    // The target is excluded here and handled through bCurrent, so no window gets the settings
    // twice.
    std::vector<HWND> others = OtherLevel2Windows(m_hTarget, m_pRec->Td.Flat.bWindowType);
    // Hot keys are reloaded whatever the "Apply to" boxes say; those boxes are hidden while the
    // hot key sub-page is up.
    if (m_ahSub[SUBPAGE_HOTKEYS]) {
        if (m_hTarget) ReloadLevel2HotKeys(m_hTarget);
        for (HWND h : others) ReloadLevel2HotKeys(h);
    }
    // Sub-pages that were never opened push nothing, so the windows keep their own values for
    // them.
    if (m_ahSub[SUBPAGE_TRADE_DEFAULTS]) {
        // The windows are handed this static copy and not the page's record, which is deleted with
        // the page.
        TradeDefaultsCopy(&g_SharedDefaults, &m_pRec->Td);
        if (bCurrent && m_hTarget) ApplyLevel2TradeDefaults(m_hTarget, &g_SharedDefaults);
        if (bAll)
            for (HWND h : others) ApplyLevel2TradeDefaults(h, &g_SharedDefaults);
    }
    if (m_ahSub[SUBPAGE_SETTINGS] || m_ahSub[SUBPAGE_SKINS]) {
        // ApplyLevel2Prefs receives just a window handle, so the shared block has to be filled
        // before the first call.
        memcpy(Level2PrefsBlock, m_pRec->abBlock, sizeof Level2PrefsBlock);
        if (bCurrent && m_hTarget) ApplyLevel2Prefs(m_hTarget);
        if (bAll)
            for (HWND h : others) ApplyLevel2Prefs(h);
    }
    // Goes to the target window alone; "Apply to all" does not spread the data fields.
    if (m_ahSub[SUBPAGE_FUNDAMENTALS] && bCurrent && m_hTarget) ApplyLevel2Fundamentals(m_hTarget, nullptr);
}

bool ProfileSettingsPage::SavePageToProfile() {
    // True also means "nothing to save", so ApplyProfilePage carries on to the default profile
    // choice.
    if (!m_pRec || IsDlgButtonChecked(m_hSetup, IDC_PS_SAVE_TO_PROFILE) != BST_CHECKED) return true;
    std::string sName = ProfileComboSelection(GetDlgItem(m_hSetup, IDC_PS_NAME_LIST), kMaxProfileName);
    if (sName.empty() || _stricmp(sName.c_str(), kLocal) == 0) return true;
    int nType = m_pRec->Td.Flat.bWindowType;
    tdDataFieldList list = {};
    const tdDataFieldList* pList = nullptr;
    if (IsLevel2FamilyTab(m_nTab) && !m_hTarget) {
        // The profile keeps the data-field list it already had.
        TradeDefaults td;
        BYTE abBlock[kLevel2WindowBlockBytes];
        // The file is read for its list; the trade defaults and block that come with it go into
        // locals and are discarded, as the page's own are saved.
        LoadProfileFile(sName.c_str(), nType, &td, abBlock, &list);
        pList = &list;
    } else if (m_pRec->pOwnerList) {
        ProfileRecFileList(m_pRec, &list);
        pList = &list;
    }
    if (SaveProfileFile(sName.c_str(), nType, &m_pRec->Td, m_pRec->abBlock, pList)) return true;
    FailedToSave(m_hSetup);
    return false;
}

bool ProfileSettingsPage::SaveDefaultProfileChoice() {
    // Indexes 1 to 4 are the sub-pages other than hot keys. If none of them was opened, the
    // default profile is not touched.
    if (!m_pRec || !(m_ahSub[1] || m_ahSub[2] || m_ahSub[3] || m_ahSub[4])) return true;
    std::string sSel = ProfileComboSelection(GetDlgItem(m_hPage, IDC_PP_DEFAULT_LIST), kMaxProfileName);
    if (sSel.empty()) return true;
    int nType = m_pRec->Td.Flat.bWindowType;
    char szFrom[MAX_PATH], szTo[MAX_PATH];
    bool bPaths = ProfilePath(sSel.c_str(), nType, szFrom, sizeof szFrom) && DefaultProfilePath(nType, szTo, sizeof szTo);
    // A newly chosen default is copied over the default file of this window type. It is remembered
    // afterwards, so a second Apply does not count as a new choice.
    if (sSel != m_sDefault) {
        if (!bPaths || !ReplaceFileWith(szFrom, szTo)) {
            FailedToSave(m_hSetup);
            return false;
        }
        m_sDefault = sSel;
    } else {
        std::string sName = ProfileComboSelection(GetDlgItem(m_hSetup, IDC_PS_NAME_LIST), kMaxProfileName);
        // The default is unchanged, so its copy needs refreshing just when the same profile was
        // saved in this pass. Any other case leaves the default file and the setting alone.
        if (sName.empty() || _stricmp(sName.c_str(), kLocal) == 0 || _stricmp(sName.c_str(), sSel.c_str()) != 0 ||
            IsDlgButtonChecked(m_hSetup, IDC_PS_SAVE_TO_PROFILE) != BST_CHECKED)
            return true;
        if (!bPaths || !ReplaceFileWith(szFrom, szTo)) {
            FailedToSave(m_hSetup);
            return false;
        }
    }
    char szSettings[MAX_PATH];
    KdSettingsPath(szSettings, sizeof szSettings);
    // Written after the file has been replaced, so a failed copy does not leave the setting naming
    // a profile whose contents are not in the default file.
    WritePrivateProfileStringA(ProfileTabSection(m_nTab), "DEFAULT_PROFILE", sSel.c_str(), szSettings);
    if (nType == PT_SPINDREL)
        if (HWND h = FindViewOfType(kPortfolioViewType)) SendMessageA(h, UM_APPLYPROFILE, 0, reinterpret_cast<LPARAM>(m_pRec));
    return true;
}

// ---- sub-pages ----

void ProfileSettingsPage::SetSubPageButtonColors(int nButton, bool bSelected) {
    HVIEW v = vwGetView(m_hPage);
    if (!v) return;
    if (bSelected) vwSetFieldColors(v, nButton, RGB(255, 255, 255), RGB(0, 0, 210));
    else vwSetFieldColors(v, nButton, RGB(0, 0, 0), RGB(207, 207, 195));
}

void ProfileSettingsPage::EnableSubPageButtons() {
    // These three tabs offer trade defaults alone. Tab 6 has the other sub-pages but no skins.
    bool bOnlyDefaults = m_nTab == 1 || m_nTab == 4 || m_nTab == 5;
    for (int n = 0; n < kSubPages; ++n) {
        bool bOn = !bOnlyDefaults || n == SUBPAGE_TRADE_DEFAULTS;
        if (m_nTab == 6 && n == SUBPAGE_SKINS) bOn = false;
        EnableWindow(GetDlgItem(m_hPage, kButtons[n]), bOn);
    }
}

void ProfileSettingsPage::SetProfileSettingsCaption() {
    // The bracket opened here is closed by the suffix. The caption is kept so that
    // OnProfilePageFocus can restore it.
    m_sCaption = std::string("KD Settings (") + ProfileTabSection(m_nTab) + kSuffixes[m_nSubPage];
    if (m_hSetup) SetWindowTextA(m_hSetup, m_sCaption.c_str());
}

// Hot keys are not part of profiles: on their sub-page the profile controls go.
static void ShowProfileControls(HWND hPage, HWND hSetup, bool bShow, bool bTarget) {
    ShowItem(hPage, IDC_PP_DEFAULT_LIST, bShow);
    ShowItem(hPage, IDC_PP_DEFAULT_LABEL, bShow);
    ShowItem(hPage, IDC_PP_APPLY_ALL, bShow);
    ShowItem(hPage, IDC_PP_APPLY_CURRENT, bShow && bTarget);
    // Id 3 is the Apply command; its button is disabled rather than hidden.
    EnableWindow(GetDlgItem(hSetup, 3), bShow);
    ShowItem(hSetup, IDC_PS_NAME_LABEL, bShow);
    ShowItem(hSetup, IDC_PS_NAME_LIST, bShow);
    ShowItem(hSetup, IDC_PS_SAVE_TO_PROFILE, bShow);
}

void ProfileSettingsPage::ShowSubPage(int nButton, int nSubPage) {
    if (nSubPage < 0 || nSubPage >= kSubPages) return;
    for (int b : kButtons) SetSubPageButtonColors(b, b == nButton);
    if (m_nSubPage != nSubPage && m_ahSub[m_nSubPage]) ShowWindow(m_ahSub[m_nSubPage], SW_HIDE);
    // The new sub-page is current before it is made: making it may give the page the focus.
    m_nSubPage = nSubPage;
    // Sub-pages are made on first use and then kept, so switching back shows the user's unsaved
    // entries again.
    HWND h = m_ahSub[nSubPage] ? m_ahSub[nSubPage] : CreateSubPage(nSubPage);
    ShowProfileControls(m_hPage, m_hSetup, nSubPage != SUBPAGE_HOTKEYS, m_hTarget != nullptr);
    SetProfileSettingsCaption();
    if (h) {
        ShowWindow(h, SW_SHOW);
        SetFocus(h);
    }
}

HWND ProfileSettingsPage::CreateSubPage(int nSubPage) {
    if (nSubPage < 0 || nSubPage >= kSubPages || !m_pRec) return nullptr;
    HWND h = nullptr;
    switch (nSubPage) {
    case SUBPAGE_HOTKEYS: h = ShowHotKeySetup(m_hPage); break;
    case SUBPAGE_TRADE_DEFAULTS:
        m_pTdDlg = new CTradeDefaultsDlg(m_hPage);
        TdDlgSetMarketFilter(m_pTdDlg, PageMarketList(m_nTab));
        TradeDefaultsDlgInit(m_pTdDlg, &m_pRec->Td, g_Host.nInstallType, m_hTarget, nullptr, true);
        h = m_pTdDlg->Create(kTdDlgEmbeddedTemplate, m_hPage, 0, 0);
        // A dialog without a window is discarded at once, so the code that tests m_pTdDlg can rely
        // on a created dialog.
        if (!h) {
            TradeDefaultsDlgFree(m_pTdDlg);
            delete m_pTdDlg;
            m_pTdDlg = nullptr;
        }
        break;
    // Settings and skins edit the same block of the record, which is why ApplyPageToWindows treats
    // them together.
    case SUBPAGE_SETTINGS: h = ShowLevel2PrefsPage(m_hPage, 0, m_pRec->abBlock); break;
    case SUBPAGE_SKINS: h = ShowLevel2SkinsPage(m_hPage, 0, m_pRec->abBlock); break;
    case SUBPAGE_FUNDAMENTALS: {
        DWORD dwOptions = static_cast<DWORD>(m_pRec->nChooserFlags);
        h = ShowDataFieldChooser(m_hPage, m_hTarget, m_pRec->pOwnerList, m_pRec->pAvailList, &dwOptions,
                                 m_pRec->nMaxFields);
        break;
    }
    default: break;
    }
    // Moves the sub-page to the right of the buttons and keeps the size it was created with.
    if (h) SetWindowPos(h, nullptr, 120, 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_ahSub[nSubPage] = h;
    return h;
}

void ProfileSettingsPage::InitProfileSettings() {
    EnableSubPageButtons();
    ShowSubPage(kButtons[m_nSubPage], m_nSubPage);
    HWND hList = GetDlgItem(m_hPage, IDC_PP_DEFAULT_LIST);
    FillProfileCombo(hList);
    LRESULT n = m_sDefault.empty() ? CB_ERR
                                   : SendMessageA(hList, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                  reinterpret_cast<LPARAM>(m_sDefault.c_str()));
    // An unknown or empty default clears the selection, and SaveDefaultProfileChoice then has
    // nothing to record.
    SendMessageA(hList, CB_SETCURSEL, n == CB_ERR ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(n), 0);
    if (m_hTarget) CheckDlgButton(m_hPage, IDC_PP_APPLY_CURRENT, BST_CHECKED);
    else ShowItem(m_hPage, IDC_PP_APPLY_CURRENT, false);
    if (m_nTab >= 0 && m_nTab <= 6) SetDlgItemTextA(m_hPage, IDC_PP_APPLY_ALL, kApplyAll[m_nTab]);
    if (m_nTab == 1 || m_nTab == 5) CheckDlgButton(m_hPage, IDC_PP_APPLY_ALL, BST_CHECKED);
    uint16_t wStyle = 0;
    // Copied out bytewise because the block is a plain byte array, where a direct 16-bit read
    // would break aliasing rules. The value 5 turns the Skins button off.
    memcpy(&wStyle, m_pRec->abBlock + 300, sizeof wStyle);
    if (wStyle == 5) EnableWindow(GetDlgItem(m_hPage, IDC_PP_SKINS), FALSE);
    // Choosing data fields needs a target window and a list of available fields with something in
    // it. This runs after EnableSubPageButtons, which would switch the button on again.
    bool bFields = m_hTarget && m_pRec->pOwnerList && m_pRec->pAvailList && !m_pRec->pAvailList->empty();
    if (!bFields) EnableWindow(GetDlgItem(m_hPage, IDC_PP_FUNDAMENTALS), FALSE);
}

void ProfileSettingsPage::OnProfilePageFocus() {
    // Restores the caption and the profile controls for the current sub-page, then passes the
    // focus on to it. A sub-page still being created has no handle yet and is skipped.
    if (m_hSetup) SetWindowTextA(m_hSetup, m_sCaption.c_str());
    ShowProfileControls(m_hPage, m_hSetup, m_nSubPage != SUBPAGE_HOTKEYS, m_hTarget != nullptr);
    if (HWND h = m_ahSub[m_nSubPage]) {
        ShowWindow(h, SW_SHOW);
        SetFocus(h);
    }
}

LRESULT ProfileSettingsPage::OnProfilePageCommand(WPARAM wParam, LPARAM) {
    int nId = LOWORD(wParam), nCode = HIWORD(wParam);
    switch (nId) {
    case IDOK: return ApplyProfilePage(kSubPageOk);
    case IDCANCEL:
        // The sub-pages that exist are told to cancel; the record is neither pushed to windows nor
        // saved.
        for (HWND h : m_ahSub)
            if (h) SendMessageA(h, WM_COMMAND, kSubPageCancel, 0);
        return 1;
    case 3: return ApplyProfilePage(3);
    case IDC_PP_APPLY_ALL:
        if (nCode != BN_CLICKED) return 1;
        if (IsChecked(IDC_PP_APPLY_ALL)) {
            if (m_hTarget) {
                // "All" includes the current window, so its box is checked and locked. Clearing
                // "all" unlocks the box but leaves it checked.
                CheckDlgButton(m_hPage, IDC_PP_APPLY_CURRENT, BST_CHECKED);
                EnableWindow(GetDlgItem(m_hPage, IDC_PP_APPLY_CURRENT), FALSE);
            }
        } else {
            EnableWindow(GetDlgItem(m_hPage, IDC_PP_APPLY_CURRENT), TRUE);
        }
        return 1;
    default:
        for (int n = 0; n < kSubPages; ++n)
            if (nId == kButtons[n] && nCode == BN_CLICKED) ShowSubPage(nId, n);
        return 1;
    }
}
