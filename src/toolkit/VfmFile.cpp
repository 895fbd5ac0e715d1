// The keyed record file store. Every change is written to the file when it is made (in place:
// the file is a store of many records that other programs share, not a document rewritten
// whole), and the in-memory copies (the current block's map, the header, the directory index,
// the current entry) are changed together with the file, so they never hold stale bytes.
//
// The file carries no checksum, so everything read from it is checked before it steers a write:
// a chunk is followed only when it lies in the file on a unit boundary past its block's map,
// fits its block and names the expected owner; a walk never visits a chunk twice; a name tail is
// cleared only inside a page of the name chain. Bad data can give wrong bytes but never makes a
// write land outside its record, nor a loop.
#include "toolkit/VfmFile.h"

#include "toolkit/MsgBox.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <new>
#include <set>
#include <vector>

struct VfmFile {
    VfmFile* pSelf;                   // validity stamp: a handle whose stamp is not itself is refused
    FILE* fp;
    char szPath[128];
    int nOpenError;
    int nBlocks;
    uint32_t uFileBytes;              // the file's size, kept up by every write
    uint32_t uGeneration;             // grows with every write: chunk heads cached before are stale
    std::vector<uint16_t> hints;      // per block: a unit count a map search failed for
    int nMapBlock;                    // block whose map is in abMap, -1 for none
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
    bool bLookupFailed;               // the last name search could not read an entry it had to
};

struct VfmRecord {
    VfmFile* pFile;                   // null once its file was closed
    uint32_t uChunk;
    int nChunkPos;
    int nRecordPos;
    uint32_t uHeadAt;                 // the chunk whose head is cached, 0 for none
    uint32_t uHeadGeneration;
    VfmChunkHead head;
};

namespace {

// ---- live handles: a handle is used only while it is in its set, so a freed one is never read
std::set<const VfmFile*>& LiveFiles()
{
    static std::set<const VfmFile*> s;
    return s;
}

std::set<VfmRecord*>& LiveRecords()
{
    static std::set<VfmRecord*> s;
    return s;
}

bool Valid(const VfmFile* f) { return f != nullptr && LiveFiles().count(f) != 0 && f->pSelf == f; }

// ---- the one layer under every read and write
int g_nFailCountdown = 0;
int g_nFailKinds = 0;
long g_anCalls[2] = {0, 0};

bool Fails(int nKind)
{
    ++g_anCalls[nKind == VFM_IO_READS ? 0 : 1];
    if (g_nFailCountdown <= 0 || !(g_nFailKinds & nKind))
        return false;
    return --g_nFailCountdown == 0;
}

// The bytes read (all or fewer: a short file).
size_t ReadSome(VfmFile* f, uint32_t uAt, void* p, size_t n)
{
    if (Fails(VFM_IO_READS) || fseek(f->fp, (long)uAt, SEEK_SET) != 0)
        return 0;
    return fread(p, 1, n, f->fp);
}

bool ReadAt(VfmFile* f, uint32_t uAt, void* p, size_t n) { return ReadSome(f, uAt, p, n) == n; }

bool WriteAt(VfmFile* f, uint32_t uAt, const void* p, size_t n)
{
    ++f->uGeneration;
    if (Fails(VFM_IO_WRITES))
        return false;
    bool bOk = fseek(f->fp, (long)uAt, SEEK_SET) == 0 && fwrite(p, 1, n, f->fp) == n && fflush(f->fp) == 0;
    if (bOk && uAt + (uint32_t)n > f->uFileBytes)
        f->uFileBytes = uAt + (uint32_t)n;
    return bOk;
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

// ---- chunks read from the file
bool ChunkPlaceOk(const VfmFile* f, uint32_t uAt)
{
    if (uAt == 0 || uAt % VFM_UNIT_BYTES != 0 || uAt / VFM_BLOCK_BYTES >= (uint32_t)f->nBlocks)
        return false;
    if ((uAt % VFM_BLOCK_BYTES) / VFM_UNIT_BYTES < 4)  // units 0 to 3 are the block's map
        return false;
    return (uint64_t)uAt + sizeof(VfmChunkHead) <= f->uFileBytes;
}

// Units a head's capacity takes, 0 when the capacity is no whole number of units inside the
// block that starts at uAt.
int ChunkUnits(uint32_t uAt, const VfmChunkHead& h)
{
    uint32_t uBytes = (uint32_t)h.wCapacity + 16;
    if (h.wCapacity == 0 || uBytes % VFM_UNIT_BYTES != 0)
        return 0;
    uint32_t uUnit = (uAt % VFM_BLOCK_BYTES) / VFM_UNIT_BYTES, uUnits = uBytes / VFM_UNIT_BYTES;
    return uUnit + uUnits <= VFM_UNITS_PER_BLOCK ? (int)uUnits : 0;
}

// The head of a chunk that a link names, when the chunk may be followed.
bool LoadChunk(VfmFile* f, uint32_t uAt, uint32_t uOwner, VfmChunkHead* pHead)
{
    if (!ChunkPlaceOk(f, uAt) || !ReadAt(f, uAt, pHead, sizeof *pHead))
        return false;
    return pHead->uOwner == uOwner && ChunkUnits(uAt, *pHead) != 0;
}

// A walk along a chain visits a chunk once and at most as many chunks as the file has units.
struct ChainWalk {
    std::set<uint32_t> seen;
    size_t nLimit;
    explicit ChainWalk(const VfmFile* f) : nLimit((size_t)f->nBlocks * VFM_UNITS_PER_BLOCK) {}
    bool Enter(uint32_t uAt) { return seen.size() < nLimit && seen.insert(uAt).second; }
};

// ---- block maps
bool LoadMap(VfmFile* f, int nBlock)
{
    if (f->nMapBlock == nBlock)
        return true;
    if (nBlock < 0 || nBlock >= f->nBlocks)
        return false;
    if (!ReadAt(f, (uint32_t)nBlock * VFM_BLOCK_BYTES, f->abMap, sizeof f->abMap)) {
        f->nMapBlock = -1;
        return false;
    }
    f->nMapBlock = nBlock;
    return true;
}

// A map that could not be written is read again before its next use.
bool WriteMap(VfmFile* f)
{
    if (WriteAt(f, (uint32_t)f->nMapBlock * VFM_BLOCK_BYTES, f->abMap, sizeof f->abMap))
        return true;
    f->nMapBlock = -1;
    return false;
}

int FindZeroRun(const uint8_t* p, int nFrom, int nBytes, int nRun)
{
    int nStart = nFrom, nLength = 0;
    for (int i = nFrom; i < nBytes; ++i) {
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
        // The search starts past the map's own units, whatever a damaged map says of them.
        int u = FindZeroRun(f->abMap, 4, VFM_UNITS_PER_BLOCK, nUnits);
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
    // The new block's map goes out in one write, with the run already marked.
    memset(f->abMap, 0, sizeof f->abMap);
    memset(f->abMap, 0xFF, 4 + (size_t)nUnits);
    f->nMapBlock = f->nBlocks;
    ++f->nBlocks;
    if (!WriteMap(f)) {
        --f->nBlocks;
        return 0;
    }
    return (uint32_t)f->nMapBlock * VFM_BLOCK_BYTES + 4 * VFM_UNIT_BYTES;
}

bool FreeUnits(VfmFile* f, uint32_t uAt, int nUnits)
{
    int nBlock = (int)(uAt / VFM_BLOCK_BYTES);
    int nUnit = (int)((uAt % VFM_BLOCK_BYTES) / VFM_UNIT_BYTES);
    if (nUnit < 4 || nUnit + nUnits > (int)VFM_UNITS_PER_BLOCK || !LoadMap(f, nBlock))
        return false;
    memset(f->abMap + nUnit, 0, (size_t)nUnits);
    f->hints[(size_t)nBlock] = 0xFFFF;
    return WriteMap(f);
}

// Takes the chunk last added to the chain of the entry at uOwner off it again: the previous
// last chunk's next link cleared, the units freed, the entry as it was before (saved) written.
void DropAddedChunk(VfmFile* f, uint32_t uOwner, VfmDirEntry* pEntry, const VfmDirEntry& saved,
                    uint32_t uChunk, int nUnits)
{
    *pEntry = saved;
    WriteAt(f, uOwner, pEntry, sizeof *pEntry);
    if (saved.uLast != 0)
        WriteU32At(f, saved.uLast + offsetof(VfmChunkHead, uNext), 0);
    FreeUnits(f, uChunk, nUnits);
}

// A chunk for nBytes data bytes at the end of the chain of the entry at uOwner (pEntry is the
// in-memory copy of that entry, written back here). On failure nothing of it stays: 0.
uint32_t AllocChunk(VfmFile* f, uint32_t uOwner, VfmDirEntry* pEntry, uint32_t nBytes, int* pUnits)
{
    int nUnits = (int)((nBytes + 16 + VFM_UNIT_BYTES - 1) / VFM_UNIT_BYTES);
    *pUnits = nUnits;
    VfmDirEntry saved = *pEntry;
    // The link goes into the chain's last chunk: only into one that is really the chain's.
    VfmChunkHead last;
    if (pEntry->uLast != 0 && !LoadChunk(f, pEntry->uLast, uOwner, &last))
        return 0;
    uint32_t uAt = AllocUnits(f, nUnits);
    if (uAt == 0)
        return 0;
    VfmChunkHead head = {uOwner, pEntry->uLast, 0, (uint16_t)(nUnits * VFM_UNIT_BYTES - 16), 0};
    bool bOk = WriteAt(f, uAt, &head, sizeof head);
    if (bOk && pEntry->uLast != 0)
        bOk = WriteU32At(f, pEntry->uLast + offsetof(VfmChunkHead, uNext), uAt);
    if (bOk) {
        if (pEntry->uLast == 0)
            pEntry->uFirst = uAt;
        pEntry->uLast = uAt;
        bOk = WriteAt(f, uOwner, pEntry, sizeof *pEntry);
    }
    if (!bOk) {
        DropAddedChunk(f, uOwner, pEntry, saved, uAt, nUnits);
        return 0;
    }
    return uAt;
}

// A page (directory or name) of 8,176 data bytes at the end of its chain; the header's chain
// entry counts it. The page is written whole, zeroed but for its head (and a directory page's
// ordinal).
uint32_t AddPage(VfmFile* f, uint32_t uOwner, bool bDirectory)
{
    VfmDirEntry* pChain = ChainEntry(f, uOwner);
    VfmDirEntry saved = *pChain;
    uint32_t uPrev = pChain->uLast;
    int nUnits;
    uint32_t uAt = AllocChunk(f, uOwner, pChain, VFM_PAGE_DATA_BYTES, &nUnits);
    if (uAt == 0)
        return 0;
    std::vector<uint8_t> page(16 + VFM_PAGE_DATA_BYTES, 0);
    VfmChunkHead head = {uOwner, uPrev, 0, (uint16_t)VFM_PAGE_DATA_BYTES, 0};
    memcpy(page.data(), &head, sizeof head);
    if (bDirectory) {
        uint32_t uOrdinal = (uint32_t)f->index.size();
        memcpy(page.data() + 16, &uOrdinal, 4);
    }
    // The page is whole on disk before the chain entry counts it.
    VfmDirEntry added = *pChain;
    pChain->uLength += VFM_PAGE_DATA_BYTES;
    if (!WriteAt(f, uAt, page.data(), page.size()) || !WriteAt(f, uOwner, pChain, sizeof *pChain)) {
        *pChain = added;
        DropAddedChunk(f, uOwner, pChain, saved, uAt, nUnits);
        return 0;
    }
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
    f->bLookupFailed = false;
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
            if (!ReadAt(f, uAt, &e, sizeof e)) {
                f->bLookupFailed = true;  // "not found" would not be known
                continue;
            }
            if (!NameEquals(f, e, pszName, n))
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

// Calls fn(page offset, page head) for each page of a chain (directory or name pages), as far
// as the chain can be followed; fn returns false to stop.
template <class Fn>
void ForEachPage(VfmFile* f, uint32_t uOwner, Fn fn)
{
    ChainWalk walk(f);
    VfmChunkHead head;
    for (uint32_t uPage = ChainEntry(f, uOwner)->uFirst;
         uPage != 0 && walk.Enter(uPage) && LoadChunk(f, uPage, uOwner, &head) &&
         head.wCapacity == VFM_PAGE_DATA_BYTES;
         uPage = head.uNext) {
        if (!fn(uPage, head))
            return;
    }
}

bool IsNamePage(VfmFile* f, uint32_t uPage)
{
    bool bFound = false;
    ForEachPage(f, VFM_NAME_CHAIN_AT, [&](uint32_t uAt, const VfmChunkHead&) {
        bFound = uAt == uPage;
        return !bFound;
    });
    return bFound;
}

// A long name's tail goes to the first run of tail + 2 zero bytes of a name page, from the
// run's second byte, so a zero byte always stands before it.
bool StoreNameTail(VfmFile* f, const char* pszTail, size_t nTail, VfmDirEntry* pEntry)
{
    std::vector<uint8_t> data(VFM_PAGE_DATA_BYTES);
    bool bStored = false, bFailed = false;
    ForEachPage(f, VFM_NAME_CHAIN_AT, [&](uint32_t uPage, const VfmChunkHead&) {
        if (!ReadAt(f, uPage + 16, data.data(), data.size())) {
            bFailed = true;
            return false;
        }
        int nRun = FindZeroRun(data.data(), 0, (int)data.size(), (int)nTail + 2);
        if (nRun < 0)
            return true;
        pEntry->uTailPage = uPage;
        pEntry->wTailPos = (uint16_t)(nRun + 1);
        bStored = WriteAt(f, uPage + 16 + (uint32_t)nRun + 1, pszTail, nTail + 1);
        bFailed = !bStored;
        return false;
    });
    if (bStored || bFailed)
        return bStored;
    uint32_t uPage = AddPage(f, VFM_NAME_CHAIN_AT, false);
    if (uPage == 0)
        return false;
    pEntry->uTailPage = uPage;
    pEntry->wTailPos = 1;
    return WriteAt(f, uPage + 16 + 1, pszTail, nTail + 1);
}

// Zeroes a stored tail, only where it lies inside a page of the name chain.
void ClearNameTail(VfmFile* f, const VfmDirEntry& e)
{
    if (e.bTailLength == 0 || e.uTailPage == 0 || e.wTailPos == 0 ||
        (uint32_t)e.wTailPos + e.bTailLength + 1 > VFM_PAGE_DATA_BYTES || !IsNamePage(f, e.uTailPage))
        return;
    uint8_t abZero[255] = {};
    WriteAt(f, e.uTailPage + 16 + e.wTailPos, abZero, e.bTailLength);
}

// The name fields of an entry (first bytes, tail, hash); a long name's tail is stored here.
bool SetEntryName(VfmFile* f, const char* pszName, VfmDirEntry* pEntry)
{
    size_t n = strlen(pszName);
    memset(pEntry->achName, 0, sizeof pEntry->achName);
    pEntry->bTailLength = 0;
    pEntry->uTailPage = 0;
    pEntry->wTailPos = 0;
    if (n <= 7) {
        memcpy(pEntry->achName, pszName, n);
        // A name of exactly 7 bytes has its NUL in byte 23, the tail length 0.
    } else {
        memcpy(pEntry->achName, pszName, 7);
        pEntry->bTailLength = (uint8_t)(n - 7);
        if (!StoreNameTail(f, pszName + 7, n - 7, pEntry))
            return false;
    }
    pEntry->wHash = VfmNameHash(pszName);
    return true;
}

void SetIndexHash(VfmFile* f, uint32_t uEntryAt, uint16_t wHash)
{
    for (auto& row : f->index)
        if (uEntryAt > row.uPage && uEntryAt < row.uPage + 32u * (VFM_ENTRIES_PER_PAGE + 1)) {
            row.awHash[(uEntryAt - row.uPage) / 32 - 1] = wHash;
            return;
        }
}

uint32_t CreateEntry(VfmFile* f, const char* pszName)
{
    size_t nRow;
    int nEntry;
    if (!FindFreeEntry(f, &nRow, &nEntry))
        return 0;
    VfmDirEntry e = {};
    if (!SetEntryName(f, pszName, &e))
        return 0;
    uint32_t uAt = EntryAt(f, nRow, nEntry);
    if (!WriteAt(f, uAt, &e, sizeof e)) {
        ClearNameTail(f, e);
        return 0;
    }
    f->index[nRow].awHash[nEntry] = e.wHash;
    f->uCurrentAt = uAt;
    f->current = e;
    return uAt;
}

// Frees the chunks of a chain from uChunk on (as far as the chain can be followed).
void FreeChain(VfmFile* f, uint32_t uOwner, uint32_t uChunk)
{
    ChainWalk walk(f);
    VfmChunkHead head;
    while (uChunk != 0 && walk.Enter(uChunk) && LoadChunk(f, uChunk, uOwner, &head)) {
        FreeUnits(f, uChunk, ChunkUnits(uChunk, head));
        uChunk = head.uNext;
    }
}

// Frees the current record's units and tail and clears its entry. The entry goes first: a
// failure after it leaves unreachable units, never a record pointing at freed ones.
bool DeleteCurrent(VfmFile* f)
{
    VfmDirEntry e = f->current;
    VfmDirEntry zero = {};
    if (!WriteAt(f, f->uCurrentAt, &zero, sizeof zero))
        return false;
    SetIndexHash(f, f->uCurrentAt, 0);
    uint32_t uOwner = f->uCurrentAt;
    f->uCurrentAt = 0;
    FreeChain(f, uOwner, e.uFirst);
    ClearNameTail(f, e);
    return true;
}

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

void FreeFile(VfmFile* f)
{
    if (f->fp)
        fclose(f->fp);
    delete f;
}

// The directory index: every directory page once, from the first along the next links, each
// row at its page's ordinal; an ordinal out of range or already taken puts the row at the
// walk's place (or the first free one). Rows the chain never reached are dropped.
void BuildIndex(VfmFile* f, uint32_t nPages)
{
    std::vector<VfmFile::Row> rows(nPages, VfmFile::Row{});
    std::vector<VfmFile::Row> homeless;
    std::vector<uint8_t> page(16 + VFM_PAGE_DATA_BYTES);
    uint32_t nWalked = 0;
    ForEachPage(f, VFM_DIR_CHAIN_AT, [&](uint32_t uPage, const VfmChunkHead&) {
        if (!ReadAt(f, uPage, page.data(), page.size()))
            return false;
        VfmFile::Row row = {};
        row.uPage = uPage;
        for (int k = 0; k < (int)VFM_ENTRIES_PER_PAGE; ++k) {
            VfmDirEntry e;
            memcpy(&e, page.data() + 32 * (k + 1), sizeof e);
            row.awHash[k] = e.achName[0] != 0 ? e.wHash : 0;
        }
        uint32_t uOrdinal;
        memcpy(&uOrdinal, page.data() + 16, 4);
        if (uOrdinal >= nPages || rows[uOrdinal].uPage != 0)
            uOrdinal = nWalked;
        if (uOrdinal < nPages && rows[uOrdinal].uPage == 0)
            rows[uOrdinal] = row;
        else
            homeless.push_back(row);
        return ++nWalked < nPages;
    });
    for (const auto& row : homeless)
        for (auto& slot : rows)
            if (slot.uPage == 0) {
                slot = row;
                break;
            }
    f->index.clear();
    for (const auto& row : rows)
        if (row.uPage != 0)
            f->index.push_back(row);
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
    long nSize = 0;
    if (f->fp == nullptr) {
        f->nOpenError = errno;
        if (f->nOpenError == ENOENT)
            f->fp = fopen(pszFileName, "w+b");
    } else if (fseek(f->fp, 0, SEEK_END) != 0 || (nSize = ftell(f->fp)) < 0) {
        FreeFile(f);
        return nullptr;
    }
    if (f->fp == nullptr) {
        FreeFile(f);
        return nullptr;
    }
    // Every access seeks first, which empties a stdio buffer anyway: the buffer would only turn
    // each 16-byte head read into a 4 KB one.
    setvbuf(f->fp, nullptr, _IONBF, 0);
    if (nSize == 0) {
        // Missing, or left empty by a crash between creating and writing it: a new store.
        if (!CreateNewFile(f)) {
            FreeFile(f);
            return nullptr;
        }
        nSize = VFM_NEW_FILE_BYTES;
    } else if (nSize < (long)VFM_NEW_FILE_BYTES || (unsigned long)nSize > (unsigned long)VFM_MAX_BLOCKS * VFM_BLOCK_BYTES) {
        FreeFile(f);  // not a store this program can use
        return nullptr;
    }
    f->uFileBytes = (uint32_t)nSize;
    f->nBlocks = (int)(((uint32_t)nSize + VFM_BLOCK_BYTES - 1) / VFM_BLOCK_BYTES);
    f->hints.assign(VFM_MAX_BLOCKS, 0xFFFF);
    if (!LoadMap(f, 0) || !ReadAt(f, VFM_HEADER_AT, f->abHeader, sizeof f->abHeader)) {
        FreeFile(f);
        return nullptr;
    }
    // The directory length sizes the index: a whole number of pages, each of which the file
    // has room for.
    uint32_t uDirLength = ChainEntry(f, VFM_DIR_CHAIN_AT)->uLength;
    uint32_t nPages = uDirLength / VFM_PAGE_DATA_BYTES;
    if (uDirLength == 0 || uDirLength % VFM_PAGE_DATA_BYTES != 0 ||
        (uint64_t)nPages * (16 + VFM_PAGE_DATA_BYTES) > f->uFileBytes) {
        FreeFile(f);
        return nullptr;
    }
    BuildIndex(f, nPages);
    LiveFiles().insert(f);
    return f;
}

int VfmClose(VfmFile* pFile)
{
    if (pFile == reinterpret_cast<VfmFile*>(-1))
        return -1;
    if (!Valid(pFile))
        return 0;
    LiveFiles().erase(pFile);
    for (VfmRecord* r : LiveRecords())
        if (r->pFile == pFile)
            r->pFile = nullptr;  // refused from now on; VfmCloseRecord still frees it
    pFile->pSelf = nullptr;
    FreeFile(pFile);
    return 0;
}

VfmRecord* VfmOpenRecord(VfmFile* f, const char* pszName, int nMode)
{
    if (!Valid(f) || pszName == nullptr || pszName[0] == 0 || strlen(pszName) > VFM_MAX_NAME)
        return VFM_NO_RECORD;
    uint32_t uAt = FindEntry(f, pszName);
    // A search that could not read an entry knows neither that the record is missing nor that
    // creating it would not make a second one: every mode is refused.
    if (uAt == 0 && f->bLookupFailed)
        return VFM_NO_RECORD;
    switch (nMode) {
    case VFM_OPEN_READ:
        if (uAt == 0)
            return VFM_NO_RECORD;
        // An entry that claims more bytes than the whole file holds is damaged: a reader that
        // sized a buffer by it would ask for far more than is there.
        if (f->current.uLength > f->uFileBytes)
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
    LiveRecords().insert(r);
    return r;
}

int VfmCloseRecord(VfmRecord* pRecord)
{
    if (LiveRecords().erase(pRecord) != 0)
        delete pRecord;
    return 0;
}

namespace {

bool ValidRecord(const VfmRecord* r)
{
    return LiveRecords().count(const_cast<VfmRecord*>(r)) != 0 && Valid(r->pFile) &&
           r->pFile->uCurrentAt != 0;
}

// The head of the handle's chunk, from the handle's cache while nothing was written since.
bool HandleHead(VfmRecord* r, VfmChunkHead* pHead)
{
    VfmFile* f = r->pFile;
    if (r->uHeadAt != r->uChunk || r->uHeadGeneration != f->uGeneration) {
        if (!LoadChunk(f, r->uChunk, f->uCurrentAt, &r->head)) {
            r->uHeadAt = 0;
            return false;
        }
        r->uHeadAt = r->uChunk;
        r->uHeadGeneration = f->uGeneration;
    }
    *pHead = r->head;
    return true;
}

}  // namespace

int VfmRead(VfmRecord* r, void* pOut, int nCount)
{
    if (!ValidRecord(r) || pOut == nullptr || nCount <= 0)
        return 0;
    VfmFile* f = r->pFile;
    if (r->uChunk == 0 && r->nRecordPos == 0)
        r->uChunk = f->current.uFirst;  // written through another handle since this one opened
    uint8_t* p = static_cast<uint8_t*>(pOut);
    int nCopied = 0;
    while (nCopied < nCount) {
        VfmChunkHead head;
        if (r->uChunk == 0 || !HandleHead(r, &head))
            break;
        if (r->nChunkPos >= head.wCapacity) {
            if (head.uNext == 0)
                break;
            r->uChunk = head.uNext;
            r->nChunkPos = 0;
            if (!HandleHead(r, &head))
                break;
        }
        int nAvail = head.wCapacity - r->nChunkPos;
        int nLeft = (int)f->current.uLength - r->nRecordPos;
        if (nLeft <= 0 || nAvail <= 0)
            break;
        int n = nAvail < nLeft ? nAvail : nLeft;
        if (n > nCount - nCopied)
            n = nCount - nCopied;
        size_t nGot = ReadSome(f, r->uChunk + 16 + (uint32_t)r->nChunkPos, p + nCopied, (size_t)n);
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
    if (r->uChunk == 0 && r->nRecordPos == 0)
        r->uChunk = f->current.uFirst;
    const uint8_t* p = static_cast<const uint8_t*>(pIn);
    int nWritten = 0;
    bool bFailed = false;
    while (nWritten < nCount) {
        // The state after the last whole piece, to go back to when this one fails.
        VfmDirEntry saved = f->current;
        uint32_t uSavedChunk = r->uChunk;
        int nSavedChunkPos = r->nChunkPos;
        uint32_t uAdded = 0;
        int nAddedUnits = 0;
        auto undoPiece = [&]() {
            if (uAdded != 0)
                DropAddedChunk(f, f->uCurrentAt, &f->current, saved, uAdded, nAddedUnits);
            f->current = saved;
            r->uChunk = uSavedChunk;
            r->nChunkPos = nSavedChunkPos;
            bFailed = true;
        };
        int n = nCount - nWritten;
        VfmChunkHead head;
        if (r->uChunk == 0) {
            if (n > (int)VFM_MAX_CHUNK_DATA)
                n = VFM_MAX_CHUNK_DATA;
            uAdded = AllocChunk(f, f->uCurrentAt, &f->current, (uint32_t)n, &nAddedUnits);
            if (uAdded == 0) {
                undoPiece();
                break;
            }
            r->uChunk = uAdded;
            r->nChunkPos = 0;
        }
        if (!HandleHead(r, &head)) {
            undoPiece();  // a chunk that may not be followed: nothing more is placed
            break;
        }
        if (r->nChunkPos >= head.wCapacity) {
            uint32_t uNext = head.uNext;
            if (uNext == 0) {
                if (n > (int)VFM_MAX_CHUNK_DATA)
                    n = VFM_MAX_CHUNK_DATA;
                uNext = uAdded = AllocChunk(f, f->uCurrentAt, &f->current, (uint32_t)n, &nAddedUnits);
                if (uNext == 0) {
                    undoPiece();
                    break;
                }
            }
            r->uChunk = uNext;
            r->nChunkPos = 0;
            if (!HandleHead(r, &head)) {
                undoPiece();
                break;
            }
        }
        int nRoom = head.wCapacity - r->nChunkPos;
        if (n > nRoom)
            n = nRoom;
        if (!WriteAt(f, r->uChunk + 16 + (uint32_t)r->nChunkPos, p + nWritten, (size_t)n)) {
            undoPiece();
            break;
        }
        nWritten += n;
        r->nChunkPos += n;
        r->nRecordPos += n;
        if ((uint32_t)r->nRecordPos > f->current.uLength) {
            f->current.uLength = (uint32_t)r->nRecordPos;
            f->current.wLastBytes = (uint16_t)r->nChunkPos;
        }
    }
    // The entry commits the pieces; one failed try is made again before the write is given up
    // (a write in place needs no new room).
    if (!WriteAt(f, f->uCurrentAt, &f->current, sizeof f->current) &&
        !WriteAt(f, f->uCurrentAt, &f->current, sizeof f->current))
        bFailed = true;
    if (bFailed) {
        ShowMessageBox(nullptr, "VfmErr01: Disk full!", "VFM", MB_OK);
        return -1;
    }
    return nCount <= 0 ? 0 : nCount;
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
    if (uChunk == 0) {
        if (nTarget != 0)
            return -1;
    } else {
        ChainWalk walk(f);
        VfmChunkHead cur, prev;
        if (!walk.Enter(uChunk) || !LoadChunk(f, uChunk, f->uCurrentAt, &cur) ||
            f->current.wLastBytes > cur.wCapacity)
            return -1;
        while (nTarget < nFirst) {
            if (!walk.Enter(cur.uPrev) || !LoadChunk(f, cur.uPrev, f->uCurrentAt, &prev))
                return -1;
            uChunk = cur.uPrev;
            nFirst -= prev.wCapacity;
            cur = prev;
        }
        if (nFirst < 0)
            return -1;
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

int VfmTruncateRecord(VfmRecord* r, uint32_t uLength)
{
    if (!ValidRecord(r))
        return -1;
    VfmFile* f = r->pFile;
    VfmDirEntry e = f->current;
    if (uLength >= e.uLength)
        return VfmSeekEnd(r, 0, 2);
    uint32_t uOwner = f->uCurrentAt;
    // The chunk that holds the new last byte, walking from the first.
    uint32_t uKeep = 0, uStart = 0;
    VfmChunkHead head = {};
    if (uLength > 0) {
        ChainWalk walk(f);
        uint32_t uChunk = e.uFirst;
        while (true) {
            if (!walk.Enter(uChunk) || !LoadChunk(f, uChunk, uOwner, &head))
                return -1;
            if (uLength <= uStart + head.wCapacity)
                break;
            uStart += head.wCapacity;
            uChunk = head.uNext;
        }
        uKeep = uChunk;
    }
    uint32_t uFreeFrom = uKeep != 0 ? head.uNext : e.uFirst;
    VfmDirEntry cut = e;
    cut.uLength = uLength;
    cut.wLastBytes = (uint16_t)(uLength - uStart);
    cut.uLast = uKeep;
    if (uKeep == 0)
        cut.uFirst = 0;
    if (!WriteAt(f, uOwner, &cut, sizeof cut))
        return -1;
    f->current = cut;
    if (uKeep != 0 && head.uNext != 0)
        WriteU32At(f, uKeep + offsetof(VfmChunkHead, uNext), 0);
    FreeChain(f, uOwner, uFreeFrom);
    r->uChunk = uKeep;
    r->nChunkPos = (int)cut.wLastBytes;
    r->nRecordPos = (int)uLength;
    r->uHeadAt = 0;
    return (int)uLength;
}

int VfmRenameRecord(VfmFile* f, const char* pszOld, const char* pszNew)
{
    auto bad = [](const char* psz) { return psz == nullptr || psz[0] == 0 || strlen(psz) > VFM_MAX_NAME; };
    if (!Valid(f) || bad(pszOld) || bad(pszNew) || FindEntry(f, pszNew) != 0 || f->bLookupFailed)
        return -1;
    uint32_t uAt = FindEntry(f, pszOld);
    if (uAt == 0)
        return -1;
    VfmDirEntry old = f->current, renamed = f->current;
    if (!SetEntryName(f, pszNew, &renamed)) {
        f->uCurrentAt = 0;
        return -1;
    }
    if (!WriteAt(f, uAt, &renamed, sizeof renamed)) {
        ClearNameTail(f, renamed);
        f->uCurrentAt = 0;
        return -1;
    }
    SetIndexHash(f, uAt, renamed.wHash);
    f->uCurrentAt = uAt;
    f->current = renamed;
    ClearNameTail(f, old);
    return 0;
}

uint32_t VfmFileBytes(VfmFile* pFile)
{
    return Valid(pFile) ? pFile->uFileBytes : 0;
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
    // The listing walks the indexed pages in chain order; a page the index does not hold (a
    // damaged link) ends it.
    size_t nHops = 0;
    while (pEnum->uPage != 0 && nHops <= f->index.size()) {
        int nRow = -1;
        for (size_t i = 0; i < f->index.size(); ++i)
            if (f->index[i].uPage == pEnum->uPage)
                nRow = (int)i;
        if (nRow < 0)
            break;
        f->nSearchRow = nRow;
        if (pEnum->nEntry >= (int)VFM_ENTRIES_PER_PAGE) {
            VfmChunkHead head;
            if (!LoadChunk(f, pEnum->uPage, VFM_DIR_CHAIN_AT, &head))
                break;
            pEnum->uPage = head.uNext;
            pEnum->nEntry = 0;
            ++nHops;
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

void VfmFailIoAt(int nCall, int nKinds)
{
    g_nFailCountdown = nCall > 0 ? nCall : 0;
    g_nFailKinds = nKinds;
}

long VfmIoCalls(int nKinds)
{
    return ((nKinds & VFM_IO_READS) ? g_anCalls[0] : 0) + ((nKinds & VFM_IO_WRITES) ? g_anCalls[1] : 0);
}
