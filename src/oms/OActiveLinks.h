// Linking orders placed outside the OMS to an OMS parent order: the rules an order must pass, the
// link dialog (view 9610) that lists the candidates of the record store, and the queue of link
// requests shown by the link summary (view 9611). The queue sends message 541 on the order
// account's slot, a few at a time, watches each for 20 seconds and marks it done when the
// server's new child order arrives in the OMS session; the parent's number then goes into the
// order's record.
// Dependency rule: <windows.h>, the OMS row and the portfolio's order row.
#ifndef KD_OMS_OACTIVELINKS_H
#define KD_OMS_OACTIVELINKS_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

#include "oms/OmsRow.h"
#include "portfolio/PortfolioRows.h"

enum { MSG_OMS_LINK_ORDER = 541 };
// The summary window's timer of a request in flight: this plus the request's row.
enum { OMS_LINK_TIMER_BASE = 0x4C00 };

#pragma pack(push, 1)
// Message 541, the link request: the first 84 bytes of the summary's row.
struct MSG541 {
    int32_t iL2SessionID;   // 0: always 0 from this client
    int32_t iL2MessageID;   // 4: always 0 from this client
    char szDomain[16];      // 8: the OMS parent's domain
    char szAccount[16];     // 24: the order's account
    char szOMSAccount[16];  // 40: the OMS parent's account
    char szKDOrderNo[24];   // 56: the order's number text
    int32_t iOMSOrderNo;    // 80: the OMS parent's order number
};

// The link summary's row (table "OALOSWinTblDef").
struct OALOSREC {
    int32_t iL2SessionID;    // 0
    int32_t iL2MessageID;    // 4
    char szDomain[16];       // 8
    char szAccount[16];      // 24
    char szOMSAccount[16];   // 40
    char szKDOrderNo[24];    // 56
    int32_t iOMSOrderNo;     // 80
    char szLinkStatus[20];   // 84: "Queued", "In Progress", "Success", "Failed", "Aborted", "Timeout"
    int32_t iKDShares;       // 104
    int32_t iPhyRowOrdersTbl; // 108: the order's record index in the record store
};
#pragma pack(pop)

static_assert(sizeof(MSG541) == 84, "MSG541");
static_assert(offsetof(MSG541, szDomain) == 8, "MSG541.szDomain");
static_assert(offsetof(MSG541, szAccount) == 24, "MSG541.szAccount");
static_assert(offsetof(MSG541, szOMSAccount) == 40, "MSG541.szOMSAccount");
static_assert(offsetof(MSG541, szKDOrderNo) == 56, "MSG541.szKDOrderNo");
static_assert(offsetof(MSG541, iOMSOrderNo) == 80, "MSG541.iOMSOrderNo");
static_assert(sizeof(OALOSREC) == 112, "OALOSREC");
static_assert(offsetof(OALOSREC, iL2SessionID) == 0, "OALOSREC.iL2SessionID");
static_assert(offsetof(OALOSREC, iL2MessageID) == 4, "OALOSREC.iL2MessageID");
static_assert(offsetof(OALOSREC, szDomain) == 8, "OALOSREC.szDomain");
static_assert(offsetof(OALOSREC, szAccount) == 24, "OALOSREC.szAccount");
static_assert(offsetof(OALOSREC, szOMSAccount) == 40, "OALOSREC.szOMSAccount");
static_assert(offsetof(OALOSREC, szKDOrderNo) == 56, "OALOSREC.szKDOrderNo");
static_assert(offsetof(OALOSREC, iOMSOrderNo) == 80, "OALOSREC.iOMSOrderNo");
static_assert(offsetof(OALOSREC, szLinkStatus) == 84, "OALOSREC.szLinkStatus");
static_assert(offsetof(OALOSREC, iKDShares) == 104, "OALOSREC.iKDShares");
static_assert(offsetof(OALOSREC, iPhyRowOrdersTbl) == 108, "OALOSREC.iPhyRowOrdersTbl");
static_assert(offsetof(OALOSREC, szLinkStatus) == sizeof(MSG541), "541 is the row's head");

// The rules an order must pass to be linked to the OMS parent row; with bMessages the first
// failing rule's text is shown ("OMS ERROR").
bool CheckLinkableOrders(const OMSREC& parent, const ORDERSREC1& order, bool bMessages);
// The text of the first rule the order fails, null when it passes.
const char* LinkRuleFailed(const OMSREC& parent, const ORDERSREC1& order);
// Queues the order for linking to the parent (the summary made, hidden, when the queue is not
// running); false when a rule refused it.
bool QueueOmsLink(const OMSREC& parent, const ORDERSREC1& order, int nRecord);
// The link dialog for the parent row of the OMS Active window's order table: 1 confirmed.
int ShowLinkOrdersDialog(HWND hOwner);
// Shows the link summary, making it (hidden unless bShow) when there is none.
HWND ShowLinkSummary(bool bShow);
// A new order row of the OMS Active window, before the window adds it.
void OALOS_OnNewOMSOrder(const OMSREC& row);
// The close test of the OMS Active window: false while requests are queued or in progress.
bool CanCloseOActive();
// Empties the summary's table while the queue runs (after each login reply).
void ClearLinkSummary();
// An order dropped on the OMS Active window while an Orders table has the focus: the rules, the
// question, and the link queued.
void OnOmsOrderDrop(HWND hOActive);
// The summary window and its table (null when the queue is not running).
HWND LinkSummaryWindow();
extern const char kOmsCloseRefused[];

#endif
