// Profiles: folders, files, "KDSettings.def", the start-up seeding, loading with its fall-back
// chain, the profile name check and the default profile of a window kind.
#include "defaults/WindowPrefs.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "defaults/TdFile.h"
#include "toolkit/DlgBinder.h"
#include "toolkit/EventLog.h"
#include "toolkit/MsgBox.h"
#include "toolkit/VfmFile.h"

// Empty until SetProfileFolders runs, and every profile path starts with one of these three
// buffers, so that call must come before any path is built, InitProfiles included.
char ProfilesFolder[260];
char DefaultProfileFolder[260];
char StandardProfileFolder[260];

// fmt must be a string literal because it is joined to the prefix at compile time. The ## drops
// the comma when a message has no arguments.
#define PREFS_LOG(fmt, ...) LogEvent("%s,(%d):" fmt, "WindowPrefs", __LINE__, ##__VA_ARGS__)

namespace {

// The angle brackets keep these three names apart from user names: IsValidProfileName refuses '<'
// and '>', so no user profile can be taken for one of them.
const char kStandard[] = "<standard>";
const char kDefault[] = "<default>";
const char kLocal[] = "<local>";
const int kProfileNameView = 14437;
const int kProfileNameEdit = 11100;

// By type 0 to 8; an empty entry for the codes without profiles (2, 5, 7).
const char* const kSections[9] = {"Level II", "Order Entry", "", "Option Page Link", "Batch Order", "",
                                  "Spindrel / Spread Ticket", "", "Pairs"};
// An empty entry is also what HasProfiles tests, so giving a type a file name here makes it a type
// with profiles.
const char* const kFiles[9] = {"LII_Profile.def", "OE_Profile.def", "", "OPL_Profile.def", "Batch_Profile.def", "",
                               "Spindrel_Profile.def", "", "Pairs_Profile.def"};
// Bare names with no folder. They are passed on as they stand, never joined to ProfilesFolder.
const char* const kOlderFiles[9] = {"lvlii.def", "oentry.def", "", "optl.def", "BatOrd.oet", "",
                                    "SpindrelTradeDefaults.def", "", "PairsTradeDefaults.def"};
// Tab order is not type order: tab 1 is type 6 and tab 3 is type 1. MakeDefaultProfile also walks
// this table to reach each type with profiles.
const int kTabTypes[kProfileTabs] = {0, 6, 3, 1, 4, 8};
// The six types with profile files, in the table's order.
const int kFileTypes[6] = {0, 1, 3, 4, 6, 8};

// Decides whether a profile file carries the window block and the list after the trade defaults.
// Saving and reading both ask here, so a change alters the layout on both sides and files already
// stored would no longer match.
bool IsLevel2Family(int nType) { return nType >= 0 && nType <= 3; }
// The range test comes first because it guards the table index. The path builders check the range
// alone, so it is this test that excludes types 2, 5 and 7.
bool HasProfiles(int nType) { return nType >= 0 && nType <= 8 && kFiles[nType][0]; }

bool CopyPath(char* pszOut, int cch, const char* pszFolder, const char* pszFile) {
    // snprintf returns the length the whole path needs, so a cut path is noticed: with cch 260 a
    // path of 259 characters passes and one of 260 fails. On failure the buffer holds the cut text
    // and must not be used.
    int n = snprintf(pszOut, static_cast<size_t>(cch), "%s%s", pszFolder, pszFile);
    return n >= 0 && n < cch;
}

void ErrorBox(HWND hOwner, const char* pszText) { ShowMessageBox(hOwner, pszText, "Error", MB_OK | MB_ICONERROR); }

} // namespace

bool ReplaceFileWith(const char* pszFrom, const char* pszTo) {
    // Source and target are the same file when the "<default>" profile itself is made the default;
    // there is nothing to copy then.
    if (_stricmp(pszFrom, pszTo) == 0) return true;
    // The extra 8 bytes take ".tmp" after a target path of full MAX_PATH length.
    char szTemp[MAX_PATH + 8];
    snprintf(szTemp, sizeof szTemp, "%s.tmp", pszTo);
    if (!CopyFileA(pszFrom, szTemp, FALSE)) return false;
    // CopyFileA carries the source's attributes over. A read-only temporary could not be deleted
    // below, and once moved it would block the next replacement of the target.
    SetFileAttributesA(szTemp, FILE_ATTRIBUTE_NORMAL);
    // The temporary is in the target's folder, so this is a rename on one volume. Until it
    // succeeds the old target stays whole.
    if (MoveFileExA(szTemp, pszTo, MOVEFILE_REPLACE_EXISTING)) return true;
    DeleteFileA(szTemp);
    return false;
}

void SetProfileFolders(const char* pszInstallDir) {
    const char* psz = pszInstallDir ? pszInstallDir : "";
    size_t n = strlen(psz);
    // The separator is added only where it is missing: "C:\KD" and "C:\KD\" both give
    // "C:\KD\Profiles\". A null or empty folder gives "\Profiles\", at the root of the current
    // drive.
    snprintf(ProfilesFolder, sizeof ProfilesFolder, "%s%sProfiles\\", psz, n && psz[n - 1] == '\\' ? "" : "\\");
    // Each profile folder is its name with a dot in front. A user profile called "Default" would
    // therefore land in this folder, which is why IsValidProfileName refuses that name.
    snprintf(DefaultProfileFolder, sizeof DefaultProfileFolder, "%s.Default\\", ProfilesFolder);
    snprintf(StandardProfileFolder, sizeof StandardProfileFolder, "%s.Standard\\", ProfilesFolder);
}

int ProfileTabToType(int nTab) { return nTab >= 0 && nTab < kProfileTabs ? kTabTypes[nTab] : -1; }

// Searches the tab table backwards: type 1 gives tab 3, while type 2 is not in the table and gives
// -1.
int ProfileTypeToTab(int nType) {
    for (int i = 0; i < kProfileTabs; ++i)
        if (kTabTypes[i] == nType) return i;
    return -1;
}

const char* ProfileSectionName(int nType) { return nType >= 0 && nType <= 8 ? kSections[nType] : ""; }
const char* ProfileFileName(int nType) { return nType >= 0 && nType <= 8 ? kFiles[nType] : ""; }
const char* ProfileOlderFileName(int nType) { return nType >= 0 && nType <= 8 ? kOlderFiles[nType] : ""; }

bool IsValidProfileName(const char* pszName) {
    if (!pszName) return false;
    size_t n = strlen(pszName);
    if (n < 1 || n > static_cast<size_t>(kMaxProfileName)) return false;
    if (_stricmp(pszName, "Default") == 0 || _stricmp(pszName, "Standard") == 0) return false;
    for (const char* p = pszName; *p; ++p) {
        // Plain char may be signed; without the cast, letters above 127 would be negative and fail
        // the test for control characters. As it is, they are allowed.
        unsigned char c = static_cast<unsigned char>(*p);
        if (c < 32 || c == 127 || strchr("\\/:*?\"<>|", c)) return false;
    }
    // Windows drops trailing dots and blanks: "Standard " would be the ".Standard" folder.
    return pszName[n - 1] != '.' && pszName[n - 1] != ' ';
}

bool StandardProfilePath(int nType, char* pszOut, int cch) {
    if (!pszOut || cch <= 0 || nType < 0 || nType > 8) return false;
    return CopyPath(pszOut, cch, StandardProfileFolder, kFiles[nType]);
}

bool DefaultProfilePath(int nType, char* pszOut, int cch) {
    if (!pszOut || cch <= 0 || nType < 0 || nType > 8) return false;
    return CopyPath(pszOut, cch, DefaultProfileFolder, kFiles[nType]);
}

bool ProfilePath(const char* pszName, int nType, char* pszOut, int cch) {
    if (!pszOut || cch <= 0 || nType < 0 || nType > 8 || !pszName) return false;
    // The system names must be matched before the validity check below, which would refuse them
    // for their brackets.
    if (_stricmp(pszName, kStandard) == 0) return StandardProfilePath(nType, pszOut, cch);
    if (_stricmp(pszName, kDefault) == 0) return DefaultProfilePath(nType, pszOut, cch);
    // "<local>" has no file; any other name becomes a folder name and must be one.
    if (_stricmp(pszName, kLocal) == 0 || !IsValidProfileName(pszName)) return false;
    // With the name "Abc" and type 0 this is ProfilesFolder followed by ".Abc\LII_Profile.def".
    int n = snprintf(pszOut, static_cast<size_t>(cch), "%s.%s\\%s", ProfilesFolder, pszName, kFiles[nType]);
    return n >= 0 && n < cch;
}

// The answer is for one type: a profile may have a file for order entry and none for pairs.
// "<local>" counts as existing although it has no file, so a caller that needs a file must test
// for that name itself.
bool ProfileExists(const char* pszName, int nType) {
    if (!pszName) return false;
    if (_stricmp(pszName, kLocal) == 0) return true;
    char sz[MAX_PATH];
    return ProfilePath(pszName, nType, sz, sizeof sz) && TdFileExists(sz);
}

void KdSettingsPath(char* pszOut, int cch) { CopyPath(pszOut, cch, ProfilesFolder, "KDSettings.def"); }

void PackProfileList(const tdDataFieldList* pList, BYTE* pOut) {
    // Clearing the whole block first is what zero-fills the unused entries and the rest of the
    // count field.
    memset(pOut, 0, kProfileListBytes);
    // A null list or a negative count is stored as 0, and a count above three is cut to three.
    int nCount = !pList || pList->nCount < 0 ? 0 : pList->nCount > kProfileListEntries ? kProfileListEntries : pList->nCount;
    char szCount[kProfileCountBytes + 1] = {};
    snprintf(szCount, sizeof szCount, "%d", nCount);
    // All 8 bytes are copied, so a count of 2 is stored as the digit '2' and seven zero bytes.
    memcpy(pOut, szCount, kProfileCountBytes);
    for (int i = 0; i < nCount; ++i)
        memcpy(pOut + kProfileCountBytes + i * kProfileListEntryBytes, pList->aEntry[i], kProfileListEntryBytes);
}

bool WriteProfileList(TdFile* f, const tdDataFieldList* pList) {
    if (!f || !pList) return false;
    BYTE ab[kProfileListBytes];
    PackProfileList(pList, ab);
    return f->Write(ab, sizeof ab) == static_cast<int>(sizeof ab);
}

bool ReadProfileList(TdFile* f, tdDataFieldList* pList) {
    if (!f || !pList) return false;
    // Cleared first, so a failed read leaves an empty list. Entry bytes at or past nCount are not
    // touched here and mean nothing.
    pList->nCount = 0;
    // A file written without a list ends after the block: an empty list.
    if (f->AtEnd()) return true;
    // One byte longer than the field: the last stays zero and ends the text for atoi even when all
    // 8 bytes are filled.
    char szCount[kProfileCountBytes + 1] = {};
    if (f->Read(szCount, kProfileCountBytes) != kProfileCountBytes) return false;
    int nCount = atoi(szCount);
    BYTE ab[kProfileListEntries][kProfileListEntryBytes];
    // All three entries are read whatever the count says, because the stored list has a fixed size
    // of 8 + 3 * 120 = 368 bytes.
    if (f->Read(ab, sizeof ab) != static_cast<int>(sizeof ab)) return false;
    if (nCount < 0 || nCount > kProfileListEntries) return true; // more than three: left empty
    for (int i = 0; i < nCount; ++i) memcpy(pList->aEntry[i], ab[i], kProfileListEntryBytes);
    pList->nCount = nCount;
    return true;
}

// Writes the trade defaults, then for types 0 to 3 the window block and, when given, the list.
// Commit is reached only after every part was written in full. "<local>" fails at the path, as it
// has no file.
bool SaveProfileFile(const char* pszName, int nType, TradeDefaults* pRec, const BYTE* pBlock,
                     const tdDataFieldList* pList) {
    if (!pszName || !*pszName || !pRec) return false;
    char szPath[MAX_PATH];
    if (!ProfilePath(pszName, nType, szPath, sizeof szPath)) return false;
    TdFile f;
    if (!f.OpenWrite(szPath)) return false;
    if (TradeDefaultsWrite(pRec, &f) != TradeDefaultsSize(pRec)) return false;
    if (IsLevel2Family(nType)) {
        // ReadProfileWhole insists on a block for these types, so one is written even when the
        // caller has none.
        const BYTE* p = pBlock ? pBlock : DefaultLevel2Settings;
        if (f.Write(p, kLevel2WindowBlockBytes) != kLevel2WindowBlockBytes) return false;
        // A null list adds no bytes at all; ReadProfileList takes the end of the file there as an
        // empty list.
        if (pList && !WriteProfileList(&f, pList)) return false;
    }
    return f.Commit();
}

namespace {

// One read of a profile file; the caller's parts change only when all of it read whole.
bool ReadProfileWhole(const char* pszName, int nType, TradeDefaults* pRec, BYTE* pBlock, tdDataFieldList* pList) {
    char szPath[MAX_PATH];
    if (!ProfilePath(pszName, nType, szPath, sizeof szPath)) return false;
    TdFile f;
    if (!f.OpenRead(szPath)) return false;
    TradeDefaults t;
    if (!TradeDefaultsRead(&t, &f)) return false;
    BYTE abBlock[kLevel2WindowBlockBytes];
    tdDataFieldList list = {};
    if (IsLevel2Family(nType)) {
        if (f.Read(abBlock, sizeof abBlock) != static_cast<int>(sizeof abBlock)) return false;
        // The list is the last part, so a caller that does not want it can leave it unread, and
        // damage in it does not fail the load.
        if (pList && !ReadProfileList(&f, &list)) return false;
    }
    f.Close();
    // Nothing after this point can fail, so record, block and list change together.
    TradeDefaultsMove(pRec, &t);
    if (IsLevel2Family(nType)) {
        if (pBlock) memcpy(pBlock, abBlock, sizeof abBlock);
        if (pList) *pList = list;
    }
    return true;
}

} // namespace

// A named profile that cannot be read gives a message and false. "<default>" falls back to
// "<standard>" and then to the built-in values, so with a record to fill it returns true, and true
// does not prove that the file was read.
bool LoadProfileFile(const char* pszName, int nType, TradeDefaults* pRec, BYTE* pBlock, tdDataFieldList* pList) {
    if (!pszName || !*pszName || !pRec) return false;
    if (ReadProfileWhole(pszName, nType, pRec, pBlock, pList)) return true;
    PREFS_LOG("Error:Failed to load profile: %s.", pszName);
    char sz[128];
    if (_stricmp(pszName, kDefault) != 0) {
        snprintf(sz, sizeof sz, "Error:Failed to load %s profile.", pszName);
        ErrorBox(GetForegroundWindow(), sz);
        return false;
    }
    PREFS_LOG("Loading Standard Profile...");
    // The recursion is one level deep, since "<standard>" has no fall-back of its own. When it
    // fails too, it shows its own message, and the trader sees a second one from below.
    if (LoadProfileFile(kStandard, nType, pRec, pBlock, pList)) {
        snprintf(sz, sizeof sz, "Error:Failed to load %s profile. <standard> profile loaded", kDefault);
        ErrorBox(GetForegroundWindow(), sz);
        return true;
    }
    PREFS_LOG("Error:Failed to load Standard profile. Loading global values...");
    snprintf(sz, sizeof sz, "Error:Failed to load %s profile.", kDefault);
    ErrorBox(GetForegroundWindow(), sz);
    // The built-in values belong to no file, hence the name "<local>", and the window type has to
    // be set for this kind. The caller's list is left as it was.
    TradeDefaultsCopy(pRec, &DefaultTradeDefaults);
    TdSetProfileName(pRec, kLocal);
    pRec->Flat.bWindowType = static_cast<uint8_t>(nType);
    if (pBlock) memcpy(pBlock, DefaultLevel2Settings, kLevel2WindowBlockBytes);
    return true;
}

// For callers that want the trade defaults alone. The window block is still read, into a local
// buffer that is dropped, so a file cut short inside it fails to load.
bool LoadProfile(const char* pszName, int nType, TradeDefaults* pRec) {
    BYTE abBlock[kLevel2WindowBlockBytes];
    if (LoadProfileFile(pszName, nType, pRec, abBlock, nullptr)) return true;
    PREFS_LOG("Error:Failed to load profile - %s.", pszName ? pszName : "");
    return false;
}

// The order differs from a profile file: here the window block comes before the trade defaults.
// The reads must stay in this sequence, as nothing in the code searches for the start of a part.
bool ReadLegacyWindowFile(const char* pszPath, int nType, TradeDefaults* pRec, BYTE* pBlock, BYTE* pState792,
                          BYTE* pTail16, tdDataFieldList* pList, BYTE* pExtra228, BYTE* pExtra132) {
    if (!pszPath || !*pszPath) return false;
    TdFile f;
    if (!f.OpenRead(pszPath, false)) return false; // raw bytes, no line-end translation
    BYTE abState[792], ab228[228], ab132[132], abBlock[kLevel2WindowBlockBytes], abTail[16];
    TradeDefaults t;
    tdDataFieldList list = {};
    if (f.Read(abState, sizeof abState) != static_cast<int>(sizeof abState)) return false;
    // Only this type's file holds these two parts. Reading with the wrong type would shift
    // everything that follows by 228 + 132 = 360 bytes.
    if (nType == PT_OPTION_PAGE_LINK) {
        if (f.Read(ab228, sizeof ab228) != static_cast<int>(sizeof ab228)) return false;
        if (f.Read(ab132, sizeof ab132) != static_cast<int>(sizeof ab132)) return false;
    }
    if (f.Read(abBlock, sizeof abBlock) != static_cast<int>(sizeof abBlock)) return false;
    if (!TradeDefaultsRead(&t, &f)) return false;
    if (f.Read(abTail, sizeof abTail) != static_cast<int>(sizeof abTail)) return false;
    if (!ReadProfileList(&f, &list)) return false;
    f.Close();
    // Output starts only after the last read, so a file that breaks off leaves all the caller's
    // parts unchanged.
    if (pState792) memcpy(pState792, abState, sizeof abState);
    if (nType == PT_OPTION_PAGE_LINK) {
        if (pExtra228) memcpy(pExtra228, ab228, sizeof ab228);
        if (pExtra132) memcpy(pExtra132, ab132, sizeof ab132);
    }
    if (pBlock) memcpy(pBlock, abBlock, sizeof abBlock);
    if (pRec) TradeDefaultsCopy(pRec, &t);
    if (pTail16) memcpy(pTail16, abTail, sizeof abTail);
    if (pList) *pList = list;
    return true;
}

bool LoadBatchDefaults(TradeDefaults* pRec, BYTE* pHeader792, BYTE* pPrefs136, bool* pbHeader) {
    const char* pszFile = kOlderFiles[PT_BATCH_ORDER];
    // Set before the first return, so the flag is valid on every path out.
    if (pbHeader) *pbHeader = false;
    // VfmOpen makes a missing file: look first.
    if (!pRec || !TdFileExists(pszFile)) return false;
    VfmFile* pFile = VfmOpen(pszFile);
    if (!pFile) return false;
    bool bOk = false;
    // The record inside the store has the same name as the store file.
    VfmRecord* r = VfmOpenRecord(pFile, pszFile, VFM_OPEN_READ);
    if (r && r != VFM_NO_RECORD) {
        BYTE ab[792];
        if (VfmRead(r, ab, sizeof ab) == static_cast<int>(sizeof ab)) {
            if (pHeader792) memcpy(pHeader792, ab, sizeof ab);
            if (pbHeader) *pbHeader = true;
            // The size word at 2: the stored trade defaults' size plus 924. A record written with
            // an older, smaller trade defaults record (1851 or less) holds neither them nor the
            // preferences that follow.
            unsigned nStored = ab[2] | (ab[3] << 8);
            TradeDefaults t;
            // The word is stored low byte first: 0x3C at 2 and 0x07 at 3 make 0x073C, or 1852, the
            // smallest value accepted. With less, the result is false, though the view block has
            // already been handed over.
            if (nStored >= kBatchStoredMinimum && TradeDefaultsReadVfm(&t, r)) {
                bOk = true;
                TradeDefaultsCopy(pRec, &t);
                BYTE abPrefs[kBatchPrefsBytes];
                // With trade defaults of 1000 bytes the word must be at least 1924. Preferences
                // that are absent or cut short do not change the result; it is already true for
                // the trade defaults.
                if (pPrefs136 && nStored >= static_cast<unsigned>(TradeDefaultsSize(&t)) + 924 &&
                    VfmRead(r, abPrefs, sizeof abPrefs) == static_cast<int>(sizeof abPrefs))
                    memcpy(pPrefs136, abPrefs, sizeof abPrefs);
            }
        }
        // The tests above nest instead of returning, so the record and then the file are closed on
        // every path once opened.
        VfmCloseRecord(r);
    }
    VfmClose(pFile);
    return bOk;
}

void SeedSystemProfiles(int nType) {
    if (!HasProfiles(nType)) return;
    TradeDefaults rec;
    LoadLevel2Defaults(&rec, "lvliidef.def");
    BYTE abBlock[kLevel2WindowBlockBytes];
    memcpy(abBlock, DefaultLevel2Settings, sizeof abBlock);
    tdDataFieldList list = {};
    char szStandard[MAX_PATH], szDefault[MAX_PATH];
    if (!StandardProfilePath(nType, szStandard, sizeof szStandard) ||
        !DefaultProfilePath(nType, szDefault, sizeof szDefault))
        return;
    bool bStandard = TdFileExists(szStandard), bDefault = TdFileExists(szDefault);
    // With both files present nothing is written, so an older settings file matters only while one
    // of them is missing.
    if (bStandard && bDefault) return;
    // An older settings file is used only when it reads whole; else the set stays as prepared.
    const char* pszOlder = kOlderFiles[nType];
    if (TdFileExists(pszOlder)) {
        switch (nType) {
        case PT_LEVEL2:
        case PT_ORDER_ENTRY:
        case PT_OPTION_PAGE_LINK:
            ReadLegacyWindowFile(pszOlder, nType, &rec, abBlock, nullptr, nullptr, &list, nullptr, nullptr);
            break;
        case PT_BATCH_ORDER:
            // The result can be ignored: the record changes only when the trade defaults were
            // read, and otherwise keeps the values loaded at the top.
            LoadBatchDefaults(&rec, nullptr);
            break;
        case PT_SPINDREL:
        case PT_PAIRS:
            LoadLevel2Defaults(&rec, pszOlder);
            break;
        default:
            return;
        }
    }
    // Type and name are set after the older file is read, because that read may have replaced the
    // whole record.
    rec.Flat.bWindowType = static_cast<uint8_t>(nType);
    TdSetProfileName(&rec, kStandard);
    // A missing ".Standard\" file alone must not overwrite the trader's ".Default\" one; a
    // missing ".Default\" file has both written.
    SaveProfileFile(kStandard, nType, &rec, abBlock, &list);
    // bDefault was taken before any write, so this depends on what the trader had at the start.
    if (!bDefault) SaveProfileFile(kDefault, nType, &rec, abBlock, &list);
}

// SetProfileFolders must have run, as the seeding builds its paths from those folders. The types
// do not depend on one another, so their order is free.
void InitProfiles() {
    for (int nType : {0, 3, 1, 4, 6, 8}) SeedSystemProfiles(nType);
}

// Returns 1 to accept the name and 0 to refuse it; ProfileNameDlg takes only 1 as success. The
// particular tests come before IsValidProfileName so that each fault gets its own message. On
// acceptance the profile's folder exists.
int ProfileNameCallback(DlgBinder* pBinder, HWND) {
    if (!pBinder) return 0;
    HWND hDlg = pBinder->Window();
    const char* pszName = pBinder->GetControlText(kProfileNameEdit);
    if (!pszName || !*pszName) {
        ErrorBox(hDlg, "Profile name cannot be empty.");
        return 0;
    }
    if (_stricmp(pszName, "Default") == 0 || _stricmp(pszName, "Standard") == 0) {
        ErrorBox(hDlg, "Default / Standard are system keywords. Please choose a different profile name.");
        return 0;
    }
    // A full path adds a dot, a backslash and at most the 20 characters of "Spindrel_Profile.def",
    // 22 in all, which the 26 covers. With a ProfilesFolder of 220 characters a name of 12 passes
    // (258) and one of 13 is refused (259).
    if (strlen(pszName) > static_cast<size_t>(kMaxProfileName) || strlen(ProfilesFolder) + strlen(pszName) + 26 >= 259) {
        ErrorBox(hDlg, "Profile Name too long");
        return 0;
    }
    if (!IsValidProfileName(pszName)) {
        ErrorBox(hDlg, "Problem creating Profile");
        return 0;
    }
    char szFolder[MAX_PATH];
    snprintf(szFolder, sizeof szFolder, "%s.%s", ProfilesFolder, pszName);
    // Creating the folder is also the test for an existing profile, with no gap between looking
    // and making. The parent folder must exist already.
    if (CreateDirectoryA(szFolder, nullptr)) return 1;
    // Must directly follow the failed create; another system call in between could replace the
    // error code.
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
        ErrorBox(hDlg, "Problem creating Profile");
        return 0;
    }
    if (ShowMessageBox(hDlg, "A profile with that name exists. Overwrite ?", "Error", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 0;
    PREFS_LOG("User opted to delete profile - %s.", szFolder);
    // Overwriting removes the files of all six types, not just the kind being saved. The folder
    // and any other files in it stay.
    for (int nType : kFileTypes) {
        char szFile[MAX_PATH];
        snprintf(szFile, sizeof szFile, "%s\\%s", szFolder, kFiles[nType]);
        // A file that was never there also makes the delete fail, which is fine. Only one that
        // still exists stops the loop, and the files deleted before it are gone by then.
        if (!DeleteFileA(szFile) && GetFileAttributesA(szFile) != INVALID_FILE_ATTRIBUTES) {
            ErrorBox(hDlg, "Problem deleting profile. Make sure you have access to it and it's not open.");
            PREFS_LOG("Error:Problem deleting %s. Make sure you have access to it and it's not open.", szFile);
            return 0;
        }
        PREFS_LOG("Deleted profile file - %s.", szFile);
    }
    PREFS_LOG("Successfully deleted profile - %s.", pszName);
    return 1;
}

// pszName is written only on success, so after a cancel the caller still has its old text.
bool ProfileNameDlg(HWND hOwner, char* pszName) {
    DlgBinder b(hOwner, kProfileNameView, ProfileNameCallback);
    if (b.DoModal() != 1) return false;
    const char* psz = b.GetControlText(kProfileNameEdit);
    if (!psz || !*psz) return false;
    lstrcpynA(pszName, psz, kMaxProfileName + 1);
    return true;
}

// Works in two ways. A profile that exists is saved again with the window's settings and copied
// over the default file. A newly named one is written for all six types, and only this window's
// type becomes the default.
bool MakeDefaultProfile(HWND hWnd, int nType, TradeDefaults* pRec, const BYTE* pBlock) {
    if (!hWnd || !pRec) return false;
    char szName[kMaxProfileName + 1] = "";
    lstrcpynA(szName, TdProfileName(pRec), sizeof szName);
    bool bChosen = false;
    // "<local>" needs its own test because ProfileExists reports it as existing.
    if (!szName[0] || _stricmp(szName, kLocal) == 0 || !ProfileExists(szName, nType)) {
        if (!ProfileNameDlg(hWnd, szName)) return false;
        bChosen = true;
        // The caller's record takes the new name at once and keeps it even if a later step fails.
        TdSetProfileName(pRec, szName);
    }
    if (!HasProfiles(nType)) return false;
    const char* pszSection = kSections[nType];
    char szDefaultFile[MAX_PATH], szSettings[MAX_PATH];
    if (!DefaultProfilePath(nType, szDefaultFile, sizeof szDefaultFile)) return false;
    KdSettingsPath(szSettings, sizeof szSettings);
    TradeDefaults work;
    tdDataFieldList list = {};
    BYTE abBlock[kLevel2WindowBlockBytes];
    memcpy(abBlock, DefaultLevel2Settings, sizeof abBlock);
    char szFile[MAX_PATH];
    if (!bChosen) {
        // For these three types a name that is already the default ends the work here, with true
        // and nothing saved.
        if (nType == PT_BATCH_ORDER || nType == PT_SPINDREL || nType == PT_PAIRS) {
            char szCurrent[kMaxProfileName + 1] = "";
            GetPrivateProfileStringA(pszSection, "DEFAULT_PROFILE", "", szCurrent, sizeof szCurrent, szSettings);
            if (_stricmp(szCurrent, szName) == 0) return true;
        }
        // Loaded mainly for the data-field list, which the caller does not pass: the record is
        // replaced below and the block too when one is given, but the stored list is written back.
        if (!LoadProfileFile(szName, nType, &work, abBlock, &list)) return false;
        if (pBlock) memcpy(abBlock, pBlock, sizeof abBlock);
        TradeDefaultsCopy(&work, pRec);
        TdSetProfileName(&work, szName);
        work.Flat.bWindowType = static_cast<uint8_t>(nType);
        if (!SaveProfileFile(szName, nType, &work, abBlock, &list)) return false;
        if (!ProfilePath(szName, nType, szFile, sizeof szFile) || !ReplaceFileWith(szFile, szDefaultFile)) return false;
        // Recorded last, so the settings file names this profile only once the default file holds
        // its contents.
        WritePrivateProfileStringA(pszSection, "DEFAULT_PROFILE", szName, szSettings);
        return true;
    }
    // Gives the new name a file for each of the six types. The window's own type takes its current
    // settings, and the others start from "<standard>".
    for (int nTab = 0; nTab < kProfileTabs; ++nTab) {
        int t = kTabTypes[nTab];
        if (t == nType) {
            TradeDefaultsCopy(&work, pRec);
            TdSetProfileName(&work, szName);
            work.Flat.bWindowType = static_cast<uint8_t>(t);
            // The window's own write must succeed before it becomes the default.
            if (!SaveProfileFile(szName, t, &work, pBlock ? pBlock : DefaultLevel2Settings, nullptr)) return false;
            if (!ProfilePath(szName, t, szFile, sizeof szFile) || !ReplaceFileWith(szFile, szDefaultFile)) return false;
            continue;
        }
        // A type whose "<standard>" cannot be loaded is skipped, so the new profile may lack a
        // file for it; a failed save below ends the operation instead.
        if (!LoadProfileFile(kStandard, t, &work, abBlock, &list)) continue;
        // The window's block goes into the other types' files as well, but SaveProfileFile writes
        // it only for types 0 to 3.
        if (pBlock) memcpy(abBlock, pBlock, sizeof abBlock);
        TdSetProfileName(&work, szName);
        if (!SaveProfileFile(szName, t, &work, abBlock, &list)) return false;
    }
    // Only the section of the window's own type is changed; the other types keep the default they
    // had.
    WritePrivateProfileStringA(pszSection, "DEFAULT_PROFILE", szName, szSettings);
    return true;
}
