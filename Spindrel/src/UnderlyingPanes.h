// The underlying's panes of the ticket windows: the symbol pane (14413: an editable list of the
// underlyings used so far, the last price and the name; a choice sets a new strategy on the
// window) and the quote pane (14414: the underlying's level I quote row in the quote pages'
// table "CQDataTable").
// Dependency rule: this library's headers, the feed, quote page and table headers.
#ifndef KD_SPINDREL_UNDERLYINGPANES_H
#define KD_SPINDREL_UNDERLYINGPANES_H

#include <windows.h>

#include "TicketPane.h"
#include "toolkit/FlatControls.h"
#include "toolkit/PaletteScheme.h"

struct tdWinTableRec;

enum {
    IDC_UNDERLYING_QUOTE_TABLE = 1045, IDC_UNDERLYING_COMBO = 1044, IDC_UNDERLYING_PRICE = 1042,
    IDC_UNDERLYING_NAME = 1043,
};

class CUnderlyingQuotePane : public CTicketPane {
public:
    explicit CUnderlyingQuotePane(CSpreadTicket* pOwner);
    ~CUnderlyingQuotePane() override;

    bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser) override;
    // Shows the quote row of a symbol (an index of 0 or less: the text's); the same symbol again
    // does nothing.
    void SetUnderlyingSymbol(int nIndex, const char* pszText);
    tdWinTableRec* Table() const { return m_pTable; }
    // "UnderlyingQuote.cfg" in a Spindrel window, "StwCQuote.cfg" in a spread ticket.
    const char* SettingsFile() const;
    void DefaultColors();
    void CompleteColorIndexes();
    void SetAllColorsToBlue();

private:
    void OnInitDialog(HWND hWnd);
    void SetupTable(bool bDefaultColumns);
    void OnMenuCommand(int nId);
    static LRESULT OnTicketEvent(HWND hTarget, UINT nCode, WPARAM, LPARAM lParam);

    HBRUSH m_hBrush = nullptr;
    tdWinTableRec* m_pTable = nullptr;
    HWND m_hTable = nullptr;
    OawColorScheme m_Scheme;
};

class CUnderlyingSymbolPane : public CTicketPane {
public:
    explicit CUnderlyingSymbolPane(CSpreadTicket* pOwner);
    ~CUnderlyingSymbolPane() override;

    bool OnMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult, LPARAM lUser) override;
    // The dialog's binding: the symbol box wrapped (drawn flat) once; nothing to fail.
    bool DoDataExchange(FieldBinding* pRec, int nDirection, int nControlId, int nUserValue) override;
    const CColorComboCtrl& Combo() const { return m_Combo; }
    void SetSymbolPaneSymbol(int nIndex, const char* pszText, bool bSelectInList);
    // The list's choice: the symbol shown and a new strategy for it set on the window.
    void OnChoice();
    void RefreshLabels();

private:
    void OnInitDialog(HWND hWnd);
    void Unsubscribe();
    static LRESULT OnTicketEvent(HWND hTarget, UINT nCode, WPARAM, LPARAM lParam);
    static LRESULT CALLBACK EditProc(HWND h, UINT m, WPARAM w, LPARAM l);

    HBRUSH m_hBrush = nullptr;
    HFONT m_hPriceFont = nullptr;
    HFONT m_hNameFont = nullptr;
    WNDPROC m_pfnEditProc = nullptr;
    CColorComboCtrl m_Combo;
    bool m_bComboBound = false;
};

#endif
