// The order records' small helpers: a text of a fixed-width record field copied into a buffer,
// cut to the buffer and ended there; and the record store's failure line.
// Dependency rule: the C runtime and the event log only.
#ifndef KD_PORTFOLIO_RECORDTEXT_H
#define KD_PORTFOLIO_RECORDTEXT_H

#include <stddef.h>
#include <string.h>

#include "toolkit/EventLog.h"

// At most cchSrc bytes of pszSrc (null: empty), at most N - 1 kept.
template <size_t N> void CutField(char (&dst)[N], const char* pszSrc, size_t cchSrc)
{
    size_t n = pszSrc ? strnlen(pszSrc, cchSrc) : 0;
    if (n > N - 1)
        n = N - 1;
    if (n)
        memcpy(dst, pszSrc, n);
    dst[n] = 0;
}

// "<source>,(<line>): <text> KDFAPI RETCODE:<code>".
inline void LogKdfFailure(const char* pszSource, int nLine, const char* pszText, int nCode)
{
    LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", pszSource, nLine, pszText, nCode);
}

#endif
