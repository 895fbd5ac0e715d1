// The Ticker's settings record, its ".WAF" and ".tic" files and the exclusion list.
//
// A ticker name becomes file names (NAME.WAF, NAME.tic) and fills the shared 24-character name
// buffer together with ".TIC", so only bare file names of at most 8 characters are taken.
#include "quotes/TickerSettings.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include "toolkit/GwUtil.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/VfmFile.h"

namespace {

const char kDefaultsName[] = "wfdefalt";

// The colour entries' built-in text and background colours (COLORREF values as stored).
const COLORREF kTickerText[kTickerColourEntries] = {0x000000, 0xFF8000, 0xFFFF00, 0x808080, 0x00FF00, 0x0000FF,
                                                    0x808080, 0xFF3942, 0x004284, 0x0000FF, 0x00FF00};
const COLORREF kTickerBack[kTickerColourEntries] = {0xFFFFFF, 0x000000, 0xFFFFFF, 0xFFFFFF, 0x005500, 0x00008E,
                                                    0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x000071, 0x007100};

std::string Trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

std::vector<std::string> Pieces(const char* pszText) {
    std::vector<std::string> v;
    std::string cur;
    for (const char* p = pszText ? pszText : ""; *p; ++p) {
        if (*p == ',') {
            v.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(*p);
        }
    }
    v.push_back(cur);
    return v;
}

// Reads one record into the block and settings: true when it was there (whatever its mark).
bool ReadRecord(VfmFile* f, const char* pszKey, tdViewParamsRec* pParams, TickerSettings* pSettings, bool* pbMarked) {
    VfmRecord* r = VfmOpenRecord(f, pszKey, VFM_OPEN_READ);
    if (!r || r == VFM_NO_RECORD) return false;
    tdViewParamsRec block{};
    TickerSettings settings{};
    bool bBlock = VfmRead(r, &block, sizeof block) == static_cast<int>(sizeof block);
    *pbMarked = bBlock && block.wVersion == kTickerRecordMark;
    if (*pbMarked && VfmRead(r, &settings, sizeof settings) != static_cast<int>(sizeof settings)) *pbMarked = false;
    VfmCloseRecord(r);
    if (*pbMarked) {
        *pParams = block;
        *pSettings = settings;
    }
    return true;
}

std::string FileOf(const char* pszName, const char* pszExt) { return std::string(pszName) + pszExt; }

} // namespace

void TickerBuiltInSettings(TickerSettings* pOut) {
    *pOut = TickerSettings{};
    if (g_Host.pTickerDefaults) {
        memcpy(pOut, g_Host.pTickerDefaults, sizeof *pOut);
        return;
    }
    // Without the frame's defaults: the same built-in choices.
    pOut->bShowTrades = pOut->bShowBidAsk = 1;
    pOut->bFilterL2SizeChanges = pOut->bExcludeMMs = 1;
    strcpy(pOut->szMMList, "ISL,ARC,INCA,MKXT,Island,Arca,Redi,_,BTRD,Insti");
}

void TickerSystemDefaults(tdViewParamsRec* pOut) {
    *pOut = tdViewParamsRec{};
    pOut->wVersion = kTickerRecordMark;
    for (int k = 0; k < kTickerColourEntries; ++k) {
        pOut->aText[k] = kTickerText[k];
        pOut->aBack[k] = kTickerBack[k];
    }
    pOut->nFontHeight = -10;
    strcpy(pOut->szFace, "MS Sans Serif");
}

bool IsTickerName(const char* pszName) {
    if (!pszName || !pszName[0] || strlen(pszName) > kTickerNameMax) return false;
    return IsBareFileName(FileOf(pszName, ".WAF").c_str());
}

int LoadTickerRecord(const char* pszName, int nStyle, tdViewParamsRec* pParams, TickerSettings* pSettings) {
    if (!IsTickerName(pszName)) return -1;
    bool bMarked = false;
    if (VfmFile* f = VfmOpen(FileOf(pszName, ".WAF").c_str())) {
        bool bThere = ReadRecord(f, FileOf(pszName, ".wf").c_str(), pParams, pSettings, &bMarked);
        VfmClose(f);
        if (bThere) {
            if (bMarked) return 0;
            // Another version's record: ignored as a whole.
            TickerSystemDefaults(pParams);
            TickerBuiltInSettings(pSettings);
            return 2;
        }
    }
    int nSource = 2;
    bool bDefaults = false;
    if (VfmFile* f = VfmOpen(FileOf(kDefaultsName, ".WAF").c_str())) {
        bDefaults = ReadRecord(f, FileOf(kDefaultsName, ".wf").c_str(), pParams, pSettings, &bMarked) && bMarked;
        VfmClose(f);
    }
    if (bDefaults) {
        nSource = 1;
    } else {
        TickerSystemDefaults(pParams);
        TickerBuiltInSettings(pSettings);
    }
    pSettings->nStyle = static_cast<int16_t>(nStyle);
    pSettings->bUntouched = 1;
    return nSource;
}

int SaveTickerRecord(const char* pszName, tdViewParamsRec* pParams, const TickerSettings& settings) {
    if (!pParams || !IsTickerName(pszName)) return -1;
    VfmFile* f = VfmOpen(FileOf(pszName, ".WAF").c_str());
    if (!f) return -1;
    std::string key = FileOf(pszName, ".wf");
    VfmOpenRecord(f, key.c_str(), VFM_OPEN_DELETE);
    int nResult = -1;
    VfmRecord* r = VfmOpenRecord(f, key.c_str(), VFM_OPEN_CREATE);
    if (r && r != VFM_NO_RECORD) {
        pParams->wVersion = kTickerRecordMark;
        if (VfmWrite(r, pParams, sizeof *pParams) == static_cast<int>(sizeof *pParams) &&
            VfmWrite(r, &settings, sizeof settings) == static_cast<int>(sizeof settings))
            nResult = 0;
        VfmCloseRecord(r);
    }
    VfmClose(f);
    return nResult;
}

bool ReadTickerRecordFile(const char* pszFile) {
    if (!pszFile) return true;
    std::string name = pszFile;
    if (name.size() > 4 && _stricmp(name.c_str() + name.size() - 4, ".WAF") == 0) name.resize(name.size() - 4);
    if (!IsTickerName(name.c_str())) return true;
    if (GetFileAttributesA(pszFile) == INVALID_FILE_ATTRIBUTES) return true;
    VfmFile* f = VfmOpen(pszFile);
    if (!f) return true;
    tdViewParamsRec block{};
    TickerSettings settings{};
    bool bMarked = false;
    bool bThere = ReadRecord(f, FileOf(name.c_str(), ".wf").c_str(), &block, &settings, &bMarked);
    VfmClose(f);
    return !(bThere && bMarked && settings.bUntouched == 0);
}

std::vector<std::string> ReadTickerSymbolFile(const char* pszFile) {
    std::vector<std::string> v;
    FILE* f = pszFile ? fopen(pszFile, "rb") : nullptr;
    if (!f) return v;
    char sz[kTickerSymbolChars + 1];
    while (fgets(sz, sizeof sz, f)) {
        size_t n = strlen(sz);
        if (n && sz[n - 1] == '\n') sz[--n] = 0;
        if (n && sz[n - 1] == '\r') sz[--n] = 0;
        if (n) v.push_back(sz);
    }
    fclose(f);
    return v;
}

int WriteTickerSymbolFile(const char* pszFile, const std::vector<std::string>& symbols) {
    if (!pszFile) return -1;
    std::string temp = std::string(pszFile) + ".tmp";
    FILE* f = fopen(temp.c_str(), "wb");
    if (!f) return -1;
    bool ok = true;
    for (const std::string& s : symbols) ok = fprintf(f, "%s\n", s.c_str()) >= 0 && ok;
    ok = fclose(f) == 0 && ok;
    if (ok && MoveFileExA(temp.c_str(), pszFile, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
    DeleteFileA(temp.c_str());
    return -1;
}

std::string StoredMMList(const char* pszText) {
    std::string out = ",";
    for (const std::string& piece : Pieces(pszText)) {
        std::string id = Trimmed(piece).substr(0, 4);
        if (id.empty()) continue;
        if (out.size() + id.size() + 1 > kTickerMMListBytes - 1) break;
        out += id + ",";
    }
    return out;
}

std::string ShownMMList(const char* pszText) {
    std::string out;
    for (const std::string& piece : Pieces(StoredMMList(pszText).c_str())) {
        std::string id = Trimmed(piece);
        if (!id.empty()) out += id + ", ";
    }
    if (out.size() >= 2) out.resize(out.size() - 2);
    return out;
}

bool IsExcludedMM(const char* pszList, const char* pszId, const char* pszSecondId) {
    if (!pszList) return false;
    if (pszId && pszId[0] && strstr(pszList, pszId)) return true;
    if (pszSecondId && pszSecondId[0] && strstr(pszList, pszSecondId)) return true;
    return strstr(pszList, ",_,") && pszId && pszId[0] && pszId[1] == '_';
}

std::string TickerVolumeText(double dVolume) {
    char sz[64];
    if (dVolume < 1000) snprintf(sz, sizeof sz, "%f", dVolume);
    else if (dVolume < 1000000) snprintf(sz, sizeof sz, "%.2fK", dVolume * 0.001);
    else snprintf(sz, sizeof sz, "%.2fM", dVolume * 0.000001);
    return sz;
}

bool TickerExchangeAllowed(int nMarketCode, const char* pszExchange) {
    const char* p = pszExchange ? pszExchange : "";
    if (nMarketCode == 13) return strncmp(p, "NYS", 3) == 0;
    if (nMarketCode == 14) return strncmp(p, "ASE", 3) == 0;
    return true;
}
