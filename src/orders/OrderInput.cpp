/*
 * Turns typed quantity and price text into numbers an order can carry, and words the refusal of a
 * quantity. Both readers trim the text first, zero the caller's output before testing anything and
 * fill it only on success. A quantity that stays within the limit while its digits are read then
 * passes through CheckOrderQuantity, the rule for numeric quantities too.
 */
#include "orders/OrderGuard.h"

#include <ctype.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

const char ORDER_REFUSAL_LINE2[] = "Please correct and resubmit order.";

namespace {

// The text between its leading and trailing blanks.
void Trimmed(const char* psz, const char** ppBegin, const char** ppEnd)
{
    const char* b = psz ? psz : "";
    while (*b && isspace((unsigned char)*b))
        ++b;
    const char* e = b + strlen(b);
    while (e > b && isspace((unsigned char)e[-1]))
        --e;
    *ppBegin = b;
    *ppEnd = e;
}

} // namespace

int CheckOrderQuantity(long long nShares)
{
    if (nShares <= 0)
        return ORDER_QTY_NOT_POSITIVE;
    if (nShares > ORDER_MAX_SHARES)
        return ORDER_QTY_TOO_LARGE;
    return ORDER_QTY_OK;
}

int ReadOrderQuantity(const char* pszText, int32_t* pnOut)
{
    if (pnOut)
        *pnOut = 0;
    const char *b, *e;
    Trimmed(pszText, &b, &e);
    bool bNegative = false;
    if (b < e && (*b == '-' || *b == '+')) {
        bNegative = *b == '-';
        ++b;
    }
    if (b == e)
        return ORDER_QTY_NOT_WHOLE;
    long long n = 0;
    bool bHuge = false;
    for (const char* p = b; p < e; ++p) {
        if (!isdigit((unsigned char)*p))
            return ORDER_QTY_NOT_WHOLE;
        // Digits stop being added once past the limit, so n cannot overflow, but the loop goes on
        // so that 99999999999x is still reported as not whole.
        if (!bHuge) {
            n = n * 10 + (*p - '0');
            bHuge = n > ORDER_MAX_SHARES;
        }
    }
    // Tested after the digits, so -5 and -0 are not positive while -5x is not whole.
    if (bNegative)
        return ORDER_QTY_NOT_POSITIVE;
    int r = bHuge ? ORDER_QTY_TOO_LARGE : CheckOrderQuantity(n);
    if (r == ORDER_QTY_OK && pnOut)
        *pnOut = (int32_t)n;
    return r;
}

void OrderQuantityRefusal(int nReason, const char* pszField, char* pszOut, size_t cchOut)
{
    if (!pszOut || !cchOut)
        return;
    const char* pszName = pszField && *pszField ? pszField : "Quantity";
    switch (nReason) {
    case ORDER_QTY_NOT_POSITIVE: snprintf(pszOut, cchOut, "%s must be greater than zero.", pszName); break;
    case ORDER_QTY_TOO_LARGE: snprintf(pszOut, cchOut, "%s is larger than an order can carry.", pszName); break;
    default: snprintf(pszOut, cchOut, "%s contains an invalid entry.", pszName); break;
    }
}

bool ReadOrderPriceText(const char* pszText, bool bNegative, double* pdOut)
{
    if (pdOut)
        *pdOut = 0;
    const char *b, *e;
    Trimmed(pszText, &b, &e);
    const char* p = b;
    if (p < e && *p == '-') {
        if (!bNegative)
            return false;
        ++p;
    }
    // At least one digit is needed and one point allowed: 5. and .5 pass, 1.2.3 and a lone point
    // fail.
    int nDigits = 0, nPoints = 0;
    for (; p < e; ++p) {
        if (isdigit((unsigned char)*p))
            ++nDigits;
        else if (*p == '.' && ++nPoints == 1)
            continue;
        else
            return false;
    }
    if (nDigits == 0)
        return false;
    char sz[64];
    size_t n = (size_t)(e - b);
    // strtod needs a terminated copy, so trimmed text of 64 or more characters is refused rather
    // than cut.
    if (n >= sizeof sz)
        return false;
    memcpy(sz, b, n);
    sz[n] = 0;
    double d = strtod(sz, nullptr);
    if (!isfinite(d))
        return false;
    if (pdOut)
        *pdOut = d;
    return true;
}
