// The profile setup view ("KD Settings", view 14433): one tab per trading window kind, each with
// a settings page (view 10992) and its sub-pages (hot keys, trade defaults, settings, skins,
// fundamentals), the "Profile Name" list with "Save to Profile", OK, Cancel and Apply; and the
// profile lists the trading windows show in their menus and combo boxes.
// Dependency rule: as WindowPrefs.h; the view kit only in the .cpp files.
#ifndef KD_DEFAULTS_PROFILESETUP_H
#define KD_DEFAULTS_PROFILESETUP_H

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "defaults/TradeDefaults.h"
#include "defaults/WindowPrefs.h"
#include "toolkit/TabStrip.h"
#include "toolkit/DataFieldSetup.h"

class CTradeDefaultsDlg;
class ProfileManager;
struct tdProfileScratch;

// The record behind one settings page: what the page saves, loads and applies. The last four
// are set only on the page of a Level II family owner window.
struct tdProfileRec {
    TradeDefaults Td;
    BYTE abBlock[kLevel2WindowBlockBytes];
    DataFieldList* pOwnerList;       // the window's chosen data fields (at most three)
    DataFieldList* pAvailList;       // what it chooses from
    int nMaxFields;                  // 3
    int nChooserFlags;               // 33
    tdProfileRec() : abBlock(), pOwnerList(nullptr), pAvailList(nullptr), nMaxFields(0), nChooserFlags(0) {}
    tdProfileRec(const tdProfileRec&) = delete;
    tdProfileRec& operator=(const tdProfileRec&) = delete;
};
// Copies the trade defaults and the Level II block (not the list pointers).
void ProfileRecCopy(tdProfileRec* pTo, const tdProfileRec* pFrom);
// The owner list in the profile file's form (at most three entries).
void ProfileRecFileList(const tdProfileRec* p, tdDataFieldList* pOut);

// Sub-pages of a settings page.
enum { SUBPAGE_HOTKEYS = 0, SUBPAGE_TRADE_DEFAULTS = 1, SUBPAGE_SETTINGS = 2, SUBPAGE_SKINS = 3,
       SUBPAGE_FUNDAMENTALS = 4, kSubPages = 5 };
// The sub-pages' cancel command, and the trade defaults dialog's OK.
const int kSubPageCancel = 8111;
const int kSubPageOk = 5915;

// One tab's page (view 10992).
class ProfileSettingsPage {
public:
    ProfileSettingsPage() = default;
    ~ProfileSettingsPage() { ProfileSettingsPageFree(); }
    ProfileSettingsPage(const ProfileSettingsPage&) = delete;
    ProfileSettingsPage& operator=(const ProfileSettingsPage&) = delete;

    void ProfileSettingsPageInit(int nTab, tdProfileRec* pRec);   // takes the record
    void ProfileSettingsPageFree();
    HWND CreateProfilePage(int nSubPage, HWND hTarget, ProfileManager* pManager);
    void AddDefaultProfileChoice(const char* pszName);
    void SetPageDefaultProfile(const char* pszName);
    bool SetPageProfileName(const char* pszName);
    int ReloadProfilePage(const tdProfileRec* pRec);
    int ApplyProfilePage(int nCommand);
    void ApplyPageToWindows();
    bool SavePageToProfile();
    bool SaveDefaultProfileChoice();
    void SyncPageProfileName();
    void ShowSubPage(int nButton, int nSubPage);
    HWND CreateSubPage(int nSubPage);
    void InitProfileSettings();
    void OnProfilePageFocus();
    void SetProfileSettingsCaption();
    void EnableSubPageButtons();
    void SetSubPageButtonColors(int nButton, bool bSelected);
    static const char* PageMarketList(int nTab);
    LRESULT OnProfilePageCommand(WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ProfileSettingsDlgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

    HWND Window() const { return m_hPage; }
    HWND SubPageWindow(int n) const { return n >= 0 && n < kSubPages ? m_ahSub[n] : nullptr; }
    int TabIndex() const { return m_nTab; }
    int CurrentSubPage() const { return m_nSubPage; }
    const char* DefaultProfile() const { return m_sDefault.c_str(); }
    const char* Caption() const { return m_sCaption.c_str(); }
    tdProfileRec* Record() const { return m_pRec; }
    CTradeDefaultsDlg* TradeDefaultsDialog() const { return m_pTdDlg; }

private:
    void CommitTradeDefaults(bool bEnd);
    void DestroySubPage(int n);
    bool IsChecked(int nId) const;

    HWND m_ahSub[kSubPages] = {};
    HWND m_hSetup = nullptr;
    HWND m_hTarget = nullptr;
    BYTE m_bSpare = 0;
    int m_nSubPage = 0;
    int m_nTab = 0;
    std::string m_sCaption;
    std::string m_sDefault;
    tdProfileRec* m_pRec = nullptr;
    ProfileManager* m_pManager = nullptr;
    CTradeDefaultsDlg* m_pTdDlg = nullptr;
    HWND m_hPage = nullptr;
};

// The view's manager: built by the opener on its stack, shown modally, freed.
class ProfileManager {
public:
    ProfileManager() = default;
    ~ProfileManager() { ProfileManagerFree(); }
    ProfileManager(const ProfileManager&) = delete;
    ProfileManager& operator=(const ProfileManager&) = delete;

    void ProfileManagerInit(HWND hOwner, int nOwnerTab, int nSubPage, DataFieldList* pOwnerList,
                            DataFieldList* pAvailList);
    void ProfileManagerFree();
    void ProfileManagerClear();
    // 1 OK, 2 Cancel (and the failures), 0 when the view could not be made.
    int ShowProfileSetup();
    static LRESULT CALLBACK ProfileSetupDlgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

    bool InitProfileSetup();
    void FillProfileTabs();
    void ReadKdSettingsFile();
    bool WriteKdSettingsFile();
    ProfileSettingsPage* CreateProfilePage(int nTab);
    int SwitchProfile(const char* pszName);
    int SaveProfileAs();
    void OnProfileTabNotify(const NMHDR* pHdr);
    int ShowProfilePage(ProfileSettingsPage* pPage, int nSubPage);
    int OnProfileSetupCommand(WPARAM wParam, HWND hCtrl);

    HWND ViewWindow() const { return m_hView; }
    HWND OwnerWindow() const { return m_hOwner; }
    int OwnerTab() const { return m_nOwnerTab; }
    int CurrentTab() const { return m_nCurrentTab; }
    const char* ProfileName() const { return m_sProfile.c_str(); }
    int PageCount() const { return static_cast<int>(m_Pages.size()); }
    ProfileSettingsPage* Page(int i) const { return i >= 0 && i < PageCount() ? m_Pages[i] : nullptr; }
    ProfileSettingsPage* PageOfTab(int nTab) const;
    CTopTabStrip& TabStrip() { return m_Tabs; }

private:
    // Reads a tab's profile into a new record; null when it does not read.
    tdProfileScratch* ReadPageProfile(const ProfileSettingsPage* pPage, const char* pszName);
    void SelectProfileName();

    int m_nOwnerTab = -1;
    int m_nSubPage = 0;
    int m_nCurrentTab = -1;
    HWND m_hOwner = nullptr;
    DataFieldList* m_pOwnerList = nullptr;
    DataFieldList* m_pAvailList = nullptr;
    std::vector<ProfileSettingsPage*> m_Pages;
    CTopTabStrip m_Tabs;
    std::string m_sProfile;
    std::string m_sSettingsPath;
    int m_bNotFound = 0;
    HWND m_hView = nullptr;
};

// ---- profile lists of the windows ----
// The folder filter of the scans: a directory ".name" other than ".Default" and ".Standard",
// the name 1 to 15 characters without a '.'. Appends the name and answers whether it took it.
bool AddProfileFolder(const WIN32_FIND_DATAA* pFind, std::vector<std::string>* pNames);
// The user profiles found in "Profiles\", unsorted.
std::vector<std::string> ScanProfileFolders();
// Empties the combo and fills it with the user profiles and "<standard>".
void FillProfileCombo(HWND hCombo);
// The profile menu: the user profiles, "<setup...>" and "<standard>" sorted by byte value, as
// the ids 20000 on; the current name (any case) checked. With a table the items go into its
// popup menu under the parent id and the result is null.
struct tdWinTableRec;
HMENU BuildProfileMenu(tdWinTableRec* pTable, const char* pszCurrent, int nParentId);
const int kProfileMenuFirstId = 20000;
// The command ids of the last menu built, with their names.
extern std::map<int, std::string> ProfileMenuMap;

// The selected text of a combo box cut to the length; empty without a selection.
std::string ProfileComboSelection(HWND hCombo, int cchMax);

// The tab's section name ("Level II" ...), "" outside 0 to 5.
const char* ProfileTabSection(int nTab);

#endif
