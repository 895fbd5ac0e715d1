// The allocation library's own parts: its state, texts, the allocation model, the Account
// Allocations window and the default-allocation setup dialog.
// Dependency rule: the library's own headers, its table control, KdMfc, Win32 and the C++ library;
// nothing of the main program. Included only by the library's own sources.
#ifndef POOLPANE_INTERNAL_H
#define POOLPANE_INTERNAL_H

#define POOLPANE_BUILD
#include <windows.h>

#include <stdint.h>
#include <stdio.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "AllocRecords.h"
#include "Poolpane.h"
#include "PoolpaneRes.h"
#include "WinTbl.h"
#include "WinTblRec.h"
#include "mfc.h"

// ---- library state ----
struct PoolpaneState {
    std::string domain; // of the first AccountAllocations since the window was made
    SendServerMsgCallback pfnSend = nullptr;
    AccountFlagsCallback pfnFlags = nullptr;
    ModalStateCallback pfnModal = nullptr;
    uint32_t nFeatures = 0;
    uint8_t bDefaultsOnly = 0;
    int32_t nNextRequestId = 0;
    int32_t nListId = 0, nExportListId = 0, nPositionQueryId = 0;
    int32_t nSetupRequestId = 0;
};
extern PoolpaneState g_pool;

HINSTANCE PoolpaneModule();
int32_t NextAllocRequestId();
void SendAlloc(int nType, const void* pBody, int nLength);
bool IsPoolpaneFeature(uint32_t nBit);
// A message box of the Account Allocations window, bracketed by the host's modal state.
int AllocMessageBox(HWND hOwner, const std::string& text, UINT nType);

// ---- texts ----
std::string Field(const char* p, size_t cb); // up to the NUL or the field's end
void PutText(char* pDst, size_t cbField, const std::string& s, size_t nMax = (size_t)-1);
uint32_t ProductCodeMask(const AllocPositionKey& key);
const char* AllocSideName(int nSide);
const char* AccountTypeName(int nType);
std::string FormatDecimals(double d, int nWidth, int nDecimals, bool bZeroPad, bool bKeepPoint);
// A CSV text field: quoted, its quotes doubled, when it holds ',', '"', a line end or starts with
// a sign a spreadsheet reads as a formula (then with a ' before it); else unchanged.
std::string CsvField(const std::string& s);
bool PoolpaneIsBareFileName(const char* psz);
std::string TrimSpaces(const std::string& s);

struct CommissionType {
    int nCode;
    const char* pszName;
    bool bAmount;
};
const CommissionType* FindCommissionType(int nCode);
const CommissionType* FindCommissionTypeByName(const std::string& name);

struct SetupTab {
    const char* pszName;
    uint32_t nMask;
};
std::vector<SetupTab> SetupTabs();

// The settings file ".\setup\setup.ini".
bool WriteSetupIni(const char* pszSection, const char* pszKey, const char* pszValue);
bool ReadSetupIni(const char* pszSection, const char* pszKey, char* pszResult, const char* pszDefault);

// Copies a received body into a zeroed record of its size, as much as the body holds.
template <class T> T ReceivedRecord(const void* pBody, int nLength)
{
    T r;
    memset(&r, 0, sizeof r);
    if (pBody && nLength > 0)
        memcpy(&r, pBody, (size_t)nLength < sizeof r ? (size_t)nLength : sizeof r);
    return r;
}

// ---- the allocation model ----
class AllocationModel {
public:
    AllocationModel();
    bool AttachModelTable(HWND hTable);
    void ClearModel();
    void SetModelPosition(const AllocPositionRec* p);
    void GetModelTotals(int& nShares, double& dAvgPrice, double& dCost) const;
    void AddModelAccount(const AllocAccountRec& r);
    void AddModelRecord(const AllocRowRec& r);
    bool ApplyModelCellEdit(int nRow, int nColumn);
    bool CheckAllocationBalance(std::string& message, int& nAllocated, int& nRemaining, double& dNewAverage);
    void SaveModelRows(const std::string& domain, const std::string& account, const std::string& order,
                       const AllocPositionKey& key, int nSide, int nAccountType);
    void SendAllocReset(const std::string& domain, const std::string& account, const std::string& order,
                        const AllocPositionKey& key, int nSide, int nAccountType);
    void LoadAllocToolSettings();
    void SaveAllocToolSettings();
    // The refusal of the last cell edit ("" when it was taken); taking it clears it.
    std::string TakeRefusal()
    {
        std::string s;
        s.swap(m_refusal);
        return s;
    }
    bool IsChanged() const { return m_bChanged; }
    tdWinTableRec* Table() const { return m_pTable; }
    HWND TableWindow() const { return m_hTable; }
    const std::map<int, AllocRowRec>& Records() const { return m_records; }
    const std::vector<AllocAccountRec>& Accounts() const { return m_accounts; }

    std::string AllocSideText(int nSide) const { return AllocSideName(nSide); }
    bool LookupAccountName(const std::string& account, std::string& name) const;
    std::string ResolveAccountDisplay(const std::string& display) const;
    double PriceOrAverage(double d) const { return d != 0 ? d : m_dAvgPrice; }
    void CommTypeText(const AllocRowRec& r, std::string& text, double& dAmount) const;

private:
    int AppendModelRow();
    void StoreModelRecord(int nRow, const AllocRowRec* p);
    bool ShowModelRow(int nRow, bool bAddBlank);
    void BuildNameChoices(uint32_t nMask);
    int Col(int nFieldId) const;

    HWND m_hTable = nullptr;
    tdWinTableRec* m_pTable = nullptr;
    double m_dTotalCost = 0, m_dAvgPrice = 0;
    int m_nTotalShares = 0, m_nSide = 0, m_nRemaining = 0;
    std::string m_domain, m_account, m_order, m_refusal;
    AllocPositionKey m_key = {};
    std::vector<AllocAccountRec> m_accounts;
    std::map<int, AllocRowRec> m_records;
    uint32_t m_nProductMask = 0;
    bool m_bChanged = false;
};

// Field ids of the assignment table's columns.
enum {
    AF_ACCOUNT = 1000, AF_NAME = 17036, AF_SYMBOL = 16052, AF_SIDE = 1187, AF_QUANTITY = 1024, AF_PRICE = 1023,
    AF_COST = 1167, AF_COMMS_TYPE = 1007, AF_COMMS = 1006, AF_CMTA = 1030
};

#pragma pack(push, 1)
// A row of the assignment table (ASSIGNGRID, 248 bytes).
struct AssignRow {
    char szBlank[4];       // 0
    char szAccount[16];    // 4
    char szName[32];       // 20
    char szSymbol[32];     // 52
    char szSide[24];       // 84
    int32_t nQuantity;     // 108
    char szPrice[80];      // 112
    double dCost;          // 192
    char szCommsType[24];  // 200
    double dComms;         // 224
    char szCmta[16];       // 232
};
// A row of the positions table (AGGREGATEGRID, 176 bytes).
struct AggregateRow {
    char szBlank[4];       // 0
    char szDomain[16];     // 4
    char szAccount[16];    // 20
    char szUser[16];       // 36
    char szOrder[24];      // 52
    char szSymbol[32];     // 76
    char szSide[24];       // 108
    char szType[20];       // 132
    double dPrice;         // 152
    double dCost;          // 160
    int32_t nQuantity;     // 168
    int32_t nAllocated;    // 172
};
// A row of the setup grid (ACCALLOCSETUP, 112 bytes).
struct DefaultAllocRow {
    char szAccount[16];    // 0
    char szCmta[16];       // 16
    double dPercentage;    // 32
    char szName[40];       // 40
    char szCommsType[24];  // 80
    double dComms;         // 104
};
#pragma pack(pop)
static_assert(sizeof(AssignRow) == 248 && offsetof(AssignRow, nQuantity) == 108 && offsetof(AssignRow, dCost) == 192 &&
                  offsetof(AssignRow, dComms) == 224 && offsetof(AssignRow, szCmta) == 232,
              "AssignRow");
static_assert(sizeof(AggregateRow) == 176 && offsetof(AggregateRow, dPrice) == 152 &&
                  offsetof(AggregateRow, nQuantity) == 168 && offsetof(AggregateRow, nAllocated) == 172,
              "AggregateRow");
static_assert(sizeof(DefaultAllocRow) == 112 && offsetof(DefaultAllocRow, dPercentage) == 32 &&
                  offsetof(DefaultAllocRow, szCommsType) == 80 && offsetof(DefaultAllocRow, dComms) == 104,
              "DefaultAllocRow");

// The table set-up both tables of the window and the setup grids share.
void SetUpAllocTable(tdWinTableRec* t);

// ---- the Account Allocations window ----
class AllocationWindow : public CDialog {
public:
    AllocationWindow();
    ~AllocationWindow() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

    void RequestAllocations(const char* pszDomain, const char* pszAccount);
    void RequestAccountList();
    void ShowPositionRow(const AllocPositionRec& r);
    void AddAccountListEntry(const std::string& entry);
    void TakeAllocationRow(const AllocRowRec& r);
    void TakeAllocAccountRecord(const AllocAccountRec& r);
    void StoreOptionInfo(const OptionInfoRec& r);
    void ClearPositions();
    void SelectPositionRow(int nRow);
    void QueryPositionAllocations(const std::string& domain, const std::string& account, const std::string& order,
                                  const AllocPositionKey& key, int nSide, int nAccountType);
    void UpdateAllocationStatus();
    void ResetWindowContents();
    // The selected position queried again after a save or reset, its model emptied for the rows.
    void RequeryPosition();
    void Save();
    void SaveAndSubmit();
    void ResetToDefaults();
    void OnAccountListSelected();
    // Export and print.
    void StartExportAll();
    void AddExportAccount(const std::string& entry);
    void SendExportQueries();
    void ExportAllocationsCsv(const AllocRowRec& r);
    std::string OptionSymbolText(const std::string& symbol) const;
    void PrintAllocations();
    void DiscardPrint();

    // State.
    std::string m_domain, m_account;
    AllocPositionKey m_key = {};
    std::string m_orderId;
    int m_nSide = 0, m_nAccountType = 0;
    AllocPositionRec m_position = {};
    bool m_bLoading = false, m_bSelectInList = true, m_bUnallocatedOnly = true;
    int m_nLastSaveAnswer = 0;
    AllocationModel m_model;
    tdWinTableRec* m_pPositions = nullptr;
    std::map<int, AllocPositionRec> m_positionMap;
    int m_nPendingRow = -1;
    std::string m_strSymbol, m_strTotal, m_strAvg, m_strCost, m_strAllocated, m_strAvailable, m_strNewAvg,
        m_strStatus, m_strStatus2;
    RECT m_rcInitialClient = {};
    std::map<int, RECT> m_controlRects;
    bool m_bLayoutReady = false;
    // Export All.
    bool m_bExporting = false;
    std::set<std::string> m_exportAccounts;
    uint16_t m_nExportEnds = 0;
    FILE* m_pExportFile = nullptr;
    std::string m_exportPath;
    std::map<std::string, OptionInfoRec> m_options; // by the upper-cased symbol
    // Print.
    AllocationModel* m_pPrintModel = nullptr;
    HWND m_hPrintTable = nullptr;
    int32_t m_nPrintId = 0;
    // Test seam: the DC a print draws on (none: the print dialog asks for a printer).
    static HDC s_hPrintDc;

private:
    void Layout(int cx, int cy);
};
extern AllocationWindow* g_pAllocWindow;

// The account file of the library domain, on the server's notice.
void WriteAccountFile();

// ---- the default-allocation setup dialog ----
class AllocationSetupDialog : public CDialog {
public:
    AllocationSetupDialog();
    ~AllocationSetupDialog() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

    void LoadDefaultAllocations(const std::string& domain, const std::string& account);
    void AddSetupRecord(const DefaultAllocRec& r);
    void EnsureBlankSetupRow();
    bool SaveDefaultAllocations();

    struct Tab {
        SetupTab tab;
        HWND hTable = nullptr;
        tdWinTableRec* pTable = nullptr;
        std::map<int, DefaultAllocRec> records;
    };
    std::vector<Tab> m_tabs;
    std::string m_domain, m_account, m_strAccountText;

private:
    void OnTabChanged();
    void ApplyCellEdit(Tab& tab, int nRow, int nColumn);
    int AppendBlankRow(Tab& tab);
    void ShowRecord(Tab& tab, int nRow);
    RECT m_rcClient = {}, m_rcTabs = {}, m_rcGrid = {}, m_rcNote = {}, m_rcOk = {}, m_rcCancel = {};
    bool m_bLayoutReady = false;
};
extern AllocationSetupDialog* g_pSetupDialog;
void OpenDefaultAllocationSetup(const std::string& domain, const std::string& account);

#endif
