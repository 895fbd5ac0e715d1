// The file transfer manager: files the servers send (routes files, algorithm layout files,
// account lists, the agreement document) arrive as an announcement (828) and chunks (829). At
// most 10 transfers run at a time; each is written to a temporary file in "downloads" under the
// installation directory and installed under its announced name in one step on the last chunk.
// Dependency rule: as ConPort.h.
#ifndef KD_LINKS_FILEMANAGER_H
#define KD_LINKS_FILEMANAGER_H

#include <stddef.h>
#include <stdint.h>

enum {
    FILE_ANNOUNCE_BYTES = 192,
    FILE_CHUNK_BYTES = 1040,
    FILE_CHUNK_HEADER = 13,
    FILE_CHUNK_DATA_MAX = FILE_CHUNK_BYTES - FILE_CHUNK_HEADER,
    FILE_NAME_BYTES = 80,
    MAX_FILE_XFERS = 10,
    FILE_RESULT_BYTES = 260,
    FILE_RESULT_WRITE_FAILED = -99,
    FILE_RESULT_NO_TRANSFER = -1
};

// Transfer kinds. The agreement document is kind 1000; kind 1001 is a plain download with no
// follow-up of its own; 1002 and 1003 routes files, 1004 layout files, 1005 account lists.
enum {
    FILE_KIND_AGREEMENT = 1000,
    FILE_KIND_PLAIN = 1001,
    FILE_KIND_ROUTES = 1002,
    FILE_KIND_ROUTES_NEW = 1003,
    FILE_KIND_LAYOUT = 1004,
    FILE_KIND_ACCOUNT_LIST = 1005
};

#pragma pack(push, 1)
struct FileAnnounce {            // body of message 828, first 192 bytes
    int32_t nKind;               // 0
    int32_t nId;                 // 4
    int32_t nPending;            // 8: 1 puts the file on the pending file list
    char szText12[20];           // 12
    char szDescription[80];      // 32
    char szFileName[FILE_NAME_BYTES]; // 112
};
struct FileChunk {               // body of message 829, at most 1040 bytes
    int32_t nKind;               // 0
    int32_t nId;                 // 4
    int32_t nBytes;              // 8
    uint8_t bLast;               // 12
    uint8_t abData[FILE_CHUNK_DATA_MAX]; // 13
};
#pragma pack(pop)
static_assert(sizeof(FileAnnounce) == FILE_ANNOUNCE_BYTES, "FileAnnounce");
static_assert(offsetof(FileAnnounce, szText12) == 12, "FileAnnounce.szText12");
static_assert(offsetof(FileAnnounce, szDescription) == 32, "FileAnnounce.szDescription");
static_assert(offsetof(FileAnnounce, szFileName) == 112, "FileAnnounce.szFileName");
static_assert(sizeof(FileChunk) == FILE_CHUNK_BYTES, "FileChunk");
static_assert(offsetof(FileChunk, abData) == 13, "FileChunk.abData");

// True when the text is a bare file name that may be created under "downloads\": not empty, no
// drive or ":" anywhere, no separator, no "..", no trailing dot or blank, no control or wildcard
// character, and no device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9) with or without extension.
bool IsSafeDownloadName(const char* pszName);

// Starts or restarts a transfer from a 192-byte announcement (nLength bytes of it present).
// Returns true when a transfer is running for it afterwards.
bool OnFileAnnounce(const void* pAnnounce, int nLength, int nSlot);
// Writes a chunk of nLength body bytes: 0, FILE_RESULT_WRITE_FAILED when any chunk of the file
// failed (the last chunk then installs nothing and the old file stays), a file-system error
// number when installing failed, FILE_RESULT_NO_TRANSFER when no transfer matches.
// *pbCompleted tells whether the chunk ended its transfer (successfully or not); *pnKind is the
// transfer kind and pszFileName (FILE_NAME_BYTES + 1) the announced name.
int ReceiveFileChunk(const void* pChunk, int nLength, bool* pbCompleted, int* pnKind,
                     char* pszFileName);
// The result text the last call left: empty, "downloads\<name>" after a failure, or
// "Maximum downloads limit exceeded".
const char* FileResultText();
void ClearDownloadsOnPort(int nSlot);
void ClearAllDownloads();
int CountFileTransfers();
// The temporary path of a running transfer (tests), empty when none.
const char* FileTransferTempPath(int nKind, int nId);

#endif
