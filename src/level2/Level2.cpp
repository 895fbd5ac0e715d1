// The keyed control file "oentry.ctl" with its marker "crash.ctl". The Level II windows keep
// their ticket state here and the hot keys their definitions.
#include "level2/Level2.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <map>
#include <string>
#include <vector>

#include "toolkit/EventLog.h"
#include "toolkit/VfmFile.h"

namespace {

const char kStoreFile[] = "oentry.ctl";
const char kMarkerFile[] = "crash.ctl";

// Exists exactly as long as the store is open: the start-up that finds it deletes the
// control files, since a run that died inside an access may have left the store half written.
void MakeMarker() {
    HANDLE h = CreateFileA(kMarkerFile, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
}

void DropMarker() { DeleteFileA(kMarkerFile); }

// Every control file of the current directory ("oentry.ctl", "charts.ctl", "Button.ctl" ...).
void DeleteControlFiles() {
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA("*.ctl", &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileA(fd.cFileName);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

// The records read or written last, answered again without the store while the store file stands
// as it was after that access (its folder, size and times): a hot key reads its definition and
// writes the ticket's state on every press. The program writes the store only here.
struct StoreStamp {
    char szDir[MAX_PATH];
    WIN32_FILE_ATTRIBUTE_DATA fa;
    bool bExists;
};
struct KnownRecord {
    bool bPresent;
    tdWindowStateRec rec;
};
StoreStamp s_stamp;
bool s_bStampKnown = false;
std::map<std::string, KnownRecord> s_known;

StoreStamp TakeStamp() {
    StoreStamp st;
    memset(&st, 0, sizeof st);
    GetCurrentDirectoryA(sizeof st.szDir, st.szDir);
    st.bExists = GetFileAttributesExA(kStoreFile, GetFileExInfoStandard, &st.fa) != 0;
    return st;
}
bool SameStamp(const StoreStamp& a, const StoreStamp& b) {
    return a.bExists == b.bExists && strcmp(a.szDir, b.szDir) == 0 &&
           (!a.bExists || (a.fa.nFileSizeLow == b.fa.nFileSizeLow && a.fa.nFileSizeHigh == b.fa.nFileSizeHigh &&
                           CompareFileTime(&a.fa.ftLastWriteTime, &b.fa.ftLastWriteTime) == 0 &&
                           CompareFileTime(&a.fa.ftCreationTime, &b.fa.ftCreationTime) == 0));
}
// What is known of the record while the store stands as last seen (null: ask the store).
const KnownRecord* Known(const std::string& key) {
    if (!s_bStampKnown || !SameStamp(TakeStamp(), s_stamp)) {
        s_known.clear();
        s_bStampKnown = false;
        return nullptr;
    }
    auto it = s_known.find(key);
    return it == s_known.end() ? nullptr : &it->second;
}
// After an access of the store that found or left the record so: the known records stay only
// when the store was as last seen before the access (the access changed this record alone).
void Learn(const StoreStamp& before, const std::string& key, const void* pRec) {
    if (!s_bStampKnown || !SameStamp(before, s_stamp)) s_known.clear();
    KnownRecord& k = s_known[key];
    k.bPresent = pRec != nullptr;
    if (pRec) memcpy(&k.rec, pRec, sizeof k.rec);
    s_stamp = TakeStamp();
    s_bStampKnown = true;
}
void Forget() {
    s_known.clear();
    s_bStampKnown = false;
}

// The saves asked for with SaveWindowStateSoon, written in their order when the thread is next
// idle (a timer of no delay: after the messages already waiting), before any other access of the
// store, and at exit; each with the folder that was current when it was asked for.
struct SoonSave {
    std::string dir;
    std::string key;
    int nNumber;
    tdWindowStateRec rec;
};
std::vector<SoonSave> s_soon;
UINT_PTR s_uSoonTimer = 0;
bool s_bSoonAtExit = false;
int s_nSoonHolds = 0;

VOID CALLBACK SoonTimer(HWND, UINT, UINT_PTR, DWORD) { FlushWindowStateSaves(); }

} // namespace

void WindowStateKey(char* pszOut, int cchOut, const char* pszName, int nNumber) {
    if (!pszOut || cchOut <= 0) return;
    snprintf(pszOut, static_cast<size_t>(cchOut), "%.31s%u", pszName ? pszName : "",
             static_cast<unsigned>(static_cast<uint16_t>(nNumber)));
}

int LoadWindowState(void* pRec, int nNumber, const char* pszKey) {
    if (!pRec || !pszKey || !*pszKey) return 0;
    FlushWindowStateSaves();
    char szKey[40];
    WindowStateKey(szKey, sizeof szKey, pszKey, nNumber);
    if (const KnownRecord* k = Known(szKey)) {
        if (!k->bPresent) return 0;
        memcpy(pRec, &k->rec, sizeof k->rec);
        return kWindowStateBytes;
    }
    StoreStamp before = TakeStamp();
    MakeMarker();
    VfmFile* f = VfmOpen(kStoreFile);
    if (!f) {
        DropMarker();
        Forget();
        return 0;
    }
    int nResult = 0;
    if (VfmOpenRecord(f, szKey, VFM_OPEN_EXISTS) != VFM_NO_RECORD) {
        VfmRecord* r = VfmOpenRecord(f, szKey, VFM_OPEN_READ);
        if (r != VFM_NO_RECORD) {
            tdWindowStateRec rec;
            memset(&rec, 0, sizeof rec);
            int n = VfmRead(r, &rec, 4);
            if (n == 4 && rec.HotKey.wSize != kWindowStateBytes) {
                VfmCloseRecord(r);
                VfmClose(f);
                DeleteControlFiles();
                DropMarker();
                Forget();
                return 0;
            }
            if (n == 4 && VfmRead(r, rec.abByte + 4, kWindowStateBytes - 4) == kWindowStateBytes - 4) {
                memcpy(pRec, &rec, sizeof rec);
                nResult = kWindowStateBytes;
            }
            VfmCloseRecord(r);
        }
    }
    VfmClose(f);
    DropMarker();
    Learn(before, szKey, nResult ? pRec : nullptr);
    return nResult;
}

int SaveWindowState(void* pRec, int nNumber, const char* pszKey) {
    if (!pRec || !pszKey || !*pszKey) return 0;
    char szKey[40];
    WindowStateKey(szKey, sizeof szKey, pszKey, nNumber);
    tdWindowStateRec* p = static_cast<tdWindowStateRec*>(pRec);
    p->HotKey.wSize = kWindowStateBytes;
    FlushWindowStateSaves();
    // The store holds this record already: nothing to write.
    const KnownRecord* k = Known(szKey);
    if (k && k->bPresent && memcmp(&k->rec, p, kWindowStateBytes) == 0) return kWindowStateBytes;
    StoreStamp before = TakeStamp();
    MakeMarker();
    VfmFile* f = VfmOpen(kStoreFile);
    if (!f) {
        DropMarker();
        Forget();
        return 0;
    }
    // An existing record is rewritten in place, so a failed write leaves a record (damaged, and
    // then discarded on the next read) instead of no record and a store without its entry.
    bool bExists = VfmOpenRecord(f, szKey, VFM_OPEN_EXISTS) != VFM_NO_RECORD;
    VfmRecord* r = VfmOpenRecord(f, szKey, bExists ? VFM_OPEN_READ : VFM_OPEN_CREATE);
    int nResult = 0;
    if (r != VFM_NO_RECORD) {
        if (VfmWrite(r, p, kWindowStateBytes) == kWindowStateBytes) {
            nResult = kWindowStateBytes;
            if (VfmRecordLength(r) > static_cast<uint32_t>(kWindowStateBytes) &&
                VfmTruncateRecord(r, kWindowStateBytes) != kWindowStateBytes)
                nResult = 0;
        }
        VfmCloseRecord(r);
    }
    VfmClose(f);
    DropMarker();
    if (nResult) Learn(before, szKey, p);
    else Forget();
    return nResult;
}

void SaveWindowStateSoon(void* pRec, int nNumber, const char* pszKey) {
    if (!pRec || !pszKey || !*pszKey) return;
    tdWindowStateRec* p = static_cast<tdWindowStateRec*>(pRec);
    p->HotKey.wSize = kWindowStateBytes;
    SoonSave s;
    char szDir[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof szDir, szDir);
    s.dir = szDir;
    s.key = pszKey;
    s.nNumber = nNumber;
    memcpy(&s.rec, p, sizeof s.rec);
    // A later save of the same key in the same folder replaces the one still waiting.
    for (SoonSave& w : s_soon)
        if (w.key == s.key && w.nNumber == nNumber && w.dir == s.dir) {
            w.rec = s.rec;
            return;
        }
    s_soon.push_back(s);
    if (!s_bSoonAtExit) {
        s_bSoonAtExit = true;
        atexit(FlushWindowStateSaves);
    }
    if (!s_uSoonTimer && !s_nSoonHolds) s_uSoonTimer = SetTimer(nullptr, 0, 0, SoonTimer);
}

WindowStateSavesHeld::WindowStateSavesHeld() { ++s_nSoonHolds; }
WindowStateSavesHeld::~WindowStateSavesHeld() {
    if (--s_nSoonHolds == 0 && !s_soon.empty() && !s_uSoonTimer) s_uSoonTimer = SetTimer(nullptr, 0, 0, SoonTimer);
}

void FlushWindowStateSaves() {
    if (s_uSoonTimer) {
        KillTimer(nullptr, s_uSoonTimer);
        s_uSoonTimer = 0;
    }
    if (s_soon.empty()) return;
    std::vector<SoonSave> saves;
    saves.swap(s_soon);
    char szDir[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof szDir, szDir);
    for (SoonSave& s : saves) {
        bool bAway = s.dir != szDir && SetCurrentDirectoryA(s.dir.c_str());
        SaveWindowState(&s.rec, s.nNumber, s.key.c_str());
        if (bAway) SetCurrentDirectoryA(szDir);
    }
}
