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

// The names of a list as its file is read: at most 7 characters a read (the rest of a longer
// line is the next entry), kRouteListEntries reads; false when the file is missing.
bool ReadList(const RouteList& list, char (*pNames)[kRouteListNameChars + 1], int* pnNames) {
    *pnNames = 0;
    FILE* f = fopen(list.pszFile, "r");
    if (!f) return false;
    char sz[kRouteListNameChars + 1];
    for (int n = 0; n < kRouteListEntries && fgets(sz, sizeof sz, f); ++n) {
        size_t nLen = strlen(sz);
        if (nLen && sz[nLen - 1] == '\n') sz[--nLen] = 0;
        memcpy(pNames[(*pnNames)++], sz, sizeof sz);
    }
    fclose(f);
    return true;
}

int TellMissing(const RouteList& list, HWND hOwner) {
    SetSystemMessageLine(g_szSysMsgLine1, list.pszMissing);
    SetSystemMessageLine(g_szSysMsgLine2, list.pszConsequence);
    ShowSystemMessage(hOwner, 0, hOwner);
    LogEvent("%s", list.pszMissing);
    LogEvent("%s", list.pszConsequence);
    return -1;
}

int Find(const char (*pNames)[kRouteListNameChars + 1], int nNames, const char* pszName) {
    for (int n = 0; pszName && n < nNames; ++n)
        if (strcmp(pNames[n], pszName) == 0) return 1;
    return 0;
}

const RouteList* const kLists[] = {&kDirect, &kListed, &kOption};

int InList(const RouteList& list, HWND hOwner, const char* pszName) {
    char aszNames[kRouteListEntries][kRouteListNameChars + 1];
    int nNames = 0;
    if (!ReadList(list, aszNames, &nNames)) return TellMissing(list, hOwner);
    return Find(aszNames, nNames, pszName);
}

} // namespace

int RouteListTest(int nList, HWND hOwner, const char* pszName) {
    if (nList < ROUTE_LIST_DIRECT || nList > ROUTE_LIST_OPTION) return 0;
    return InList(*kLists[nList], hOwner, pszName);
}

int RouteListReader::Test(int nList, HWND hOwner, const char* pszName) {
    if (nList < ROUTE_LIST_DIRECT || nList > ROUTE_LIST_OPTION) return 0;
    if (!m_abRead[nList]) {
        m_abRead[nList] = true;
        m_abMissing[nList] = !ReadList(*kLists[nList], m_aszNames[nList], &m_anNames[nList]);
    }
    if (m_abMissing[nList]) {
        // Asked again (the file may have come meanwhile): read as a single test would.
        m_abRead[nList] = false;
        return TellMissing(*kLists[nList], hOwner);
    }
    return Find(m_aszNames[nList], m_anNames[nList], pszName);
}
int IsDirectEcn(HWND hOwner, const char* pszName) { return RouteListTest(ROUTE_LIST_DIRECT, hOwner, pszName) > 0; }
int IsListedEcn(HWND hOwner, const char* pszName) { return RouteListTest(ROUTE_LIST_LISTED, hOwner, pszName) > 0; }
int IsOptionEcn(HWND hOwner, const char* pszName) { return RouteListTest(ROUTE_LIST_OPTION, hOwner, pszName) > 0; }

bool HasLowerCaseSecondChar(const char* pszName) {
    return pszName && pszName[0] && islower(static_cast<unsigned char>(pszName[1]));
}
