// Profiles: named, stored sets of trade defaults (and, for the Level II family, the Level II
// window block and data-field list) per kind of trading window, under "Profiles\" of the
// installation directory; the profile defaults file "KDSettings.def"; the seeding of the system
// profiles "<standard>" and "<default>" at start-up; loading with its fall-back chain; the
// profile name dialog; and making a window's settings the default profile of its kind.
// Dependency rule: as TradeDefaults.h; windows only through the toolkit.
#ifndef KD_DEFAULTS_WINDOWPREFS_H
#define KD_DEFAULTS_WINDOWPREFS_H

#include <windows.h>

#include "defaults/TradeDefaults.h"

class DlgBinder;

// The three folder paths, each ending in a backslash, for the life of the program.
extern char ProfilesFolder[260];
extern char DefaultProfileFolder[260];
extern char StandardProfileFolder[260];
// Builds the three paths under the installation directory (the folders are not made).
void SetProfileFolders(const char* pszInstallDir);

// Profile window types (byte 504 of the record).
enum ProfileType {
    PT_LEVEL2 = 0,
    PT_ORDER_ENTRY = 1,
    PT_OPEN_BOOK = 2,
    PT_OPTION_PAGE_LINK = 3,
    PT_BATCH_ORDER = 4,
    PT_SPREAD_TRADE = 5,
    PT_SPINDREL = 6,
    PT_PAIRS = 8,
};
const int kProfileTabs = 6;
const int kMaxProfileName = 15;
int ProfileTabToType(int nTab);          // -1 outside 0 to 5
int ProfileTypeToTab(int nType);         // -1 for a type without profiles
const char* ProfileSectionName(int nType);   // "" for a type without profiles
const char* ProfileFileName(int nType);
const char* ProfileOlderFileName(int nType);

// The Level II window's data-field list: at most three 120-byte entries, copied whole.
enum { kProfileListEntries = 3, kProfileListEntryBytes = 120, kProfileCountBytes = 8 };
struct tdDataFieldList {
    int nCount;
    BYTE aEntry[kProfileListEntries][kProfileListEntryBytes];
};

// A user profile name: 1 to 15 characters, not "Default" or "Standard" in any case, nothing a
// path would read otherwise (\ / : * ? " < > |, control characters, a trailing dot or blank).
bool IsValidProfileName(const char* pszName);

// ---- paths (false, nothing written, for no buffer or a type outside 0 to 8) ----
bool StandardProfilePath(int nType, char* pszOut, int cch);
bool DefaultProfilePath(int nType, char* pszOut, int cch);
// "<standard>" and "<default>" (any case) give the system folders; any other name must be a
// valid profile name.
bool ProfilePath(const char* pszName, int nType, char* pszOut, int cch);
bool ProfileExists(const char* pszName, int nType);
void KdSettingsPath(char* pszOut, int cch);
// Copies a file over another in one step (through a temporary beside the target).
bool ReplaceFileWith(const char* pszFrom, const char* pszTo);

// ---- files ----
bool SaveProfileFile(const char* pszName, int nType, TradeDefaults* pRec, const BYTE* pBlock,
                     const tdDataFieldList* pList);
// The list as it is stored: the count as "%d" in 8 bytes, then the three entries, those past the
// count zero-filled (kProfileListBytes).
enum { kProfileListBytes = kProfileCountBytes + kProfileListEntries * kProfileListEntryBytes };
void PackProfileList(const tdDataFieldList* pList, BYTE* pOut);
bool WriteProfileList(TdFile* f, const tdDataFieldList* pList);
bool ReadProfileList(TdFile* f, tdDataFieldList* pList);
bool LoadProfileFile(const char* pszName, int nType, TradeDefaults* pRec, BYTE* pBlock, tdDataFieldList* pList);
bool LoadProfile(const char* pszName, int nType, TradeDefaults* pRec);
// The older Level II family files ("lvlii.def", "oentry.def", "optl.def"), raw bytes; true only
// when every part read whole. Null parts are read and dropped.
bool ReadLegacyWindowFile(const char* pszPath, int nType, TradeDefaults* pRec, BYTE* pBlock, BYTE* pState792,
                          BYTE* pTail16, tdDataFieldList* pList, BYTE* pExtra228, BYTE* pExtra132);
// "BatOrd.oet" of the keyed store; a missing file is not created. The 792-byte view block
// (*pbHeader set when it read whole), the trade defaults (the result; only when the block's size
// word is at least kBatchStoredMinimum) and the 136-byte preferences after them (left as they are
// unless the size word covers them).
enum { kBatchStoredMinimum = 1852, kBatchPrefsBytes = 136 };
bool LoadBatchDefaults(TradeDefaults* pRec, BYTE* pHeader792, BYTE* pPrefs136 = nullptr, bool* pbHeader = nullptr);

// ---- start-up ----
void SeedSystemProfiles(int nType);
void InitProfiles();

// ---- the default profile of a window kind ----
bool MakeDefaultProfile(HWND hWnd, int nType, TradeDefaults* pRec, const BYTE* pBlock);
// The Level II and order windows' name for the same operation.
inline bool LoadWindowProfile(HWND hWnd, int nType, TradeDefaults* pRec, const BYTE* pBlock) {
    return MakeDefaultProfile(hWnd, nType, pRec, pBlock);
}

// ---- the profile name dialog (view 14437, edit 11100) ----
int ProfileNameCallback(DlgBinder* pBinder, HWND hOwner);
// True after OK with the accepted name (at most 15 characters) in pszName (16 bytes).
bool ProfileNameDlg(HWND hOwner, char* pszName);

#endif
