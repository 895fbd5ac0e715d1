// The keyed record file store: named records kept in one file of 64 KB blocks, each block led by
// its allocation map of 512 one-byte units of 128 bytes. The layout is shared with every other
// program that reads these files ("Vfm.acc", the history stores, the settings records), so each
// offset below is fixed; records are declared here once and read by field name elsewhere.
// Dependency rule: the C runtime only in this header; the code shows its one message (a full
// disk) through the toolkit's message box.
#ifndef KD_TOOLKIT_VFMFILE_H
#define KD_TOOLKIT_VFMFILE_H

#include <stddef.h>
#include <stdint.h>

enum : uint32_t {
    VFM_BLOCK_BYTES = 65536,
    VFM_UNIT_BYTES = 128,
    VFM_UNITS_PER_BLOCK = 512,
    VFM_MAX_BLOCKS = 16384,
    VFM_HEADER_AT = 512,
    VFM_DIR_CHAIN_AT = 544,           // owner of the directory pages' chunks
    VFM_NAME_CHAIN_AT = 576,          // owner of the name pages' chunks
    VFM_FIRST_DIR_PAGE_AT = 640,
    VFM_NEW_FILE_BYTES = 8832,        // map, header and one directory page
    VFM_PAGE_DATA_BYTES = 8176,       // a directory or name page: 64 units less the chunk head
    VFM_ENTRIES_PER_PAGE = 255,
    VFM_MAX_NAME = 262,               // 7 bytes in the entry + a tail of at most 255
    VFM_MAX_CHUNK_DATA = 32768,
};

// Head of every chunk (a run of units inside one block).
struct VfmChunkHead {
    uint32_t uOwner;                  // offset of the 32-byte entry that owns the chain
    uint32_t uPrev;                   // 0 for the first chunk of the chain
    uint32_t uNext;                   // 0 for the last
    uint16_t wCapacity;               // units x 128 - 16; readers take the capacity from here only
    uint16_t wZero;
};
static_assert(sizeof(VfmChunkHead) == 16, "VfmChunkHead");
static_assert(offsetof(VfmChunkHead, uPrev) == 4, "VfmChunkHead.uPrev");
static_assert(offsetof(VfmChunkHead, uNext) == 8, "VfmChunkHead.uNext");
static_assert(offsetof(VfmChunkHead, wCapacity) == 12, "VfmChunkHead.wCapacity");

// One record's directory entry; the header's two chain entries (at 544 and 576) share its first
// three fields. A free entry is 32 zero bytes (byte 16 is 0).
struct VfmDirEntry {
    uint32_t uFirst;                  // first chunk of the data, 0 while there is none
    uint32_t uLast;
    uint32_t uLength;                 // record bytes (a chain entry: 8,176 x pages)
    uint16_t wLastBytes;              // record bytes in the last chunk
    uint16_t wZero;
    char achName[7];                  // the name's first 7 bytes (a short name with its NUL)
    uint8_t bTailLength;              // 0 for a name of at most 7 bytes, else its length - 7
    uint32_t uTailPage;               // name page holding the tail, 0 for a short name
    uint16_t wTailPos;                // tail at page + 16 + this
    uint16_t wHash;                   // VfmNameHash, never 0 in a used entry
};
static_assert(sizeof(VfmDirEntry) == 32, "VfmDirEntry");
static_assert(offsetof(VfmDirEntry, uLength) == 8, "VfmDirEntry.uLength");
static_assert(offsetof(VfmDirEntry, wLastBytes) == 12, "VfmDirEntry.wLastBytes");
static_assert(offsetof(VfmDirEntry, achName) == 16, "VfmDirEntry.achName");
static_assert(offsetof(VfmDirEntry, bTailLength) == 23, "VfmDirEntry.bTailLength");
static_assert(offsetof(VfmDirEntry, uTailPage) == 24, "VfmDirEntry.uTailPage");
static_assert(offsetof(VfmDirEntry, wTailPos) == 28, "VfmDirEntry.wTailPos");
static_assert(offsetof(VfmDirEntry, wHash) == 30, "VfmDirEntry.wHash");

// Record open modes: the platform's OF_READWRITE, OF_DELETE, OF_CREATE and OF_EXIST values,
// which callers pass as they stand.
enum {
    VFM_OPEN_READ = 2,
    VFM_OPEN_DELETE = 0x200,
    VFM_OPEN_CREATE = 0x1000,
    VFM_OPEN_EXISTS = 0x4000,
};

struct VfmFile;
struct VfmRecord;

// A listing of a file's record names, in directory order; owned by the caller.
struct VfmEnum {
    VfmFile* pFile;
    uint32_t uPage;                   // directory page being read, 0 when the listing has ended
    int nEntry;                       // next entry of that page to examine (0 to 255)
    char szName[VFM_MAX_NAME + 1];
};

// VfmOpenRecord's failure; its success is a handle, or null (0) for a delete or an existence test.
#define VFM_NO_RECORD (reinterpret_cast<VfmRecord*>(static_cast<intptr_t>(-1)))

uint16_t VfmNameHash(const char* pszName);
// Opens the file for reading and writing, creating a new one (8,832 bytes) when it does not
// exist or is empty (a crash between creating and writing a store leaves 0 bytes); null when it
// can be neither opened nor created, when it is shorter than a new file, or when its directory
// length is no whole number of pages or names more pages than the file holds.
VfmFile* VfmOpen(const char* pszFileName);
// Handles of the file that are still open stay refused until VfmCloseRecord frees them.
int VfmClose(VfmFile* pFile);
VfmRecord* VfmOpenRecord(VfmFile* pFile, const char* pszName, int nMode);
int VfmCloseRecord(VfmRecord* pRecord);
// Reads up to nCount bytes from the handle's position: the number copied, 0 for a bad handle.
int VfmRead(VfmRecord* pRecord, void* pOut, int nCount);
// Writes at the handle's position, growing the record: nCount, -1 when the disk took fewer bytes
// ("VfmErr01: Disk full!" is shown), 0 for a bad handle or a count of 0 or less. A failed piece
// (its data, or a map, head or link write of its chunk) ends the write: the chunk it took is
// unlinked and freed and the entry is written as of the last whole piece.
int VfmWrite(VfmRecord* pRecord, const void* pIn, int nCount);
// Positions the handle nOffset (0 or negative) from the record's end; nOrigin must be 2.
// The new position, or -1.
int VfmSeekEnd(VfmRecord* pRecord, int nOffset, int nOrigin);
uint32_t VfmRecordLength(VfmRecord* pRecord);
// Reads, writes, seeks and lengths work on the file's current record: the one the last
// VfmOpenRecord of the file found or created. Use one record of a file at a time.
int VfmFirstRecord(VfmFile* pFile, VfmEnum* pEnum);  // 0 with a name, -1 when there is none
int VfmNextRecord(VfmEnum* pEnum);                   // 0 with a name, -1 at the end

// Gives the record pszOld the name pszNew in one step: the new name's tail is stored first, one
// write of the 32-byte entry commits (the entry stays where it is, so its chunks keep their
// owner), the old tail is cleared after. 0; -1 when pszOld is missing, pszNew exists, either
// name is not 1 to 262 bytes or the file refused a write (the record keeps its old name). The
// renamed record becomes the file's current record.
int VfmRenameRecord(VfmFile* pFile, const char* pszOld, const char* pszNew);
// Cuts the file's current record back to uLength bytes (a length at or above its own changes
// nothing): the entry is written with the new length, last chunk and its count first, then the
// new last chunk's next link is cleared and the chunks after it are freed. The handle is left at
// the new end. The new length, or -1.
int VfmTruncateRecord(VfmRecord* pRecord, uint32_t uLength);
// The file's size in bytes (what any record length read from it must stay within); 0 for an
// invalid handle.
uint32_t VfmFileBytes(VfmFile* pFile);

// Every read and write of the store's files passes one layer; tests make it fail on purpose.
enum { VFM_IO_READS = 1, VFM_IO_WRITES = 2 };
// The nCall-th call from now (1: the next one) of the kinds named fails without moving a byte;
// 0 switches failing off. Once it has failed, calls succeed again.
void VfmFailIoAt(int nCall, int nKinds);
// The number of calls of the kinds named that the layer has made since the program started.
long VfmIoCalls(int nKinds);

#endif
