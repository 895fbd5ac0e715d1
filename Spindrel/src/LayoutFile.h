// Layout files of the option strategy windows and spread tickets: a tag notation of our own
// (elements with an id, a type and a version, comma-separated name=value attributes, nested
// elements), built whole in memory and written in one go, read back whole and walked with a
// cursor. The name tables map element and attribute names to numbers; the layout checksum covers
// the text outside its "crc=0" regions.
// Dependency rule: the C runtime and toolkit/FileReplace.h only; no window headers.
#ifndef KD_SPINDREL_LAYOUTFILE_H
#define KD_SPINDREL_LAYOUTFILE_H

#include <stddef.h>
#include <stdint.h>

// Element ids.
enum {
    LE_LAYOUT = 32001, LE_WINDOW = 32002, LE_FIELDS = 32003,
    LE_WINTABLE = 32050, LE_COLDATA = 32051, LE_ROWDATA = 32052, LE_COLORINDEX = 32053, LE_ROWIDF = 32054,
    LE_SORTKEY = 32055, LE_WTPANE = 32056, LE_SUMDATA = 32057,
    LE_WINCHART = 32080, LE_INDICVARS = 32081, LE_INDICATOR = 32082, LE_OVERLAY = 32083,
    LE_BOTTOMTAB = 32100, LE_BUTTON = 32101, LE_CHECK = 32102, LE_COMBO = 32103, LE_COMBOFLOAT = 32104,
    LE_COMBOINT = 32105, LE_EDIT = 32106, LE_LISTBOX = 32107, LE_RADIO = 32108, LE_SPLITTER = 32109,
    LE_STATIC = 32110, LE_TABCTRL = 32111,
    LE_SFLIST = 32200, LE_SILIST = 32201, LE_SZLIST = 32202,
    // The older layout form's elements.
    LE_OLD_WINPARM = 32700, LE_OLD_SPLITTER = 32701, LE_OLD_TABSEL = 32702, LE_OLD_BTMTABS = 23703,
    LE_OLD_BOOLVAL = 23704,
};

// Attribute ids this system writes and reads (the tables hold the notation's whole vocabulary).
enum {
    LA_ID = 31001, LA_VAL = 31004, LA_SEL = 31005, LA_SELSTRING = 31006, LA_POS = 31019, LA_SHOW = 31024,
    LA_EXPCHECKS = 31035,
    LA_DISPTHEOR = 31401, LA_STDON = 31402, LA_KEEPTKTONTOP = 31403, LA_TICKETONTOP = 31404,
};

struct LayoutFileBuf {
    char* pText;          // NUL-terminated, owned (heap), or none
    int32_t nLength;      // characters in the text, without the NUL
    int32_t nCapacity;    // bytes allocated
    int32_t nReadPos;     // the reading cursor
    uint32_t nIndent;     // elements open while writing
    uint32_t nColumn;     // output column of the current line (a tab counts 4)
    uint32_t nChecksum;   // layout checksum, set when a file is loaded

    void InitLayoutBuf();
    void FreeLayoutBuf();
    // 0 when the whole file was read; 1 for no name, a file that cannot be opened, is empty or
    // reads short, or no memory (the buffer is then empty).
    int LoadLayoutFile(const char* pszFileName);
    // Writes the text (line breaks as CR LF) through a temporary file that replaces the old one:
    // a failed write keeps the old file, logs and answers false. Nothing is written for an empty
    // text (true).
    bool SaveLayoutBuf(const char* pszFileName);
    void RewindLayoutBuf() { nReadPos = 0; }
    // True only for type 460 with a text in the older form (beginning "<window>").
    bool IsWindowLayout(int nWindowType) const;

    // Reading.
    int NextLayoutElement(int* pId, int* pType, int* pVersion);
    int NextLayoutAttr(char* pszValue, int nCapacity);
    int ReadLayoutValues(char* pszValue, int nCapacity, bool bStopAtClose);

    // Writing: each appends one piece and answers its length (0 when memory ran out).
    int AppendLayoutText(const char* pszPiece);
    int WriteLayoutVersion();
    int WriteLayoutOpenTag(int nElementId, int nId, int nType, int nVersion, bool bNewLine);
    int WriteLayoutCloseTag(int nElementId, bool bNewLine);
    int WriteLayoutNumber(int nAttrId, int nValue, bool bHex);
    int WriteLayoutBool(int nAttrId, int nValue);
    int WriteLayoutRect(int nAttrId, int nLeft, int nTop, int nRight, int nBottom, int nFlags);
    int WriteLayoutString(const char* pszText);
    int WriteLayoutCrcMark(bool bOn);
};
static_assert(sizeof(LayoutFileBuf) == 28, "LayoutFileBuf: seven 32-bit words");
static_assert(offsetof(LayoutFileBuf, nReadPos) == 12, "LayoutFileBuf.nReadPos");
static_assert(offsetof(LayoutFileBuf, nChecksum) == 24, "LayoutFileBuf.nChecksum");

// 1 and the five numbers of a dotted value "l.t.w.h.flags", or 0 (outputs untouched) when the
// text holds fewer than four points or an output is missing.
int ReadLayoutDotted(const char* pszText, int* pLeft, int* pTop, int* pWidth, int* pHeight, int* pFlags);
// "0x..." hexadecimal, else leading decimal digits; no sign; 0 without a digit.
int32_t ParseLayoutNumber(const char* pszText);
int FindLayoutElementId(const char* pszText);
int FindLayoutAttrId(const char* pszText);
const char* GetLayoutElementName(int nElementId);
const char* GetLayoutAttrName(int nAttrId);
// CRC-32 (0xEDB88320, start 0, no final inversion) of the counted bytes: tabs, CRs and LFs
// never count; "crc=0" stops counting up to the next "crc=1" or "</".
uint32_t CalcLayoutCrc(const char* pText, int nLength);

#endif
