// The defaults files of the Level II window modes ("lvlii.def", "Openbook.def", "oentry.def",
// "optl.def"): fixed-layout records of the installation directory that "Save as ... Default"
// writes and a new window of that mode reads. Form A: the parameter block (792 bytes), the
// display options (1,060), the trade defaults record, the window rectangle (16) and the
// fundamental field list. Form B ("optl.def") has the settings record (228) and the view data
// (132) after the parameter block.
// Dependency rule: <windows.h>, the view records, the trade defaults and the profiles' list.
#ifndef KD_LEVEL2_LEVEL2DEFAULTSFILES_H
#define KD_LEVEL2_LEVEL2DEFAULTSFILES_H

#include <windows.h>

#include <stdint.h>

#include "defaults/TradeDefaults.h"
#include "defaults/WindowPrefs.h"
#include "level2/Level2Data.h"
#include "toolkit/ViewRecords.h"

class TdFile;

// The fundamental field list is the profiles' list (a count written as "%d" in 8 bytes, then
// three 120-byte entries: label from the sixth byte, field id at 112, section at 116).
const int kViewDataFileBytes = 132;
struct Level2DefaultsRecord {
    BYTE abParams[kViewParamsSize];
    BYTE abSettings[sizeof(tdViewSettingsRec)];  // form B only
    BYTE abViewData[kViewDataFileBytes];         // form B only
    tdLevel2Options Options;
    TradeDefaults Defaults;
    RECT rcWindow;
    tdDataFieldList Fields;
};
static_assert(sizeof(tdViewSettingsRec) == 228, "the settings record of form B is 228 bytes");

// The defaults file of a window mode (0 Level II, 1 Order Entry, 2 Open Book, 3 Option Page Link)
// and skin: skin 5 of a Level II window is the Open Book's.
const char* Level2DefaultsFileName(int nMode, int nSkin);
// Whether the mode's file has form B.
inline bool Level2DefaultsFormB(int nMode) { return nMode == 3; }

// Writes the record as the file (replaced whole or not at all); false when it could not be.
bool WriteLevel2DefaultsFile(const char* pszFile, bool bFormB, Level2DefaultsRecord& r);
// Reads the file into the record part by part, each part only when the ones before it read
// whole: the number of parts taken (form A: params, options, trade defaults, rectangle, list;
// form B has settings and view data after the params). 0 when the file does not open.
int ReadLevel2DefaultsFile(const char* pszFile, bool bFormB, Level2DefaultsRecord* pRecord);

// The Level II default trade settings: the "<default>" Level II profile, else the trade defaults
// kept in "lvlii.def" of the working folder. False, and the record as it was, when neither reads.
bool LoadLvliiDef(TradeDefaults* pDefaults);

// "Save as ... Default" of a window (commands 7777 Level II or Open Book, 7774 Order Entry, 6793
// Option Page Link): the window's opening profile of that type is loaded again into its trade
// defaults and options, the window's trade defaults become the process's, and the mode's file is
// written from the window's blocks. False, and nothing written, when the profile does not load
// or the file cannot be written.
bool SaveLevel2WindowDefaults(HWND hWnd, int nCommand);

// Switches the window to a named profile of its kind: its trade defaults applied and the change
// logged, or the failure logged and nothing changed. The window's current profile again does
// nothing; "<setup...>" asks for the profile setup instead.
void ChangeLevel2Profile(HWND hWnd, const char* pszName);

#endif
