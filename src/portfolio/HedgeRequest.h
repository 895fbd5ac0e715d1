// The hedge (Stock Loan) window's side of an operator message whose flag bit 3 is set: the
// message's value and text name what the window is to show.
// Temporary: until the Stock Loan window is built, the request is only written to the log and
// kept as the last one (which its tests read).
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
