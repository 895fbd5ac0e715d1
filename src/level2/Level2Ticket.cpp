/*
 * Each query first asks the Level II window code, and an answer from there is final, even a no;
 * only a window that code does not claim is looked up in the records kept here.
 * SetLevel2TicketState creates or overwrites a record, and Find looks it up by window handle. Both
 * sources lay routes out as fixed-size blocks that begin with the name, so the route search is the
 * same for either.
 */
#include "level2/Level2Ticket.h"

#include <string.h>

#include <string>
#include <vector>

namespace {

// The entry type is only declared here, so entries are stepped through as raw bytes: entry 2
// starts at byte 8584.
const size_t kRouteEntryBytes = 4292; // a route table entry
const size_t kRouteNameChars = 20;    // its name comes first

struct TicketState {
    HWND hWnd;
    std::string account;
    bool bHasList;
    std::vector<unsigned char> routes;
    std::string codeText;
};

std::vector<TicketState> s_states;

// The pointer leads into the vector, so it holds only until a record is added or the list is
// cleared.
TicketState* Find(HWND hWnd)
{
    for (auto& s : s_states)
        if (s.hWnd == hWnd)
            return &s;
    return nullptr;
}

} // namespace

bool g_bLevel2FocusFlag = false;

void SetLevel2TicketState(HWND hWnd, const char* pszTradeInAccount, const tdRouteEntry* pRoutes,
                          int nRoutes, const char* pszCodeText)
{
    if (!hWnd) {
        s_states.clear();
        return;
    }
    TicketState* p = Find(hWnd);
    if (!p) {
        s_states.push_back(TicketState{hWnd, "", false, {}, ""});
        p = &s_states.back();
    }
    // Fifteen characters and the terminator fill the 16-byte buffer that GetTradeInAccount copies
    // into.
    p->account = pszTradeInAccount ? std::string(pszTradeInAccount).substr(0, 15) : "";
    // A non-null pointer with no routes still counts as a list, in which no route is ever found.
    p->bHasList = pRoutes != nullptr;
    p->routes.clear();
    if (pRoutes && nRoutes > 0) {
        const unsigned char* b = reinterpret_cast<const unsigned char*>(pRoutes);
        p->routes.assign(b, b + kRouteEntryBytes * (size_t)nRoutes);
    }
    p->codeText = pszCodeText ? pszCodeText : "";
}

// The Level II window's own rule (its account box 6694), in Level2Window.cpp.
bool Level2GetTradeInAccount(HWND hWnd, char* pszOut, bool* pbLevel2);

bool GetTradeInAccount(HWND hWnd, char* pszOut)
{
    if (pszOut)
        *pszOut = 0;
    bool bLevel2 = false;
    bool bTradeIn = Level2GetTradeInAccount(hWnd, pszOut, &bLevel2);
    if (bLevel2)
        return bTradeIn;
    TicketState* p = hWnd ? Find(hWnd) : nullptr;
    if (!p || p->account.empty())
        return false;
    if (pszOut)
        strcpy(pszOut, p->account.c_str());
    return true;
}

// An open Level II window's own copy of its trade-in routes (Level2Window.cpp).
bool Level2WindowTradeInRoutes(HWND hWnd, const tdRouteEntry** ppRoutes, int* pnRoutes);

bool HasTradeInRouteList(HWND hWnd)
{
    const tdRouteEntry* pRoutes = nullptr;
    int nRoutes = 0;
    if (Level2WindowTradeInRoutes(hWnd, &pRoutes, &nRoutes))
        return pRoutes != nullptr;
    TicketState* p = hWnd ? Find(hWnd) : nullptr;
    return p && p->bHasList;
}

bool FindTradeInRoute(HWND hWnd, const char* pszRoute, tdRouteEntry* pOut)
{
    const tdRouteEntry* pRoutes = nullptr;
    int nRoutes = 0;
    if (Level2WindowTradeInRoutes(hWnd, &pRoutes, &nRoutes)) {
        if (!pRoutes || !pszRoute || !*pszRoute)
            return false;
        const unsigned char* b = reinterpret_cast<const unsigned char*>(pRoutes);
        for (int i = 0; i < nRoutes; ++i) {
            const unsigned char* e = b + kRouteEntryBytes * (size_t)i;
            // The compare stops after 20 characters, so a name that fills its field without a
            // terminator still matches.
            if (strncmp(reinterpret_cast<const char*>(e), pszRoute, kRouteNameChars) == 0) {
                if (pOut)
                    memcpy(pOut, e, kRouteEntryBytes);
                return true;
            }
        }
        return false;
    }
    TicketState* p = hWnd ? Find(hWnd) : nullptr;
    if (!p || !p->bHasList || !pszRoute || !*pszRoute)
        return false;
    // The bound on the whole entry lets an empty list fall straight through.
    for (size_t at = 0; at + kRouteEntryBytes <= p->routes.size(); at += kRouteEntryBytes) {
        const char* pszName = reinterpret_cast<const char*>(&p->routes[at]);
        if (strncmp(pszName, pszRoute, kRouteNameChars) == 0) {
            if (pOut)
                memcpy(pOut, &p->routes[at], kRouteEntryBytes);
            return true;
        }
    }
    return false;
}

// The window's code text when it is an open Level II window, else null (Level2Window.cpp).
const char* Level2WindowCodeText(HWND hWnd);

const char* GetLevel2CodeText(HWND hWnd)
{
    // A recorded text is returned by pointer, which holds only until that record is set again or
    // cleared.
    if (const char* psz = Level2WindowCodeText(hWnd))
        return psz;
    TicketState* p = hWnd ? Find(hWnd) : nullptr;
    return p ? p->codeText.c_str() : "";
}
