// Time and Sales settings: the program-wide blocks, the colour schemes, the ".tos" record files and
// the table settings files.
#include "news/TimeSalesFiles.h"

#include <stdio.h>
#include <string.h>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwTable.h"
#include "toolkit/GwUtil.h"
#include "toolkit/VfmFile.h"

namespace {

// Every colour table and loop here runs over indexes 0 to 12. BuildTimeSalesDefaultParams and
// CopyColorScheme write this many entries into aText and aBack, so a larger count needs room there
// as well as new rows in the tables.
const int kPairs = 13;
// ReadRecordFile accepts a record of exactly this length. Changing the size of either block
// therefore makes files already on disk fall back to the global blocks.
const int kRecordBytes = static_cast<int>(sizeof(tdTimeSalesFileRec));

// In each table column 0 is the text colour and column 1 the background. This one fills the
// default parameters; kBasic and kExtended are chosen by scheme number. It differs from kExtended
// only in the text of pairs 8 and 12, which is black here.
const COLORREF kBuiltIn[kPairs][2] = {
    {RGB(255, 255, 255), RGB(0, 64, 106)}, {RGB(255, 255, 255), RGB(0, 64, 106)}, {RGB(0, 180, 0), RGB(0, 64, 106)},
    {RGB(180, 0, 0), RGB(0, 64, 106)},     {RGB(9, 0, 255), RGB(255, 213, 43)},   {RGB(0, 0, 0), RGB(0, 255, 0)},
    {RGB(0, 0, 0), RGB(0, 106, 0)},        {RGB(0, 255, 0), RGB(0, 64, 106)},     {RGB(0, 0, 0), RGB(0, 180, 0)},
    {RGB(255, 255, 255), RGB(0, 180, 0)},  {RGB(255, 255, 255), RGB(0, 0, 0)},    {RGB(255, 255, 255), RGB(180, 0, 0)},
    {RGB(0, 0, 0), RGB(180, 0, 0)}};
const COLORREF kBasic[kPairs][2] = {
    {RGB(255, 0, 0), RGB(255, 255, 128)},   {RGB(0, 0, 255), RGB(255, 255, 128)}, {RGB(0, 180, 0), RGB(255, 255, 128)},
    {RGB(180, 0, 0), RGB(255, 255, 128)},   {RGB(255, 0, 0), RGB(0, 255, 128)},   {RGB(0, 0, 0), RGB(0, 255, 0)},
    {RGB(255, 177, 0), RGB(255, 255, 255)}, {RGB(0, 255, 0), RGB(255, 255, 255)}, {RGB(0, 0, 0), RGB(0, 180, 0)},
    {RGB(255, 255, 255), RGB(0, 180, 0)},   {RGB(255, 255, 255), RGB(0, 0, 0)},   {RGB(255, 255, 255), RGB(180, 0, 0)},
    {RGB(0, 0, 0), RGB(180, 0, 0)}};
const COLORREF kExtended[kPairs][2] = {
    {RGB(255, 255, 255), RGB(0, 64, 106)}, {RGB(255, 255, 255), RGB(0, 64, 106)}, {RGB(0, 180, 0), RGB(0, 64, 106)},
    {RGB(180, 0, 0), RGB(0, 64, 106)},     {RGB(9, 0, 255), RGB(255, 213, 43)},   {RGB(0, 0, 0), RGB(0, 255, 0)},
    {RGB(0, 0, 0), RGB(0, 106, 0)},        {RGB(0, 255, 0), RGB(0, 64, 106)},     {RGB(0, 64, 106), RGB(0, 180, 0)},
    {RGB(255, 255, 255), RGB(0, 180, 0)},  {RGB(255, 255, 255), RGB(0, 0, 0)},    {RGB(255, 255, 255), RGB(180, 0, 0)},
    {RGB(0, 64, 106), RGB(180, 0, 0)}};

// The own blocks serve while the matching pointer is null. The pointers are borrowed from the
// caller of SetTimeSalesParamBlocks and nothing here frees them.
tdViewParamsRec s_OwnGlobal, s_OwnSystem;
bool s_bOwnBuilt = false;
tdViewParamsRec* s_pGlobal = nullptr;
tdViewParamsRec* s_pSystem = nullptr;
tdTimeSalesRequestRec s_Request = {10, 0, "", "", "", 0, {}};

// The system copy is taken while the global block is still fresh, so later edits to the global
// block do not reach it. The early return matters: a second build would overwrite those edits.
void BuildOwn() {
    if (s_bOwnBuilt) return;
    BuildTimeSalesDefaultParams(&s_OwnGlobal);
    s_OwnSystem = s_OwnGlobal;
    s_bOwnBuilt = true;
}

// The record of a store file read into the blocks; TS_LOAD_NONE when the file has no such record.
int ReadRecordFile(const char* pszName, tdViewParamsRec* pParams, tdTimeSalesRequestRec* pRequest) {
    VfmFile* f = VfmOpen(pszName);
    if (!f) {
        LogEvent("Time and Sales: settings file %s cannot be opened", pszName);
        return TS_LOAD_NONE;
    }
    // The probe separates a file without the record, which sends the caller on to the defaults
    // file, from a record that is there but unusable, which yields the global blocks.
    if (VfmOpenRecord(f, pszName, VFM_OPEN_EXISTS) == VFM_NO_RECORD) {
        VfmClose(f);
        return TS_LOAD_NONE;
    }
    // The result starts at the fallback, and only a complete read of the right length raises it to
    // TS_LOAD_RECORD.
    int nResult = TS_LOAD_GLOBAL;
    VfmRecord* r = VfmOpenRecord(f, pszName, VFM_OPEN_READ);
    if (r != VFM_NO_RECORD && r) {
        tdTimeSalesFileRec rec;
        // Reading into a local record keeps the caller's blocks untouched until both the stored
        // length and the byte count have matched.
        if (static_cast<int>(VfmRecordLength(r)) == kRecordBytes && VfmRead(r, &rec, kRecordBytes) == kRecordBytes) {
            *pParams = rec.params;
            *pRequest = rec.request;
            // Texts from a file end inside their fields.
            pRequest->szStartDate[sizeof pRequest->szStartDate - 1] = 0;
            pRequest->szStartTime[sizeof pRequest->szStartTime - 1] = 0;
            pRequest->szEndTime[sizeof pRequest->szEndTime - 1] = 0;
            pParams->szFace[sizeof pParams->szFace - 1] = 0;
            nResult = TS_LOAD_RECORD;
        }
        VfmCloseRecord(r);
    }
    // Both blocks are replaced here. This differs from TS_LOAD_NONE, after which
    // LoadTimeSalesParams fills in the parameters alone.
    if (nResult == TS_LOAD_GLOBAL) {
        *pParams = *TimeSalesGlobalParams();
        *pRequest = *TimeSalesGlobalRequest();
    }
    VfmClose(f);
    return nResult;
}

} // namespace

void BuildTimeSalesDefaultParams(tdViewParamsRec* p) {
    // Clearing first gives a value to whatever is not set below, so the show conditions not named
    // here start switched off.
    memset(p, 0, sizeof *p);
    for (int i = 0; i < kPairs; ++i) {
        p->aText[i] = kBuiltIn[i][0];
        p->aBack[i] = kBuiltIn[i][1];
    }
    // By the GDI convention a negative font height gives the character height, not the cell
    // height.
    p->nFontHeight = -12;
    lstrcpynA(p->szFace, "Arial", sizeof p->szFace);
    TimeSalesParam(p, TSP_SHOW_TRADES) = 1;
    TimeSalesParam(p, TSP_SHOW_BBO) = 1;
    TimeSalesParam(p, TSP_SHOW_NO_MM) = 1;
    TimeSalesParam(p, TSP_SHOW_SPECIAL) = 1;
}

// The block is returned writable, and edits made through it show up in later loads that fall back
// to it. A pointer fetched before SetTimeSalesParamBlocks goes on naming the earlier block.
tdViewParamsRec* TimeSalesGlobalParams() {
    if (s_pGlobal) return s_pGlobal;
    BuildOwn();
    return &s_OwnGlobal;
}

const tdViewParamsRec* TimeSalesSystemParams() {
    if (s_pSystem) return s_pSystem;
    BuildOwn();
    return &s_OwnSystem;
}

tdTimeSalesRequestRec* TimeSalesGlobalRequest() { return &s_Request; }

// The addresses are kept, not the contents, so both blocks must outlive their use here. A null
// pointer puts the corresponding getter back on the module's own block.
void SetTimeSalesParamBlocks(tdViewParamsRec* pGlobal, tdViewParamsRec* pSystem) {
    s_pGlobal = pGlobal;
    s_pSystem = pSystem;
    for (tdViewParamsRec* p : {pGlobal, pSystem})
        if (p)
            for (int n : {TSP_TRADE_IN_100S, TSP_BBO_IN_100S, TSP_MM_IN_100S}) TimeSalesParam(p, n) = 0;
}

// An index outside 0 to 12 gives 0, which is black. Any scheme number other than TS_SCHEME_BASIC
// selects the extended table.
COLORREF TimeSalesSchemeText(int nScheme, int i) {
    if (i < 0 || i >= kPairs) return 0;
    return nScheme == TS_SCHEME_BASIC ? kBasic[i][0] : kExtended[i][0];
}

COLORREF TimeSalesSchemeBack(int nScheme, int i) {
    if (i < 0 || i >= kPairs) return 0;
    return nScheme == TS_SCHEME_BASIC ? kBasic[i][1] : kExtended[i][1];
}

// Only the colours change; the font and show conditions in the block stay as they were.
void CopyColorScheme(tdViewParamsRec* p, int nScheme) {
    for (int i = 0; i < kPairs; ++i) {
        p->aText[i] = TimeSalesSchemeText(nScheme, i);
        p->aBack[i] = TimeSalesSchemeBack(nScheme, i);
    }
}

std::string TimeSalesParamsFileName(unsigned uHandle) {
    if (!uHandle) return "tsdefalt.tos";
    char sz[16];
    // The handle is padded to eight capital hex digits: 0x1A2B gives "00001A2B.tos", 12 characters
    // that fit the buffer with their terminator.
    snprintf(sz, sizeof sz, "%08X.tos", uHandle);
    return sz;
}

int LoadTimeSalesParams(unsigned uSavedHandle, tdViewParamsRec* pParams, tdTimeSalesRequestRec* pRequest) {
    const std::string sName = TimeSalesParamsFileName(uSavedHandle);
    // The store makes a missing file: only one that is there is opened.
    if (uSavedHandle && IsExistingFile(sName.c_str())) {
        int n = ReadRecordFile(sName.c_str(), pParams, pRequest);
        // A window's file is read once, whatever it held: its name is a window gone, which a
        // later window could be given again.
        if (IsExistingFile(sName.c_str()) && !DeleteFileA(sName.c_str())) LogEvent("Time and Sales: %s not deleted", sName.c_str());
        // TS_LOAD_GLOBAL also ends the search, because the blocks are already filled. Only a file
        // without the record goes on to the defaults file.
        if (n != TS_LOAD_NONE) return n;
    }
    const std::string sDefault = TimeSalesParamsFileName(0);
    int n = IsExistingFile(sDefault.c_str()) ? ReadRecordFile(sDefault.c_str(), pParams, pRequest) : TS_LOAD_NONE;
    // The request block is not written in this case, so the caller must have given it usable
    // values beforehand.
    if (n == TS_LOAD_NONE) *pParams = *TimeSalesGlobalParams();
    return n;
}

bool SaveTimeSalesParams(unsigned uHandle, tdViewParamsRec* pParams, const tdTimeSalesRequestRec* pRequest) {
    const std::string sName = TimeSalesParamsFileName(uHandle);
    const std::string sTemp = sName + ".tmp";
    // The version is stamped into the caller's own block, and before the copy into rec, so that
    // the file carries it too.
    pParams->wVersion = kPageColorsVersion;
    // A temporary file left by an interrupted save is removed so that the store starts from a new
    // one.
    DeleteFileA(sTemp.c_str());
    VfmFile* f = VfmOpen(sTemp.c_str());
    if (!f) {
        LogEvent("Time and Sales: %s cannot be written", sName.c_str());
        return false;
    }
    tdTimeSalesFileRec rec;
    rec.params = *pParams;
    rec.request = *pRequest;
    // The record has the file's own name (the temporary one is only the file's).
    VfmRecord* r = VfmOpenRecord(f, sName.c_str(), VFM_OPEN_CREATE);
    bool bOk = r && r != VFM_NO_RECORD && VfmWrite(r, &rec, kRecordBytes) == kRecordBytes;
    if (r && r != VFM_NO_RECORD) VfmCloseRecord(r);
    // The store is closed before the move, since an open file could keep Windows from renaming it.
    VfmClose(f);
    // A failed write skips the move, so the previous file stays in place and only the temporary
    // one is deleted.
    bOk = bOk && MoveFileExA(sTemp.c_str(), sName.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!bOk) {
        DeleteFileA(sTemp.c_str());
        LogEvent("Time and Sales: %s not written", sName.c_str());
    }
    return bOk;
}

// "ABC" gives "ABC.TS". Null, empty text and anything that is not a bare file name give "", which
// LoadTimeSalesSettings takes as a cue to use the shared file.
std::string TimeSalesSymbolTableFile(const char* pszEntered) {
    if (!pszEntered || !*pszEntered || !IsBareFileName(pszEntered)) return "";
    return std::string(pszEntered) + ".TS";
}

void SetTimeSalesHeaderColors(tdWinTableRec* t) {
    if (t) WtSetColorPair(t, WT_COLOR_HEADERTEXT, 1, RGB(255, 0, 0), 0);
}

int LoadTimeSalesTableSettings(tdWinTableRec* t, const char* pszFile) {
    if (!t) return -1;
    int n = -1;
    if (pszFile && *pszFile && IsExistingFile(pszFile)) n = WtLoadSettings(t, pszFile, 3);
    // This covers a null or empty name, a missing file and a failed load alike.
    if (n < 0) n = WtLoadSettings(t, "tsdefalt.TS", 3);
    // These settings follow the loads so that values from a file cannot override them.
    WtSet(t, WT_PREF_CLEAR, 0, 0x80, 0);
    t->freezeCorner = 1;
    SetTimeSalesHeaderColors(t);
    return n;
}

void LoadTimeSalesSettings(tdWinTableRec* pLive, tdWinTableRec* pHistory, const char* pszEntered) {
    std::string sName = TimeSalesSymbolTableFile(pszEntered);
    if (sName.empty() || !IsExistingFile(sName.c_str())) sName = "tsales.ts";
    if (IsExistingFile(sName.c_str())) {
        if (LoadTimeSalesTableSettings(pLive, sName.c_str()) < 0 && pLive) {
            // A file of the older table layout is converted to the settings form in place.
            if (LoadTableLayoutFile(pLive, sName.c_str(), 70) >= 0) {
                WtSet(pLive, WT_TBL_SETOPTIONS, 0, 0x4, 0);
                WtSaveSettings(pLive, sName.c_str(), 3);
            }
        }
        // The history table loads after any conversion above, so it reads the file in its
        // converted form.
        LoadTimeSalesTableSettings(pHistory, sName.c_str());
        // The deletion has to wait until both tables have read the file; the shared "tsales.ts" is
        // kept for later windows.
        if (sName != "tsales.ts") DeleteFileA(sName.c_str());
    } else {
        // A null name sends each table straight to "tsdefalt.TS".
        LoadTimeSalesTableSettings(pLive, nullptr);
        LoadTimeSalesTableSettings(pHistory, nullptr);
    }
}
