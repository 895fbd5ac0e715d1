// Top Ten lists: message 18 into the list buffer.
#include "news/TopTenList.h"

#include <string.h>

#include <algorithm>
#include <vector>

#include "links/LinkDispatch.h"
#include "toolkit/EventLog.h"
#include "toolkit/VfmPack.h"

namespace {

tdTopTenMsg s_OwnList;
tdTopTenMsg* s_pList = &s_OwnList;

std::vector<HWND> s_Windows;

// The leading 11 counts the texts that follow; with the 4-byte header they make 4 + 220 = 224
// bytes.
const VfmLayout kTopTenLayout[] = {11, -20, -20, -20, -20, -20, -20, -20, -20, -20, -20, -20};
static_assert(sizeof(tdTopTenMsg) - 4 == 11 * 20, "eleven texts of 20 bytes");

void EndTexts(tdTopTenMsg* p) {
    p->szListName[sizeof p->szListName - 1] = 0;
    for (auto& sz : p->aszSymbols) sz[TOP_TEN_SYMBOL_BYTES - 1] = 0;
}

} // namespace

const tdTopTenMsg& TopTenList() { return *s_pList; }

void SetTopTenListBuffer(void* p224) {
    static_assert(sizeof(tdTopTenMsg) == 224, "the list buffer");
    s_pList = p224 ? static_cast<tdTopTenMsg*>(p224) : &s_OwnList;
}

void RegisterTopTenWindow(HWND hWnd) {
    // A handle listed twice would get each list message twice.
    if (hWnd && std::find(s_Windows.begin(), s_Windows.end(), hWnd) == s_Windows.end()) s_Windows.push_back(hWnd);
}

void UnregisterTopTenWindow(HWND hWnd) {
    s_Windows.erase(std::remove(s_Windows.begin(), s_Windows.end(), hWnd), s_Windows.end());
}

int StoreTopTenRecord(const char* pMsg) {
    if (!pMsg) return 0;
    VfmRecordHeader h;
    memcpy(&h, pMsg, sizeof h);
    int cbReceived = 4 + h.wLength;
    tdTopTenMsg list;
    memset(&list, 0, sizeof list);
    if (h.wKind == MSG_TOP_TEN) {
        // A body of 100 bytes copies 104 and leaves the other 120 zero, so missing symbols read as
        // empty; a body of 500 is cut at 224.
        memcpy(&list, pMsg, std::min<size_t>(static_cast<size_t>(cbReceived), sizeof list));
    } else if (VfmUnpackRecord(&list, sizeof list, pMsg, cbReceived, kTopTenLayout) < 0) {
        LogEvent("Top Ten: a packed list of %d bytes does not expand", cbReceived);
        return 0;
    }
    // Both paths end with the same plain header, whatever kind and length arrived.
    list.nType = MSG_TOP_TEN;
    list.nLength = TOP_TEN_BODY;
    EndTexts(&list);
    *s_pList = list;
    // SendMessageA runs the window procedures before it returns, and they may register or
    // unregister windows; looping over a copy keeps the iterators valid, and IsWindow skips a
    // window destroyed meanwhile.
    std::vector<HWND> windows = s_Windows;
    for (HWND w : windows)
        if (IsWindow(w)) SendMessageA(w, UM_TOPTENLIST, 0, 0);
    return 0;
}

void InstallTopTenPump() { SetPumpHandler(MSG_TOP_TEN, [](const char* p) { StoreTopTenRecord(p); }); }

void TopTenRequestName(const char* pszShown, char* pszOut, size_t cb) {
    if (!pszOut || !cb) return;
    // 28 characters and the terminator. The cut comes before the comparison, and SelectTopTenList
    // maps the replaced name back to the shown one.
    char sz[29];
    lstrcpynA(sz, pszShown ? pszShown : "", sizeof sz);
    lstrcpynA(pszOut, strcmp(sz, "OTCBB Most Active") == 0 ? "Int3 Most Active" : sz, static_cast<int>(cb));
}
