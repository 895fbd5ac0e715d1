// The route lists of the sweep and execution-style hot keys (see HotKeyRouteLists.h).
#include "level2/HotKeyRouteLists.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"

namespace {

struct RouteList {
    const char* pszFile;
    const char* pszMissing;
    const char* pszConsequence;
};
// The three second lines differ in wording as users have always seen them.
const RouteList kDirect = {"ecndir.tab", "ecndir.tab Missing", "Hot Key Can't be Executed"};
const RouteList kListed = {"ecnlist.tab", "ecnlist.tab Missing", "Hot key cannot be Executed"};
const RouteList kOption = {"ecnopt.tab", "ecnopt.tab Missing", "Hot Key Cant be Executed"};

int InList(const RouteList& list, HWND hOwner, const char* pszName) {
    FILE* f = fopen(list.pszFile, "r");
    if (!f) {
        SetSystemMessageLine(g_szSysMsgLine1, list.pszMissing);
        SetSystemMessageLine(g_szSysMsgLine2, list.pszConsequence);
        ShowSystemMessage(hOwner, 0, hOwner);
        LogEvent("%s", list.pszMissing);
        LogEvent("%s", list.pszConsequence);
        return -1;
    }
    // Each read takes at most 7 characters: the rest of a longer line is the next entry.
    char sz[kRouteListNameChars + 1];
    bool bFound = false;
    for (int n = 0; n < kRouteListEntries && fgets(sz, sizeof sz, f); ++n) {
        size_t nLen = strlen(sz);
        if (nLen && sz[nLen - 1] == '\n') sz[--nLen] = 0;
        if (pszName && strcmp(sz, pszName) == 0) {
            bFound = true;
            break;
        }
    }
    fclose(f);
    return bFound ? 1 : 0;
}

} // namespace

int RouteListTest(int nList, HWND hOwner, const char* pszName) {
    static const RouteList* const kLists[] = {&kDirect, &kListed, &kOption};
    if (nList < ROUTE_LIST_DIRECT || nList > ROUTE_LIST_OPTION) return 0;
    return InList(*kLists[nList], hOwner, pszName);
}
int IsDirectEcn(HWND hOwner, const char* pszName) { return RouteListTest(ROUTE_LIST_DIRECT, hOwner, pszName) > 0; }
int IsListedEcn(HWND hOwner, const char* pszName) { return RouteListTest(ROUTE_LIST_LISTED, hOwner, pszName) > 0; }
int IsOptionEcn(HWND hOwner, const char* pszName) { return RouteListTest(ROUTE_LIST_OPTION, hOwner, pszName) > 0; }

bool HasLowerCaseSecondChar(const char* pszName) {
    return pszName && pszName[0] && islower(static_cast<unsigned char>(pszName[1]));
}
