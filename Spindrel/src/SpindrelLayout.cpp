// The Spindrel window's layout file read into a record of what it says.
#include "SpindrelLayout.h"

#include <stdio.h>
#include <string.h>

namespace {

enum { SPLITTER_FIRST = 1046, SPLITTER_LAST = 1048, TABS_ID = 1041, MARKET_TABS_ID = 1140 };

void ReadOlder(LayoutFileBuf& b, SpindrelLayoutState* p)
{
    char sz[256];
    for (;;) {
        int nTagId = 0;
        int nElement = b.NextLayoutElement(&nTagId, nullptr, nullptr);
        if (nElement == 0 || (nElement == -1 && b.nReadPos >= b.nLength))
            break;
        // Every element starts from zero values, its id from its tag.
        int id = nTagId, x = 0, y = 0, cx = 0, cy = 0, tot = 0;
        for (;;) {
            int n = b.ReadLayoutValues(sz, 255, true);
            if (n == -1 || (n == 0 && b.nReadPos >= b.nLength))
                break;
            char* pEq = strchr(sz, '=');
            const char* v = pEq ? pEq + 1 : "";
            size_t nKey = pEq ? (size_t)(pEq - sz) : 0;
            auto key = [&](const char* k) { return pEq && nKey == strlen(k) && !strncmp(sz, k, nKey); };
            if (key("id")) id = ParseLayoutNumber(v);
            else if (key("x")) x = ParseLayoutNumber(v);
            else if (key("y")) y = ParseLayoutNumber(v);
            else if (key("cx")) cx = ParseLayoutNumber(v);
            else if (key("tot")) tot = ParseLayoutNumber(v);
            else if (key("cy")) {
                cy = ParseLayoutNumber(v);
                if (nElement == LE_OLD_SPLITTER && id >= SPLITTER_FIRST && id <= SPLITTER_LAST) {
                    int i = id - SPLITTER_FIRST;
                    p->abSplitter[i] = true;
                    int a[4] = {x, y, cx, cy};
                    memcpy(p->aanSplitter[i], a, sizeof a);
                }
            } else if (key("sel")) {
                if (nElement == LE_OLD_TABSEL && id == TABS_ID) p->nTabSel = ParseLayoutNumber(v);
                else if (nElement == LE_OLD_TABSEL && id == MARKET_TABS_ID) p->nMarketSel = ParseLayoutNumber(v);
            } else if (key("val")) {
                int val = ParseLayoutNumber(v);
                if (nElement == LE_OLD_BOOLVAL && id == 2001) p->nDispTheor = val != 0;
                else if (nElement == LE_OLD_BOOLVAL && id == 2018) p->nStOn = val != 0;
            } else if (!strncmp(sz, "na", 2)) {
                if (nElement == LE_OLD_WINPARM) {
                    p->bPos = true;
                    int a[5] = {x, y, cx, cy, 0x0004};
                    memcpy(p->anPos, a, sizeof a);
                } else if (nElement == LE_OLD_BTMTABS && strlen(sz) > 6) {
                    // From the seventh character on: names each ended by ")".
                    const char* q = sz + 6;
                    for (int k = 0; k < tot && *q && *q != '\r'; ++k) {
                        const char* e = strchr(q, ')');
                        if (!e)
                            break;
                        int nLen = (int)(e - q) < 63 ? (int)(e - q) : 63;
                        p->tabs.push_back(std::string(q, (size_t)nLen) + ")");
                        q = e + 1;
                    }
                }
            }
        }
    }
}

} // namespace

bool ReadSpindrelLayout(LayoutFileBuf& b, SpindrelLayoutState* p)
{
    if (!p || !b.pText)
        return false;
    if (b.IsWindowLayout(460)) {
        p->bWindow = p->bOlder = true;
        ReadOlder(b, p);
        return true;
    }
    for (;;) {
        int nType = 0;
        int e = b.NextLayoutElement(nullptr, &nType, nullptr);
        if (e == LE_WINDOW) {
            p->bWindow = true;
            break;
        }
        if (e <= 0 || nType == 460)
            return false;
    }
    char sz[256];
    for (;;) {
        int nId = 0;
        int e = b.NextLayoutElement(&nId, nullptr, nullptr);
        if (e == 0 || (e == -1 && b.nReadPos >= b.nLength))
            break;
        for (;;) {
            int a = b.NextLayoutAttr(sz, 255);
            if (a == 0)
                break;
            int d[5];
            if (e == LE_FIELDS && a == LA_POS && ReadLayoutDotted(sz, &d[0], &d[1], &d[2], &d[3], &d[4])) {
                p->bPos = true;
                memcpy(p->anPos, d, sizeof d);
            } else if (e == LE_FIELDS && a == LA_SHOW) {
                p->nShow = ParseLayoutNumber(sz);
            } else if (e == LE_FIELDS && a == LA_EXPCHECKS) {
                p->nExpChecks = ParseLayoutNumber(sz);
            } else if (e == LE_FIELDS && a == LA_DISPTHEOR) {
                p->nDispTheor = sz[0] == '1';
            } else if (e == LE_FIELDS && a == LA_STDON) {
                p->nStOn = sz[0] == '1';
            } else if (e == LE_SPLITTER && a == LA_POS && nId >= SPLITTER_FIRST && nId <= SPLITTER_LAST &&
                       ReadLayoutDotted(sz, &d[0], &d[1], &d[2], &d[3], &d[4])) {
                p->abSplitter[nId - SPLITTER_FIRST] = true;
                memcpy(p->aanSplitter[nId - SPLITTER_FIRST], d, 4 * sizeof(int));
            } else if (e == LE_BOTTOMTAB && a == LA_SEL && nId == TABS_ID) {
                p->nTabSel = ParseLayoutNumber(sz);
            } else if (e == LE_BOTTOMTAB && a == LA_SEL && nId == MARKET_TABS_ID) {
                p->nMarketSel = ParseLayoutNumber(sz);
            } else if (a == LE_SZLIST) {
                int n;
                while ((n = b.ReadLayoutValues(sz, 63, true)) >= 0) {
                    if (n > 0 && e == LE_BOTTOMTAB && nId == TABS_ID)
                        p->tabs.push_back(sz);
                    if (n == 0 && b.nReadPos >= b.nLength)
                        break;
                }
            }
        }
    }
    return true;
}
