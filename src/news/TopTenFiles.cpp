// The Top Ten parameter block and its ".tt" files.
#include "news/TopTenFiles.h"

#include <stdio.h>
#include <string.h>

#include "toolkit/EventLog.h"
#include "toolkit/FileReplace.h"

namespace {

tdViewParamsRec s_Own;
bool s_bOwnBuilt = false;
// Points at the caller's block without copying or freeing it, so that block must outlive its use
// here; while null, s_Own serves instead.
tdViewParamsRec* s_pGlobal = nullptr;

// Word n of the block: word 1 + i is text colour i, word 41 + i its background.
void SetDefaultColorWords(tdViewParamsRec* p) {
    const COLORREF W = RGB(255, 255, 255), K = RGB(0, 0, 0);
    const COLORREF kText[10] = {K, RGB(0, 255, 255), RGB(255, 255, 0), K, RGB(0, 255, 255), RGB(255, 255, 0), K,
                                RGB(0, 255, 0), RGB(255, 0, 0), W};
    for (int i = 0; i < 40; ++i) {
        p->aText[i] = i < 10 ? kText[i] : W;
        // Entries 1 to 3 repeat 4 to 6, the extended scheme's, so a fresh block shows that scheme;
        // 7 to 9 are the basic one's, on black. ApplyTopTenScheme copies from index 4 or 7 over 1
        // to 3.
        p->aBack[i] = i <= 6 ? RGB(106, 114, 223) : i <= 9 ? K : W;
    }
}

bool ReadBlock(const char* pszName, tdViewParamsRec* p) {
    FILE* f = fopen(pszName, "rb");
    if (!f) return false;
    // Read into a local first, so a short file leaves the caller's block untouched.
    tdViewParamsRec b;
    bool bOk = fread(&b, 1, sizeof b, f) == sizeof b;
    fclose(f);
    if (!bOk) return false;
    // The file's bytes may fill the whole face name, and its readers need a terminator.
    b.szFace[sizeof b.szFace - 1] = 0;
    *p = b;
    return true;
}

} // namespace

void BuildTopTenDefaultParams(tdViewParamsRec* p, int nFontHeight) {
    memset(p, 0, sizeof *p);
    SetDefaultColorWords(p);
    p->nFontHeight = nFontHeight;
    lstrcpynA(p->szFace, "Arial", sizeof p->szFace);
    TimeSalesParam(p, TTP_LIST) = 0;
    p->nBold = 1;
    p->nItalic = 0;
    p->nWord137 = 1;
}

tdViewParamsRec* TopTenGlobalParams() {
    if (s_pGlobal) return s_pGlobal;
    // Built once, so later changes made through the returned pointer are kept.
    if (!s_bOwnBuilt) {
        BuildTopTenDefaultParams(&s_Own, -12);
        s_bOwnBuilt = true;
    }
    return &s_Own;
}

void SetTopTenParamBlock(tdViewParamsRec* p) {
    s_pGlobal = p;
    if (p) SetDefaultColorWords(p);
}

std::string TopTenParamsFileName(unsigned uHandle) {
    if (!uHandle) return "ttdefalt.tt";
    char sz[16];
    snprintf(sz, sizeof sz, "%08x.tt", uHandle);
    return sz;
}

bool SaveTopTenParams(unsigned uHandle, const tdViewParamsRec* pParams) {
    const std::string sName = TopTenParamsFileName(uHandle);
    bool bOk = WriteFileReplacing(sName.c_str(), std::string(reinterpret_cast<const char*>(pParams), sizeof *pParams));
    if (!bOk) LogEvent("Top Ten: %s not written", sName.c_str());
    return bOk;
}

void LoadTopTenParams(unsigned uSavedHandle, tdViewParamsRec* pParams, bool* pbFallback) {
    const std::string sName = TopTenParamsFileName(uSavedHandle);
    const tdViewParamsRec* g = TopTenGlobalParams();
    if (!uSavedHandle) SaveTopTenParams(0, g);
    if (!ReadBlock(sName.c_str(), pParams)) *pParams = *g;
    if (uSavedHandle) DeleteFileA(sName.c_str());
    // An unreadable file has already been replaced by the global block, so the flag then reflects
    // that block's own mark, not the failed read.
    bool bFallback = pParams->nWord137 == 0;
    if (bFallback) *pParams = *g;
    if (pbFallback) *pbFallback = bFallback;
}
