// The records every view carries: its settings record, its data record and its 792-byte
// parameter block. They are shared by the frame (which creates, lays out and saves views) and by
// the subsystems whose windows are views, which read them by field name.
// Dependency rule: includes <windows.h> and the C headers only.
#ifndef KD_TOOLKIT_VIEWRECORDS_H
#define KD_TOOLKIT_VIEWRECORDS_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

typedef int ViewType;
const ViewType kFrameViewType = -1; // the frame itself; 65535 where carried in 16 bits

// View type codes used by the frame's own code.
enum {
    VT_CQUOTE = 0, VT_DQUOTE = 1, VT_CHART = 10, VT_OPTION = 20, VT_ACCMON = 30,
    VT_ACCMONDET = 31, VT_PORTFOLIO = 40, VT_PENDING = 41, VT_CLOSEDPOS = 43, VT_ORDERS = 44,
    VT_ORDERDETAILS = 45, VT_ORDERSUMMARY = 46, VT_OPENPOS = 47, VT_QQUOTE = 50, VT_FQUOTE = 51,
    VT_LEVEL2 = 60, VT_TIMESALES = 70, VT_TRADESUMMARY = 100, VT_PNL = 105, VT_CONNECTION = 110,
    VT_NEWS = 120, VT_ALERT = 130, VT_MARKETWATCH = 150, VT_TOPTEN = 160, VT_STOCKLOAN = 170,
    VT_MSGLOG = 180, VT_BATCHMON = 190, VT_BATCHORDER = 201, VT_SPREADTRADE = 220,
    VT_PAIRS = 280, VT_TICKER = 300, VT_OMSACTIVE = 400, VT_OMSSTAGING = 401,
    VT_SPINDREL = 460, VT_SPREADTICKET = 470, VT_SPREADCXLREP = 490, VT_TABBED = 500,
};

// The view's settings record: what it needs to be reopened (228 bytes, heap).
struct tdViewSettingsRec {
    int nLinkGroup;         // 0: 0 not linked, else the group letter code (65 'A' ...)
    int nSavedLinkGroup;    // 4: the link group saved with the view
    int nLevel2Kind;        // 8: Level II only, (kind + 1) x 100
    union {
        BYTE abReserved12[12];  // 12
        struct {
            int nRelatedLink;   // 12: page views: a symbol ending in '#' also hands over its related symbol
            int nFileValue;     // 16: page views: copy of colour-block word 188 (per-window files)
            int nReserved20;    // 20
        };
    };
    char szCaption[30];     // 24
    char szName[30];        // 54: page name or symbol (at most 29 characters)
    ViewType nViewType;     // 84
    union {
        BYTE abReserved88[40];  // 88
        struct {
            BYTE abReserved88c[8];
            int nOrderEntryShown;   // 96: option views: bit 0 the order entry pane is shown
            BYTE abReserved100[12];
            int nOptionFlags;       // 112: option views: bit 1 call, bit 17 put underlying overridden
            int nOptionRequest;     // 116: option views: 0xFF100 in an open-view request
            int nOptionLinkLetter;  // 120: option views: link-group letter of the options
        };
        struct {
            BYTE abReserved88d[28];
            int nLayoutSlot;    // 116: Portfolio window: the layout slot of the page it opens on
        };
        struct {
            BYTE abReserved88b[24];
            int nExtraShown;    // 112: page views: show state of the page's extra controls
            int nFileWindow;    // 116: page views: the window naming per-window files
            int nLinkPlain;     // 120: page views: link-group letter of plain symbols
            int nLinkHash;      // 124: page views: link-group letter of symbols ending in '#'
        };
    };
    int nLeft;              // 128: normal position
    int nTop;               // 132
    int nWidth;             // 136
    int nHeight;            // 140
    int nShowCmd;           // 144
    union {
        BYTE abReserved148[80]; // 148
        char szPageText[80];    // 148: page views: the text carried in the Open Positions page file
        char szHighlightList[80]; // 148: Level II: the market makers the montage highlights (no zero when full)
    };
};
static_assert(sizeof(tdViewSettingsRec) == 228, "tdViewSettingsRec");
static_assert(offsetof(tdViewSettingsRec, nLevel2Kind) == 8, "tdViewSettingsRec.8");
static_assert(offsetof(tdViewSettingsRec, szCaption) == 24, "tdViewSettingsRec.24");
static_assert(offsetof(tdViewSettingsRec, szName) == 54, "tdViewSettingsRec.54");
static_assert(offsetof(tdViewSettingsRec, nViewType) == 84, "tdViewSettingsRec.84");
static_assert(offsetof(tdViewSettingsRec, nLeft) == 128, "tdViewSettingsRec.128");
static_assert(offsetof(tdViewSettingsRec, nShowCmd) == 144, "tdViewSettingsRec.144");
static_assert(offsetof(tdViewSettingsRec, nRelatedLink) == 12, "tdViewSettingsRec.12");
static_assert(offsetof(tdViewSettingsRec, nFileValue) == 16, "tdViewSettingsRec.16");
static_assert(offsetof(tdViewSettingsRec, nExtraShown) == 112, "tdViewSettingsRec.112");
static_assert(offsetof(tdViewSettingsRec, nFileWindow) == 116, "tdViewSettingsRec.116");
static_assert(offsetof(tdViewSettingsRec, nLayoutSlot) == 116, "tdViewSettingsRec.116 layout slot");
static_assert(offsetof(tdViewSettingsRec, nLinkPlain) == 120, "tdViewSettingsRec.120");
static_assert(offsetof(tdViewSettingsRec, nLinkHash) == 124, "tdViewSettingsRec.124");
static_assert(offsetof(tdViewSettingsRec, szPageText) == 148, "tdViewSettingsRec.148");
static_assert(offsetof(tdViewSettingsRec, szHighlightList) == 148, "tdViewSettingsRec.148 highlight list");

// The data record of every view (132 bytes, a movable local block held as the view's data
// handle). Pointers are 32-bit: the program is a 32-bit Windows program.
#pragma pack(push, 2)
struct tdViewDataRec {
    ViewType nViewType;            // 0
    union {
        BYTE abReserved4[16];      // 4
        struct {                   // page views (the portfolio's order and position pages):
            int nSavedRows;        // 4: rows recorded in the Open Positions page file
            void* pRowTexts;       // 8: Open Positions: the array of 16-byte row text entries
            void* pCountBlock;     // 12: Open Positions: 12-byte block, its third int the row count
            int nPageZero;         // 16: 0 at creation
        };
    };
    void* pChartState;             // 20: chart views (type 10)
    BYTE abReserved24[4];          // 24
    void* pOptionBlock;            // 28: option views (20 to 29)
    short nReserved32;             // 32
    short nTopWindow;              // 34: was the topmost view when the layout was saved
    BYTE abReserved36[20];         // 36
    tdViewSettingsRec* pSettings;  // 56
    BYTE abReserved60[8];          // 60
    void* pParams;                 // 68: the 792-byte tdViewParamsRec
    BYTE abReserved72[44];         // 72
    union {
        int nLevel2Link;           // 116: Level II: the layout number
        int nLayoutNumber;         // 116: option views: the number the window's layout files are named by
    };
    BYTE bMenuShown;               // 120
    BYTE bReserved121;             // 121
    short nLevel2Value;            // 122
    BYTE bPortfolioOption;         // 124
    BYTE bFlags;                   // 125: bit 1 (2) hosted in a tab frame
    BYTE abReserved126[2];         // 126
    int nSequence;                 // 128: persistent window identity, 0 until assigned
};
#pragma pack(pop)
static_assert(sizeof(void*) == 4, "the view records hold 32-bit pointers");
static_assert(sizeof(tdViewDataRec) == 132, "tdViewDataRec");
static_assert(offsetof(tdViewDataRec, nSavedRows) == 4, "tdViewDataRec.4");
static_assert(offsetof(tdViewDataRec, pRowTexts) == 8, "tdViewDataRec.8");
static_assert(offsetof(tdViewDataRec, pCountBlock) == 12, "tdViewDataRec.12");
static_assert(offsetof(tdViewDataRec, nPageZero) == 16, "tdViewDataRec.16");
static_assert(offsetof(tdViewDataRec, pChartState) == 20, "tdViewDataRec.20");
static_assert(offsetof(tdViewDataRec, pOptionBlock) == 28, "tdViewDataRec.28");
static_assert(offsetof(tdViewDataRec, nTopWindow) == 34, "tdViewDataRec.34");
static_assert(offsetof(tdViewDataRec, pSettings) == 56, "tdViewDataRec.56");
static_assert(offsetof(tdViewDataRec, pParams) == 68, "tdViewDataRec.68");
static_assert(offsetof(tdViewDataRec, nLevel2Link) == 116, "tdViewDataRec.116");
static_assert(offsetof(tdViewDataRec, bMenuShown) == 120, "tdViewDataRec.120");
static_assert(offsetof(tdViewDataRec, nLevel2Value) == 122, "tdViewDataRec.122");
static_assert(offsetof(tdViewDataRec, bFlags) == 125, "tdViewDataRec.125");
static_assert(offsetof(tdViewDataRec, nSequence) == 128, "tdViewDataRec.128");

const BYTE kViewTabHosted = 2;
const int kViewParamsSize = 792;

// 792 bytes, stored unchanged in several settings files: the offsets are a file format. The
// words from 352 on are per-kind options; those that the quote pages and the portfolio pages
// read by meaning are named over the option words.
struct tdViewParamsRec {
    union {
        int32_t nFirst;          // 0: not set by the defaults
        struct {
            int16_t nFirstLow;   // 0
            uint16_t wVersion;   // 2: page colour blocks: kPageColorsVersion (788) when written
        };
    };
    COLORREF aText[40];          // 4
    COLORREF aBack[40];          // 164
    int32_t nFontHeight;         // 324
    char szFace[20];             // 328
    union {
        int32_t nLastWindow;     // 348: word 87, in a kind's default block: the window activated last
        int32_t nOwnerWindow;    // 348: page colour blocks: the window that owns the block
    };
    union {
        int32_t aOptA[50];       // 352: words 88 to 137
        struct {
            int32_t aOptWords88[25];
            int32_t nChartPosition;  // 452: word 113, 0 none, 1 right, 2 bottom
            int32_t nShowState;      // 456: the last system command (61728 restore ...)
            int32_t nColorStamp;     // 460: colour time stamp (unsigned in files)
            int32_t nChartSize;      // 464: chart pane size in 1/100000 of the window
            int32_t nWord117;        // 468: 0 at creation
            int32_t aOptWords118[17];
            int32_t nBold;           // 540: word 135, 1 bold
            int32_t nItalic;         // 544: word 136, 1 italic
            int32_t nWord137;        // 548
        };
    };
    int32_t aOptB[50];           // 552
    union {
        int32_t aReserved[10];   // 752
        struct {
            int32_t nFileValue;  // 752: word 188, page views: copied to the parameters' byte 16
            int32_t aReserved189[9];
        };
    };
};
const uint16_t kPageColorsVersion = 788;
static_assert(sizeof(tdViewParamsRec) == 792, "tdViewParamsRec");
static_assert(offsetof(tdViewParamsRec, aText) == 4, "aText");
static_assert(offsetof(tdViewParamsRec, aBack) == 164, "aBack");
static_assert(offsetof(tdViewParamsRec, nFontHeight) == 324, "nFontHeight");
static_assert(offsetof(tdViewParamsRec, szFace) == 328, "szFace");
static_assert(offsetof(tdViewParamsRec, nLastWindow) == 348, "nLastWindow");
static_assert(offsetof(tdViewParamsRec, aOptA) == 352, "aOptA");
static_assert(offsetof(tdViewParamsRec, nChartPosition) == 452, "nChartPosition");
static_assert(offsetof(tdViewParamsRec, nShowState) == 456, "nShowState");
static_assert(offsetof(tdViewParamsRec, nColorStamp) == 460, "nColorStamp");
static_assert(offsetof(tdViewParamsRec, nChartSize) == 464, "nChartSize");
static_assert(offsetof(tdViewParamsRec, nWord117) == 468, "nWord117");
static_assert(offsetof(tdViewParamsRec, nBold) == 540, "nBold");
static_assert(offsetof(tdViewParamsRec, nItalic) == 544, "nItalic");
static_assert(offsetof(tdViewParamsRec, aOptB) == 552, "aOptB");
static_assert(offsetof(tdViewParamsRec, aReserved) == 752, "aReserved");
static_assert(offsetof(tdViewParamsRec, wVersion) == 2, "wVersion");
static_assert(offsetof(tdViewParamsRec, nOwnerWindow) == 348, "nOwnerWindow");
static_assert(offsetof(tdViewParamsRec, nFileValue) == 752, "nFileValue");

#endif
