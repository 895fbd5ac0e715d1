// The montage settings files: a name plus ".L2" in the current directory, a text file of the four
// panes' table settings and the two splitter values. Written through a text-mode stream with
// lines that already end in CR LF, so every line stands on disk as CR CR LF; the reader opens it
// in text mode too and compares its lines with the section names including that CR LF. A file
// whose lines end in CR LF alone therefore matches no section (kept: the files in use have that
// form).
// Dependency rule: <windows.h>, the C runtime and the table control; never the Level II window's
// or the montage control's headers (the montage reaches these files through Level2MontageFiles).
#ifndef KD_LEVEL2_LEVEL2FILES_H
#define KD_LEVEL2_LEVEL2FILES_H

#include <windows.h>
#include <stdint.h>
#include <stdio.h>

struct tdWinTableRec;

// The default file: read when a named one is missing, never deleted by the clean-up.
extern const char kDefaultMontageFile[];   // "LVL2Montage.L2"

// The sections of a file, in file order.
enum { L2_SECTION_ASK = 0, L2_SECTION_BID, L2_SECTION_OPRA, L2_SECTION_TAS, L2_SECTIONS };

// What the files read and set of a montage. The montage control implements it over its own
// state; tests over plain table windows.
class Level2MontageFiles {
public:
    // The table of a section's pane, or null when the pane is missing.
    virtual tdWinTableRec* SectionTable(int nSection) = 0;
    // The horizontal splitter (the option area's height, -1 while never set) and the vertical
    // one (the time-and-sales width), the bar rectangles refreshed first.
    virtual void GetSplitters(int* pnHorizontal, int* pnVertical) = 0;
    virtual void SetSplitters(int nHorizontal, int nVertical) = 0;
    // A stored horizontal splitter wins over the first layout's computed one.
    virtual void ClearFirstLayout() = 0;
    // The name given to the last load (at most 63 characters); "" clears it.
    virtual void SetSettingsName(const char* pszName) = 0;
    virtual uint32_t DisplayFlags() = 0;
    // The pane's fixed table options, put back after its settings were read.
    virtual void ReapplyFixedOptions(int nSection) = 0;

protected:
    ~Level2MontageFiles() = default;
};

// Writes pszName + ".L2" (at most 127 characters), or "LVL2Montage.L2" without a name, through
// a temporary file that replaces it. With a name, the clean-up below follows. False when nothing
// was written: no file, a name that is no bare file name, or a failed write (the old file stays).
bool SaveMontageSettings(Level2MontageFiles* pMontage, const char* pszName);
// Remembers the name, then reads pszName + ".L2" or, when that does not open, "LVL2Montage.L2".
// False without a name or when neither opens (the montage keeps its current settings).
bool LoadMontageSettings(Level2MontageFiles* pMontage, const char* pszName);
// One pane's table settings section from the open file. False when the table control could not
// read it: a bid or ask pane then shows column labels exactly when "Use Accounts List" (display
// flag 0x10) is set. The pane's fixed options are put back either way.
bool MontagePaneReadSettings(Level2MontageFiles* pMontage, int nSection, FILE* pFile);

// The clean-up after a named save: every other ".L2" file of the current directory whose
// last-write time lies more than 4 seconds (whole seconds) from the new file's is deleted,
// except "LVL2Montage.L2". Nothing when the new file cannot be found. The number deleted.
int CleanUpMontageFiles(const char* pszNewFile);
// The montage's destruction for a settings name with '#' and text: deletes the files of the
// current directory whose names end in exactly pszText + ".L2" (no wildcards: '*' and '?' are
// plain characters). An empty text or one with a path separator or a drive colon deletes
// nothing. The number deleted.
int DeleteMontageFilesEndingWith(const char* pszText);

#endif
