// The keyed record file store. Every change is written to the file when it is made (in place:
// the file is a store of many records that other programs share, not a document rewritten
// whole), and the in-memory copies (the current block's map, the header, the directory index,
// the current entry) are changed together with the file, so they never hold stale bytes.
#include "toolkit/VfmFile.h"

#include "toolkit/MsgBox.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <new>
#include <vector>

struct VfmFile {
    VfmFile* pSelf;                   // validity stamp: a handle whose stamp is not itself is refused
    FILE* fp;
    char szPath[128];
    int nOpenError;
    int nBlocks;
    std::vector<uint16_t> hints;      // per block: a unit count a map search failed for
    int nMapBlock;                    // block whose map is in abMap
    uint8_t abMap[VFM_UNITS_PER_BLOCK];
    uint8_t abHeader[128];            // file offsets 512..639
    int nSearchRow;                   // index row of the last successful name search
    struct Row {
        uint32_t uPage;
        uint16_t awHash[VFM_ENTRIES_PER_PAGE];
    };
    std::vector<Row> index;           // one row per directory page, by page ordinal
    uint32_t uCurrentAt;              // offset of the current record's entry, 0 for none
    VfmDirEntry current;
};

struct VfmRecord {
    VfmFile* pFile;
    uint32_t uChunk;
    int nChunkPos;
    int nRecordPos;
};

namespace {

bool ReadAt(VfmFile* f, uint32_t uAt, void* p, size_t n)
{
    return fseek(f->fp, (long)uAt, SEEK_SET) == 0 && fread(p, 1, n, f->fp) == n;
}

bool WriteAt(VfmFile* f, uint32_t uAt, const void* p, size_t n)
{
    return fseek(f->fp, (long)uAt, SEEK_SET) == 0 && fwrite(p, 1, n, f->fp) == n && fflush(f->fp) == 0;
}

bool WriteU32At(VfmFile* f, uint32_t uAt, uint32_t u)
{
    uint8_t ab[4] = {(uint8_t)u, (uint8_t)(u >> 8), (uint8_t)(u >> 16), (uint8_t)(u >> 24)};
    return WriteAt(f, uAt, ab, 4);
}

// The header's chain entries live in its copy at their file offsets less 512.
VfmDirEntry* ChainEntry(VfmFile* f, uint32_t uOwner)
{
    return reinterpret_cast<VfmDirEntry*>(f->abHeader + (uOwner - VFM_HEADER_AT));
}

bool LoadMap(VfmFile* f, int nBlock)
{
    if (f->nMapBlock == nBlock)
        return true;
    if (!ReadAt(f, (uint32_t)nBlock * VFM_BLOCK_BYTES, f->abMap, sizeof f->abMap))
        return false;
    f->nMapBlock = nBlock;
    return true;
}

bool WriteMap(VfmFile* f)
{
    return WriteAt(f, (uint32_t)f->nMapBlock * VFM_BLOCK_BYTES, f->abMap, sizeof f->abMap);
}

int FindZeroRun(const uint8_t* p, int nBytes, int nRun)
{
    int nStart = 0, nLength = 0;
    for (int i = 0; i < nBytes; ++i) {
        if (p[i] != 0) {
            nLength = 0;
            nStart = i + 1;
        } else if (++nLength == nRun) {
            return nStart;
        }
    }
    return -1;
}

// A run of nUnits free units: the first block from the current one (wrapping) whose map has
// one, else a new block appended to the file. 0 on failure (0 is never a chunk's offset).
uint32_t AllocUnits(VfmFile* f, int nUnits)
{
    int nFrom = f->nMapBlock < 0 ? 0 : f->nMapBlock;
    for (int i = 0; i < f->nBlocks; ++i) {
        int b = (nFrom + i) % f->nBlocks;
        if (f->hints[(size_t)b] <= nUnits)
            continue;
        if (!LoadMap(f, b))
            return 0;
        int u = FindZeroRun(f->abMap, VFM_UNITS_PER_BLOCK, nUnits);
        if (u < 0) {
            f->hints[(size_t)b] = (uint16_t)nUnits;
            continue;
        }
        memset(f->abMap + u, 0xFF, (size_t)nUnits);
        if (!WriteMap(f))
            return 0;
        return (uint32_t)b * VFM_BLOCK_BYTES + (uint32_t)u * VFM_UNIT_BYTES;
    }
    if (f->nBlocks >= (int)VFM_MAX_BLOCKS)
        return 0;
    memset(f->abMap, 0, sizeof f->abMap);
    memset(f->abMap, 0xFF, 4);
    f->nMapBlock = f->nBlocks;
    if (!WriteMap(f)) {
        f->nMapBlock = -1;
        return 0;
    }
    ++f->nBlocks;
    memset(f->abMap + 4, 0xFF, (size_t)nUnits);
    if (!WriteMap(f))
        return 0;
    return (uint32_t)f->nMapBlock * VFM_BLOCK_BYTES + 4 * VFM_UNIT_BYTES;
}

// A chunk for nBytes data bytes at the end of the chain of the entry at uOwner (pEntry is the
// in-memory copy of that entry, written back here).
uint32_t AllocChunk(VfmFile* f, uint32_t uOwner, VfmDirEntry* pEntry, uint32_t nBytes)
{
    int nUnits = (int)((nBytes + 16 + VFM_UNIT_BYTES - 1) / VFM_UNIT_BYTES);
    uint32_t uAt = AllocUnits(f, nUnits);
    if (uAt == 0)
        return 0;
    VfmChunkHead head = {uOwner, pEntry->uLast, 0, (uint16_t)(nUnits * VFM_UNIT_BYTES - 16), 0};
    if (!WriteAt(f, uAt, &head, sizeof head))
        return 0;
    if (pEntry->uLast != 0) {
        if (!WriteU32At(f, pEntry->uLast + offsetof(VfmChunkHead, uNext), uAt))
            return 0;
    } else {
        pEntry->uFirst = uAt;
    }
    pEntry->uLast = uAt;
    return WriteAt(f, uOwner, pEntry, sizeof *pEntry) ? uAt : 0;
}

// A page (directory or name) of 8,176 data bytes at the end of its chain; the header's chain
// entry counts it. The page is written whole, zeroed but for its head (and a directory page's
// ordinal).
uint32_t AddPage(VfmFile* f, uint32_t uOwner, bool bDirectory)
{
    VfmDirEntry* pChain = ChainEntry(f, uOwner);
    uint32_t uPrev = pChain->uLast;
    uint32_t uAt = AllocChunk(f, uOwner, pChain, VFM_PAGE_DATA_BYTES);
    if (uAt == 0)
        return 0;
    pChain->uLength += VFM_PAGE_DATA_BYTES;
    if (!WriteAt(f, uOwner, pChain, sizeof *pChain))
        return 0;
    std::vector<uint8_t> page(16 + VFM_PAGE_DATA_BYTES, 0);
    VfmChunkHead head = {uOwner, uPrev, 0, (uint16_t)VFM_PAGE_DATA_BYTES, 0};
    memcpy(page.data(), &head, sizeof head);
    if (bDirectory) {
        uint32_t uOrdinal = (uint32_t)f->index.size();
        memcpy(page.data() + 16, &uOrdinal, 4);
    }
    if (!WriteAt(f, uAt, page.data(), page.size()))
        return 0;
    if (bDirectory) {
        VfmFile::Row row = {};
        row.uPage = uAt;
        f->index.push_back(row);
    }
    return uAt;
}

uint32_t EntryAt(const VfmFile* f, size_t nRow, int nEntry)
{
    return f->index[nRow].uPage + 32u * (uint32_t)(nEntry + 1);
}

bool NameEquals(VfmFile* f, const VfmDirEntry& e, const char* pszName, size_t n)
{
    if (n <= 7)  // the name and its NUL fill bytes 16 onward; a 7-byte name's NUL is byte 23
        return e.bTailLength == 0 && memcmp(e.achName, pszName, n + 1 <= 7 ? n + 1 : 7) == 0;
    if (e.bTailLength != n - 7 || memcmp(e.achName, pszName, 7) != 0 || e.uTailPage == 0)
        return false;
    char szTail[256 + 1];
    if (!ReadAt(f, e.uTailPage + 16 + e.wTailPos, szTail, n - 7 + 1))
        return false;
    return memcmp(szTail, pszName + 7, n - 7 + 1) == 0;
}

// The entry of the name: its offset (it becomes the current record), or 0.
uint32_t FindEntry(VfmFile* f, const char* pszName)
{
    size_t n = strlen(pszName);
    uint16_t wHash = VfmNameHash(pszName);
    if (f->uCurrentAt != 0 && f->current.wHash == wHash && NameEquals(f, f->current, pszName, n))
        return f->uCurrentAt;
    size_t nRows = f->index.size();
    for (size_t i = 0; i < nRows; ++i) {
        size_t r = ((size_t)f->nSearchRow + i) % nRows;
        for (int k = 0; k < (int)VFM_ENTRIES_PER_PAGE; ++k) {
            if (f->index[r].awHash[k] != wHash)
                continue;
            VfmDirEntry e;
            uint32_t uAt = EntryAt(f, r, k);
            if (!ReadAt(f, uAt, &e, sizeof e) || !NameEquals(f, e, pszName, n))
                continue;
            f->nSearchRow = (int)r;
            f->uCurrentAt = uAt;
            f->current = e;
            return uAt;
        }
    }
    f->uCurrentAt = 0;
    return 0;
}

bool FindFreeEntry(VfmFile* f, size_t* pRow, int* pEntry)
{
    size_t nRows = f->index.size();
    for (size_t i = 0; i < nRows; ++i) {
        size_t r = ((size_t)f->nSearchRow + i) % nRows;
        for (int k = 0; k < (int)VFM_ENTRIES_PER_PAGE; ++k)
            if (f->index[r].awHash[k] == 0) {
                *pRow = r;
                *pEntry = k;
                return true;
            }
    }
    if (AddPage(f, VFM_DIR_CHAIN_AT, true) == 0)
        return false;
    *pRow = f->index.size() - 1;
    *pEntry = 0;
    return true;
}

// A long name's tail goes to the first run of tail + 2 zero bytes of a name page, from the
// run's second byte, so a zero byte always stands before it.
bool StoreNameTail(VfmFile* f, const char* pszTail, size_t nTail, VfmDirEntry* pEntry)
{
    std::vector<uint8_t> data(VFM_PAGE_DATA_BYTES);
    uint32_t uPage = ChainEntry(f, VFM_NAME_CHAIN_AT)->uFirst;
    for (int nGuard = 0; uPage != 0 && nGuard < (int)VFM_MAX_BLOCKS * 8; ++nGuard) {
        VfmChunkHead head;
        if (!ReadAt(f, uPage, &head, sizeof head) || !ReadAt(f, uPage + 16, data.data(), data.size()))
            return false;
        int nRun = FindZeroRun(data.data(), (int)data.size(), (int)nTail + 2);
        if (nRun >= 0) {
            pEntry->uTailPage = uPage;
            pEntry->wTailPos = (uint16_t)(nRun + 1);
            return WriteAt(f, uPage + 16 + (uint32_t)nRun + 1, pszTail, nTail + 1);
        }
        uPage = head.uNext;
    }
    uPage = AddPage(f, VFM_NAME_CHAIN_AT, false);
    if (uPage == 0)
        return false;
    pEntry->uTailPage = uPage;
    pEntry->wTailPos = 1;
    return WriteAt(f, uPage + 16 + 1, pszTail, nTail + 1);
}

uint32_t CreateEntry(VfmFile* f, const char* pszName)
{
    size_t n = strlen(pszName);
    size_t nRow;
    int nEntry;
    if (!FindFreeEntry(f, &nRow, &nEntry))
        return 0;
    VfmDirEntry e = {};
    if (n <= 7) {
        memcpy(e.achName, pszName, n);
        // A name of exactly 7 bytes has its NUL in byte 23, the tail length 0.
    } else {
        memcpy(e.achName, pszName, 7);
        e.bTailLength = (uint8_t)(n - 7);
        if (!StoreNameTail(f, pszName + 7, n - 7, &e))
            return 0;
    }
    e.wHash = VfmNameHash(pszName);
    uint32_t uAt = EntryAt(f, nRow, nEntry);
    if (!WriteAt(f, uAt, &e, sizeof e))
        return 0;
    f->index[nRow].awHash[nEntry] = e.wHash;
    f->uCurrentAt = uAt;
    f->current = e;
    return uAt;
}

// Frees the current record's units and tail and clears its entry.
bool DeleteCurrent(VfmFile* f)
{
    uint32_t uChunk = f->current.uFirst;
    for (int nGuard = 0; uChunk != 0 && nGuard < (int)(VFM_MAX_BLOCKS * 128); ++nGuard) {
        VfmChunkHead head;
        if (!ReadAt(f, uChunk, &head, sizeof head))
            return false;
        int nBlock = (int)(uChunk / VFM_BLOCK_BYTES);
        int nUnit = (int)((uChunk % VFM_BLOCK_BYTES) / VFM_UNIT_BYTES);
        int nUnits = (head.wCapacity + 16) / (int)VFM_UNIT_BYTES;
        if (nUnit + nUnits > (int)VFM_UNITS_PER_BLOCK || !LoadMap(f, nBlock))
            return false;
        memset(f->abMap + nUnit, 0, (size_t)nUnits);
        if (!WriteMap(f))
            return false;
        if ((size_t)nBlock < f->hints.size())
            f->hints[(size_t)nBlock] = 0xFFFF;
        uChunk = head.uNext;
    }
    if (f->current.bTailLength != 0 && f->current.uTailPage != 0) {
        uint8_t abZero[255] = {};
        if (!WriteAt(f, f->current.uTailPage + 16 + f->current.wTailPos, abZero, f->current.bTailLength))
            return false;
    }
    VfmDirEntry zero = {};
    if (!WriteAt(f, f->uCurrentAt, &zero, sizeof zero))
        return false;
    for (auto& row : f->index)
        if (f->uCurrentAt > row.uPage && f->uCurrentAt < row.uPage + 32u * (VFM_ENTRIES_PER_PAGE + 1)) {
            row.awHash[(f->uCurrentAt - row.uPage) / 32 - 1] = 0;
            break;
        }
    f->uCurrentAt = 0;
    return true;
}

bool Valid(const VfmFile* f) { return f != nullptr && f != reinterpret_cast<const VfmFile*>(-1) && f->pSelf == f; }

bool CreateNewFile(VfmFile* f)
{
    std::vector<uint8_t> file(VFM_NEW_FILE_BYTES, 0);
    memset(file.data(), 0xFF, 69);
    uint16_t w96 = 96;
    memcpy(file.data() + 540, &w96, 2);
    uint32_t aChain[3] = {VFM_FIRST_DIR_PAGE_AT, VFM_FIRST_DIR_PAGE_AT, VFM_PAGE_DATA_BYTES};
    memcpy(file.data() + VFM_DIR_CHAIN_AT, aChain, sizeof aChain);
    VfmChunkHead head = {VFM_DIR_CHAIN_AT, 0, 0, (uint16_t)VFM_PAGE_DATA_BYTES, 0};
    memcpy(file.data() + VFM_FIRST_DIR_PAGE_AT, &head, sizeof head);
    return WriteAt(f, 0, file.data(), file.size());
}

}  // namespace

uint16_t VfmNameHash(const char* pszName)
{
    uint32_t h = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(pszName); *p; ++p)
        h = (h * 64 + *p) % 65535;
    return h == 0 ? 0xFFFF : (uint16_t)h;
}

VfmFile* VfmOpen(const char* pszFileName)
{
    if (pszFileName == nullptr || strlen(pszFileName) >= sizeof(VfmFile::szPath))
        return nullptr;
    VfmFile* f = new (std::nothrow) VfmFile();
    if (f == nullptr)
        return nullptr;
    f->pSelf = f;
    f->nMapBlock = -1;
    snprintf(f->szPath, sizeof f->szPath, "%s", pszFileName);
    f->fp = fopen(pszFileName, "r+b");
    bool bNew = false;
    if (f->fp == nullptr) {
        f->nOpenError = errno;
        if (f->nOpenError == ENOENT)
            f->fp = fopen(pszFileName, "w+b");
        if (f->fp == nullptr || !CreateNewFile(f)) {
            if (f->fp)
                fclose(f->fp);
            delete f;
            return nullptr;
        }
        bNew = true;
    }
    long nSize = VFM_NEW_FILE_BYTES;
    if (!bNew && (fseek(f->fp, 0, SEEK_END) != 0 || (nSize = ftell(f->fp)) < (long)VFM_NEW_FILE_BYTES)) {
        // Shorter than a new file: not a store this program can use.
        fclose(f->fp);
        delete f;
        return nullptr;
    }
    f->nBlocks = (int)(((uint32_t)nSize + VFM_BLOCK_BYTES - 1) / VFM_BLOCK_BYTES);
    f->hints.assign(VFM_MAX_BLOCKS, 0xFFFF);
    if (!LoadMap(f, 0) || !ReadAt(f, VFM_HEADER_AT, f->abHeader, sizeof f->abHeader)) {
        fclose(f->fp);
        delete f;
        return nullptr;
    }
    // The directory index: every directory page once, from the first along the next links, each
    // row at its page's ordinal. A damaged chain ends at a link of 0 or at the page count.
    uint32_t nPages = ChainEntry(f, VFM_DIR_CHAIN_AT)->uLength / VFM_PAGE_DATA_BYTES;
    if (nPages > VFM_MAX_BLOCKS * 8)
        nPages = VFM_MAX_BLOCKS * 8;
    f->index.assign(nPages, VfmFile::Row{});
    std::vector<uint8_t> page(16 + VFM_PAGE_DATA_BYTES);
    uint32_t uPage = ChainEntry(f, VFM_DIR_CHAIN_AT)->uFirst;
    for (uint32_t i = 0; i < nPages && uPage != 0; ++i) {
        if (!ReadAt(f, uPage, page.data(), page.size()))
            break;
        uint32_t uOrdinal;
        memcpy(&uOrdinal, page.data() + 16, 4);
        if (uOrdinal >= nPages)
            uOrdinal = i;
        VfmFile::Row& row = f->index[uOrdinal];
        row.uPage = uPage;
        for (int k = 0; k < (int)VFM_ENTRIES_PER_PAGE; ++k) {
            VfmDirEntry e;
            memcpy(&e, page.data() + 32 * (k + 1), sizeof e);
            row.awHash[k] = e.achName[0] != 0 ? e.wHash : 0;
        }
        VfmChunkHead head;
        memcpy(&head, page.data(), sizeof head);
        uPage = head.uNext;
    }
    // Rows of pages the chain never reached cannot be searched; drop them.
    size_t nKept = 0;
    for (size_t i = 0; i < f->index.size(); ++i)
        if (f->index[i].uPage != 0)
            f->index[nKept++] = f->index[i];
    f->index.resize(nKept);
    return f;
}

int VfmClose(VfmFile* pFile)
{
    if (pFile == reinterpret_cast<VfmFile*>(-1))
        return -1;
    if (!Valid(pFile))
        return 0;
    fclose(pFile->fp);
    pFile->pSelf = nullptr;
    delete pFile;
    return 0;
}

VfmRecord* VfmOpenRecord(VfmFile* f, const char* pszName, int nMode)
{
    if (!Valid(f) || pszName == nullptr || pszName[0] == 0 || strlen(pszName) > VFM_MAX_NAME)
        return VFM_NO_RECORD;
    uint32_t uAt = FindEntry(f, pszName);
    switch (nMode) {
    case VFM_OPEN_READ:
        if (uAt == 0)
            return VFM_NO_RECORD;
        break;
    case VFM_OPEN_DELETE:
        if (uAt == 0 || !DeleteCurrent(f))
            return VFM_NO_RECORD;
        return nullptr;
    case VFM_OPEN_EXISTS:
        return uAt == 0 ? VFM_NO_RECORD : nullptr;
    case VFM_OPEN_CREATE:
        if (uAt != 0 && !DeleteCurrent(f))
            return VFM_NO_RECORD;
        if (CreateEntry(f, pszName) == 0)
            return VFM_NO_RECORD;
        break;
    default:
        return VFM_NO_RECORD;
    }
    VfmRecord* r = new (std::nothrow) VfmRecord();
    if (r == nullptr)
        return VFM_NO_RECORD;
    r->pFile = f;
    r->uChunk = f->current.uFirst;
    return r;
}

int VfmCloseRecord(VfmRecord* pRecord)
{
    if (pRecord != nullptr && pRecord != VFM_NO_RECORD)
        delete pRecord;
    return 0;
}

namespace {

bool ValidRecord(const VfmRecord* r)
{
    return r != nullptr && r != VFM_NO_RECORD && Valid(r->pFile) && r->pFile->uCurrentAt != 0;
}

bool ReadHead(VfmFile* f, uint32_t uChunk, VfmChunkHead* pHead)
{
    return uChunk != 0 && ReadAt(f, uChunk, pHead, sizeof *pHead);
}

}  // namespace

int VfmRead(VfmRecord* r, void* pOut, int nCount)
{
    if (!ValidRecord(r) || pOut == nullptr || nCount <= 0)
        return 0;
    VfmFile* f = r->pFile;
    uint8_t* p = static_cast<uint8_t*>(pOut);
    int nCopied = 0;
    while (nCopied < nCount) {
        VfmChunkHead head;
        if (!ReadHead(f, r->uChunk, &head))
            break;
        if (r->nChunkPos >= head.wCapacity) {
            if (head.uNext == 0)
                break;
            r->uChunk = head.uNext;
            r->nChunkPos = 0;
            if (!ReadHead(f, r->uChunk, &head))
                break;
        }
        int nAvail = head.wCapacity - r->nChunkPos;
        int nLeft = (int)f->current.uLength - r->nRecordPos;
        if (nLeft <= 0 || nAvail <= 0)
            break;
        int n = nAvail < nLeft ? nAvail : nLeft;
        if (n > nCount - nCopied)
            n = nCount - nCopied;
        if (fseek(f->fp, (long)(r->uChunk + 16 + (uint32_t)r->nChunkPos), SEEK_SET) != 0)
            break;
        size_t nGot = fread(p + nCopied, 1, (size_t)n, f->fp);
        if (nGot == 0)
            break;
        nCopied += (int)nGot;
        r->nChunkPos += (int)nGot;
        r->nRecordPos += (int)nGot;
    }
    return nCopied;
}

int VfmWrite(VfmRecord* r, const void* pIn, int nCount)
{
    if (!ValidRecord(r) || (pIn == nullptr && nCount > 0))
        return 0;
    VfmFile* f = r->pFile;
    const uint8_t* p = static_cast<const uint8_t*>(pIn);
    int nWritten = 0;
    while (nWritten < nCount) {
        int n = nCount - nWritten;
        if (r->uChunk == 0) {
            if (n > (int)VFM_MAX_CHUNK_DATA)
                n = VFM_MAX_CHUNK_DATA;
            uint32_t uAt = AllocChunk(f, f->uCurrentAt, &f->current, (uint32_t)n);
            if (uAt == 0)
                break;
            r->uChunk = uAt;
            r->nChunkPos = 0;
        }
        VfmChunkHead head;
        if (!ReadHead(f, r->uChunk, &head))
            break;
        if (r->nChunkPos >= head.wCapacity) {
            uint32_t uNext = head.uNext;
            if (uNext == 0) {
                if (n > (int)VFM_MAX_CHUNK_DATA)
                    n = VFM_MAX_CHUNK_DATA;
                uNext = AllocChunk(f, f->uCurrentAt, &f->current, (uint32_t)n);
                if (uNext == 0)
                    break;
            }
            r->uChunk = uNext;
            r->nChunkPos = 0;
            if (!ReadHead(f, r->uChunk, &head))
                break;
        }
        int nRoom = head.wCapacity - r->nChunkPos;
        if (n > nRoom)
            n = nRoom;
        if (n <= 0)  // a damaged chain: nothing more can be placed
            break;
        if (fseek(f->fp, (long)(r->uChunk + 16 + (uint32_t)r->nChunkPos), SEEK_SET) != 0 ||
            fwrite(p + nWritten, 1, (size_t)n, f->fp) != (size_t)n || fflush(f->fp) != 0) {
            ShowMessageBox(nullptr, "VfmErr01: Disk full!", "VFM", MB_OK);
            return -1;
        }
        nWritten += n;
        r->nChunkPos += n;
        r->nRecordPos += n;
        if ((uint32_t)r->nRecordPos > f->current.uLength) {
            f->current.uLength = (uint32_t)r->nRecordPos;
            f->current.wLastBytes = (uint16_t)r->nChunkPos;
        }
    }
    WriteAt(f, f->uCurrentAt, &f->current, sizeof f->current);
    return nCount <= 0 ? 0 : nWritten == nCount ? nCount : -1;
}

int VfmSeekEnd(VfmRecord* r, int nOffset, int nOrigin)
{
    if (!ValidRecord(r) || nOrigin != 2)
        return -1;
    VfmFile* f = r->pFile;
    int64_t nLength = f->current.uLength;
    int64_t nTarget = nLength + nOffset;
    if (nTarget < 0 || nTarget > nLength)
        return -1;
    uint32_t uChunk = f->current.uLast;
    int64_t nFirst = nLength - f->current.wLastBytes;  // record position of the chunk's first byte
    while (nTarget < nFirst) {
        VfmChunkHead cur, prev;
        if (!ReadHead(f, uChunk, &cur) || !ReadHead(f, cur.uPrev, &prev) || prev.wCapacity == 0)
            return -1;
        uChunk = cur.uPrev;
        nFirst -= prev.wCapacity;
    }
    r->uChunk = uChunk;
    r->nChunkPos = (int)(nTarget - nFirst);
    r->nRecordPos = (int)nTarget;
    return (int)nTarget;
}

uint32_t VfmRecordLength(VfmRecord* r)
{
    return ValidRecord(r) ? r->pFile->current.uLength : 0;
}

int VfmFirstRecord(VfmFile* pFile, VfmEnum* pEnum)
{
    if (pEnum == nullptr)
        return -1;
    pEnum->szName[0] = 0;
    if (!Valid(pFile))
        return -1;
    pEnum->pFile = pFile;
    pEnum->uPage = ChainEntry(pFile, VFM_DIR_CHAIN_AT)->uFirst;
    pEnum->nEntry = 0;
    return VfmNextRecord(pEnum);
}

int VfmNextRecord(VfmEnum* pEnum)
{
    if (pEnum == nullptr)
        return -1;
    pEnum->szName[0] = 0;
    VfmFile* f = pEnum->pFile;
    if (!Valid(f))
        return -1;
    for (int nGuard = 0; pEnum->uPage != 0 && nGuard < (int)VFM_MAX_BLOCKS * 8 * 256; ++nGuard) {
        for (size_t r = 0; r < f->index.size(); ++r)
            if (f->index[r].uPage == pEnum->uPage)
                f->nSearchRow = (int)r;
        if (pEnum->nEntry >= (int)VFM_ENTRIES_PER_PAGE) {
            VfmChunkHead head;
            if (!ReadAt(f, pEnum->uPage, &head, sizeof head))
                break;
            pEnum->uPage = head.uNext;
            pEnum->nEntry = 0;
            continue;
        }
        VfmDirEntry e;
        uint32_t uAt = pEnum->uPage + 32u * (uint32_t)(pEnum->nEntry + 1);
        ++pEnum->nEntry;
        if (!ReadAt(f, uAt, &e, sizeof e))
            break;
        if (e.achName[0] == 0)
            continue;
        memcpy(pEnum->szName, e.achName, 7);
        pEnum->szName[7] = 0;
        if (e.bTailLength != 0 &&
            !ReadAt(f, e.uTailPage + 16 + e.wTailPos, pEnum->szName + 7, (size_t)e.bTailLength + 1))
            pEnum->szName[7] = 0;
        pEnum->szName[VFM_MAX_NAME] = 0;
        return 0;
    }
    pEnum->uPage = 0;
    pEnum->szName[0] = 0;
    return -1;
}
