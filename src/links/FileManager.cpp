// File transfers. A transfer is keyed by kind and id, so its temporary file name carries both
// ("xx<kind>_<id>.tmp"): two transfers never share one file. A file is installed by one
// MoveFileEx over the old one, so a failure leaves the old file whole.
#include "links/FileManager.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include "toolkit/EventLog.h"
#include "toolkit/GwUtil.h"

namespace {

const char kSource[] = ".\\src\\FileManager";

struct FileXfer {
    bool bUsed;
    int nKind, nId, nSlot;
    char szDescription[81];
    FileAnnounce Announce;
    char szFileName[FILE_NAME_BYTES + 1];
    FILE* fp;
    bool bFailed;               // a chunk could not be written whole: nothing is installed
    char szTmpName[64];
    char szTmpPath[MAX_PATH];
    char szFolder[MAX_PATH];
};

FileXfer s_aXfer[MAX_FILE_XFERS];
char s_szResult[FILE_RESULT_BYTES];

FileXfer* FindXfer(int nKind, int nId)
{
    for (FileXfer& x : s_aXfer)
        if (x.bUsed && x.nKind == nKind && x.nId == nId)
            return &x;
    return nullptr;
}

void DestroyXfer(FileXfer* x)
{
    if (x->fp)
        fclose(x->fp);
    if (x->szTmpPath[0])
        DeleteFileA(x->szTmpPath);
    memset(x, 0, sizeof *x);
}

void StartXfer(FileXfer* x, const FileAnnounce& a)
{
    x->Announce = a;
    x->bFailed = false;
    if (x->fp) {
        fclose(x->fp);
        x->fp = nullptr;
    }
    CreateDirectoryA(x->szFolder, nullptr); // an existing folder is no error
    x->fp = fopen(x->szTmpPath, "wb");
    if (x->fp)
        LogEvent("%s,(%d): Created tmp file for - %s. TmpFile:%s", kSource, __LINE__,
                 x->szFileName, x->szTmpName);
    else
        LogEvent("%s,(%d): Failed creating tmp file for - %s", kSource, __LINE__, x->szFileName);
}

int ErrnoOfWin32(DWORD dw)
{
    switch (dw) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return 2;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return 13;
    case ERROR_WRITE_PROTECT: return 17;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME: return 22;
    default: return dw ? (int)dw : FILE_RESULT_WRITE_FAILED;
    }
}

} // namespace

bool IsSafeDownloadName(const char* pszName)
{
    return pszName && strnlen(pszName, FILE_NAME_BYTES + 1) <= FILE_NAME_BYTES && IsBareFileName(pszName);
}

bool OnFileAnnounce(const void* pAnnounce, int nLength, int nSlot)
{
    if (!pAnnounce || nLength < (int)offsetof(FileAnnounce, szFileName))
        return false;
    FileAnnounce a;
    memset(&a, 0, sizeof a);
    memcpy(&a, pAnnounce, (size_t)(nLength < FILE_ANNOUNCE_BYTES ? nLength : FILE_ANNOUNCE_BYTES));
    char szName[FILE_NAME_BYTES + 1];
    memcpy(szName, a.szFileName, FILE_NAME_BYTES);
    szName[FILE_NAME_BYTES] = 0;
    if (!IsSafeDownloadName(szName)) {
        LogEvent("%s,(%d): File transfer refused, not a bare file name: %s", kSource, __LINE__,
                 szName);
        return false;
    }
    FileXfer* x = FindXfer(a.nKind, a.nId);
    if (x) {
        LogEvent("%s,(%d): File transfer object found for %s", kSource, __LINE__, szName);
        memcpy(x->szFileName, szName, sizeof x->szFileName);
    } else {
        for (FileXfer& f : s_aXfer)
            if (!f.bUsed) {
                x = &f;
                break;
            }
        if (!x) {
            LogEvent("%s,(%d): Could not find file transfer object for %s", kSource, __LINE__, szName);
            return false;
        }
        memset(x, 0, sizeof *x);
        x->bUsed = true;
        x->nKind = a.nKind;
        x->nId = a.nId;
        x->nSlot = nSlot;
        memcpy(x->szFileName, szName, sizeof x->szFileName);
        LogEvent("%s,(%d): Created file transfer object for %s on port %d", kSource, __LINE__,
                 szName, nSlot);
        memcpy(x->szDescription, a.szDescription, sizeof a.szDescription);
        char szDir[MAX_PATH];
        DWORD n = GetCurrentDirectoryA(sizeof szDir, szDir);
        if (n == 0 || n >= sizeof szDir)
            szDir[0] = 0;
        snprintf(x->szFolder, sizeof x->szFolder, "%s\\downloads", szDir);
        snprintf(x->szTmpName, sizeof x->szTmpName, "xx%ld_%ld.tmp", (long)a.nKind, (long)a.nId);
        snprintf(x->szTmpPath, sizeof x->szTmpPath, "%s\\%s", x->szFolder, x->szTmpName);
    }
    StartXfer(x, a);
    return true;
}

int ReceiveFileChunk(const void* pChunk, int nLength, bool* pbCompleted, int* pnKind,
                     char* pszFileName)
{
    s_szResult[0] = 0;
    if (pbCompleted)
        *pbCompleted = false;
    if (pnKind)
        *pnKind = 0;
    if (pszFileName)
        *pszFileName = 0;
    FileChunk c;
    memset(&c, 0, sizeof c);
    if (pChunk && nLength > 0)
        memcpy(&c, pChunk, (size_t)(nLength < FILE_CHUNK_BYTES ? nLength : FILE_CHUNK_BYTES));
    FileXfer* x = pChunk && nLength >= FILE_CHUNK_HEADER ? FindXfer(c.nKind, c.nId) : nullptr;
    if (!x) {
        snprintf(s_szResult, sizeof s_szResult, "%s", "Maximum downloads limit exceeded");
        return FILE_RESULT_NO_TRANSFER;
    }
    if (pnKind)
        *pnKind = x->nKind;
    if (pszFileName)
        memcpy(pszFileName, x->szFileName, sizeof x->szFileName);
    // The byte count must lie within the body that carried it.
    int nBodyData = (nLength < FILE_CHUNK_BYTES ? nLength : FILE_CHUNK_BYTES) - FILE_CHUNK_HEADER;
    if (c.nBytes < 0 || c.nBytes > nBodyData) {
        LogEvent("FILE MANAGER: chunk byte count %ld beyond its body for %s", (long)c.nBytes,
                 x->szTmpPath);
        x->bFailed = true;
    } else if (c.nBytes > 0) {
        if (!x->fp || fwrite(c.abData, 1, (size_t)c.nBytes, x->fp) != (size_t)c.nBytes) {
            LogEvent("FILE MANAGER: fwrite Failed for %s", x->szTmpPath);
            x->bFailed = true;
        }
    }
    int nResult = x->bFailed ? FILE_RESULT_WRITE_FAILED : 0;
    if (c.bLast) {
        if (x->fp) {
            if (fclose(x->fp) != 0 && !x->bFailed) {
                LogEvent("FILE MANAGER: fwrite Failed for %s", x->szTmpPath);
                x->bFailed = true;
                nResult = FILE_RESULT_WRITE_FAILED;
            }
            x->fp = nullptr;
        } else if (!x->bFailed) {
            x->bFailed = true;
            nResult = FILE_RESULT_WRITE_FAILED;
        }
        if (!x->bFailed) {
            char szTarget[MAX_PATH];
            snprintf(szTarget, sizeof szTarget, "%s\\%s", x->szFolder, x->szFileName);
            if (!MoveFileExA(x->szTmpPath, szTarget, MOVEFILE_REPLACE_EXISTING)) {
                nResult = ErrnoOfWin32(GetLastError());
                LogEvent("FILE MANAGER: Rename Failed from %s to %s with error [%d]", x->szTmpPath,
                         szTarget, nResult);
            }
        }
    }
    if (nResult != 0)
        snprintf(s_szResult, sizeof s_szResult, "downloads\\%s", x->szFileName);
    if (c.bLast) {
        LogEvent("%s,(%d): End of file reached for %s. TmpFile=%s. Deleting FileXfer object",
                 kSource, __LINE__, x->szFileName, x->szTmpName);
        DestroyXfer(x);
        if (pbCompleted)
            *pbCompleted = true;
    }
    return nResult;
}

const char* FileResultText() { return s_szResult; }

void ClearDownloadsOnPort(int nSlot)
{
    LogEvent("ClearDownloadsOnPort on port %d close", nSlot);
    for (FileXfer& x : s_aXfer)
        if (x.bUsed && x.nSlot == nSlot)
            DestroyXfer(&x);
}

void ClearAllDownloads()
{
    for (FileXfer& x : s_aXfer)
        if (x.bUsed)
            DestroyXfer(&x);
}

int CountFileTransfers()
{
    int n = 0;
    for (const FileXfer& x : s_aXfer)
        n += x.bUsed;
    return n;
}

const char* FileTransferTempPath(int nKind, int nId)
{
    FileXfer* x = FindXfer(nKind, nId);
    return x ? x->szTmpPath : "";
}
