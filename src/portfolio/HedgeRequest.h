// The hedge (Stock Loan) window's side of an operator message whose flag bit 3 is set: the
// message's value is the shares and its text the symbol that the window opens on. The request is
// logged and kept as the last one seen.
// Dependency rule: <windows.h> and the C runtime only.
#ifndef KD_PORTFOLIO_HEDGEREQUEST_H
#define KD_PORTFOLIO_HEDGEREQUEST_H

void OnHedgeOperatorRequest(int nValue, const char* pszText);

struct HedgeOperatorRequest {
    int nCount;       // requests seen in this run
    int nValue;
    char szText[32];
};
const HedgeOperatorRequest& LastHedgeOperatorRequest();

#endif
