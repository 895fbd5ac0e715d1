// Hot key definitions: the command names, the editors' key texts and key lists, a definition's
// values set and read by command number, the reset of a key's algorithm parameters, and the
// "Active Keys" report. Definitions are tdWindowStateRec records of "oentry.ctl" stored under
// the key text and the definition set (0 the Level II editor, 1 the Hot Button Setup view).
// Dependency rule: <windows.h>, the toolkit, the view kit (in the .cpp) and the Level II
// window-state record; never frame headers.
#ifndef KD_DEFAULTS_HOTKEYDEFS_H
#define KD_DEFAULTS_HOTKEYDEFS_H

#include <windows.h>

#include <string>
#include <vector>

#include "defaults/HotKeyText.h"
#include "level2/WindowState.h"

// The editors' lists: kind 8951, key names 8952, application 8953.
const int IDC_HOTKEY_KIND = 8951;
const int IDC_HOTKEY_NAME = 8952;
const int IDC_HOTKEY_APP = 8953;

const int kHotKeyCommands = 93;     // the slots that make a key defined
const int kHotKeySetLevel2 = 0;
const int kHotKeySetButtons = 1;

// The name of command n (1 to 89; "" for the numbers without a command and outside). 88 and 89
// are the setup configuration of two further algorithm routes, named after their route codes.
const char* HotKeyCommandName(int nCommand);
// The installation's route codes of the algorithm routes of commands 88 and 89 ("" for none).
void SetHotKeyAlgoRouteCodes(const char* psz88, const char* psz89);

// The editor's key text: kind -1 takes the kind list's selection; false without a key name.
bool BuildEditorHotKeyText(HWND hEditor, char* pszOut, int nKind);
// The key names of a key table file of the current directory: empty lines skipped, trailing
// white space removed, each cut to cchMax characters; false when the file does not open.
bool ReadHotKeyTable(const char* pszFile, int cchMax, std::vector<std::string>* pNames);
// Fills the editor's key list from a key table ("button": "1" to "16"); a missing file is
// logged and shown as a system message, and leaves the list empty.
void LoadHotKeyNames(HWND hEditor, const char* pszTable);
// Resets the algorithm parameters of the editor's current key in "HK" + route + ".ini" of the
// current directory; nothing without a key name.
void SaveHotKeyAlgo(HWND hEditor, const char* pszRoute);
// The same for a key text.
void ResetHotKeyAlgoSection(const char* pszKeyText, const char* pszRoute);

// Sets command n of a definition and stores its value text where the definition keeps it (texts
// cut to their fields; 62, 63 and 73 fold into slot 73; 66 puts its Yes/No into slot 67).
void SetHotKeyCommand(tdWindowStateRec* p, int nCommand, const char* pszValue);
// A hot button's label and colours.
void SetHotKeyButtonLabel(tdWindowStateRec* p, const char* pszLabel, COLORREF crFace, COLORREF crText);
// The sub-route of command 5 "Execution Route".
void SetHotKeySubRoute(tdWindowStateRec* p, const char* pszSubRoute);
// Completes a definition before it is stored: "Tier Size" 1 and "1" when no size was given, and
// "LMT" as the order type of a Bid/Offer key whose type does not hold it.
void FinishHotKeyDefinition(tdWindowStateRec* p);
// Slot 73's 1 and 2 back into slots 62 and 63, as the editors read a definition.
void UnfoldHotKeyPriceSlots(tdWindowStateRec* p);
// The value the editors show for command n of a stored definition; false when it has none.
bool GetHotKeyCommandValue(const tdWindowStateRec* p, int nCommand, char* pszOut, int cchOut);

// Writes the report of every defined key into the file; false when it cannot be made.
bool WriteHotKeyReport(const char* pszFile);
// "Active Keys": the report "temp.txt" of the current directory, shown in the kit's viewer.
void ListAllHotKeys(HWND hOwner);

#endif
