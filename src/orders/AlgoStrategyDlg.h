// The algorithm strategy dialog (view 9417) built from a route's layout file, and the run-time
// behaviour of the layout's controls (initial values, actions, events, steps).
// Dependency rule: <windows.h>, the C runtime, the view kit and the orders headers only.
#ifndef KD_ORDERS_ALGOSTRATEGYDLG_H
#define KD_ORDERS_ALGOSTRATEGYDLG_H

#include <windows.h>

#include <stdint.h>

#include "orders/Dlx.h"

// The order as the dialog sees it: what the ticket describes, and what the dialog writes back
// (the parameter text, the strategy label, the batch bit).
struct tdAlgoOrderRec {
    char szStrategy[26];        // the "STRATEGY" control's text (25 characters); without a text
                                // its second byte is the mode byte (AlgoModeByte)
    char szSymbol[20];
    int32_t nShares;
    float fPrice;
    uint8_t bSide;              // 1 buy, 2 sell, 3 short, 'H' hot-key setup
    uint8_t bOrderType;         // 1 market, 2 limit
    uint8_t bOptions;           // ALGO_OPT_*
    const char* pszAlgoText;    // the parameter text (the store's interned copy), null for none
    char szRoute[8];
};
enum {
    ALGO_SIDE_HOTKEY = 'H',
    ALGO_ORDER_MARKET = 1,
    ALGO_ORDER_LIMIT = 2,
    ALGO_OPT_BATCH_ALL = 0x02,      // "Apply to All Batch Orders"
    ALGO_OPT_HOTKEY_SECTION = 0x10, // the hot key's section fills the dialog
    ALGO_OPT_AUTO_CONFIRM = 0x20    // confirm at once (firm installation types only)
};
inline uint8_t& AlgoModeByte(tdAlgoOrderRec* p) { return reinterpret_cast<uint8_t&>(p->szStrategy[1]); }

// The delta-adjusted order an option ticket hands over: its account and its delta.
struct tdAlgoDeltaData {
    char szAccount[16];
    double dDelta;
};

// A complex (multi-leg) order: its description and legs.
struct tdAlgoLegRec {
    char cSide;                 // the leg's side letter ('B' buy, 'S' sell, 'C' cover)
    int32_t nQuantity;          // per unit of the order; 0: the order's shares
    char szSymbol[32];
    char szDescription[128];
    double dDelta;
};
struct tdAlgoComplexOrder {
    int nLegs;
    char szDescription[128];
    tdAlgoLegRec aLegs[5];
};

// Opening kinds.
enum { ALGO_KIND_NEW = 0, ALGO_KIND_EDIT = 1, ALGO_KIND_VIEW = 2, ALGO_KIND_BATCH = 3 };

// What the dialog keeps of an opening beside the shared state of orders/AlgoParams.h
// (g_AlgoDlg): program-wide, overwritten by the next opening.
struct AlgoDlgView {
    tdAlgoOrderRec* pRecord;
    const tdAlgoDeltaData* pDelta;
    const tdAlgoComplexOrder* pComplex;
    bool bAutoConfirm;
    bool bLoadFailed;
    bool bComplex;
    int nBatchAnswer;           // IDYES, IDNO or IDCANCEL of the batch-load question; 0 none
    const char* pszExtra;       // the extra text of types 9 and 10
    tdDlxItemRec* pList;
    HWND hDlg;
    HWND hOwner;
    char szTextBuffer[128];     // commands B and R, the default peg price
    char szContraBuffer[32];    // commands D and E of required contra edits
};
extern AlgoDlgView g_AlgoView;

// ---- Control behaviour ----
void DlxInitControl(HWND hWnd, tdDlxItemRec* pControl);
void DlxRunAction(HWND hWnd, tdDlxItemRec* pList, const char* pszCommand);
// dwNotification: the notification code in the high 16 bits. nDetail: for an up-down the
// NMUPDOWN of its position change; otherwise the kind of opening when values are being loaded
// (ALGO_KIND_EDIT, ALGO_KIND_VIEW), else 0.
void DlxOnControlEvent(tdDlxItemRec* pList, tdDlxItemRec* pControl, HWND hWnd, DWORD dwNotification, intptr_t nDetail);
// The PREC rule of the control's MISC on a text (at least 32 bytes).
void DlxTrimPrecision(HWND hWnd, tdDlxItemRec* pControl, char* pszText);
// Texts of at least 16 bytes.
void DlxStepTimeUp(char* pszText);
void DlxStepTimeDown(char* pszText);
// pszText: at least 32 bytes.
void DlxStepPrice(const char* pszSymbol, char* pszText, bool bUp);
void DlxStepByIncrement(char* pszText, const char* pszKeyword, bool bUp);
void DlxFillContraList(HWND hWnd, const char* pszFile, int nListId);
void DlxSaveContraList(HWND hWnd, const char* pszFile, int nListId);
bool DlxIsDurationOn(HWND hWnd, tdDlxItemRec* pList);

// ---- The dialog ----
// CheckAlgoDlxFile (the entry tickets and hot keys use) is declared in orders/AlgoHotKeys.h.
// -1 when the layout is refused or fails to load, 0 when the view cannot be shown, else the
// view's end code (1 OK, 2 Cancel).
int ShowAlgoStrategyDlg(HWND hOwner, int nType, tdAlgoOrderRec* pRecord, const char* pszHotKey, int nKind,
                        const char* pszText, const tdAlgoComplexOrder* pComplexOrder,
                        const tdAlgoDeltaData* pDeltaData);
LRESULT CALLBACK AlgoStrategyDlgProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
void SetAlgoOrderInfoCaption(char* pszOut);   // 256 bytes
void FillAlgoOrderFields(HWND hWnd, tdDlxItemRec* pList, const char* pszText);
void SetComplexLegRows(HWND hWnd, tdDlxItemRec* pList);
void PlaceDialogButtons(HWND hWnd);
void DlxEnableAllFields(HWND hWnd, bool bOn);
void DlxSwapControls(HWND hWnd, unsigned nId, bool bEnable, unsigned nOtherId);
void DlxResetSavedControls(HWND hWnd, tdDlxItemRec* pList);

// The dialog's trade defaults record (profile "<default>"): price ticks and share steps.
struct TradeDefaults;
const TradeDefaults* AlgoDlgTradeDefaults();

#endif
