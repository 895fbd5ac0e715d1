// The option montage (pane 14423): one option symbol's Level II quotes, bids on the left and
// offers on the right, one row per participant in price order and coloured by price level, with
// a comp table per side that adds the sizes up per price. Shown with a COMP row atop each side
// (summary mode 1) it is the depth display of the book view; without it (mode 0) it tracks a
// leg's exchanges and reports its changes to the ticket window as events 1879 and 1883.
// Dependency rule: this library's headers, toolkit, feed and table headers.
#ifndef KD_SPINDREL_OPTIONMONTAGE_H
#define KD_SPINDREL_OPTIONMONTAGE_H

#include <stdint.h>
#include <windows.h>

#include "toolkit/Wrappers.h"

struct tdWinTableRec;
struct Level2Entry;

enum {
    PANE_OPTION_MONTAGE = 14423,
    IDC_MONTAGE_BID = 1000, IDC_MONTAGE_ASK = 1001, IDC_MONTAGE_ASK_COMP = 1002, IDC_MONTAGE_BID_COMP = 1003,
    UM_MONTAGE_LEVEL2 = 1325, MONTAGE_LEVEL2_KEY = 2,
    TE_MONTAGE_CHANGED = 1879, TE_MONTAGE_QUOTE = 1883, TE_MONTAGE_CLICK = 1899,
    MONTAGE_COL_MMID = 16806, MONTAGE_COL_PRICE = 1023, MONTAGE_COL_SIZE = 16805,
};

class COptionMontage : public CDialogWnd {
public:
    COptionMontage();
    explicit COptionMontage(HWND hOwnerPane);
    ~COptionMontage() override;

    bool PreFilter(MSG*) override { return false; }
    bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser) override;
    bool DoDataExchange(FieldBinding*, int, int, int) override { return true; }

    // The modeless dialog under the parent in summary mode 1 (COMP rows, no events).
    HWND CreateMontageDialog(int nTemplateId, HWND hParent);
    // The modeless dialog in summary mode 0 (a quote tracker that reports to its owner).
    HWND CreateTracker(HWND hParent);
    // The ticket window that receives the montage's events (ignored when none).
    void SetMontageOwner(HWND hOwnerWnd);
    // 0 when a new symbol is set, else -1; an empty text shows nothing.
    int SetMontageSymbol(const char* pszSymbol);
    void ShowMontageComp(bool bOn);
    bool CompShown() const { return m_bCompShown; }
    void SaveMontageTables();
    LRESULT NotifyMontageOwner(int nCode, intptr_t nValue, intptr_t nData);
    // One Level II record of the symbol (the feed's current records on message 1325).
    void HandleRecord(const Level2Entry& e, int nSymbol);

    int Symbol() const { return m_nSymbol; }
    int SummaryMode() const { return m_nSummaryMode; }
    tdWinTableRec* BidTable() const { return m_pBid; }
    tdWinTableRec* AskTable() const { return m_pAsk; }
    tdWinTableRec* BidComp() const { return m_pBidComp; }
    tdWinTableRec* AskComp() const { return m_pAskComp; }
    // The quote of a participant (MMID, exact) on a side: false when it has no row.
    bool FindQuote(int nSide, const char* pszMmid, float* pfPrice, int* pnSize) const;

private:
    void OnInitDialog(HWND hWnd);
    void ResetTable(tdWinTableRec* t);
    void ClearTables(bool bCompRows);
    void DropTables();
    void CompAdd(int nSide, float fPrice, int nSize, const char* pszTime);
    void CompRemove(int nSide, float fPrice, int nSize);
    void WriteCompRow(int nSide);
    void Recolour(int nSide);
    void InsertInOrder(int nSide, const Level2Entry& r);

    tdWinTableRec* m_pBidComp = nullptr;
    tdWinTableRec* m_pAskComp = nullptr;
    tdWinTableRec* m_pBid = nullptr;
    tdWinTableRec* m_pAsk = nullptr;
    int32_t m_nSymbol = 0;
    int32_t m_nSummaryMode = 0;
    LOGFONTA m_Font = {};
    HWND m_hOwnerWnd = nullptr;
    HWND m_hParentPane = nullptr;
    bool m_bCompShown = false;
};

// The exchange code of a participant: 0 "ISE", 1 "CBO", 2 "PHS", 3 the firm's exchange-selection
// code, 4 anything else (and no text).
int MontageExchangeCode(const char* pszText);
// The firm's exchange-selection code (an installation text; empty: nothing maps to 3).
void SetFirmExchangeCode(const char* pszCode);
const char* FirmExchangeCode();

#endif
