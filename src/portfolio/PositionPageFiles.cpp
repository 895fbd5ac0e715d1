// The Order Details page file: a plain file "<name, 27 characters>.EQ5" (written as ".eq5")
// holding the 792-byte colour block (version 788) and the 228-byte page parameters, read for the
// page (page flag set) or for a window (its own blocks); the window's filter is kept across the
// load.
#include <stdio.h>
#include <string.h>

#include <string>

#include "portfolio/OrderDetailRows.h"
#include "portfolio/PageViews.h"
#include "portfolio/PortfolioPageFiles.h"
#include "portfolio/PortfolioRowsBuild.h"
#include "toolkit/FileReplace.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewRecords.h"

namespace {

// Loads and saves the Order Details colours and parameters, either for the page's shared blocks
// (flag set) or for one window's own blocks. Both directions use the same layout, colour block
// first and parameters straight after it. When a window load finds no usable colours in the file,
// the page's shared colour array stands in.
const int kDetailsType = 45;

std::string Base(const char* pszName)
{
    std::string s = pszName ? pszName : "";
    // Longer names are cut, so two names that share their first 27 characters use the same file.
    if (s.size() > 27) s.resize(27);
    return s;
}

bool PortfolioOpen()
{
    HWND h = nullptr;
    return g_Host.pfnGetViewsOfType && g_Host.pfnGetViewsOfType(&h, 40, 1) > 0 && h;
}

bool Restoring() { return g_Host.pfnRestoringLayout && g_Host.pfnRestoringLayout(); }

} // namespace

int LoadOrderDetailsPage(const char* pszName, HWND hWnd, INT_PTR nFlag)
{
    tdViewParamsRec* pArray = PageColorArray(kDetailsType);
    // The filter is read before the load changes the window's blocks, and only for a window load.
    const bool bFilterOn = !nFlag && OrderDetailsFilter(hWnd) != DETAIL_FILTER_ALL;
    PageBlock b(nFlag ? nullptr : hWnd);
    const std::string path = Base(pszName) + ".EQ5";
    FILE* f = fopen(path.c_str(), "rb");
    int rc = 0;
    if (!f) {
        if (b.colors() && pArray) memcpy(b.colors(), pArray, sizeof *pArray);
    } else {
        tdViewParamsRec c;
        // A file too short for the colour block counts as not loaded: the answer stays 0 and a
        // window takes the page's colours.
        if (fread(&c, 1, sizeof c, f) != sizeof c) {
            if (b.colors() && pArray) memcpy(b.colors(), pArray, sizeof c);
        } else if (c.wVersion == kPageColorsVersion) {
            rc = 1;
            if (nFlag) {
                if (pArray) memcpy(pArray, &c, sizeof c);
            } else if (b.whole()) {
                // While a layout is being restored with the Portfolio window open, the page's
                // colours win over the file's.
                if (PortfolioOpen() && Restoring() && pArray) memcpy(b.colors(), pArray, sizeof c);
                else memcpy(b.colors(), &c, sizeof c);
                if (PortfolioOpen()) {
                    tdViewSettingsRec p;
                    // The parameters are read only with the Portfolio window open; a truncated set
                    // is zeroed, not half filled.
                    if (fread(&p, 1, sizeof p, f) == sizeof p) *b.params() = p;
                    else memset(b.params(), 0, sizeof p);
                }
            }
        } else {
            // Another version still answers 1, but a window takes the page's colours instead of
            // the file's.
            rc = 1;
            if (nFlag) {
                if (pArray) memcpy(pArray, &c, sizeof c);
            } else if (b.colors() && pArray) {
                memcpy(b.colors(), pArray, sizeof c);
            }
        }
        fclose(f);
    }
    if (bFilterOn) SetOrderDetailsFilter(hWnd, DETAIL_FILTER_FILLS);
    return rc;
}

int SaveOrderDetailsPage(const char* pszName, HWND hWnd, INT_PTR nFlag)
{
    tdViewSettingsRec* pPage = PageParamsOf(kDetailsType);
    tdViewParamsRec c;
    if (nFlag) {
        const tdViewParamsRec* pArray = PageColorArray(kDetailsType);
        if (!pArray || !pPage) return 0;
        c = *pArray;
    } else {
        PageBlock b(hWnd);
        if (!b.whole() || !pPage) return 0;
        // Saving from a window also makes its parameters the page's shared ones, which are then
        // written.
        c = *b.colors();
        *pPage = *b.params();
    }
    // The version is stamped on the local copy, so the source block is not changed.
    c.wVersion = kPageColorsVersion;
    std::string bytes(reinterpret_cast<const char*>(&c), sizeof c);
    // The file comes to 792 + 228 = 1020 bytes.
    bytes.append(reinterpret_cast<const char*>(pPage), sizeof *pPage);
    return WriteFileReplacing((Base(pszName) + ".eq5").c_str(), bytes) ? 1 : 0;
}
