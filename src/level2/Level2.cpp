// The keyed control file "oentry.ctl" with its marker "crash.ctl". The Level II windows keep
// their ticket state here and the hot keys their definitions.
#include "level2/Level2.h"

#include <stdio.h>
#include <string.h>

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

} // namespace

void WindowStateKey(char* pszOut, int cchOut, const char* pszName, int nNumber) {
    if (!pszOut || cchOut <= 0) return;
    snprintf(pszOut, static_cast<size_t>(cchOut), "%.31s%u", pszName ? pszName : "",
             static_cast<unsigned>(static_cast<uint16_t>(nNumber)));
}

int LoadWindowState(void* pRec, int nNumber, const char* pszKey) {
    if (!pRec || !pszKey || !*pszKey) return 0;
    char szKey[40];
    WindowStateKey(szKey, sizeof szKey, pszKey, nNumber);
    MakeMarker();
    VfmFile* f = VfmOpen(kStoreFile);
    if (!f) {
        DropMarker();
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
    return nResult;
}

int SaveWindowState(void* pRec, int nNumber, const char* pszKey) {
    if (!pRec || !pszKey || !*pszKey) return 0;
    char szKey[40];
    WindowStateKey(szKey, sizeof szKey, pszKey, nNumber);
    tdWindowStateRec* p = static_cast<tdWindowStateRec*>(pRec);
    p->HotKey.wSize = kWindowStateBytes;
    MakeMarker();
    VfmFile* f = VfmOpen(kStoreFile);
    if (!f) {
        DropMarker();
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
    return nResult;
}



