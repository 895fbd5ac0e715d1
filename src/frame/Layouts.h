// Layout files and desktop schemes: the live layout header, the replay's current record and
// the layout dialogs.
// Dependency rule: as the other frame headers.
#ifndef KD_FRAME_LAYOUTS_H
#define KD_FRAME_LAYOUTS_H

#include <windows.h>

#include <stddef.h>
#include <stdio.h>

#include "frame/ViewRegistry.h"

// The layout header: at the same time the program's live block of these settings. SaveLayout
// writes it unchanged, RestoreScheme reads a file's header straight over it.
#pragma pack(push, 1)
struct tdSchemeRec {
    char szTag[13];             // 0: "Scheme_1", not tested when read
    char szLayoutName[13];      // 13: at most 8 characters and ".lay"
    BYTE abReserved26[6];       // 26
    int nReserved32;            // 32
    char szSymbolList[13];      // 36: "All" or a page file name
    char szHistorySuffix[5];    // 49: chart history suffix, ".US1" when empty at start-up
    BYTE abReserved54[2];       // 54
    int nOrderConfirmMode;      // 56: 5 confirmations off
    int nReserved60;            // 60
    int nBuildNumber;           // 64: of the program that wrote the file
    BYTE abReserved68[2];       // 68
    short nViewRecords;         // 70: 344 when view records follow
    float fPortfolioCalcFactor; // 72
    RECT rcFrame;               // 76: screen coordinates
    int nChartBars;             // 92: 0 is read as 1000
    BYTE bChartTool;            // 96
    BYTE bKeepDrawMode;         // 97
    BYTE abReserved98[2];       // 98
    int nChartSetting;          // 100
    int nCxlRepConfirm;         // 104
    BYTE bReserved108;          // 108
    BYTE bLevel2WarningsOff;    // 109
    BYTE abReserved110[238];    // 110
};
#pragma pack(pop)
static_assert(sizeof(tdSchemeRec) == 348, "tdSchemeRec");
static_assert(offsetof(tdSchemeRec, szLayoutName) == 13, "tdSchemeRec.13");
static_assert(offsetof(tdSchemeRec, szSymbolList) == 36, "tdSchemeRec.36");
static_assert(offsetof(tdSchemeRec, szHistorySuffix) == 49, "tdSchemeRec.49");
static_assert(offsetof(tdSchemeRec, nOrderConfirmMode) == 56, "tdSchemeRec.56");
static_assert(offsetof(tdSchemeRec, nBuildNumber) == 64, "tdSchemeRec.64");
static_assert(offsetof(tdSchemeRec, nViewRecords) == 70, "tdSchemeRec.70");
static_assert(offsetof(tdSchemeRec, fPortfolioCalcFactor) == 72, "tdSchemeRec.72");
static_assert(offsetof(tdSchemeRec, rcFrame) == 76, "tdSchemeRec.76");
static_assert(offsetof(tdSchemeRec, nChartBars) == 92, "tdSchemeRec.92");
static_assert(offsetof(tdSchemeRec, nCxlRepConfirm) == 104, "tdSchemeRec.104");
static_assert(offsetof(tdSchemeRec, bLevel2WarningsOff) == 109, "tdSchemeRec.109");
const short kViewRecordsFollow = 344;

extern tdSchemeRec g_Scheme;

// The replay's current record: the last view data and settings read from a layout. It outlives
// the replay; a settings type of -1 marks it empty.
struct LayoutRecord {
    tdViewDataRec data;
    tdViewSettingsRec settings;
};
extern LayoutRecord g_LayoutRecord;
void MarkLayoutRecordEmpty();
// The header as a program without a layout has it ("Untitled.lay", build 495, ".US1" ...).
void ResetLayoutHeader();

// "winrect.dat", open for the life of the process: each save writes the frame rectangle (header
// bytes 76 to 91) at its start.
extern int g_fdWinRect;

// Set while SaveLayout runs, and while "Save Layout As" runs.
extern bool g_bSavingLayout;
extern bool g_bSaveLayoutAs;

// Writes the current layout (header offset 13) through a temporary file that replaces it in one
// step; false (the old file kept, the trader told) when it could not be written.
bool SaveLayout();
// Replays a layout; nInteractive 1 when the trader chose it, 0 at start-up. False when the file
// could not be opened (the frame is placed and named all the same).
int RestoreScheme(const char* pszFileName, int nInteractive);
void ShowAllWindows();
int ReadChartState(FILE* f, const tdViewSettingsRec* pSettings);
// One view's records as a layout holds them (view data, settings, the kind's block), its normal
// position and show command stored first and the view asked to save its own files; false when
// the view is not written (no records, or a chart or option view without its block). A tab
// frame writes its tabs with it too.
bool WriteViewRecord(FILE* f, HWND hWnd, bool bTopWindow, bool* pbFailed);
bool ReadOptionBlock(FILE* f);
void SanitizeViewSettings(tdViewSettingsRec* pSettings);
void DeleteLayoutTableFiles();
// The frame caption: the base title, the layout name without ".lay" and "]".
void SetFrameCaptionForLayout();
// A name the trader typed is a layout name only when it and ".lay" make a bare file name.
bool IsLayoutBaseName(const char* pszBase);

// The three dialogs: 1 when they ended with OK, 0 otherwise (also when not shown).
int ShowSaveLayoutAs();
int ShowOpenLayout();
int ShowNewLayout();

#endif
