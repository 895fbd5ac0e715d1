// The Level II window's order buttons Buy, Sell, Short and Cover: the ticket builds an order
// form, the window's form keeps its account and parent fields, the form becomes the window's
// and goes to the submit path with the trade defaults' confirmation word and option bit 1.
#include "level2/Level2Buttons.h"
#include "level2/TicketFields.h"

#include <string.h>

#include "level2/Level2Data.h"
#include "level2/Level2QuoteFields.h"
#include "level2/Level2Symbol.h"
#include "level2/Level2Window.h"
#include "level2/TicketValidation.h"
#include "links/AccountDb.h"
#include "links/Kdf.h"
#include "links/LinkNeighbours.h"
#include "orders/SubmitOrder.h"
#include "toolkit/ChildItems.h"
#include "toolkit/EventLog.h"
#include "viewkit.h"
#include "../../resources/level2_ids.h"

namespace {

const int kFormParentNumberAt = 636;  // the parent order's number (int) in the form
const int kParentTextChars = 19;
const uint8_t kOptionSubmitFlag = 0x02;  // bit 1 of the trade defaults' option byte

struct Side {
    int nId;
    int nSell, nShort;
    const char* pszLog;
};
const Side kSides[] = {{IDC_L2_BUY, 0, 0, "Click Buy Button %ld"},
                       {IDC_L2_SELL, 1, 0, "Click Sell Button %ld"},
                       {IDC_L2_SHORT_BUTTON, 1, 1, "Click Sell Button %ld"},
                       {IDC_L2_COVER, 0, 0, "Click BTC Button %ld"}};

} // namespace

bool IsLevel2OrderButton(int nId) {
    for (const Side& s : kSides)
        if (s.nId == nId) return true;
    return false;
}

void TakeNewLevel2Form(HWND hWnd, tdLevel2Data* d, const tdOrderFormRec& form) {
    // What the window's previous form keeps: its account and linked text for a work order, and
    // always the staged flag and the parent order.
    HWND hWork = FindChildItem(hWnd, IDC_L2_WORK_LABEL);
    bool bWork = hWork && IsWindowVisible(hWork);
    char szAccount[sizeof form.szAccount] = "", szLinked[sizeof form.szLinkedText] = "";
    if (bWork && d->Form.szAccount[0]) {
        memcpy(szAccount, d->Form.szAccount, sizeof szAccount);
        memcpy(szLinked, d->Form.szLinkedText, sizeof szLinked);
    }
    uint8_t bStaged = d->Form.bStageFlags & FORM_STAGE_STAGED;
    int32_t nParent;
    memcpy(&nParent, reinterpret_cast<const uint8_t*>(&d->Form) + kFormParentNumberAt, sizeof nParent);
    char szParent[sizeof form.szStageText];
    memcpy(szParent, d->Form.szStageText, sizeof szParent);
    szParent[kParentTextChars] = 0;
    d->Form = form;
    tdOrderFormRec& f = d->Form;
    if (szAccount[0]) memcpy(f.szAccount, szAccount, sizeof f.szAccount);
    if (szLinked[0]) memcpy(f.szLinkedText, szLinked, sizeof f.szLinkedText);
    f.bStageFlags = static_cast<uint8_t>((f.bStageFlags & ~FORM_STAGE_STAGED) | bStaged);
    memcpy(reinterpret_cast<uint8_t*>(&f) + kFormParentNumberAt, &nParent, sizeof nParent);
    if (szParent[0]) memcpy(f.szStageText, szParent, sizeof f.szStageText);
}

int OnLevel2OrderButton(HWND hWnd, int nId) {
    tdLevel2Data* d = Level2DataOf(hWnd);
    const Side* side = nullptr;
    for (const Side& s : kSides)
        if (s.nId == nId) side = &s;
    if (!d || !side) return 0;
    EventLinesHeld lines;
    long nWindow = static_cast<long>(reinterpret_cast<intptr_t>(hWnd));
    LogEvent(side->pszLog, nWindow);
    tdOrderFormRec form;
    memset(&form, 0, sizeof form);
    if (!BuildLevel2OrderForm(vwGetView(hWnd), hWnd, &form, side->nSell, side->nShort)) return 0;
    LogEvent("After LevelIIBuy");
    TakeNewLevel2Form(hWnd, d, form);
    ShareLevel2TradeDefaults(d);
    tdOrderFormRec& f = d->Form;
    if (f.nShares == 0) {
        int nSize = 0;
        char szBracket[32], szText[16];
        ComputeAutoSize(&d->Defaults, d->szSymbol, side->nSell ? 2 : 1, &nSize, szBracket, szText, d->nSymbolIndex);
        f.nShares = nSize;
    }
    LogEvent("Before Place Order");
    // The window's two order-form bits go into bits 6-7 of the ticket flags.
    f.bTicketFlags = static_cast<uint8_t>((f.bTicketFlags & 0x3F) | ((d->bFormBits & 0x0C) << 4));
    f.nExtInt = 0;
    if (nId == IDC_L2_COVER && AccountAllowsForOrder(GetLoginAccount(), hWnd, ACCOUNT_ALLOWS_SHORT)) f.bAccountType = 2;
    int nResult = SubmitOrderForm(&f, hWnd, d->Defaults.Flat.wNoSmartShort,
                                  (d->Defaults.Flat.bOrderOptions & kOptionSubmitFlag) != 0, 0, "");
    if (!Level2DataOf(hWnd)) return nResult;
    UpdateOrderButtonCaptions(hWnd, d);
    if (d->Defaults.Flat.nAdjustLessPending == 1) ApplyAutoSize(hWnd, d);
    return nResult;
}
