// The Dynamic Quote window's colour block defaults and its files: ".dyq" layouts (a window's
// 792-byte colour block, then the long names of its fields, its rows and cell width),
// "DYNDefColors.dyq" (the default colours alone) and "DYNDefault.dyq" (the default fields of new
// windows). Names are stored as a u32 length, the bytes and a zero byte.
// Dependency rule: the C and C++ runtimes, <windows.h> for the colours; no window code.
#ifndef KD_QUOTES_DYNQUOTEFILES_H
#define KD_QUOTES_DYNQUOTEFILES_H

#include <windows.h>

#include <vector>

#include "quotes/DynQuoteFields.h"
#include "toolkit/ViewRecords.h"

enum {
    DYN_SET_DEFAULT = 0, DYN_SET_CURRENT = 4, DYN_SET_BASIC = 8, DYN_SET_EXTENDED = 12, DYN_SET_SYSTEM = 16,
    DYN_SLOT_NORMAL = 0, DYN_SLOT_UP = 1, DYN_SLOT_DOWN = 2, DYN_SLOT_WINDOW = 3,
    DYN_SCHEME_EXTENDED = 0, DYN_SCHEME_BASIC = 1, DYN_SCHEME_SYSTEM = 2, DYN_SCHEME_DEFAULT = 3,
    DYN_NAME_MAX = 63, DYN_DEFAULT_ROWS = 5, DYN_DEFAULT_CELL_WIDTH = 20
};

// The shared default colour block of every Dynamic Quote window: white everywhere, "Arial" -12,
// the Basic scheme and its five sets (Default, current, Basic, Extended, System).
void FillDynQuoteDefaultColors(tdViewParamsRec* p);
// After a system colour change: the System set from the new system colours.
void RenewDynQuoteSystemColors(tdViewParamsRec* p);
// Copies the chosen scheme's set into the current set (another scheme leaves it).
void SelectDynQuoteScheme(tdViewParamsRec* p);

// A window's layout as its files hold it.
struct DynQuoteFileLayout {
    tdViewParamsRec colours;
    std::vector<const DynQuoteField*> fields;
    int nRows = DYN_DEFAULT_ROWS;
    int nCellWidth = DYN_DEFAULT_CELL_WIDTH;
};
// Writes the colour block (length field 788) and, unless the file is "DYNDefColors.dyq" or
// there are no fields, the field names, rows and cell width. False when nothing was written.
bool SaveDynQuoteFile(const char* pszFile, DynQuoteFileLayout* pLayout);
// Reads a layout. A missing file or a colour block whose length field is not 788 gives the
// default block (pDefault) and leaves the rest; a count of 0 or less or a file that ends early
// leaves what is not read yet; a name not in the catalogue is skipped, and one longer than 63
// bytes ends the reading (the fields read stay). False when the file could not be opened.
bool LoadDynQuoteFile(const char* pszFile, DynQuoteFileLayout* pLayout, const tdViewParamsRec* pDefault);

// The default fields of new windows, their rows and cell width.
struct DynQuoteDefaults {
    std::vector<const DynQuoteField*> fields;
    int nRows = DYN_DEFAULT_ROWS;
    int nCellWidth = DYN_DEFAULT_CELL_WIDTH;
};
DynQuoteDefaults& DynQuoteDefaultItems();
// Empties the default list, then reads "DYNDefault.dyq" (the built-in 19 fields without it).
void LoadDynDefaults(const char* pszFile = "DYNDefault.dyq");
// Writes the default list, rows and cell width (a count of 0 too) through a temporary file.
bool SaveDynDefaults(const char* pszFile = "DYNDefault.dyq");

#endif
