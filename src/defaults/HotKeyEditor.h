// The hot key command editor both hot key setup views share: the command files ("MMHKey.tab",
// "EQHKey.tab"), the command records held as item data of the "Available Commands" (8954) and
// "Selected Commands" (8955) lists, the rules that keep incompatible commands apart, the value
// controls, and the translation between Selected Commands and a stored definition.
// Dependency rule: <windows.h> and the defaults' own headers.
#ifndef KD_DEFAULTS_HOTKEYEDITOR_H
#define KD_DEFAULTS_HOTKEYEDITOR_H

#include <windows.h>

#include "level2/WindowState.h"

const int IDC_HK_AVAIL_LIST = 8954;
const int IDC_HK_SEL_LIST = 8955;
const int kButtonLabelCommand = -999;

// One command of a command file (or a header, number < 0, or the "Button Label" entry).
struct HotKeyCommandRec {
    int32_t nNumber;
    char szExclude[128];     // "-a-b-", "-ALL-" or "--"
    char szRequire[128];
    int32_t nValueKind;      // 0 none, 1 signed number, 2 configure, 3 value list, 4 check box,
                             // 5 free text, 6 editable offset list, 7 text
    char szLabel[64];
    char szFaceColour[64];   // decimal COLORREF texts of a button command
    char szTextColour[64];
    int32_t nGroup;
};

// The current algorithm route: 0 none, 1 VASK, 2 and 3 the second and third algorithm routes.
extern int HotKeyAlgoRoute;
// The sub-route of "Execution Route" last chosen or loaded.
extern char HotKeyRememberedSubRoute[20];

// Parses one line of a command file into the record; false for an ignored line.
bool ParseHotKeyCommandLine(const char* pszLine, HotKeyCommandRec* pRec, char* pszText, int cchText);

bool LoadHotKeyCommands(HWND hView, const char* pszFile);
void InsertSelectedCommand(HWND hView, const char* pszText, HotKeyCommandRec* pRec, bool bSelect);
void ReturnToAvailable(HWND hView, const char* pszText, HotKeyCommandRec* pRec);
// 1 when refused (the message shown), 0 when allowed; neither moves the entry.
int AddHotKeyAction(HWND hView, const HotKeyCommandRec* pRec);
int RemoveHotKeyAction(HWND hView, const HotKeyCommandRec* pRec);
// Moves Available entry nIndex to Selected (not selected).
void MoveToSelected(HWND hView, int nIndex);
void AddRequiredCommands(HWND hView, const HotKeyCommandRec* pRec);
void RemoveAllCommands(HWND hView, bool bDropLabels);
void FreeCommandLists(HWND hView);
bool HasHotKeyName(HWND hView);

void ShowHotKeyValue(HWND hView, const HotKeyCommandRec* pRec, const char* pszListText);
void FillHotKeyValueList(HWND hView, int nCommand, const char* pszValue);
void HideHotKeyValueControls(HWND hView);
void SetCommandColors(HotKeyCommandRec* pRec, COLORREF crFace, COLORREF crText);
// The colour button: the colour dialog over the face (background) and text colours of the first
// Selected command, with the caption given; on OK the record keeps the chosen colours.
void EditCommandColors(HWND hView, const char* pszCaption);
// A fresh "Button Label" entry (number -999, value kind 5) with its colours.
HotKeyCommandRec* NewButtonLabelCommand(COLORREF crFace, COLORREF crText);

void LoadHotKeyDefinition(HWND hView, tdWindowStateRec* pDef, const char* pszKeyText, bool bWithLabel);
// False when nothing was stored (no key name, or a rule refused the definition).
bool SaveHotKey(HWND hView, int nSet);
// "Save Value" of the Level II editor.
void SaveHotKeyValue(HWND hView);
void ConfigureHotKeyCommand(HWND hView, int nIndex);

// The value of a list text: between "[" and the last character; "" without "[".
void HotKeyListValue(const char* pszText, char* pszOut, int cchOut);
// The list text without its value and trailing blanks.
void HotKeyListName(const char* pszText, char* pszOut, int cchOut);
// A list entry's text and record; false for a bad index.
bool HotKeyListEntry(HWND hList, int nIndex, char* pszText, int cchText, HotKeyCommandRec** ppRec);

#endif
