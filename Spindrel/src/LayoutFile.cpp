// The layout notation: the name tables, the writer with its line breaking, the reading cursor and
// the layout checksum.
#include "LayoutFile.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "toolkit/EventLog.h"
#include "toolkit/FileReplace.h"

namespace {

// Turns layout ids into text and back, growing one heap text while writing and moving one cursor,
// nReadPos, while reading. The writers build a short piece in a local buffer, taking names from
// the tables, and pass it to AppendLayoutText, which handles memory, line breaks and indentation.
// For reading, LoadLayoutFile fills the buffer, NextLayoutElement moves into an opening tag's
// content, NextLayoutAttr takes name and value pairs there, and ReadLayoutValues takes bare list
// entries. A LayoutFileBuf has no constructor, so InitLayoutBuf has to run before anything else,
// since loading frees pText and appending reallocates it.
struct LayoutName {
    int nId;
    const char* pszName;
    // When false, FindLayoutElementId still recognises the name but GetLayoutElementName answers
    // an empty string for its id.
    bool bWritten; // a writer can produce it
};

// Matching is case-sensitive, so "Splitter" gives 32109 and "splitter" gives 32701. The ids must
// agree with the LE_ constants in the header, as nothing ties the two together at compile time.
const LayoutName kElements[] = {
    {32001, "Layout", true}, {32002, "Window", true}, {32003, "Fields", true},
    {32050, "WinTable", true}, {32051, "ColData", true}, {32052, "RowData", true}, {32053, "ColorIndex", true},
    {32054, "RowIDF", true}, {32055, "SortKey", true}, {32056, "wtPane", true}, {32057, "SumData", false},
    {32080, "WinChart", true}, {32081, "IndicVars", true}, {32082, "Indicator", true}, {32083, "OverLay", true},
    {32100, "BottomTab", true}, {32101, "Button", true}, {32102, "Check", true}, {32103, "Combo", true},
    {32104, "ComboFloat", true}, {32105, "ComboInt", true}, {32106, "Edit", true}, {32107, "ListBox", true},
    {32108, "Radio", true}, {32109, "Splitter", true}, {32110, "Static", true}, {32111, "TabCtrl", true},
    {32200, "sfList", true}, {32201, "siList", true}, {32202, "szList", true},
    {32700, "winparm", false}, {32701, "splitter", false}, {32702, "tabsel", false}, {23703, "btmtabs", false},
    {23704, "boolval", false},
};

// The attribute names, numbered consecutively from each group's first id.
const char* const kAttr310[] = {"id", "new", "maxtext", "val", "sel", "selstring", "name", "cx", "expand",
    "bringToTop", "paint", "focusID", "update", "color", "bk1color", "bk2color", "bkType", "caretPos", "pos", "font",
    "pen", "text", "menu", "show", "enable", "style", "exstyle", "addStyle", "remStyle", "addExStyle", "remExStyle",
    "szFile", "SaveAs", "NumRows", "ExpChecks"};
// Position decides the id, here 31101 plus the index. Inserting or removing a name in the middle
// of one of these arrays renumbers the names behind it and breaks their match with the LA_
// constants; a name added at the end leaves the others alone.
const char* const kAttr311[] = {"LinkID", "SymLink", "RootLink", "GrpLinkEQ", "GrpLinkOP", "TabFrame", "Only1Wnd",
    "Account", "Symbol", "ExpandWnd", "ClrScheme", "ALActRow", "ALDisCond", "NWFilter", "ODFilter", "L2ColorID",
    "L2Shares", "L2HiDFeMM", "L2ShowOP", "L2ShowOE", "L2ShowTS", "L2NoIsland", "L2NoMM", "L2szMMID", "L2SkinID",
    "L2ExchFg", "L2CSPtime", "TickerID", "OATheoFg", "BOAction", "BO_OEtype", "BOExpireID", "PFszCash"};
const char* const kAttr312[] = {"SortID", "DeciPlace", "MultFactor", "RunInterval", "DirSort", "NumPanes",
    "NumColors", "CopyAsDisp", "ClrTabChBx1", "ClrTabChBx2", "crHdrText", "crHdrBk1", "crHdrBk2", "crDefText",
    "crDefBk1", "crFocusRect", "crGridLine", "crPaneLine", "crHiLiteTxt", "crHiLiteBk1", "crAlterEven", "crAlterOdd",
    "crSumText", "crSumBk1", "ExportHdrFg", "ExportDelim"};
const char* const kAttr313[] = {"GridLines", "VertLegend", "PriceData", "PriceScale", "TimeMajor", "TimeMinor",
    "TitleBar", "StatusBar", "StatusEnable", "Basis", "ChartDays", "ChartType", "ChartScale", "ChartPlay", "ChartPF0",
    "ChartPF1", "ChartExpand", "ChartPeriod", "IntraDay", "EmptyBars", "IndicWeight", "NumSubWnd", "LockDate",
    "LockTime", "LockIntraday", "LockWeekly", "LockMonthly", "LockOverLay", "CloseType", "IndicNum", "IndicPos",
    "SolidDraw", "InvertGrid", "PriceDecimal", "Reload", "FrameBrush", "FramePen", "GridPen", "ScalePen", "BarPen",
    "CandleUpPen", "CandleDownPen", "MAvgType", "PriceType", "NumParms", "SubChart", "ApplyCalc", "BuyZone",
    "SellZone", "InvGrid", "DrawStyle", "DrawParm", "Contract", "Format", "SubWndIdx"};
// These four give 31401 to 31404, the same range as LA_DISPTHEOR to LA_TICKETONTOP.
const char* const kAttr314[] = {"DispTheor", "StdOn", "KeepTktOpen", "TicketOnTop"};

struct AttrGroup {
    int nFirst;
    const char* const* ppNames;
    int nCount;
};
#define KD_GROUP(first, a) {first, a, (int)(sizeof a / sizeof a[0])}
// First ids lie 100 apart, so a group can hold at most 100 names before its ids run into the next
// group's.
const AttrGroup kAttrGroups[] = {KD_GROUP(31001, kAttr310), KD_GROUP(31101, kAttr311), KD_GROUP(31201, kAttr312),
                                 KD_GROUP(31301, kAttr313), KD_GROUP(31401, kAttr314)};
#undef KD_GROUP

// The longest known name the text begins with, so that a name that begins another ("Combo",
// "sel") never hides the longer one.
template <typename Visit> int LongestMatch(const char* pszText, Visit visit)
{
    if (!pszText)
        return -1;
    int nBest = -1;
    size_t nBestLen = 0;
    // The comparison is a plain prefix test that does not look at what follows the name. For
    // "ComboFloat id='7'" both "Combo" (5 characters) and "ComboFloat" (10) fit, and the longer
    // one wins whatever the table order. Nothing fitting leaves -1.
    visit([&](int nId, const char* pszName) {
        size_t n = strlen(pszName);
        if (n > nBestLen && strncmp(pszText, pszName, n) == 0) {
            nBest = nId;
            nBestLen = n;
        }
    });
    return nBest;
}

// Builds the byte table of the reflected CRC-32 on the first call and hands out the same table
// afterwards.
const uint32_t* CrcTable()
{
    static uint32_t s_table[256];
    static bool s_bMade = false;
    if (!s_bMade) {
        for (uint32_t i = 0; i < 256; ++i) {
            // Eight steps, one per bit: shift right, and fold in the polynomial when the bit
            // shifted out was 1. Entry 128 shifts down to 1 in seven steps and the eighth makes it
            // 0xEDB88320.
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            s_table[i] = c;
        }
        s_bMade = true;
    }
    return s_table;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

} // namespace

// The text needs no terminator right behind the name, so callers can point straight into the
// layout just after a "<".
int FindLayoutElementId(const char* pszText)
{
    return LongestMatch(pszText, [](auto f) {
        for (const LayoutName& e : kElements)
            f(e.nId, e.pszName);
    });
}

// The id is the group's first id plus the index: "selstring=..." fits both "sel" (31005) and
// "selstring" (31006), and LongestMatch answers 31006.
int FindLayoutAttrId(const char* pszText)
{
    return LongestMatch(pszText, [](auto f) {
        for (const AttrGroup& g : kAttrGroups)
            for (int i = 0; i < g.nCount; ++i)
                f(g.nFirst + i, g.ppNames[i]);
    });
}

// The empty string stands for an unknown id and for a name that is only read, such as 32057, so
// the result can go straight into a format string.
const char* GetLayoutElementName(int nElementId)
{
    for (const LayoutName& e : kElements)
        if (e.nId == nElementId && e.bWritten)
            return e.pszName;
    return "";
}

const char* GetLayoutAttrName(int nAttrId)
{
    for (const AttrGroup& g : kAttrGroups)
        if (nAttrId >= g.nFirst && nAttrId < g.nFirst + g.nCount)
            return g.ppNames[nAttrId - g.nFirst];
    // NextLayoutAttr can answer with these list element ids as well, so they have names here
    // although they lie outside the attribute groups.
    switch (nAttrId) {
    case LE_SFLIST: return "sfList";
    case LE_SILIST: return "siList";
    case LE_SZLIST: return "szList";
    default: return "";
    }
}

int32_t ParseLayoutNumber(const char* pszText)
{
    if (!pszText)
        return 0;
    // Unsigned arithmetic makes too large a number wrap instead of overflowing a signed int, and
    // it lets 0xFFFFFFFF come back as -1.
    uint32_t n = 0;
    if (pszText[0] == '0' && (pszText[1] == 'x' || pszText[1] == 'X')) {
        for (const char* p = pszText + 2;; ++p) {
            int d = *p >= '0' && *p <= '9' ? *p - '0' : *p >= 'a' && *p <= 'f' ? *p - 'a' + 10
                  : *p >= 'A' && *p <= 'F' ? *p - 'A' + 10 : -1;
            if (d < 0)
                break;
            n = n * 16 + (uint32_t)d;
        }
    } else {
        // Stops at the first character that is no digit, so "300.200" gives 300. ReadLayoutDotted
        // and the version reading depend on that and never cut the text up.
        for (const char* p = pszText; *p >= '0' && *p <= '9'; ++p)
            n = n * 10 + (uint32_t)(*p - '0');
    }
    return (int32_t)n;
}

int ReadLayoutDotted(const char* pszText, int* pLeft, int* pTop, int* pWidth, int* pHeight, int* pFlags)
{
    if (!pszText || !pLeft || !pTop || !pWidth || !pHeight || !pFlags)
        return 0;
    // The four points are located before an output is written, which is what keeps the outputs
    // untouched on failure. "10.20.300.200.0x0001" gives 10, 20, 300, 200 and 1; the third and
    // fourth numbers are sizes, not the right and bottom edges.
    const char* apDots[4];
    const char* p = pszText;
    for (int i = 0; i < 4; ++i) {
        p = strchr(p, '.');
        if (!p)
            return 0;
        // Keeps the place of the point and steps past it, otherwise strchr would find the same one
        // again.
        apDots[i] = p++;
    }
    *pLeft = ParseLayoutNumber(pszText);
    *pTop = ParseLayoutNumber(apDots[0] + 1);
    *pWidth = ParseLayoutNumber(apDots[1] + 1);
    *pHeight = ParseLayoutNumber(apDots[2] + 1);
    *pFlags = ParseLayoutNumber(apDots[3] + 1);
    return 1;
}

// Skipping tabs and line ends makes the result independent of where AppendLayoutText broke the
// lines and of LF against CR LF.
uint32_t CalcLayoutCrc(const char* pText, int nLength)
{
    const uint32_t* t = CrcTable();
    uint32_t crc = 0;
    bool bCounting = true;
    for (int i = 0; i < nLength; ++i) {
        const char* p = pText + i;
        int nLeft = nLength - i;
        // The switch is tested before the byte is counted. The text of "crc=1" and of "</"
        // therefore counts itself, while "crc=0" is left out from its first letter on.
        if (nLeft >= 5 && memcmp(p, "crc=1", 5) == 0)
            bCounting = true;
        else if (nLeft >= 2 && p[0] == '<' && p[1] == '/')
            bCounting = true;
        else if (nLeft >= 5 && memcmp(p, "crc=0", 5) == 0)
            bCounting = false;
        unsigned char c = (unsigned char)*p;
        if (bCounting && c != '\t' && c != '\r' && c != '\n')
            crc = t[(crc ^ c) & 0xFF] ^ (crc >> 8);
    }
    return crc;
}

// ---- the buffer ----

void LayoutFileBuf::InitLayoutBuf() { memset(this, 0, sizeof *this); }

// Clears only the pointer; length, capacity and cursor keep their old values. The reading methods
// therefore test pText first, and LoadLayoutFile zeroes the rest itself. A second call does
// nothing, as free accepts null.
void LayoutFileBuf::FreeLayoutBuf()
{
    free(pText);
    pText = nullptr;
}

int LayoutFileBuf::LoadLayoutFile(const char* pszFileName)
{
    // The old text goes before the new file is tried, so a failed load leaves an empty buffer and
    // not the previous layout.
    FreeLayoutBuf();
    nLength = nCapacity = nReadPos = 0;
    if (!pszFileName || !pszFileName[0])
        return 1;
    // Binary mode keeps the size from ftell equal to the bytes fread delivers; with line ends
    // translated, the comparison below would take a complete file for a short one.
    FILE* f = fopen(pszFileName, "rb");
    if (!f)
        return 1;
    long nSize = -1;
    if (fseek(f, 0, SEEK_END) == 0)
        nSize = ftell(f);
    // The upper limit leaves room for the NUL within the 32-bit length and capacity.
    if (nSize <= 0 || nSize > 0x7FFFFFF0 || fseek(f, 0, SEEK_SET) != 0) {
        fclose(f);
        return 1;
    }
    char* p = static_cast<char*>(malloc((size_t)nSize + 1));
    if (!p) {
        fclose(f);
        return 1;
    }
    size_t nRead = fread(p, 1, (size_t)nSize, f);
    fclose(f);
    if (nRead != (size_t)nSize) {
        free(p);
        return 1;
    }
    // The readers use strncmp and strchr on the text, which need this NUL to stop at the end.
    p[nSize] = 0;
    pText = p;
    nLength = (int32_t)nSize;
    nCapacity = nLength + 1;
    nReadPos = 0;
    nChecksum = CalcLayoutCrc(pText, nLength);
    return 0;
}

bool LayoutFileBuf::SaveLayoutBuf(const char* pszFileName)
{
    // Having nothing to write or no file name counts as success, so true does not prove that a
    // file exists.
    if (!pText || nLength <= 0 || !pszFileName)
        return true;
    const char* p = pText;
    size_t n = (size_t)nLength;
    // Text mode: every line break goes out as CR LF.
    bool bOk = WriteFileReplacing(pszFileName, "w", [&](FILE* f) { return fwrite(p, 1, n, f) == n; });
    if (!bOk)
        LogEvent("Layout: could not write %s; the saved layout is kept", pszFileName);
    return bOk;
}

bool LayoutFileBuf::IsWindowLayout(int nWindowType) const
{
    // The length test keeps memcmp inside the text. The comparison is case-sensitive, so a text
    // beginning with "<Window" is not taken for the older form.
    return nWindowType == 460 && pText && nLength >= 8 && memcmp(pText, "<window>", 8) == 0;
}

// ---- writing ----

int LayoutFileBuf::AppendLayoutText(const char* pszPiece)
{
    if (!pszPiece)
        return 0;
    size_t nPiece = strlen(pszPiece);
    // A leading line feed is a request for a new line. It is taken off the piece and written again
    // below together with the indentation.
    bool bBreakFirst = pszPiece[0] == '\n';
    // The column is tested before the piece is added, so a piece is never split and a line can run
    // past column 80 by the length of its last piece.
    bool bBreak = bBreakFirst || nColumn > 80;
    const char* pBody = bBreakFirst ? pszPiece + 1 : pszPiece;
    size_t nBody = strlen(pBody);
    size_t nAdd = nBody + (bBreak ? 1 + nIndent : 0);
    if (!pText || (size_t)nLength + nAdd + 2 >= (size_t)nCapacity) {
        // The spare 512 bytes let many short pieces go in without another realloc. The first
        // 19-character version tag needs 0 + 19 + 512 = 531 bytes, rounded up to 536.
        size_t nNeed = (size_t)nLength + nAdd + 512;
        size_t nNew = (nNeed / 8 + 1) * 8;
        char* p = nNew < 0x7FFFFFF0 ? static_cast<char*>(realloc(pText, nNew)) : nullptr;
        // A failed realloc leaves the old block allocated, so it is freed here. An answer of 0
        // then means that the text written so far is gone, not just this piece.
        if (!p) {
            free(pText);
            pText = nullptr;
            nLength = nCapacity = 0;
            return 0;
        }
        if (!pText)
            p[0] = 0;
        pText = p;
        nCapacity = (int32_t)nNew;
    }
    char* pEnd = pText + nLength;
    if (bBreak) {
        *pEnd++ = '\n';
        for (uint32_t i = 0; i < nIndent; ++i)
            *pEnd++ = '\t';
        // A tab counts as four columns, so a line at depth 3 starts at column 12.
        nColumn = nIndent * 4;
    }
    memcpy(pEnd, pBody, nBody);
    pEnd += nBody;
    *pEnd = 0;
    nLength = (int32_t)(pEnd - pText);
    nColumn += (uint32_t)nBody;
    // The answer is the length of the piece as passed in, not the growth of the text: "\n<Fields>"
    // at depth 2 answers 9 while the text grows by 11, because of the two tabs.
    return (int)nPiece;
}

namespace {
// The comma before an attribute, a mark or a string: none right behind a tag's ">".
const char* Comma(const LayoutFileBuf& b) { return b.pText && b.nLength > 0 && b.pText[b.nLength - 1] == '>' ? "" : ","; }
} // namespace

// Appended like other text and closed in itself, so it leaves nIndent alone and needs no closing
// tag.
int LayoutFileBuf::WriteLayoutVersion() { return AppendLayoutText("<Layout ver='1.0'/>"); }

// Negative id, type or version leaves that attribute out. Id 5, type 2 and version 0x10000 give
// "<WinTable id='5',type='2',ver='1.0'>" for LE_WINTABLE. Each call needs a matching
// WriteLayoutCloseTag, or what follows stays indented too deep.
int LayoutFileBuf::WriteLayoutOpenTag(int nElementId, int nId, int nType, int nVersion, bool bNewLine)
{
    char sz[160];
    int n = snprintf(sz, sizeof sz, "%s<%s", bNewLine ? "\n" : "", GetLayoutElementName(nElementId));
    // The first attribute present follows a space, which is where NextLayoutElement ends the name;
    // later ones follow a comma.
    char cSep = ' ';
    if (nId >= 0) {
        // Ids above 999999 are written in hexadecimal, so 1000000 becomes 0xF4240.
        // ParseLayoutNumber reads both forms.
        n += snprintf(sz + n, sizeof sz - n, nId <= 999999 ? " id='%d'" : " id='0x%X'", nId);
        cSep = ',';
    }
    if (nType >= 0) {
        n += snprintf(sz + n, sizeof sz - n, "%ctype='%d'", cSep, nType);
        cSep = ',';
    }
    if (nVersion >= 0)
        n += snprintf(sz + n, sizeof sz - n, "%cver='%d.%d'", cSep, nVersion >> 16, nVersion & 0xFFFF);
    snprintf(sz + n, sizeof sz - n, ">");
    int r = AppendLayoutText(sz);
    // Raised only after the tag is appended, so the tag stands at its parent's depth and its
    // content one level deeper.
    ++nIndent;
    return r;
}

int LayoutFileBuf::WriteLayoutCloseTag(int nElementId, bool bNewLine)
{
    char sz[48];
    snprintf(sz, sizeof sz, "%s</%s>", bNewLine ? "\n" : "", GetLayoutElementName(nElementId));
    // On a line of its own the closing tag has to line up with its opening tag, so the depth drops
    // before the append. On the same line it drops afterwards, and a break forced by a long line
    // still uses the depth of the content.
    if (bNewLine && nIndent > 0)
        --nIndent;
    int r = AppendLayoutText(sz);
    if (!bNewLine && nIndent > 0)
        --nIndent;
    return r;
}

int LayoutFileBuf::WriteLayoutNumber(int nAttrId, int nValue, bool bHex)
{
    char sz[64];
    // Hexadecimal values have a fixed eight digits, so 255 is written as 0x000000FF. The comma is
    // part of the piece, so a forced break puts it at the start of the new line, where the readers
    // step over it.
    snprintf(sz, sizeof sz, bHex ? "%s%s=0x%08X" : "%s%s=%d", Comma(*this), GetLayoutAttrName(nAttrId), nValue);
    return AppendLayoutText(sz);
}

int LayoutFileBuf::WriteLayoutBool(int nAttrId, int nValue)
{
    char sz[48];
    snprintf(sz, sizeof sz, "%s%s=%d", Comma(*this), GetLayoutAttrName(nAttrId), nValue ? 1 : 0);
    return AppendLayoutText(sz);
}

// Takes edges but writes sizes, the order ReadLayoutDotted expects: 10, 20, 310, 220 with flags 1
// is written as 10.20.300.200.0x0001.
int LayoutFileBuf::WriteLayoutRect(int nAttrId, int nLeft, int nTop, int nRight, int nBottom, int nFlags)
{
    char sz[96];
    snprintf(sz, sizeof sz, "%s%s=%d.%d.%d.%d.0x%04X", Comma(*this), GetLayoutAttrName(nAttrId), nLeft, nTop,
             nRight - nLeft, nBottom - nTop, nFlags);
    return AppendLayoutText(sz);
}

int LayoutFileBuf::WriteLayoutString(const char* pszText)
{
    char sz[256];
    // A null text still writes a pair of quotes, so the entry keeps its place in a list and reads
    // back as an empty value.
    snprintf(sz, sizeof sz, "%s\"%s\"", Comma(*this), pszText ? pszText : "");
    return AppendLayoutText(sz);
}

// CalcLayoutCrc looks for exactly this spelling. The mark is not in the attribute table, so
// NextLayoutAttr answers -1 for it and moves on.
int LayoutFileBuf::WriteLayoutCrcMark(bool bOn)
{
    char sz[16];
    snprintf(sz, sizeof sz, "%scrc=%d", Comma(*this), bOn ? 1 : 0);
    return AppendLayoutText(sz);
}

// ---- reading ----

int LayoutFileBuf::NextLayoutElement(int* pId, int* pType, int* pVersion)
{
    // Cleared before anything can fail, so an attribute missing from the tag reads as 0, the same
    // as one written as 0.
    if (pId) *pId = 0;
    if (pType) *pType = 0;
    if (pVersion) *pVersion = 0;
    if (!pText || nReadPos < 0 || nReadPos >= nLength)
        return -1;
    int i = nReadPos;
    // Finds the next opening tag at whatever depth, passing over closing tags and unread content.
    // Nesting is not tracked; the caller has to know where it is. When no opening tag is left the
    // answer is 0, and -1 on the call after that.
    while (i < nLength && !(pText[i] == '<' && (i + 1 >= nLength || pText[i + 1] != '/')))
        ++i;
    if (i >= nLength) {
        nReadPos = nLength;
        return 0;
    }
    // An unknown name gives -1 too, but the tag is still walked to its end, so the next call
    // continues behind it.
    int nElement = FindLayoutElementId(pText + i + 1);
    ++i;
    while (i < nLength && pText[i] != '>' && pText[i] != ' ')
        ++i;
    while (i < nLength && pText[i] != '>') {
        const char* p = pText + i;
        int* pOut = nullptr;
        int nSkip = 0;
        if (strncmp(p, "id='", 4) == 0) { pOut = pId; nSkip = 4; }
        else if (strncmp(p, "type='", 6) == 0) { pOut = pType; nSkip = 6; }
        else if (strncmp(p, "ver='", 5) == 0) { nSkip = 5; }
        if (nSkip) {
            i += nSkip;
            // Only "ver='" has a skip of 5, which is how the version is told from the two plain
            // numbers.
            if (nSkip == 5) {
                int nMajor = ParseLayoutNumber(pText + i);
                int nMinor = 0; // a lone major number reads as minor 0
                const char* pEnd = strchr(pText + i, '\'');
                const char* pDot = strchr(pText + i, '.');
                // A point counts only before the closing quote; otherwise ver='2' would take its
                // minor number from some later value in the text.
                if (pDot && (!pEnd || pDot < pEnd))
                    nMinor = ParseLayoutNumber(pDot + 1);
                // The major number goes in the upper 16 bits, the reverse of WriteLayoutOpenTag:
                // '1.2' gives 0x10002.
                if (pVersion)
                    *pVersion = (int)(((uint32_t)nMajor << 16) | ((uint32_t)nMinor & 0xFFFF));
            } else if (pOut) {
                *pOut = ParseLayoutNumber(pText + i);
            }
            // Steps past the closing quote as well. The continue then avoids the general step
            // below, which would skip one more character.
            while (i < nLength && pText[i] != '\'')
                ++i;
            if (i < nLength)
                ++i;
            continue;
        }
        if (pText[i] == '\'') { // some other quoted value: skip it whole
            ++i;
            while (i < nLength && pText[i] != '\'')
                ++i;
        }
        if (i < nLength)
            ++i;
    }
    // Leaves the cursor just behind the ">", where NextLayoutAttr or ReadLayoutValues can start on
    // the content.
    nReadPos = i < nLength ? i + 1 : nLength;
    return nElement;
}

int LayoutFileBuf::ReadLayoutValues(char* pszValue, int nCap, bool bStopAtClose)
{
    // nCap counts characters without the NUL, so the caller's buffer needs nCap + 1 bytes.
    if (pszValue && nCap >= 0)
        pszValue[0] = 0;
    if (!pText || nReadPos < 0 || nReadPos >= nLength)
        return 0;
    // Ends a list loop: the closing tag is consumed whole and -1 tells the caller that no entry is
    // left.
    if (bStopAtClose && pText[nReadPos] == '<' && nReadPos + 1 < nLength && pText[nReadPos + 1] == '/') {
        const char* p = static_cast<const char*>(memchr(pText + nReadPos, '>', (size_t)(nLength - nReadPos)));
        nReadPos = p ? (int)(p - pText) + 1 : nLength;
        return -1;
    }
    int nStart = nReadPos, i = nReadPos, nCopied = 0;
    bool bQuoted = false;
    while (i < nLength) {
        char c = pText[i];
        if (!bQuoted && (c == ',' || c == '<'))
            break;
        // A longer value is cut here and the cursor stays on the rest. With nCap 3, "ABCDE," gives
        // "ABC" and the next call gives "DE".
        if (nCopied >= nCap)
            break;
        ++i;
        if (c == '"') {
            bQuoted = !bQuoted;
            continue;
        }
        // Spaces survive only inside quotes. Tabs and line ends are dropped even there, so breaks
        // put in by the writer do not get into values.
        if ((c == ' ' && !bQuoted) || c == '\t' || c == '\r' || c == '\n')
            continue;
        if (pszValue)
            pszValue[nCopied] = c;
        ++nCopied;
    }
    if (pszValue && nCap >= 0)
        pszValue[nCopied] = 0;
    // Taking the comma along keeps empty entries apart from the end: "1,,3" gives "1", an empty
    // value with answer 0, and "3". Only a call that moves nothing answers -1.
    if (i < nLength && pText[i] == ',')
        ++i;
    nReadPos = i;
    return i == nStart ? -1 : nCopied;
}

int LayoutFileBuf::NextLayoutAttr(char* pszValue, int nCap)
{
    if (pszValue && nCap >= 0)
        pszValue[0] = 0;
    if (!pText || nReadPos < 0 || nReadPos >= nLength)
        return 0;
    int i = nReadPos;
    // Steps over commas, line breaks and indentation, as well as anything else that is neither a
    // letter nor a tag.
    while (i < nLength && !IsLetter(pText[i]) && pText[i] != '<')
        ++i;
    if (i >= nLength) {
        nReadPos = nLength;
        return 0;
    }
    int nId;
    if (pText[i] == '<') {
        // Set before the test so that at a closing tag the cursor stays on its "<". The 0 ends the
        // attribute loop, and repeating the call gives 0 again.
        nReadPos = i;
        if (i + 1 < nLength && pText[i + 1] == '/')
            return 0;
        // A child element is answered with its element id. For "<sfList>1,2</sfList>" the scan
        // below stops at ">", and the cursor is then on the first entry, ready for
        // ReadLayoutValues with bStopAtClose.
        nId = FindLayoutElementId(pText + i + 1);
        ++i;
    } else {
        nId = FindLayoutAttrId(pText + i);
    }
    while (i < nLength && pText[i] != '=' && pText[i] != '<' && pText[i] != '>')
        ++i;
    if (i >= nLength || pText[i] == '<') {
        nReadPos = i;
        return 0;
    }
    nReadPos = i + 1;
    if (pText[i] == '=')
        ReadLayoutValues(pszValue, nCap, false);
    // An unknown name answers -1 with its value already read, so a loop should end on 0 and not on
    // a negative answer.
    return nId;
}
