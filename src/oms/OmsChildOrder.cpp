/*
 * Looks the parent up by number in the session's book and returns the code and message of the
 * first rule the child breaks: the parent exists, then shares, then price. A failed rule ends the
 * check, so the codes are not combined.
 */
#include "oms/OmsChildOrder.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

int CheckChildAgainstParent(COmsSession* s, uint32_t nParentNo, const OmsChildOrder& c, float fLast, char* pszText,
                            size_t cchText) {
    char sz[160];
    sz[0] = 0;
    int nCode = 0;
    // Emptied up front, so a child that fits leaves an empty text. With a null or zero-length
    // buffer the code is still returned.
    if (pszText && cchText) pszText[0] = 0;
    COmsOrder* p = FindBookOrder(s, nParentNo);
    if (!p) {
        snprintf(sz, sizeof sz, "Parent order %d not found!", (int)nParentNo);
        nCode = 1;
    } else if ((int64_t)c.nShares > (int64_t)p->Executed.RemainingQty) {
        // Both sides are widened to 64 bits so that the unsigned share count compares by value:
        // 500 shares against 300 remaining give 2, while 300 against 300 pass.
        snprintf(sz, sizeof sz, "Shares exceeds parent order RemainingQty of %d!", (int)p->Executed.RemainingQty);
        nCode = 2;
    } else if (p->Terms.cOrderType == '2') {
        float fParent = (float)atof(OmsFieldText(p->Terms.szPrice).c_str());
        bool bBuy = c.nSide == 1, bSell = c.nSide == 2 || c.nSide == 3;
        // Comparisons with a price that is not a number are false: such a child passes.
        if (c.nPriceType == 1) {
            if (bBuy && fLast > fParent) {
                snprintf(sz, sizeof sz, "LastPrice of $%.2f is above parent limit price of $%.2f!", fLast, fParent);
                nCode = 4;
            } else if (bSell && fLast < fParent) {
                snprintf(sz, sizeof sz, "LastPrice of $%.2f is below parent limit price of $%.2f!", fLast, fParent);
                nCode = 8;
            }
        } else if (c.nPriceType == 2) {
            if (bBuy && c.fLimit > fParent) {
                snprintf(sz, sizeof sz, "Price of $%.2f is above parent limit price of $%.2f!", c.fLimit, fParent);
                nCode = 16;
            } else if (bSell && c.fLimit < fParent) {
                snprintf(sz, sizeof sz, "Price of $%.2f is below parent limit price of $%.2f!", c.fLimit, fParent);
                nCode = 32;
            }
        }
    }
    if (nCode && pszText && cchText) snprintf(pszText, cchText, "%s", sz);
    return nCode;
}
