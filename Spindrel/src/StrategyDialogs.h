// The strategy tabs' small dialogs: the strategy manager window (14408: the saved strategies, a
// preview of the selected one, Delete, Load, Save, Close), "Rename Strategy" (14409), "Select
// Symbol" (14410) and the Yes-to-All question (14411) that every save and duplicate question of
// the strategy windows uses. Each paints a light grey background, places its labels, buttons
// and check boxes itself and is centred over its owner.
// Dependency rule: this library's headers, toolkit and table headers.
#ifndef KD_SPINDREL_STRATEGYDIALOGS_H
#define KD_SPINDREL_STRATEGYDIALOGS_H

#include <stdint.h>
#include <windows.h>

#include <string>

#include "StrategyManager.h"
#include "StrategyRec.h"
#include "toolkit/Wrappers.h"

struct tdWinTableRec;

enum {
    IDD_STRATEGY_MANAGER_DLG = 14408, IDD_RENAME_STRATEGY_DLG = 14409, IDD_SELECT_SYMBOL_DLG = 14410,
    IDD_YES_TO_ALL_DLG = 14411, UM_LOADSTRATEGY_MSG = 2124, UM_EDIT_ENTER = 16001,
    IDC_YTA_LINE1 = 1049, IDC_YTA_LINE2 = 1050, IDC_YTA_CHECK = 1028,
    IDC_RENAME_EDIT = 1029, IDC_RENAME_USER = 1030, IDC_RENAME_SUFFIX = 1031,
    IDC_SELECT_SYMBOL_COMBO = 1032,
    IDC_SM_LIST = 1037, IDC_SM_NAME = 1038, IDC_SM_LEGS = 1039, IDC_SM_SETTINGS = 1040,
    IDC_SM_DELETE = 1033, IDC_SM_LOAD = 1034, IDC_SM_SAVE = 1035, IDC_SM_NO_SHOW = 1036,
};

// A row of the manager's legs preview (SPREADLEGWINTBL).
struct SPREADLEGWINTBL {
    char szSide[32];        // 0
    int32_t iRatio;         // 32
    char szDescription[40]; // 36
    int32_t iAmount;        // 76
    float fLmtMkt;          // 80
};
static_assert(sizeof(SPREADLEGWINTBL) == 84, "SPREADLEGWINTBL");
static_assert(offsetof(SPREADLEGWINTBL, iRatio) == 32, "SPREADLEGWINTBL.iRatio");
static_assert(offsetof(SPREADLEGWINTBL, szDescription) == 36, "SPREADLEGWINTBL.szDescription");
static_assert(offsetof(SPREADLEGWINTBL, iAmount) == 76, "SPREADLEGWINTBL.iAmount");
static_assert(offsetof(SPREADLEGWINTBL, fLmtMkt) == 80, "SPREADLEGWINTBL.fLmtMkt");

// The row of the manager's trade settings preview (TRADESETTINGSWINTBL).
struct TRADESETTINGSWINTBL {
    char szOrderType[16];   // 0
    char szNetPrice[32];    // 16
    char szExpiration[32];  // 48
    char szRoute[8];        // 80
    char szTradeType[32];   // 88
    char szDelta[32];       // 120
    char szDelta1[32];      // 152
    char szChamHdrs[32];    // 184
    char szChamCode[6][32]; // 216
};
static_assert(sizeof(TRADESETTINGSWINTBL) == 408, "TRADESETTINGSWINTBL");
static_assert(offsetof(TRADESETTINGSWINTBL, szNetPrice) == 16, "TRADESETTINGSWINTBL.szNetPrice");
static_assert(offsetof(TRADESETTINGSWINTBL, szRoute) == 80, "TRADESETTINGSWINTBL.szRoute");
static_assert(offsetof(TRADESETTINGSWINTBL, szTradeType) == 88, "TRADESETTINGSWINTBL.szTradeType");
static_assert(offsetof(TRADESETTINGSWINTBL, szChamHdrs) == 184, "TRADESETTINGSWINTBL.szChamHdrs");
static_assert(offsetof(TRADESETTINGSWINTBL, szChamCode) == 216, "TRADESETTINGSWINTBL.szChamCode");

// The program-wide "show the manager on a symbol change" setting (on at start, never stored).
extern bool g_bShowManagerOnSymbolChange;

class CStrategyDialogBase : public CDialogWnd {
public:
    explicit CStrategyDialogBase(int nTemplateId, HWND hOwner);
    ~CStrategyDialogBase() override;
    bool PreFilter(MSG*) override { return false; }
    bool DoDataExchange(FieldBinding*, int, int, int) override { return true; }
    // The modal run; over another modal window of the program (a question the manager asks)
    // that window keeps its lock afterwards.
    INT_PTR Run(HWND hOwner);

protected:
    // The common answers (background colours); true when handled.
    bool OnCommon(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    HWND Control(HWND hParent, const char* pszClass, const char* pszText, DWORD dwStyle, int nId, int x, int y,
                 int w, int h, HFONT hFont = nullptr);
    HFONT m_hFont = nullptr;  // "MS Sans Serif" 15 bold
    HBRUSH m_hBrush = nullptr;
};

class CYesToAllDlg : public CStrategyDialogBase {
public:
    explicit CYesToAllDlg(HWND hOwner = nullptr) : CStrategyDialogBase(IDD_YES_TO_ALL_DLG, hOwner) {}
    bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser) override;
    void SetTexts(const char* pszCaption, const char* pszLine1, const char* pszLine2, bool bWithYesToAll);
    int State() const { return m_nState; }

private:
    std::string m_Caption, m_Line1, m_Line2;
    bool m_bWithYesToAll = false;
    int m_nState = 0;
};
// The state word of a Yes-to-All question: its check box as Yes or No was pressed.
inline uint32_t GetCtrlState(const CYesToAllDlg& d) { return (uint32_t)d.State(); }

// A save or duplicate question through the Yes-to-All dialog: 6, 7 or 2 (0 in stress mode,
// where no modal window may show); the check box state in *pYesToAll when offered.
int AskYesToAll(void* pUser, HWND hOwner, const char* pszCaption, const char* pszLine1, const char* pszLine2,
                bool bYesToAll, int* pYesToAll);

// A modal dialog of the strategy windows: its end code, or 2 (Cancel) in stress mode, where no
// modal window may show.
INT_PTR RunStrategyDialog(CStrategyDialogBase& dlg, HWND hOwner);

class CRenameStrategyDlg : public CStrategyDialogBase {
public:
    explicit CRenameStrategyDlg(HWND hOwner = nullptr) : CStrategyDialogBase(IDD_RENAME_STRATEGY_DLG, hOwner) {}
    bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser) override;
    void SetBaseName(const char* psz) { m_Base = psz ? psz : ""; }
    void SetSuffix(const char* psz) { m_Suffix = psz ? psz : ""; }
    void SetUserDefined(bool b) { m_bUserDefined = b; }
    void SetAutoIdentification(bool b) { m_bAuto = b; }
    const std::string& GetName() const { return m_Base; }
    bool IsUserDefined() const { return m_bUserDefined; }

private:
    std::string m_Base, m_Suffix;
    bool m_bUserDefined = true;
    bool m_bAuto = true;
};

class CSelectSymbolDlg : public CStrategyDialogBase {
public:
    explicit CSelectSymbolDlg(HWND hOwner = nullptr) : CStrategyDialogBase(IDD_SELECT_SYMBOL_DLG, hOwner) {}
    bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser) override;
    // The combo box whose items are offered (none: only the symbol) and the symbol shown first.
    void SetSymbolSource(HWND hCombo, const char* pszSymbol);
    const std::string& ChosenSymbol() const { return m_Chosen; }

private:
    HWND m_hSource = nullptr;
    std::string m_Chosen;
};

// The strategy manager window: its list (the saved strategies), preview tables and buttons.
class CStrategyManagerWnd : public CStrategyDialogBase {
public:
    explicit CStrategyManagerWnd(HWND hOwner = nullptr) : CStrategyDialogBase(IDD_STRATEGY_MANAGER_DLG, hOwner) {}
    ~CStrategyManagerWnd() override;
    bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser) override;
    // The ticket window that receives Load and is read by Save, the name shown first and the
    // underlying of a strategy saved without one.
    void SetStrategyDlgText(HWND hTarget, const char* pszName, const char* pszSymbol);
    void SetLoadAllowed(bool b) { m_bLoadAllowed = b; }
    void SetFile(const char* pszFile) { m_File = pszFile ? pszFile : ""; }
    CStrategyManagerDlg& List() { return m_List; }
    void ShowSelectedStrategy();
    void SaveAs();
    tdWinTableRec* LegsTable() const { return m_pLegs; }
    tdWinTableRec* SettingsTable() const { return m_pSettings; }

private:
    void OnInitDialog(HWND hWnd);
    void End(HWND hWnd, int nCode);
    CStrategyManagerDlg m_List;
    std::string m_File, m_Name, m_Symbol;
    HWND m_hTarget = nullptr;
    bool m_bLoadAllowed = true;
    tdWinTableRec* m_pLegs = nullptr;
    tdWinTableRec* m_pSettings = nullptr;
};

// The manager's look of a strategy table (the legs and the settings previews).
void SetupStrategyTable(tdWinTableRec* t);

#endif
