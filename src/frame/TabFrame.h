// The Tabbed View: a view window (kind 500) that hosts other views, one per tab, above a painted
// tab strip; its files under "TabbedView\" and its prompts; the helpers that find, open and
// list Tabbed Views by name; the generated names of Ticker windows made inside a tab.
// Dependency rule: as the other frame headers.
#ifndef KD_FRAME_TABFRAME_H
#define KD_FRAME_TABFRAME_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include "defaults/ViewDlg.h"
#include "toolkit/TabStrip.h"
#include "frame/ViewRegistry.h"

// Private messages of the tab frame.
const UINT UM_LOADTABVIEW = 5076;       // lParam: the name to load (a 30-byte buffer)
const UINT UM_VIEWLOADSETTINGS = 5010;

// Resource numbers: the frame's template, its tab control, its menu commands.
enum {
    IDD_TAB_FRAME = 2033, IDC_TAB_STRIP = 2034, IDM_SAVE_TABBED_VIEW = 5569, IDM_TAB_SET_DEFAULT = 2001,
    IDM_REMOVE_TAB = 104,
};
const int kMaxTabbedViews = 2;
const int kMaxMenuTabs = 10;
const int kTabNameMax = 259;

// The head of a Tabbed View file: the version word and the 544-byte header; the tab records
// (each a view record as the layout file holds it) follow from offset 548. "TabFrameDef.tfl" is
// the head alone, with count and selection 0.
#pragma pack(push, 1)
struct tdTabFileHead {
    int32_t nVersion;      // 0: always 1, read back but not checked
    int32_t nReserved;     // 4: 0
    int32_t nTabCount;     // 8: 0 when the frame holds only its empty default tab
    int32_t nSelection;    // 12: the selected tab
    int32_t nLeft;         // 16: the frame's normal position
    int32_t nTop;          // 20
    int32_t nWidth;        // 24
    int32_t nHeight;       // 28
    int32_t nShowCmd;      // 32
    uint8_t bMenuShown;    // 36: byte 120 of the frame's view data
    uint8_t abZero[511];   // 37
};
#pragma pack(pop)
static_assert(sizeof(tdTabFileHead) == 548, "tdTabFileHead");
static_assert(offsetof(tdTabFileHead, nTabCount) == 8, "tdTabFileHead.8");
static_assert(offsetof(tdTabFileHead, nSelection) == 12, "tdTabFileHead.12");
static_assert(offsetof(tdTabFileHead, nLeft) == 16, "tdTabFileHead.16");
static_assert(offsetof(tdTabFileHead, nTop) == 20, "tdTabFileHead.20");
static_assert(offsetof(tdTabFileHead, nWidth) == 24, "tdTabFileHead.24");
static_assert(offsetof(tdTabFileHead, nHeight) == 28, "tdTabFileHead.28");
static_assert(offsetof(tdTabFileHead, nShowCmd) == 32, "tdTabFileHead.32");
static_assert(offsetof(tdTabFileHead, bMenuShown) == 36, "tdTabFileHead.36");
const int kTabFileHeaderBytes = 544;
const long kTabRecordsAt = 548;
// The settings record's open-by-name word (set by OpenTabbedViewByName).
const int kOpenByNameOffset = 116;

class CTabFrame : public CViewDlg {
public:
    explicit CTabFrame(HWND hParent);
    ~CTabFrame() override;

    // The object of a live Tabbed View window, or null.
    static CTabFrame* FromWindow(HWND hWnd);

    bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser) override;

    // Tabs.
    HWND CreateTabView(ViewType nKind, int nOption, bool bNew);
    int AddTab(HWND hView, ViewType nKind, int nIndex);
    int SelectTab(int nIndex);
    int ChangeWindowInTab(ViewType nKind, int nOption);
    int RemoveTab(int nIndex);
    bool RemoveTabItem(int nIndex);
    void CloseAllTabs();
    void ShowOnlySelected();
    void SelectTabOfView(HWND hView);
    int FindTabOfView(HWND hView);
    HWND GetViewOfTab(int nIndex);
    bool IsEmptyDefault();
    int TabCount() { return m_Strip.GetItemCount(); }
    int CurrentTab() { return m_Strip.GetCurSel(); }
    // The label of a new tab of the kind: its short name and, for the kinds that carry one, the
    // text (or the kind's pending-open name) formatted " (%s)".
    static void TabLabel(ViewType nKind, const char* pszText, char* pszOut, int cchOut);
    int SetTabText(int nIndex, const char* pszText, HWND hView);
    void GetTabText(int nIndex, char* pszOut, int cchOut);
    void UpdateTabCaption(const char* pszText, int nIndex);
    void OnTabCaption(HWND hView, const char* pszText);
    // The strip's context menu, and the command chosen in it (tab under the cursor, or -1).
    // At the cursor (a right click on the strip) or at the selected tab (the menu key).
    void OnContextMenu(bool bKeyboard);
    HMENU BuildContextMenu();
    void RunContextCommand(UINT uCmd, int nTab);
    static HMENU BuildViewMenu(UINT uBase);
    void UpdateMinTrackSize();
    void Layout(int nState, int nWidth, int nHeight);

    // Files and prompts.
    bool Save();
    bool WriteTabs(FILE* f);
    bool SavePlacementDefault();
    bool LoadNamed(const char* pszName, bool bReposition);
    bool ReadTabs(FILE* f, bool bInteractive, bool bReposition);
    int OnLoadTabView(const char* pszName);
    int AskSaveTabbedView();

    const char* Name() const { return m_szName; }
    bool IsModified() const { return m_bModified != 0; }
    void SetModified(bool b) { m_bModified = b ? 1 : 0; }
    HWND HostedView() const { return m_hHosted; }
    CBottomTabStrip& Strip() { return m_Strip; }
    int MinTrackWidth() const { return m_nMinTrackWidth; }
    int MinTrackHeight() const { return m_nMinTrackHeight; }

private:
    void OnInitDialog(HWND hWnd);
    void OnHostedViewDestroyed(HWND hView);
    void CloseHostedView(HWND hView);
    void AddDefaultTab();
    void SetCaptionFromName();
    void NameIntoSettings();
    void SizeAndCentre(int nWidth, int nHeight);

    CBottomTabStrip m_Strip;
    int m_nMinTrackWidth = 100;
    int m_nMinTrackHeight = 40;
    BYTE m_bModified = 0;
    BYTE m_bBusy = 0;
    HWND m_hHosted = nullptr;
    char m_szName[kTabNameMax + 1] = "";
    HFONT m_hStripFont = nullptr;
};

// Opens a new Tabbed View under the view limit and the two-frame limit; its window or none.
HWND OpenTabbedView(HWND hOwner);
// The opener of kind 500 for layouts, the toggle and OpenViewOfType.
void InstallTabFrameOpener();
// Shows a tab-hosted view through its tab frame: 1 when its parent is a tab frame.
int ActivateHostedView(HWND hView);
int IsViewInTabFrame(HWND hView);
HWND GetTabFrameShownView(HWND hFrame);

HWND FindTabbedView(const char* pszName);
HWND OpenTabbedViewByName(const char* pszName);
HWND GetTopTabFrame();
int LoadTabbedViewInTop(const char* pszName);
void FillTabbedViewCombo(HWND hControlBar, HWND hFrame);
void RefreshTabbedViewCombo(HWND hFrame);
int OnTabbedViewComboSelect(HWND hControlBar);
// A name is a Tabbed View name when it and ".tfl" make a bare file name (at most 259).
bool IsTabbedViewName(const char* pszName);

// The generated Ticker names: "TIC01" ... (without ".WAF"). The two checks stand for the quote
// windows' ticker file reader and open-ticker search; tests may replace them.
struct TickerNameChecks {
    bool (*pfnIsSetUp)(const char* pszFile) = nullptr;   // the file holds a set-up ticker
    bool (*pfnIsInUse)(const char* pszFile) = nullptr;   // an open Ticker window uses it
};
extern TickerNameChecks g_TickerNameChecks;
void NextFreeTickerName(char* pszOut, int cchOut);
void PrepareTickerTemplate(ViewType nKind, int nStyle);
// The pending-open settings of a kind made ready for a fresh window.
void ResetViewTemplate(ViewType nKind);

#endif
