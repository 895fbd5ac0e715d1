// The profile setup view ("KD Settings"): its manager, tabs, profile choice, switching and
// saving under a new name, "KDSettings.def", and the profile lists of the trading windows.
#include "defaults/ProfileSetup.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <memory>

#include "../../resources/profilesetup_ids.h"
#include "SpreadTicket.h"
#include "WinTbl.h"
#include "batch/Batch.h"
#include "defaults/DefaultsOpeners.h"
#include "defaults/TdDialog.h"
#include "level2/Level2Profile.h"
#include "links/LoginAccount.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

// The prefix is joined to fmt by literal concatenation, so fmt must be a string literal, not a
// variable.
#define SETUP_LOG(fmt, ...) LogEvent("%s,(%d):" fmt, "ProfileSetup", __LINE__, ##__VA_ARGS__)

// Menu id to profile name for the menu built last. BuildProfileMenu clears and refills it, so an
// id is valid only until the next build.
std::map<int, std::string> ProfileMenuMap;

namespace {

// Windows forbids angle brackets in file names, so none of these entries can clash with a profile
// folder.
const char kStandard[] = "<standard>";
const char kLocal[] = "<local>";
const char kSaveAs[] = "<save as...>";
const char kSetup[] = "<setup...>";

void ErrorBox(HWND hOwner, const char* pszText) { ShowMessageBox(hOwner, pszText, "Error", MB_OK | MB_ICONERROR); }

// The tabs whose owner record carries data field lists; CreateProfilePage handles the same three
// in the default branch of its switch.
bool IsLevel2FamilyTab(int nTab) { return nTab == 0 || nTab == 2 || nTab == 3; }

// Null until the user pointer is set, or when the view found belongs to another window.
// ProfileSetupDlgProc relies on that null to recognise its first WM_INITDIALOG.
ProfileManager* ManagerOf(HWND hWnd) {
    HVIEW v = vwGetView(hWnd);
    return v && vwGetViewWindow(v) == hWnd ? static_cast<ProfileManager*>(vwGetViewUserPtr(v)) : nullptr;
}

} // namespace

// Gives an empty string when nothing is selected or the text does not fit. A cchMax of 5 cuts
// "Morning" to "Morni"; a negative one cuts nothing.
std::string ProfileComboSelection(HWND hCombo, int cchMax) {
    LRESULT n = SendMessageA(hCombo, CB_GETCURSEL, 0, 0);
    if (n < 0) return std::string();
    char sz[256] = "";
    // CB_GETLBTEXT takes no buffer size, so the length is checked first: 255 characters and the
    // terminator just fit.
    if (SendMessageA(hCombo, CB_GETLBTEXTLEN, static_cast<WPARAM>(n), 0) >= static_cast<LRESULT>(sizeof sz)) return std::string();
    SendMessageA(hCombo, CB_GETLBTEXT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(sz));
    if (cchMax >= 0 && cchMax < static_cast<int>(sizeof sz)) sz[cchMax] = 0;
    return sz;
}

// A scratch record with a list of its own, for a switch.
struct tdProfileScratch {
    // rec.pOwnerList may point at the list beside it, so a scratch is passed by pointer and never
    // copied.
    tdProfileRec rec;
    DataFieldList list;
};

const char* ProfileTabSection(int nTab) { return ProfileSectionName(ProfileTabToType(nTab)); }

// ---- the manager ----

void ProfileManager::ProfileManagerInit(HWND hOwner, int nOwnerTab, int nSubPage, DataFieldList* pOwnerList,
                                        DataFieldList* pAvailList) {
    // Drops the pages of an earlier use before the new owner is stored, so one manager can be
    // initialised repeatedly.
    ProfileManagerClear();
    m_nOwnerTab = nOwnerTab;
    m_nSubPage = nSubPage;
    m_nCurrentTab = -1;
    m_hOwner = hOwner;
    m_pOwnerList = pOwnerList;
    m_pAvailList = pAvailList;
    // With an owner window the name stays empty until CreateProfilePage reads it from that
    // window's record. Without one, every page starts from the standard profile.
    m_sProfile = hOwner ? "" : kStandard;
    char sz[MAX_PATH];
    KdSettingsPath(sz, sizeof sz);
    m_sSettingsPath = sz;
}

// Deletes the pages, which m_Pages owns, but keeps the settings path and the two list pointers;
// ProfileManagerFree resets those as well. The lists belong to the caller and are not deleted.
void ProfileManager::ProfileManagerClear() {
    m_nOwnerTab = m_nCurrentTab = -1;
    m_hOwner = nullptr;
    m_nSubPage = 0;
    m_bNotFound = 0;
    m_hView = nullptr;
    for (ProfileSettingsPage* p : m_Pages) delete p;
    m_Pages.clear();
    m_sProfile.clear();
}

void ProfileManager::ProfileManagerFree() {
    ProfileManagerClear();
    m_sSettingsPath.clear();
    m_pOwnerList = m_pAvailList = nullptr;
}

// Null is a normal answer: a tab has no page when its right is missing.
ProfileSettingsPage* ProfileManager::PageOfTab(int nTab) const {
    for (ProfileSettingsPage* p : m_Pages)
        if (p->TabIndex() == nTab) return p;
    return nullptr;
}

// Runs the view modally and passes on its code: the dialog ends with 1 for OK and with 2 for
// cancel or a failed setup. An unsupported tab or a failed run also gives 2, and 0 comes back when
// no view could be opened.
int ProfileManager::ShowProfileSetup() {
    HWND hFrame = g_Host.hFrame;
    if (m_nOwnerTab < 0 || m_nOwnerTab > 5) {
        ShowMessageBox(hFrame, "Unsupported!", "Errror", MB_OK | MB_ICONERROR);
        return 2;
    }
    HWND hParent = m_hOwner ? m_hOwner : hFrame;
    KdView v = OpenModalView(g_Host.hInstance, IDD_PROFILE_SETUP, hParent, ProfileSetupDlgProc, this);
    if (!v) return 0;
    m_hView = vwGetViewWindow(static_cast<HVIEW>(v));
    vwSetViewUserPtr(static_cast<HVIEW>(v), this);
    int nCode = RunViewModal(v, 1);
    // The window is gone once the modal run returns, so the handle must not be kept.
    m_hView = nullptr;
    if (nCode == -1) {
        ShowMessageBox(hParent, "Unable to display view", "System Error", MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
        return 2;
    }
    return nCode;
}

LRESULT CALLBACK ProfileManager::ProfileSetupDlgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    ProfileManager* m = ManagerOf(hWnd);
    if (uMsg == WM_INITDIALOG && !m) {
        m = reinterpret_cast<ProfileManager*>(lParam);
        // From here on ManagerOf finds the manager for later messages, whose lParam no longer
        // carries it.
        if (m) vwSetViewUserPtr(vwGetView(hWnd), m);
    }
    if (m) {
        // Set ahead of the handlers because they look up their controls and parent their error
        // boxes through m_hView.
        m->m_hView = hWnd;
        switch (uMsg) {
        case WM_NOTIFY:
            if (wParam == IDC_PS_TABS) m->OnProfileTabNotify(reinterpret_cast<const NMHDR*>(lParam));
            break;
        case WM_INITDIALOG:
            if (!m->InitProfileSetup()) vwEndView(vwGetView(hWnd), 2);
            break;
        case WM_COMMAND:
            // An answer of 0 means handled; other commands go on to DefViewProc.
            if (m->OnProfileSetupCommand(wParam, reinterpret_cast<HWND>(lParam)) == 0) return 0;
            break;
        case WM_CLOSE:
            // Closing takes the Cancel route, so the pages get their IDCANCEL too.
            m->OnProfileSetupCommand(IDCANCEL, nullptr);
            return 0;
        default: break;
        }
    }
    return DefViewProc(hWnd, uMsg, wParam, lParam);
}

// The order matters: FillProfileTabs makes the pages and settles m_sProfile, ReadKdSettingsFile
// then gives those pages their defaults, and only then can the name list select the profile.
bool ProfileManager::InitProfileSetup() {
    if (m_nOwnerTab < 0 || m_nOwnerTab > 5) return false;
    FillProfileTabs();
    ReadKdSettingsFile();
    m_nCurrentTab = m_nOwnerTab;
    ProfileSettingsPage* pOwner = PageOfTab(m_nOwnerTab);
    // The owner's page is missing when its window's settings could not be read; the caller then
    // ends the view with 2.
    if (!pOwner) return false;
    // The item is found by its page pointer, since item positions shift when a tab is left out.
    for (int i = 0, n = m_Tabs.GetItemCount(); i < n; ++i)
        if (m_Tabs.GetItemData(i) == reinterpret_cast<LPARAM>(pOwner)) {
            m_Tabs.SetCurSel(i);
            TabCtrl_HighlightItem(m_Tabs.Window(), i, TRUE);
        }
    ShowProfilePage(pOwner, m_nSubPage);
    HWND hList = GetDlgItem(m_hView, IDC_PS_NAME_LIST);
    FillProfileCombo(hList);
    SendMessageA(hList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kSaveAs));
    SelectProfileName();
    // The standard profile counts as a named one here; only an empty or local name leaves the box
    // unchecked.
    bool bSave = !m_sProfile.empty() && m_sProfile != kLocal;
    CheckDlgButton(m_hView, IDC_PS_SAVE_TO_PROFILE, bSave ? BST_CHECKED : BST_UNCHECKED);
    InvalidateRect(m_Tabs.Window(), nullptr, TRUE);
    return true;
}

// Makes the list show m_sProfile. An empty name, or one not in the list such as the local one,
// clears the selection.
void ProfileManager::SelectProfileName() {
    HWND hList = GetDlgItem(m_hView, IDC_PS_NAME_LIST);
    LRESULT n = m_sProfile.empty() ? CB_ERR
                                   : SendMessageA(hList, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                  reinterpret_cast<LPARAM>(m_sProfile.c_str()));
    SendMessageA(hList, CB_SETCURSEL, n == CB_ERR ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(n), 0);
}

void ProfileManager::FillProfileTabs() {
    m_Tabs.Attach(GetDlgItem(m_hView, IDC_PS_TABS));
    const int kOrder[6] = {4, 0, 2, 1, 3, 5};
    // The owner's page comes first because reading it sets m_sProfile and m_bNotFound, which
    // decide what the other pages load. It is also made without asking for the rights tested
    // below.
    CreateProfilePage(m_nOwnerTab);
    for (int nTab : kOrder) {
        if (nTab == m_nOwnerTab) continue;
        if (nTab == 1 && !SpindrelRight) continue;
        if (nTab == 5 && !PairsRight) continue;
        CreateProfilePage(nTab);
    }
    int nItem = 0;
    // Items go in by tab number, not in creation order. If tab 1 has no page, tab 2 becomes item
    // 1, so code must get from item to page through the item data.
    for (int nTab = 0; nTab < kProfileTabs; ++nTab) {
        ProfileSettingsPage* p = PageOfTab(nTab);
        if (!p) continue;
        m_Tabs.InsertItem(TCIF_TEXT | TCIF_PARAM, nItem++, ProfileTabSection(nTab), -1, reinterpret_cast<LPARAM>(p));
    }
    m_Tabs.SetColors(TSS_OWNER);
}

bool ProfileManager::WriteKdSettingsFile() {
    // Binary mode keeps the explicit \r\n pairs as written; text mode would turn each into \r\r\n.
    FILE* f = fopen(m_sSettingsPath.c_str(), "wb");
    if (!f) return false;
    bool bOk = true;
    for (int nTab = 0; nTab < kProfileTabs; ++nTab)
        bOk = fprintf(f, "\r\n[%s]\r\nDEFAULT_PROFILE=%s\r\n", ProfileTabSection(nTab), kStandard) > 0 && bOk;
    // fclose stands first so that the file is closed even after a failed write, and a failure on
    // the final flush is reported too.
    return fclose(f) == 0 && bOk;
}

void ProfileManager::ReadKdSettingsFile() {
    // Opened only to see whether it is there; if not, a file naming the standard profile for every
    // tab is written before the reads below.
    FILE* f = fopen(m_sSettingsPath.c_str(), "r");
    if (f) fclose(f);
    else WriteKdSettingsFile();
    for (ProfileSettingsPage* p : m_Pages) {
        if (p->TabIndex() < 0 || p->TabIndex() > 5) continue;
        char sz[kMaxProfileName + 1] = "";
        GetPrivateProfileStringA(ProfileTabSection(p->TabIndex()), "DEFAULT_PROFILE", "", sz, sizeof sz,
                                 m_sSettingsPath.c_str());
        // An empty or missing entry leaves the page's default as it is.
        if (sz[0]) p->SetPageDefaultProfile(sz);
    }
}

// Builds one tab's record and wraps it in a page. The owner's tab reads the live settings of the
// owner window, the others read a profile file. Null means a bad tab number or an unreadable
// owner.
ProfileSettingsPage* ProfileManager::CreateProfilePage(int nTab) {
    std::unique_ptr<tdProfileRec> rec(new tdProfileRec);
    std::string sName = m_sProfile;
    // The local name stands for settings without a profile file to load, and a name already found
    // missing would fail for each tab, so both fall back to the standard profile.
    if (sName.empty() || _stricmp(sName.c_str(), kLocal) == 0 || m_bNotFound) sName = kStandard;
    if (nTab < 0 || nTab > 5) return nullptr;
    int nType = ProfileTabToType(nTab);
    if (nTab == m_nOwnerTab && m_hOwner) {
        bool bRead = false;
        switch (nTab) {
        case 1: bRead = ReadSpreadTicketProfileRecord(m_hOwner, &rec->Td); break;
        case 4: bRead = ReadBatchProfileRecord(m_hOwner, &rec->Td); break;
        case 5: bRead = ReadPairsProfileRecord(m_hOwner, &rec->Td); break;
        // Tabs 0, 2 and 3 arrive here, the range having been checked above. Only they get list
        // pointers, and SaveProfileAs saves a list only for a record with pOwnerList set.
        default: {
            int nKind = 0;
            bRead = ReadLevel2ProfileParts(m_hOwner, &nKind, &rec->Td, rec->abBlock, nullptr);
            rec->nChooserFlags = 33;
            rec->nMaxFields = 3;
            rec->pOwnerList = m_pOwnerList;
            rec->pAvailList = m_pAvailList;
            break;
        }
        }
        if (!bRead) return nullptr;
        m_sProfile = TdProfileName(&rec->Td);
        // A missing profile does not stop the view: this page keeps the window's own settings, and
        // m_bNotFound sends the later pages to the standard profile.
        if (!ProfileExists(m_sProfile.c_str(), nType)) {
            ErrorBox(m_hView, "Profile not found.");
            m_bNotFound = 1;
        }
    } else if (!LoadProfileFile(sName.c_str(), nType, &rec->Td, rec->abBlock, nullptr)) {
        SETUP_LOG("Error:Failed to load profile: %s for %s", m_sProfile.c_str(), ProfileTabSection(nTab));
        ErrorBox(m_hView, "Failed to load profiles");
    }
    // A tab's record always names the tab's kind, so that a save writes the tab's file.
    rec->Td.Flat.bWindowType = static_cast<uint8_t>(nType);
    ProfileSettingsPage* p = new ProfileSettingsPage;
    // release() hands the record to the page, so it must not be deleted here as well.
    p->ProfileSettingsPageInit(nTab, rec.release());
    m_Pages.push_back(p);
    return p;
}

// Reads a profile for a page without touching the page. The caller owns the result; null means the
// load failed.
tdProfileScratch* ProfileManager::ReadPageProfile(const ProfileSettingsPage* pPage, const char* pszName) {
    int nTab = pPage->TabIndex();
    int nType = ProfileTabToType(nTab);
    std::unique_ptr<tdProfileScratch> s(new tdProfileScratch);
    tdDataFieldList list = {};
    // Only the page made from an owner window has a list to replace, so the file's list is not
    // asked for elsewhere.
    bool bList = nTab == m_nOwnerTab && m_hOwner && IsLevel2FamilyTab(nTab);
    if (!LoadProfileFile(pszName, nType, &s->rec.Td, s->rec.abBlock, bList ? &list : nullptr)) return nullptr;
    s->rec.Td.Flat.bWindowType = static_cast<uint8_t>(nType);
    if (bList) {
        // The count comes from the file, so the loop is also bounded by the size of the entry
        // array.
        for (int i = 0; i < list.nCount && i < kProfileListEntries; ++i) {
            DataFieldItem item;
            memcpy(&item, list.aEntry[i], sizeof item);
            s->list.push_back(item);
        }
        // The pointer leads into the scratch itself and dies with it.
        s->rec.pOwnerList = &s->list;
    }
    return s.release();
}

// Returns 1 on success or when the profile is already current, in which case nothing is reread and
// edits on the pages stay. It does not set m_sProfile; the caller does that after success.
int ProfileManager::SwitchProfile(const char* pszName) {
    if (!pszName || !*pszName) return 0;
    if (m_sProfile == pszName) return 1;
    // Every page's profile is read before any page takes one: a failure changes no page.
    std::vector<tdProfileScratch*> recs;
    bool bOk = true;
    for (ProfileSettingsPage* p : m_Pages) {
        tdProfileScratch* r = ReadPageProfile(p, pszName);
        if (!r) {
            bOk = false;
            break;
        }
        recs.push_back(r);
    }
    // recs was filled in the order of m_Pages, so equal indexes belong together. The scratches are
    // deleted right after this, so a page must copy what it needs, the list included.
    if (bOk)
        for (size_t i = 0; i < m_Pages.size(); ++i) m_Pages[i]->ReloadProfilePage(&recs[i]->rec);
    for (tdProfileScratch* s : recs) delete s;
    if (!bOk) {
        SETUP_LOG("Error: Failed to switch profiles");
        return 0;
    }
    if (ProfileSettingsPage* p = PageOfTab(m_nCurrentTab)) ShowProfilePage(p, p->CurrentSubPage());
    return 1;
}

// Saves every page under a name asked for here and makes it the current profile. Returns 0 when
// the name dialog gives no name or a save fails; m_sProfile changes only after all files are
// written.
int ProfileManager::SaveProfileAs() {
    char szName[kMaxProfileName + 1] = "";
    if (!ProfileNameDlg(m_hView, szName)) return 0;
    for (ProfileSettingsPage* p : m_Pages) {
        p->SetPageProfileName(szName);
        // The record carries the profile name itself, so it is renamed before it is written.
        tdProfileRec* r = p->Record();
        TdSetProfileName(&r->Td, szName);
        tdDataFieldList list = {};
        ProfileRecFileList(r, &list);
        if (!SaveProfileFile(szName, r->Td.Flat.bWindowType, &r->Td, r->abBlock, r->pOwnerList ? &list : nullptr)) {
            ErrorBox(m_hView, "Failed to save profile");
            SETUP_LOG("Error: Failed to save profile");
            return 0;
        }
        p->AddDefaultProfileChoice(szName);
    }
    // Every profile has a file of every kind, also of those the view did not show.
    const struct { int nType; int bRight; } kHidden[2] = {{PT_PAIRS, PairsRight}, {PT_SPINDREL, SpindrelRight}};
    for (const auto& h : kHidden) {
        // With the right present, FillProfileTabs made a page for this kind and the loop above has
        // saved it.
        if (h.bRight) continue;
        TradeDefaults td;
        BYTE abBlock[kLevel2WindowBlockBytes];
        if (!LoadProfileFile(kStandard, h.nType, &td, abBlock, nullptr))
            SETUP_LOG("Error:Failed to load profile - %s.", kStandard);
        // The hidden kind is a copy of the standard profile, so its name and kind are set to match
        // the file it goes into.
        TdSetProfileName(&td, szName);
        td.Flat.bWindowType = static_cast<uint8_t>(h.nType);
        if (!SaveProfileFile(szName, h.nType, &td, nullptr, nullptr)) {
            ErrorBox(m_hView, "Failed to save profile");
            SETUP_LOG("Error: Failed to save profile");
            return 0;
        }
    }
    HWND hList = GetDlgItem(m_hView, IDC_PS_NAME_LIST);
    // Saving over an existing profile must not list its name twice.
    if (SendMessageA(hList, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(szName)) == CB_ERR)
        SendMessageA(hList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(szName));
    m_sProfile = szName;
    SelectProfileName();
    return 1;
}

// TCN_SELCHANGING arrives while the old tab is still selected, TCN_SELCHANGE once the new one is.
// Going from tab 0 to tab 2, the first call therefore hides page 0 and the second shows page 2 and
// leaves m_nCurrentTab at 2.
void ProfileManager::OnProfileTabNotify(const NMHDR* pHdr) {
    if (!pHdr) return;
    int nSel = m_Tabs.GetCurSel();
    ProfileSettingsPage* p = nSel >= 0 ? reinterpret_cast<ProfileSettingsPage*>(m_Tabs.GetItemData(nSel)) : nullptr;
    if (!p) return;
    m_nCurrentTab = p->TabIndex();
    if (pHdr->code == TCN_SELCHANGING) {
        if (p->Window()) ShowWindow(p->Window(), SW_HIDE);
    } else if (pHdr->code == TCN_SELCHANGE) {
        // The sub-page counts only on the first visit, when the window is created; later visits
        // show the page as it was left.
        ShowProfilePage(p, SUBPAGE_TRADE_DEFAULTS);
        if (p->Window()) InvalidateRect(p->Window(), nullptr, TRUE);
    }
}

// Page windows are created on first showing, so a page never visited has none, and other methods
// must test Window() before using it. Returns 0, or -1 on failure.
int ProfileManager::ShowProfilePage(ProfileSettingsPage* pPage, int nSubPage) {
    if (!pPage) return -1;
    if (pPage->Window()) {
        ShowWindow(pPage->Window(), SW_SHOW);
    } else {
        // Only the owner's page gets a window to work on; the others are created with a null
        // target.
        HWND hTarget = pPage->TabIndex() == m_nOwnerTab ? m_hOwner : nullptr;
        if (!pPage->CreateProfilePage(nSubPage, hTarget, this)) {
            ErrorBox(m_hView, "Window Creation Failed");
            SETUP_LOG("Error: Window creation failed");
            return -1;
        }
    }
    SendMessageA(pPage->Window(), WM_SETFOCUS, 0, 0);
    return 0;
}

// Returns 0 for a handled command and 1 for one that the default procedure should see.
int ProfileManager::OnProfileSetupCommand(WPARAM wParam, HWND) {
    int nId = LOWORD(wParam), nCode = HIWORD(wParam);
    HVIEW v = vwGetView(m_hView);
    HWND hList = GetDlgItem(m_hView, IDC_PS_NAME_LIST);
    switch (nId) {
    case IDOK:
    // Command 3 does the same work as OK but leaves the view open.
    case 3: {
        // Without the check mark the settings count as local, so the name is changed before the
        // pages get their command.
        if (IsDlgButtonChecked(m_hView, IDC_PS_SAVE_TO_PROFILE) != BST_CHECKED) {
            m_sProfile = kLocal;
            SendMessageA(hList, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        }
        // Cleared so that a refusal from an earlier attempt does not stop this one.
        TdEntryRefused = false;
        for (ProfileSettingsPage* p : m_Pages) {
            if (!p->Window()) continue;
            // A page answers 0 when it refused an entry or could not save: the view stays.
            LRESULT r = SendMessageA(p->Window(), WM_COMMAND, nId == IDOK ? IDOK : 3, 0);
            // The first refusal ends the round: pages before it have already carried out the
            // command, those after it have not been asked.
            if (TdEntryRefused || r == 0) return 0;
        }
        if (nId == IDOK) vwEndView(v, 1);
        return 0;
    }
    case IDCANCEL:
        for (ProfileSettingsPage* p : m_Pages)
            if (p->Window()) SendMessageA(p->Window(), WM_COMMAND, IDCANCEL, 0);
        vwEndView(v, 2);
        return 0;
    case IDC_PS_SAVE_AS:
        SaveProfileAs();
        return 0;
    case IDC_PS_SAVE_TO_PROFILE:
        // Saving to a profile needs a named one, so the check mark is taken back when the name is
        // empty or local.
        if (IsDlgButtonChecked(m_hView, IDC_PS_SAVE_TO_PROFILE) == BST_CHECKED &&
            (m_sProfile.empty() || m_sProfile == kLocal))
            CheckDlgButton(m_hView, IDC_PS_SAVE_TO_PROFILE, BST_UNCHECKED);
        return 0;
    case IDC_PS_NAME_LIST: {
        if (nCode != CBN_SELCHANGE) return 1;
        std::string s = ProfileComboSelection(hList, kMaxProfileName);
        if (s.empty()) return 0;
        bool bOk;
        if (s == kSaveAs) {
            bOk = SaveProfileAs() != 0;
        } else {
            bOk = SwitchProfile(s.c_str()) != 0;
            // SaveProfileAs sets m_sProfile itself; SwitchProfile leaves it to this line.
            if (bOk) m_sProfile = s;
        }
        // The list already shows the new choice, so after a failure or a cancelled name it is set
        // back to the profile still in force.
        if (!bOk) SelectProfileName();
        return 0;
    }
    default: return 1;
    }
}

// ---- the profile lists ----

bool AddProfileFolder(const WIN32_FIND_DATAA* pFind, std::vector<std::string>* pNames) {
    // A profile is a folder whose name starts with a dot: ".Morning" is added as "Morning", while
    // "Morning", ".Default" and ".a.b" are refused. Returns true only when a name was added.
    if (!pFind || !pNames || !(pFind->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    const char* psz = pFind->cFileName;
    if (psz[0] != '.' || _stricmp(psz, ".Default") == 0 || _stricmp(psz, ".Standard") == 0) return false;
    size_t n = strlen(psz + 1);
    // The length excludes the leading dot. The entry "." fails with length 0, and ".." fails on
    // its second dot.
    if (n < 1 || n > static_cast<size_t>(kMaxProfileName) || strchr(psz + 1, '.')) return false;
    pNames->push_back(psz + 1);
    return true;
}

std::vector<std::string> ScanProfileFolders() {
    std::vector<std::string> names;
    char szPattern[MAX_PATH];
    // No separator is put in, so ProfilesFolder must already end with one.
    snprintf(szPattern, sizeof szPattern, "%s.*", ProfilesFolder);
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(szPattern, &fd);
    if (h == INVALID_HANDLE_VALUE) return names;
    // FindFirstFileA has already filled fd, so the entry is handled before the next is fetched.
    do AddProfileFolder(&fd, &names);
    while (FindNextFileA(h, &fd));
    FindClose(h);
    return names;
}

void FillProfileCombo(HWND hCombo) {
    if (!hCombo) return;
    SendMessageA(hCombo, CB_RESETCONTENT, 0, 0);
    for (const std::string& s : ScanProfileFolders())
        SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
    // The standard entry is added by hand because the scan skips the ".Standard" folder.
    SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kStandard));
}

// Builds the menu in one of two places. With a table the items go under nParentId and the result
// is null; without one they go into a new popup menu, which the caller must destroy.
HMENU BuildProfileMenu(tdWinTableRec* pTable, const char* pszCurrent, int nParentId) {
    HMENU hMenu = pTable ? nullptr : CreatePopupMenu();
    std::vector<std::string> names = ScanProfileFolders();
    names.push_back(kStandard);
    names.push_back(kSetup);
    // Byte order puts digits before "<", and capitals before small letters: "1st", "<setup...>",
    // "<standard>", "Zeta", "alpha".
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return strcmp(a.c_str(), b.c_str()) < 0;
    });
    ProfileMenuMap.clear();
    int nId = kProfileMenuFirstId;
    for (const std::string& s : names) {
        bool bCurrent = pszCurrent && _stricmp(pszCurrent, s.c_str()) == 0;
        if (pTable) {
            WtAddMenuItem(pTable, nParentId, 0, nId, s.c_str());
            if (bCurrent) WtSetMenuItemState(pTable, nParentId, nId, MF_CHECKED);
        } else if (hMenu) {
            AppendMenuA(hMenu, MF_STRING, static_cast<UINT_PTR>(nId), s.c_str());
            if (bCurrent) CheckMenuItem(hMenu, static_cast<UINT>(nId), MF_BYCOMMAND | MF_CHECKED);
        }
        // The map is filled for both kinds of menu, so a chosen id can be turned back into its
        // name.
        ProfileMenuMap[nId] = s;
        ++nId;
    }
    return hMenu;
}

// ---- the frame's opener ----

void OpenKdSettings(HWND) {
    // Opens the view on tab 0 without an owner window: the frame becomes the parent, and every
    // page loads the standard profile from its file.
    ProfileManager m;
    m.ProfileManagerInit(nullptr, 0, SUBPAGE_TRADE_DEFAULTS, nullptr, nullptr);
    m.ShowProfileSetup();
    m.ProfileManagerFree();
}
