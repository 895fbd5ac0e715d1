// The Dynamic Quote colour block defaults and layout files.
#include "quotes/DynQuoteFiles.h"

#include <stdio.h>
#include <string.h>

#include <string>

namespace {

// Fills a colour block with the stock schemes, copies a scheme's four slots into the current set,
// and moves colour blocks, field names, rows and cell widths between memory and disk. Numbers
// after the colour block go through PutU32 and GetU32, low byte first. Both savers write a ".tmp"
// file beside the target and let ReplaceWith swap it in, so a failed write leaves the old file as
// it was. Names read back are resolved by FindDynQuoteField, and the default fields live in one
// object that all callers share.
const COLORREF W = RGB(255, 255, 255), K = RGB(0, 0, 0), kCell = RGB(0, 64, 128), kGreen = RGB(0, 255, 0),
               kRed = RGB(255, 0, 0);
const char kDefColorsFile[] = "DYNDefColors.dyq";

const char* const kBuiltInDefaults[] = {
    "  Open", "  High", "  Low", "  Previous", "  5 Year % Growth", "  Bid", "  Ask", "  Last", "  Change",
    "  Volume", "  Open Interest", "  52 Week High", "  52 Week Low", "  S&P Rank", "  S&P STARS Rating",
    "  Shares Outstanding", "  Contract Size", "  Yield", "  Volatility/Beta",
};

// nSet is the index of a set's first slot, not its ordinal: DYN_SET_BASIC is 8, so its four
// colours land in entries 8 to 11.
void SetSet(tdViewParamsRec* p, int nSet, const COLORREF (&text)[4], const COLORREF (&back)[4])
{
    for (int i = 0; i < 4; ++i) {
        p->aText[nSet + i] = text[i];
        p->aBack[nSet + i] = back[i];
    }
}

bool PutU32(FILE* f, uint32_t n)
{
    // Split by hand so that the file does not depend on the byte order of the machine: 300 is
    // written as 2C 01 00 00.
    uint8_t ab[4] = {(uint8_t)n, (uint8_t)(n >> 8), (uint8_t)(n >> 16), (uint8_t)(n >> 24)};
    return fwrite(ab, 1, 4, f) == 4;
}
bool GetU32(FILE* f, uint32_t* pn)
{
    uint8_t ab[4];
    if (fread(ab, 1, 4, f) != 4) return false;
    *pn = ab[0] | (ab[1] << 8) | (ab[2] << 16) | ((uint32_t)ab[3] << 24);
    return true;
}

// After the first failure bOk stays false and the && skips the remaining writes. The n + 1 takes
// in the zero byte: "  Bid" goes out as the number 5 and six bytes.
bool PutNames(FILE* f, const std::vector<const DynQuoteField*>& fields)
{
    bool bOk = PutU32(f, static_cast<uint32_t>(fields.size()));
    for (const DynQuoteField* p : fields) {
        uint32_t n = static_cast<uint32_t>(strlen(p->pszLongName));
        bOk = bOk && PutU32(f, n) && fwrite(p->pszLongName, 1, n + 1, f) == n + 1;
    }
    return bOk;
}

// How a list of names was read.
enum NamesRead { NAMES_NO_COUNT, NAMES_NONE, NAMES_ALL, NAMES_CUT };

// Reads the count and the names into the list, emptied first once a count above 0 is read.
NamesRead GetNames(FILE* f, std::vector<const DynQuoteField*>* pFields)
{
    uint32_t n = 0;
    if (!GetU32(f, &n)) return NAMES_NO_COUNT;
    // The signed cast makes a damaged count such as 0xFFFFFFFF read as -1 and end here, instead of
    // starting a loop of four billion.
    if (static_cast<int32_t>(n) <= 0) return NAMES_NONE;
    pFields->clear();
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t nLength = 0;
        // The length is bounded before it sizes the read: at 63 the fread below takes 64 bytes
        // into an array of 65.
        if (!GetU32(f, &nLength) || nLength > DYN_NAME_MAX) return NAMES_CUT;
        char sz[DYN_NAME_MAX + 2] = "";
        if (fread(sz, 1, nLength + 1, f) != nLength + 1) return NAMES_CUT;
        sz[nLength] = 0;   // the name ends inside its length, whatever the file's zero byte holds
        const DynQuoteField* p = nullptr;
        // An unknown name has still used up its bytes, so the next one is read from its right
        // place; the list just ends up shorter than the count.
        if (FindDynQuoteField(sz, &p) == 0) pFields->push_back(p);
    }
    return NAMES_ALL;
}

// Rows and cell width, each kept when it cannot be read.
void GetRowsAndWidth(FILE* f, int* pnRows, int* pnWidth)
{
    // No range is checked here. BuildWindow bounds both numbers before it uses them.
    uint32_t n = 0;
    if (!GetU32(f, &n)) return;
    *pnRows = static_cast<int>(n);
    if (GetU32(f, &n)) *pnWidth = static_cast<int>(n);
}

bool ReplaceWith(const std::string& temp, const char* pszFile, bool bOk)
{
    // Without the replace flag the move would fail once the target exists. On failure the
    // temporary file is removed, so none is left behind.
    if (bOk) bOk = MoveFileExA(temp.c_str(), pszFile, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!bOk) DeleteFileA(temp.c_str());
    return bOk;
}

} // namespace

void FillDynQuoteDefaultColors(tdViewParamsRec* p)
{
    if (!p) return;
    // The five sets below overwrite entries 0 to 19; 20 to 39 stay white.
    for (int i = 0; i < 40; ++i) p->aText[i] = p->aBack[i] = W;
    p->nFontHeight = -12;
    // The block is written to disk as raw bytes, so the tail behind the face name is cleared too.
    memset(p->szFace, 0, sizeof p->szFace);
    strcpy(p->szFace, "Arial");
    p->aOptA[0] = DYN_SCHEME_BASIC;
    for (int i = 1; i < 50; ++i) p->aOptA[i] = 0;   // bytes 356 to 551, bold and italic among them
    for (int i = 1; i < 50; ++i) p->aOptB[i] = 32;  // bytes 556 to 751
    // Each list runs normal, up, down, window, with the texts first and the backs second: a rise
    // in this set is kGreen on kCell.
    SetSet(p, DYN_SET_DEFAULT, {W, kGreen, kRed, W}, {kCell, kCell, kCell, K});
    SetSet(p, DYN_SET_CURRENT, {W, K, W, W}, {kCell, kGreen, kRed, K});
    SetSet(p, DYN_SET_BASIC, {W, K, W, W}, {kCell, kGreen, kRed, K});
    const COLORREF kExt = RGB(0, 96, 160);
    SetSet(p, DYN_SET_EXTENDED, {W, RGB(0, 255, 255), RGB(255, 255, 0), W}, {kExt, kExt, kExt, RGB(106, 114, 223)});
    const COLORREF t = GetSysColor(COLOR_WINDOWTEXT), b = GetSysColor(COLOR_BTNFACE);
    SetSet(p, DYN_SET_SYSTEM, {t, RGB(0, 160, 0), kRed, t}, {b, b, b, b});
}

void RenewDynQuoteSystemColors(tdViewParamsRec* p)
{
    if (!p) return;
    const COLORREF t = GetSysColor(COLOR_WINDOWTEXT), b = GetSysColor(COLOR_BTNFACE);
    // Changes entries 16 to 19 alone. The current set follows when SelectDynQuoteScheme is next
    // run.
    SetSet(p, DYN_SET_SYSTEM, {t, t, t, t}, {b, kGreen, kRed, b});
}

void SelectDynQuoteScheme(tdViewParamsRec* p)
{
    if (!p) return;
    int nFrom;
    // The scheme numbers do not follow the order of the sets: the extended scheme is 0, yet its
    // set starts at entry 12.
    switch (p->aOptA[0]) {
    case DYN_SCHEME_EXTENDED: nFrom = DYN_SET_EXTENDED; break;
    case DYN_SCHEME_BASIC: nFrom = DYN_SET_BASIC; break;
    case DYN_SCHEME_SYSTEM: nFrom = DYN_SET_SYSTEM; break;
    case DYN_SCHEME_DEFAULT: nFrom = DYN_SET_DEFAULT; break;
    default: return;
    }
    for (int i = 0; i < 4; ++i) {
        p->aText[DYN_SET_CURRENT + i] = p->aText[nFrom + i];
        p->aBack[DYN_SET_CURRENT + i] = p->aBack[nFrom + i];
    }
}

bool SaveDynQuoteFile(const char* pszFile, DynQuoteFileLayout* pLayout)
{
    if (!pszFile || !pLayout) return false;
    std::string temp = std::string(pszFile) + ".tmp";
    FILE* f = fopen(temp.c_str(), "wb");
    if (!f) return false;
    // The caller's own block gets the stamp. LoadDynQuoteFile takes the defaults for a block
    // without it.
    pLayout->colours.wVersion = kPageColorsVersion;
    bool bOk = fwrite(&pLayout->colours, sizeof pLayout->colours, 1, f) == 1;
    if (strcmp(pszFile, kDefColorsFile) != 0 && !pLayout->fields.empty()) {
        bOk = bOk && PutNames(f, pLayout->fields) && PutU32(f, static_cast<uint32_t>(pLayout->nRows)) &&
              PutU32(f, static_cast<uint32_t>(pLayout->nCellWidth));
    }
    // Buffered bytes may reach the disk only here, so a full disk can first show in this result.
    // The file must also be closed before it is moved.
    if (fclose(f) != 0) bOk = false;
    return ReplaceWith(temp, pszFile, bOk);
}

bool LoadDynQuoteFile(const char* pszFile, DynQuoteFileLayout* pLayout, const tdViewParamsRec* pDefault)
{
    if (!pLayout) return false;
    FILE* f = pszFile ? fopen(pszFile, "rb") : nullptr;
    if (!f) {
        if (pDefault) pLayout->colours = *pDefault;
        return false;
    }
    // Read into a local, so that a short block never overwrites part of the caller's colours.
    tdViewParamsRec r;
    if (fread(&r, sizeof r, 1, f) != 1 || r.wVersion != kPageColorsVersion) {
        if (pDefault) pLayout->colours = *pDefault;
        fclose(f);
        return true;
    }
    pLayout->colours = r;
    // Rows and width stand behind the last name. After a cut the file position may be inside a
    // name, and reading on would take text for numbers.
    if (GetNames(f, &pLayout->fields) == NAMES_ALL) GetRowsAndWidth(f, &pLayout->nRows, &pLayout->nCellWidth);
    fclose(f);
    return true;
}

DynQuoteDefaults& DynQuoteDefaultItems()
{
    static DynQuoteDefaults s_defaults;
    return s_defaults;
}

void LoadDynDefaults(const char* pszFile)
{
    DynQuoteDefaults& d = DynQuoteDefaultItems();
    // The rows and width are not reset: without a file they keep what an earlier load or caller
    // put there.
    d.fields.clear();
    FILE* f = pszFile ? fopen(pszFile, "rb") : nullptr;
    if (!f) {
        for (const char* psz : kBuiltInDefaults) {
            const DynQuoteField* p = nullptr;
            if (FindDynQuoteField(psz, &p) == 0) d.fields.push_back(p);
        }
        return;
    }
    // A count of 0 is a list left empty on purpose: the rows and width still follow it.
    NamesRead r = GetNames(f, &d.fields);
    if (r == NAMES_ALL || r == NAMES_NONE) GetRowsAndWidth(f, &d.nRows, &d.nCellWidth);
    fclose(f);
}

bool SaveDynDefaults(const char* pszFile)
{
    if (!pszFile) return false;
    const DynQuoteDefaults& d = DynQuoteDefaultItems();
    std::string temp = std::string(pszFile) + ".tmp";
    FILE* f = fopen(temp.c_str(), "wb");
    if (!f) return false;
    // With no fields the file is 12 bytes: a count of 0, the rows and the width.
    bool bOk = PutNames(f, d.fields) && PutU32(f, static_cast<uint32_t>(d.nRows)) &&
               PutU32(f, static_cast<uint32_t>(d.nCellWidth));
    if (fclose(f) != 0) bOk = false;
    return ReplaceWith(temp, pszFile, bOk);
}
