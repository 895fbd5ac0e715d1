// The byte readers of the quote page files: fixed-record page files of earlier versions and the
// portfolio page files (".eqa"), and the row counter of the chart play list.
#include "quotes/QuotePageFiles.h"

#include <stdio.h>
#include <string.h>

#include "feed/Feed.h"
#include "feed/QuoteRecord.h"

namespace {

// Turns the bytes of two binary page file formats into plain row lists, and sets the play flag on
// the quote records of the symbols a page file names. Both byte parsers reset their result, check
// the version word of the parameter block, step over the fixed parts with a running offset, then
// take whole records while both the header's count and the bytes last. ReadPortfolioPageFile loads
// a file and passes it to its parser, while CountPageRows goes line by line through PageRowSymbol.
const size_t kBlock = sizeof(tdViewParamsRec);
const size_t kHeader = 12;
const size_t kEqaSkipped = 80;

// Copies the four bytes out, since a count or quantity may sit at an address not aligned for
// int32_t.
int32_t Word(const BYTE* p) {
    int32_t n;
    memcpy(&n, p, 4);
    return n;
}

// A record's text: up to the first zero, at most n characters, blanks trimmed at both ends.
std::string RecordText(const BYTE* p, size_t n) {
    size_t len = 0;
    while (len < n && p[len]) ++len;
    size_t b = 0;
    while (b < len && (p[b] == ' ' || p[b] == '\t')) ++b;
    while (len > b && (p[len - 1] == ' ' || p[len - 1] == '\t' || p[len - 1] == '\r' || p[len - 1] == '\n')) --len;
    return std::string(reinterpret_cast<const char*>(p + b), len - b);
}

} // namespace

void ParseFixedRecordPage(const void* pBytes, size_t cb, int nKind, FixedRecordPage* pOut) {
    *pOut = FixedRecordPage{};
    const BYTE* p = static_cast<const BYTE*>(pBytes);
    if (!p || cb < kBlock) return;
    memcpy(&pOut->params, p, kBlock);
    pOut->bFirstWordZero = pOut->params.nFirstLow == 0;
    pOut->bBlockOk = pOut->params.wVersion == kPageColorsVersion;
    if (!pOut->bBlockOk) return;
    size_t at = kBlock;
    if (nKind == 1) {
        if (cb - at >= static_cast<size_t>(kChartStateBytes))
            pOut->chartState.assign(reinterpret_cast<const char*>(p + at), kChartStateBytes);
        // The offset moves by the full 24,192 bytes even when the chart part is cut short; it then
        // lies past cb, and the next check ends the parse with no rows. That check tests at > cb
        // first because cb - at is unsigned and would wrap.
        at += kChartStateBytes;
    }
    if (at > cb || cb - at < kHeader) return;
    pOut->nHeaderCount = Word(p + at + 8);
    at += kHeader;
    // With a count of 5 and three whole records the page gets five rows, two of them empty; with a
    // count of 1000 and two records it gets 20. A zero or negative count gives none.
    const long nCount = pOut->nHeaderCount;
    for (long i = 0; i < nCount && cb - at >= static_cast<size_t>(kFixedRecordRowBytes); ++i) {
        pOut->rows.push_back(RecordText(p + at, kFixedRecordSymbolChars));
        at += kFixedRecordRowBytes;
    }
    // The rest of the count as empty rows, only while the page holds fewer than 20.
    const long nWanted = nCount < static_cast<long>(kFixedRecordMinRows) ? nCount : static_cast<long>(kFixedRecordMinRows);
    while (static_cast<long>(pOut->rows.size()) < nWanted) pOut->rows.push_back(nKind == 1 ? "    " : "");
}

int ReadPortfolioPageBytes(const void* pBytes, size_t cb, PortfolioPageRows* pOut) {
    *pOut = PortfolioPageRows{};
    const BYTE* p = static_cast<const BYTE*>(pBytes);
    if (!p) return kEqaNoFile;
    size_t at = 0;
    // Four bytes are compared, so the zero after the three tag characters must be in the file too.
    if (cb >= 4 && memcmp(p, "V01", 4) == 0) pOut->nVersion = 1;
    else if (cb >= 4 && memcmp(p, "V02", 4) == 0) pOut->nVersion = 2;
    if (pOut->nVersion) at = 4;
    if (cb < at + kBlock) return kEqaBadBlock;
    uint16_t wSize;
    memcpy(&wSize, p + at + 2, 2);
    if (wSize != kPageColorsVersion) return kEqaBadBlock;
    at += kBlock;
    // A valid block without a complete header still counts as readable, with no rows.
    if (cb - at < kHeader) return kEqaOk;
    pOut->nHeaderCount = Word(p + at + 8);
    at += kHeader + kEqaSkipped;
    size_t nSymbolAt = 40, nQuantityAt = 108;
    switch (pOut->nVersion) {
    case 1: pOut->nRowBytes = 416; nQuantityAt = 120; break;
    case 2: pOut->nRowBytes = 264; nSymbolAt = 0; nQuantityAt = 88; break;
    default: {
        pOut->nRowBytes = 400;
        if (pOut->nHeaderCount > 0 && cb >= at) {
            // For example, 2,036 bytes with a count of 3 leave 1,152 after the 884 fixed ones, so
            // n is 384 and is taken. A remainder or any other size keeps 400.
            size_t n = (cb - at) / static_cast<size_t>(pOut->nHeaderCount);
            if (n * static_cast<size_t>(pOut->nHeaderCount) == cb - at && (n == 352 || n == 360 || n == 384 || n == 400))
                pOut->nRowBytes = static_cast<int>(n);
        }
        break;
    }
    }
    const size_t nRow = static_cast<size_t>(pOut->nRowBytes);
    for (long i = 0; i < pOut->nHeaderCount && at <= cb && cb - at >= nRow; ++i, at += nRow) {
        std::string s = RecordText(p + at + nSymbolAt, 31);
        // An empty symbol adds to neither list, so symbols and quantities stay parallel, but the
        // row still uses up one of the header's count.
        if (s.empty()) continue;
        pOut->symbols.push_back(s);
        pOut->quantities.push_back(Word(p + at + nQuantityAt));
    }
    return kEqaOk;
}

int ReadPortfolioPageFile(const char* pszPath, PortfolioPageRows* pOut) {
    *pOut = PortfolioPageRows{};
    FILE* f = pszPath ? fopen(pszPath, "rb") : nullptr;
    if (!f) return kEqaNoFile;
    std::string bytes;
    char buf[8192];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    fclose(f);
    // The whole file is loaded first because an untagged file's row size depends on its total
    // length. An empty file did open, so it ends as kEqaBadBlock, not kEqaNoFile.
    return ReadPortfolioPageBytes(bytes.data(), bytes.size(), pOut);
}

// "ROWDATA, ABC,100" gives "ABC": leading blanks are skipped, and the symbol ends at a comma,
// blank, line end or 31 characters.
std::string PageRowSymbol(const char* pszLine) {
    if (!pszLine || strncmp(pszLine, "ROWDATA,", 8) != 0) return "";
    const char* s = pszLine + 8;
    while (*s == ' ') ++s;
    size_t n = 0;
    while (s[n] && s[n] != ',' && s[n] != ' ' && s[n] != '\r' && s[n] != '\n' && n < 31) ++n;
    return std::string(s, n);
}

int CountPageRows(const char* pszFile) {
    FILE* f = pszFile ? fopen(pszFile, "rb") : nullptr;
    if (!f) return -1;
    int nCount = 0;
    char szLine[1025];
    while (fgets(szLine, sizeof szLine, f)) {
        std::string sym = PageRowSymbol(szLine);
        if (sym.empty()) continue;
        char sz[32];
        lstrcpynA(sz, sym.c_str(), sizeof sz);
        int nIndex = SubscribeSymbol(sz);
        // Lines are counted, not distinct symbols: one listed twice adds two, and one without a
        // valid index adds none.
        if (nIndex <= 0 || !IsSymbolIndex(nIndex)) continue;
        QBuf[nIndex].play = 1;
        ++nCount;
    }
    fclose(f);
    return nCount;
}
