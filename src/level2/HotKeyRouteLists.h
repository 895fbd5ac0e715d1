// The route lists of the sweep and execution-style hot keys: three text files of the current
// directory name the market makers a montage row may be sent to directly ("ecndir.tab"), through
// the ECN route with the name as preference ("ecnlist.tab"), or by the option route
// ("ecnopt.tab"). One name of at most 7 characters a line; names compare byte for byte.
// Dependency rule: <windows.h> only.
#ifndef KD_LEVEL2_HOTKEYROUTELISTS_H
#define KD_LEVEL2_HOTKEYROUTELISTS_H

#include <windows.h>

// Entries a list holds; lines past them are not read.
const int kRouteListEntries = 32;
const int kRouteListNameChars = 7;

// 1 when the name is in the file; 0 when it is not, or the file is missing (then the file's two
// message lines are shown, owned by hOwner, and written to the event log).
int IsDirectEcn(HWND hOwner, const char* pszName);
int IsListedEcn(HWND hOwner, const char* pszName);
int IsOptionEcn(HWND hOwner, const char* pszName);
// The same by list (ROUTE_LIST_*): -1 when the file is missing (its message shown), so that a
// caller walking many rows can stop at the first miss.
enum { ROUTE_LIST_DIRECT = 0, ROUTE_LIST_LISTED = 1, ROUTE_LIST_OPTION = 2 };
int RouteListTest(int nList, HWND hOwner, const char* pszName);

// The same tests over many rows of one sweep: each list is read from its file the first time it
// is asked and answered from that reading after, instead of the file being read for every row.
class RouteListReader {
public:
    int Test(int nList, HWND hOwner, const char* pszName);

private:
    bool m_abRead[3] = {false, false, false};
    bool m_abMissing[3] = {false, false, false};
    int m_anNames[3] = {0, 0, 0};
    char m_aszNames[3][kRouteListEntries][kRouteListNameChars + 1] = {};
};
// A book name (mixed case, "Archip") rather than a market maker id: a lower-case second letter.
bool HasLowerCaseSecondChar(const char* pszName);

#endif
