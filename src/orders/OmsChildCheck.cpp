#include "orders/OmsChildCheck.h"

#include <stdio.h>

#include <string>

namespace {
int s_nBits = 0;
std::string s_text;
} // namespace

void SetOmsChildCheckResult(int nBits, const char* pszText)
{
    s_nBits = nBits;
    s_text = pszText ? pszText : "";
}

int CheckOmsChildOrder(const tdOrderFormRec* pForm, double, char* pszText, int cchText)
{
    if (pszText && cchText > 0)
        snprintf(pszText, (size_t)cchText, "%s", s_text.c_str());
    return pForm ? s_nBits : 0;
}
