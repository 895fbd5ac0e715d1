// The basket list, the basket files and the registration with the real-time calculator.
//
// Basket names come from anything that can register a symbol (pages, layouts, messages) and
// become file names: only a name IsBareFileName accepts is loaded or saved, and every text read
// from a file ends inside its field.
#include "charts/Basket.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "charts/HistoryFiles.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "toolkit/FileReplace.h"
#include "toolkit/GwUtil.h"

namespace {
// The list holds baskets through pointers, so a header address from BasketAt stays good when
// baskets are inserted; it ends with FreeBaskets or InitBaskets. A fresh Basket has an empty name
// and one zeroed entry, which is just what the list's closing header needs.
struct Basket {
    BasketHeader h;
    std::vector<BasketEntry> entries;  // the closing entry last
    Basket()
    {
        memset(&h, 0, sizeof h);
        entries.push_back(BasketEntry());
        memset(&entries[0], 0, sizeof(BasketEntry));
    }
};
std::vector<std::unique_ptr<Basket>> g_Baskets;  // the closing header last
// AddBasketEntry and ClearBasketEntries work on this index. It may stand on the closing header,
// and then both do nothing.
int g_nCurrent;

// nMax bounds the read, so a field that fills its whole width without a terminator can be passed.
// The output is cut to cch - 1 characters and ends with a zero; cch must be at least 1.
void CopyText(char* pszOut, size_t cch, const char* pszIn, size_t nMax)
{
    size_t n = strnlen(pszIn, nMax);
    if (n >= cch) n = cch - 1;
    memcpy(pszOut, pszIn, n);
    pszOut[n] = 0;
}

Basket* At(int i) { return i >= 0 && i < (int)g_Baskets.size() ? g_Baskets[(size_t)i].get() : nullptr; }

// "#NAME" to NAME: at most 31 characters, no "#", no blanks either side, cut at the first point.
std::string BasketNameOf(const char* pszSymbol)
{
    std::string s(pszSymbol ? pszSymbol : "", pszSymbol ? strnlen(pszSymbol, 31) : 0);
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
    s = a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
    // "# TECH.BB0" has by now become "TECH.BB0" and ends as "TECH". A text that starts with a
    // point gives an empty name.
    size_t p = s.find('.');
    if (p != std::string::npos) s.resize(p);
    return s;
}
} // namespace

void InitBaskets()
{
    g_Baskets.clear();
    g_Baskets.emplace_back(new Basket());
    g_nCurrent = 0;
}

void FreeBaskets()
{
    g_Baskets.clear();
    g_nCurrent = 0;
}

int NewBasket(const char* pszName)
{
    if (g_Baskets.empty()) InitBaskets();
    std::unique_ptr<Basket> b(new Basket());
    CopyText(b->h.szName, sizeof b->h.szName, pszName ? pszName : "", 31);
    b->h.nStartDay = BASKET_NEW_START_DAY;
    // With two baskets the list holds three elements, so i is 2: the new basket takes index 2 and
    // the closing header moves to 3. Indexes of the baskets before it don't change.
    int i = (int)g_Baskets.size() - 1;
    g_Baskets.insert(g_Baskets.begin() + i, std::move(b));
    g_nCurrent = i;
    return i;
}

int BasketIndex(const char* pszName)
{
    if (g_Baskets.empty()) return 0;
    int i = 0;
    // The loop stops short of the closing header, so running out leaves i on it. A null name
    // matches nothing, and of two baskets with the same name the first is found.
    for (; i + 1 < (int)g_Baskets.size(); i++)
        if (pszName && strcmp(g_Baskets[(size_t)i]->h.szName, pszName) == 0) break;
    return i;
}

bool FindBasket(const char* pszName)
{
    // The current basket moves even when the name is not found, so entries added after a failed
    // search go nowhere.
    g_nCurrent = BasketIndex(pszName);
    Basket* b = At(g_nCurrent);
    return b && b->h.szName[0];
}

int CurrentBasket() { return g_nCurrent; }
int BasketCount() { return g_Baskets.empty() ? 0 : (int)g_Baskets.size() - 1; }

BasketHeader* BasketAt(int nIndex)
{
    Basket* b = At(nIndex);
    return b ? &b->h : nullptr;
}

// The pointer leads into the entry vector: AddBasketEntry can move the entries, so it must not be
// kept across that call.
BasketEntry* BasketEntryAt(int nIndex, int i)
{
    Basket* b = At(nIndex);
    return b && i >= 0 && i < (int)b->entries.size() ? &b->entries[(size_t)i] : nullptr;
}

void AddBasketEntry(const BasketEntry& e)
{
    Basket* b = At(g_nCurrent);
    // The closing header takes no entries: it must stay the empty end of the list.
    if (!b || !b->h.szName[0]) return;
    // The closing entry is overwritten with the new one and a fresh closing entry is pushed behind
    // it. The slot reference is used only before the push, which may move the vector's storage.
    BasketEntry& slot = b->entries.back();
    slot = e;
    slot.szSymbol[sizeof slot.szSymbol - 1] = 0;
    BasketEntry closing;
    memset(&closing, 0, sizeof closing);
    char sz[32];
    CopyText(sz, sizeof sz, slot.szSymbol, sizeof slot.szSymbol);
    int n = sz[0] ? SubscribeSymbol(sz) : 0;
    // Without a valid quote index the price that came with the entry stays, such as the one read
    // from a file.
    if (n > 0 && IsSymbolIndex(n)) b->entries.back().fLast = QBuf[n].fLast;
    b->entries.push_back(closing);
}

void ClearBasketEntries(const char* pszConstant)
{
    Basket* b = At(g_nCurrent);
    if (!b || !b->h.szName[0]) return;
    b->entries.assign(1, BasketEntry());
    memset(&b->entries[0], 0, sizeof(BasketEntry));
    // A text that atof cannot read gives 0. Name, type, start day and description are left as they
    // are.
    b->h.fConstant = pszConstant ? (float)atof(pszConstant) : 0.0f;
}

namespace {
// An entry with cInUse 0 hides those behind it: SaveBasket does not write them and
// RegisterBasketCalc does not pass them on.
int CountEntries(const Basket& b)
{
    int n = 0;
    while (n < (int)b.entries.size() && b.entries[(size_t)n].cInUse) n++;
    return n;
}
} // namespace

int CountBasketEntries(const char* pszBasketSymbol)
{
    std::string name = BasketNameOf(pszBasketSymbol);
    Basket* b = At(BasketIndex(name.c_str()));
    return b && b->h.szName[0] ? CountEntries(*b) : 0;
}

bool BasketFileName(const char* pszName, char* pszOut, size_t cch)
{
    // 13 is 8 name characters, ".bsk" and the terminator: "PORTFOLIO1" becomes "PORTFOLI.bsk".
    if (!pszName || !pszOut || cch < 13) return false;
    char sz[BASKET_FILE_NAME_CHARS + 1];
    CopyText(sz, sizeof sz, pszName, BASKET_FILE_NAME_CHARS);
    snprintf(pszOut, cch, "%s.bsk", sz);
    return sz[0] && IsBareFileName(pszOut);
}

bool SaveBasket(int nIndex)
{
    Basket* b = At(nIndex);
    char szFile[16];
    if (!b || !b->h.szName[0] || !BasketFileName(b->h.szName, szFile, sizeof szFile)) return false;
    int n = CountEntries(*b);
    float fSum = 0;
    for (int i = 0; i < n; i++) fSum += b->entries[(size_t)i].fQuantity;
    b->h.fQuantitySum = fSum;
    // The explicit length keeps the zero as the fourth version byte. With the 88-byte header and
    // 44 bytes an entry, a basket of three takes 4 + 88 + 132 = 224 bytes.
    std::string bytes("V01\0", 4);
    BasketHeader h = b->h;
    h.uEntryList = (uint32_t)(uintptr_t)b->entries.data();
    h.nZero80 = 0;
    bytes.append((const char*)&h, sizeof h);
    for (int i = 0; i < n; i++) bytes.append((const char*)&b->entries[(size_t)i], sizeof(BasketEntry));
    return WriteFileReplacing(szFile, bytes);
}

int LoadBasket(const char* pszName)
{
    if (!pszName) return -1;
    std::string name(pszName, strnlen(pszName, 31));
    size_t p = name.find('.');
    // "TECH.bsk" has 8 characters and loses its last 4, leaving "TECH".
    if (p != std::string::npos && p > 0 && name.size() > 4) name.resize(name.size() - 4);
    char szFile[16];
    if (!BasketFileName(name.c_str(), szFile, sizeof szFile)) return -1;
    FILE* f = fopen(szFile, "rb");
    if (!f) return -1;
    // The basket is named after the argument; the name inside the file is not used. A file too
    // short for its header leaves the defaults set here.
    int nIndex = NewBasket(name.c_str());
    BasketHeader& h = At(nIndex)->h;
    char ver[4] = {};
    bool bNew = fread(ver, 1, 4, f) == 4 && memcmp(ver, "V01\0", 4) == 0;
    if (bNew) {
        BasketHeader fh;
        memset(&fh, 0, sizeof fh);
        if (fread(&fh, 1, sizeof fh, f) == sizeof fh) {
            CopyText(h.szDescription, sizeof h.szDescription, fh.szDescription, sizeof fh.szDescription);
            h.nStartDay = fh.nStartDay;
            h.cType = fh.cType;
            h.fConstant = fh.fConstant;
        }
    } else {
        OldBasketHeader oh;
        memset(&oh, 0, sizeof oh);
        // The old form has no version bytes: the four just read are the start of its name, so
        // reading begins again at the front.
        fseek(f, 0, SEEK_SET);
        if (fread(&oh, 1, sizeof oh, f) == sizeof oh) {
            CopyText(h.szDescription, sizeof h.szDescription, oh.szDescription, sizeof oh.szDescription);
            h.nStartDay = oh.nStartDay;
            h.cType = oh.cType;
            h.fConstant = oh.fConstant;
        }
    }
    h.fQuantitySum = 0;
    h.nZero80 = 0;
    for (;;) {
        BasketEntry e;
        memset(&e, 0, sizeof e);
        if (bNew) {
            // An incomplete last record ends the loop and is dropped.
            if (fread(&e, 1, sizeof e, f) != sizeof e) break;
            e.szSymbol[sizeof e.szSymbol - 1] = 0;
        } else {
            OldBasketEntry o;
            if (fread(&o, 1, sizeof o, f) != sizeof o) break;
            e.cInUse = o.cInUse;
            e.fQuantity = o.fQuantity;
            CopyText(e.szSymbol, sizeof e.szSymbol, o.szSymbol, sizeof o.szSymbol);
            e.fLast = o.fLast;
        }
        // Set before each entry because AddBasketEntry uses it, while LoadSymbolBasket, run when
        // the feed registers a basket symbol, moves it. nIndex itself holds, as new baskets go in
        // behind it.
        g_nCurrent = nIndex;
        AddBasketEntry(e);
    }
    fclose(f);
    // Comes after the entries, which it counts and hands over. Its result does not change that of
    // the load.
    RegisterBasketCalc(("#" + name).c_str());
    g_nCurrent = nIndex;
    return 1;
}

int LoadSymbolBasket(const char* pszBasketSymbol)
{
    std::string name = BasketNameOf(pszBasketSymbol);
    if (name.empty()) return -1;
    int i = BasketIndex(name.c_str());
    g_nCurrent = i;
    Basket* b = At(i);
    // A basket already in the list is only made current; its file is not read again and its
    // history is not rebuilt.
    if (b && b->h.szName[0]) return 0;
    if (LoadBasket(name.c_str()) < 0) return -1;
    i = BasketIndex(name.c_str());
    if (Basket* nb = At(i)) nb->h.cHistoryBuilt = 1;
    BuildBasketHistory(i);
    return 0;
}

int RegisterBasketCalc(const char* pszBasketSymbol)
{
    if (!pszBasketSymbol) return -1;
    int nSymbol = LookupSymbolIndex(pszBasketSymbol, 0);
    if (nSymbol < 1) return -1;
    std::string name = BasketNameOf(pszBasketSymbol);
    Basket* b = At(BasketIndex(name.c_str()));
    if (!b || !b->h.szName[0]) return -1;
    int n = CountEntries(*b);
    if (n == 0) return 0;
    // The definition has a variable number of legs, so its size depends on n and it is built in a
    // zeroed byte buffer.
    std::vector<uint8_t> buf(BasketDefinitionSize(n));
    BasketDefinition* d = reinterpret_cast<BasketDefinition*>(buf.data());
    d->nBasket = nSymbol;
    d->nKind = b->h.cType;
    // The calculator adds the classic basket's constant, as the history does, so that the live
    // quote and the chart agree.
    d->fConstant = b->h.cType == 0 ? b->h.fConstant : 0.0f;
    d->nLegs = n;
    for (int i = 0; i < n; i++) {
        char sz[32];
        CopyText(sz, sizeof sz, b->entries[(size_t)i].szSymbol, sizeof sz);
        // An entry without a symbol still takes its leg, with symbol 0, so that leg i stays entry
        // i. A ratio basket depends on that order.
        d->legs[i].nSymbol = sz[0] ? SubscribeSymbol(sz) : 0;
        d->legs[i].fWeight = b->entries[(size_t)i].fQuantity;
        d->legs[i].nWatcher = 0;
    }
    return RegisterBasketDefinition(d, b->h.szDescription) < 0 ? -1 : 0;
}

int UpdateBasketValues()
{
    if (!g_pBasketDefinitions) return -4;
    RecalcChangedBaskets();
    return 0;
}

int RefreshBasketQuote(const char* pszBasketSymbol)
{
    char szSymbol[SYMBOL_NAME_CHARS + 2];
    snprintf(szSymbol, sizeof szSymbol, "%.31s", pszBasketSymbol ? pszBasketSymbol : "");
    int nIndex = szSymbol[0] ? SubscribeSymbol(szSymbol) : 0;
    if (nIndex <= 0 || !QBuf)
        return 0;
    // The loader adds the series' own ending (".BB0" for a basket) to the bare symbol.
    char szBare[SYMBOL_NAME_CHARS + 2];
    size_t k = 0;
    for (; szSymbol[k]; ++k)
        szBare[k] = (char)toupper((unsigned char)szSymbol[k]);
    szBare[k] = 0;
    char szSeries[SYMBOL_NAME_CHARS + 8];
    snprintf(szSeries, sizeof szSeries, "%s.US1", szBare);
    SeriesDescriptor s;
    memset(&s, 0, sizeof s);
    LoadStudySeries(&s, szBare, 100, 2000, false, 0, 0, 0, 0, 0, 0, 0, nullptr, true);
    uint32_t n = VfmBarsHeld(s.pBars);
    if (n > 0) {
        tdQBufRec& q = QBuf[nIndex];
        // Bars are numbered from 1, as DecodeBarStream lays them out with the count in element 0,
        // so element n is the last one.
        float fClose = s.pBars[n].fClose;
        q.fLast = q.fPrev = q.fLow = q.fHigh = fClose;
        q.dCvol = fClose;
    }
    VfmFreeSeries(s.pBars);
    // A history update: kind 30, the series as the update's name and a blank text.
    snprintf(g_szCurrentSymbol, sizeof g_szCurrentSymbol, "%.31s", szSeries);
    g_FeedEvent.nState = FEV_SNAPSHOT;
    snprintf(g_FeedEvent.szSymbol, sizeof g_FeedEvent.szSymbol, " ");
    NotifySymbolUpdate(nIndex);
    // The blank text is meant for this one notice and is cleared from the shared event afterwards.
    // The notice goes out even when the series held no bars.
    g_FeedEvent.szSymbol[0] = 0;
    return 0;
}
