// The symbol filter and the source selection of one news window.
// Dependency rule: <windows.h> and the C runtime only.
#ifndef KD_NEWS_NEWSFILTER_H
#define KD_NEWS_NEWSFILTER_H

#include <windows.h>

#include <stddef.h>
#include <stdlib.h>
#include <string.h>

// The news window's filter (48 bytes). The filter text lists symbols, each preceded by a comma
// and the last followed by one (",IBM,MSFT,"); null or empty shows every story. The source mask
// has bit n set for source n of the source list (bits above the listed sources stay set).
struct tdNewsFilterRec {
    int bActive;          // 0: the filter is in use
    char* pszFilter;      // 4: the filter text (malloc'ed, owned by the record), or null
    DWORD dwSourceMask;   // 8
    BYTE abReserved[36];  // 12
};
static_assert(sizeof(tdNewsFilterRec) == 48, "tdNewsFilterRec");
static_assert(offsetof(tdNewsFilterRec, bActive) == 0, "tdNewsFilterRec.0");
static_assert(offsetof(tdNewsFilterRec, pszFilter) == 4, "tdNewsFilterRec.4");
static_assert(offsetof(tdNewsFilterRec, dwSourceMask) == 8, "tdNewsFilterRec.8");

// A new window's filter: no symbols, every source.
inline void InitNewsFilter(tdNewsFilterRec* p) {
    memset(p, 0, sizeof *p);
    p->dwSourceMask = 0xFFFFFFFFu;
}

// The filter text, "" without one.
inline const char* NewsFilterText(const tdNewsFilterRec* p) { return p->pszFilter ? p->pszFilter : ""; }

// Replaces the filter text (null or "" clears it); the filter is active while it has a text.
// False when memory is short (the old text stays).
inline bool SetNewsFilterText(tdNewsFilterRec* p, const char* pszText) {
    char* pNew = nullptr;
    if (pszText && pszText[0]) {
        size_t n = strlen(pszText);
        pNew = static_cast<char*>(malloc(n + 1));
        if (!pNew) return false;
        memcpy(pNew, pszText, n + 1);
    }
    free(p->pszFilter);
    p->pszFilter = pNew;
    p->bActive = pNew != nullptr;
    return true;
}

inline void FreeNewsFilter(tdNewsFilterRec* p) { SetNewsFilterText(p, nullptr); }

#endif
