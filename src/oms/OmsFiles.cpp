// The order book's files under "BOOK": a name file per book and per section, and per section a
// day's order file and detail file of append-only records, pre-grown in 4 MB steps and cut back
// to their used length when the section closes or at the next day's start.
#include <io.h>
#include <share.h>
#include <stdio.h>
#include <string.h>

#include <windows.h>

#include <string>
#include <vector>

#include "links/ConPort.h"
#include "oms/OmsBook.h"
#include "toolkit/GwUtil.h"

namespace {

const int64_t kInsaneFileSize = 1073741824; // 1 GB
// The bytes ahead of the payload, which must match what the writers put there: 4+4+2+2 and three
// or four more words, so 20 for a detail and 28 for an order. kNameRecord is the length of a whole
// name record.
const int kOrderHeader = 28, kDetailHeader = 20, kNameRecord = 36;
int s_nFixedDate = 0;

// Collects a record in memory, without padding between fields and in the machine's byte order, so
// that it goes to the file in one write.
struct RecordWriter {
    std::vector<uint8_t> b;
    void Put(const void* p, size_t n) { b.insert(b.end(), (const uint8_t*)p, (const uint8_t*)p + n); }
    void U32(uint32_t v) { Put(&v, 4); }
    void U16(uint16_t v) { Put(&v, 2); }
};

int64_t FileSize(FILE* fp) {
    // Bytes still in the stream's buffer are not part of the length the system reports, hence the
    // flush.
    fflush(fp);
    return _filelengthi64(_fileno(fp));
}

FILE* OpenShared(const std::string& path) {
    // Others may read, none may write while the session holds the file.
    FILE* fp = _fsopen(path.c_str(), "r+b", _SH_DENYWR);
    // Comes second because "w+b" empties an existing file, while "r+b" keeps the records of an
    // earlier session but cannot create one.
    if (!fp) fp = _fsopen(path.c_str(), "w+b", _SH_DENYWR);
    return fp;
}

// _chsize_s fills a longer file with zeros. WalkFile depends on that: a zero where a marker should
// be is the end of the records.
bool SetSize(FILE* fp, int64_t n) {
    fflush(fp);
    return _chsize_s(_fileno(fp), n) == 0;
}

COmsSession* SessionOf(const COmsNode* n) {
    while (n && n->pParent) n = n->pParent;
    // The kind is tested before the cast because the top of a detached branch need not be a
    // session; such a node, like a null one, gives null, and FolderOf then falls back to "BOOK".
    return n && n->nKind == OMS_KIND_SESSION ? const_cast<COmsSession*>(static_cast<const COmsSession*>(n)) : nullptr;
}

std::string FolderOf(const COmsNode* n) {
    COmsSession* s = SessionOf(n);
    return s ? s->folder : std::string("BOOK");
}

// A server name that becomes a folder or file name must be a bare name ("..", "a:b" and the
// "*error*" of a missing name are not): such a node keeps no files.
bool NameUsable(const COmsNode* n, const OmsNameRec& name, std::string* pOut) {
    // psz may point into this buffer, so the name is copied to pOut before returning.
    char buf[20];
    const char* psz = OmsNameKey(name, buf);
    if (!IsBareFileName(psz) || strcmp(psz, ".") == 0 || strcmp(psz, "..") == 0) {
        OmsBookLog(n, "OMS: book name \"%s\" is not a file name; its records are not kept", psz);
        return false;
    }
    *pOut = psz;
    return true;
}

// A refused position drops the write. The flush after each record hands it to the system at once,
// so a reader that shares the file can see it.
void WriteAt(FILE* fp, int64_t nAt, const void* p, size_t n, const char* pszPath, const COmsNode* pLog) {
    if (LimitedSetFilePointer(fp, nAt, pszPath, pLog) < 0) return;
    fwrite(p, 1, n, fp);
    fflush(fp);
}

void GrowFile(OmsBookFile& f, const COmsNode* pLog) {
    // Rounds down to a whole step and adds one: 5,000,000 becomes 8,388,608, and so does exactly
    // 4,194,304. nSize changes only after the file has really grown.
    int64_t nNew = f.nSize / OMS_FILE_STEP * OMS_FILE_STEP + OMS_FILE_STEP;
    if (LimitedSetFilePointer(f.fp, nNew, f.path.c_str(), pLog) < 0) return;
    if (!SetSize(f.fp, nNew)) return;
    f.nSize = nNew;
    LimitedSetFilePointer(f.fp, f.nUsed, f.path.c_str(), pLog);
    WsReport("Grew (%s) to %d MB.", f.path.c_str(), (int)(nNew / (1024 * 1024)));
}

FILE* OpenDayFile(COmsBookSection* c, OmsBookFile& f, const char* pszExt) {
    // One attempt per section and file: after a failure later records are dropped without another
    // try. The date is taken when the file is opened, so a section that runs past midnight stays
    // with the same file.
    if (f.fp || f.bTried) return f.fp;
    f.bTried = true;
    std::string book, section;
    if (!NameUsable(c, c->Book()->Name, &book) || !NameUsable(c, c->Name, &section)) return nullptr;
    std::string dir = FolderOf(c);
    // CreateDirectoryA makes one level at a time, so each is created in turn. The results are
    // ignored because the folder usually exists; a real failure shows when the file is opened.
    CreateDirectoryA(dir.c_str(), nullptr);
    dir += "\\" + book;
    CreateDirectoryA(dir.c_str(), nullptr);
    dir += "\\" + section;
    CreateDirectoryA(dir.c_str(), nullptr);
    char szName[32];
    snprintf(szName, sizeof szName, "%08d.%s", OmsDateNumber(), pszExt);
    f.path = dir + "\\" + szName;
    f.fp = OpenShared(f.path);
    if (!f.fp) return nullptr;
    f.nSize = FileSize(f.fp);
    // A file of an earlier session of the same day keeps its pre-grown size: its records end
    // where the walk ends, and new records follow them.
    bool bOrd = strcmp(pszExt, "ord") == 0;
    f.nUsed = f.nSize ? (bOrd ? FindOrderFileEnd(f.fp, f.path.c_str(), c) : FindBookFileEnd(f.fp, f.path.c_str(), c)) : 0;
    if (f.nUsed < 0) f.nUsed = f.nSize;
    // A file cut back at an earlier close has an odd length, say 10,000 bytes, and is brought up
    // to 4,194,304 before any record is added.
    if (f.nSize < OMS_FILE_STEP || f.nSize % OMS_FILE_STEP) GrowFile(f, c);
    return f.fp;
}

// Places a record of n bytes: in place when it keeps its length, else the old copy is marked
// superseded and the record goes to the end. Returns where to write, -1 for nowhere.
int64_t PlaceRecord(OmsBookFile& f, int64_t* pPlace, uint32_t* pStored, uint32_t n, int nFlagsAt, const COmsNode* pLog) {
    bool bAppend = *pPlace < 0;
    if (!bAppend && n != *pStored) {
        // A shorter copy would leave stale bytes where the walk expects the next header.
        uint32_t dwFlags = 0;
        // Bit 1 is added to the word already in the file, so that the other flags of the old copy
        // survive. WriteAt positions again, which a stream also needs between reading and writing.
        if (LimitedSetFilePointer(f.fp, *pPlace + nFlagsAt, f.path.c_str(), pLog) >= 0 && fread(&dwFlags, 4, 1, f.fp) == 1) {
            dwFlags |= 1;
            WriteAt(f.fp, *pPlace + nFlagsAt, &dwFlags, 4, f.path.c_str(), pLog);
        }
        bAppend = true;
    }
    if (bAppend) {
        // nUsed is where the records end and nSize the pre-grown length. The place and length go
        // back to the order or detail, so its next write of equal length lands on the same bytes.
        if (f.nUsed + n > f.nSize) GrowFile(f, pLog);
        *pPlace = f.nUsed;
        f.nUsed += n;
    }
    *pStored = n;
    return *pPlace;
}

// Turns a YYYYMMDD number into a count of days, so that stepping back by subtraction crosses
// months and years correctly. A FILETIME counts 100 ns units, 864,000,000,000 to a day. An
// impossible date gives 0.
long DayNumber(int nDate) {
    SYSTEMTIME st = {};
    st.wYear = (WORD)(nDate / 10000);
    st.wMonth = (WORD)(nDate / 100 % 100);
    st.wDay = (WORD)(nDate % 100);
    FILETIME ft;
    if (!SystemTimeToFileTime(&st, &ft)) return 0;
    ULARGE_INTEGER u;
    u.LowPart = ft.dwLowDateTime;
    u.HighPart = ft.dwHighDateTime;
    return (long)(u.QuadPart / 864000000000ULL);
}

// The inverse of DayNumber; neither converts time zones, so a date survives the round trip.
int DateOfDay(long nDay) {
    ULARGE_INTEGER u;
    u.QuadPart = (ULONGLONG)nDay * 864000000000ULL;
    FILETIME ft = {u.LowPart, u.HighPart};
    SYSTEMTIME st;
    if (!FileTimeToSystemTime(&ft, &st)) return 0;
    return st.wYear * 10000 + st.wMonth * 100 + st.wDay;
}

bool StartsWithDate(const char* pszName, int nDate) {
    char sz[16];
    snprintf(sz, sizeof sz, "%08d", nDate);
    return _strnicmp(pszName, sz, 8) == 0;
}

void CompactFile(COmsSession* s, const std::string& path, bool bOrd) {
    FILE* fp = fopen(path.c_str(), "rb");
    if (!fp) return;
    // The walk uses a read-only stream, which is closed before the file is opened again for
    // writing. If that second open fails, for instance because a session holds the file against
    // writers, the file keeps its size.
    int64_t nEnd = bOrd ? FindOrderFileEnd(fp, path.c_str(), s) : FindBookFileEnd(fp, path.c_str(), s);
    fclose(fp);
    if (nEnd < 0) {
        OmsBookLog(s, "OMS: Db compaction failed.  Error getting Db file size for (%s)", path.c_str());
        return;
    }
    fp = fopen(path.c_str(), "r+b");
    if (!fp) return;
    SetSize(fp, nEnd);
    fclose(fp);
}

void CompactFolder(COmsSession* s, const std::string& folder, int nToday) {
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((folder + "\\*.*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    std::vector<std::string> dirs, files;
    do {
        if (!strcmp(fd.cFileName, ".") || !strcmp(fd.cFileName, "..")) continue;
        (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? dirs : files).push_back(fd.cFileName);
    } while (FindNextFileA(h, &fd));
    // The names are gathered first and the search is closed, so no search handle stays open
    // through the recursion and the files are changed after the listing is done.
    FindClose(h);
    for (const std::string& d : dirs) CompactFolder(s, folder + "\\" + d, nToday);
    for (const std::string& name : files) {
        std::string path = folder + "\\" + name;
        // Today's files may be in use and still growing, so they are left out whatever the day
        // count is.
        if (StartsWithDate(name.c_str(), nToday)) continue;
        const char* pszDot = strrchr(path.c_str(), '.');
        if (!pszDot) continue;
        // -1 takes files of any day but today. Otherwise the name must start with one of the
        // nDayCount calendar days before today: 1 means yesterday, 3 the last three days.
        bool bDay = s->nDayCount == -1;
        for (int k = 1; !bDay && k <= s->nDayCount; ++k)
            bDay = StartsWithDate(name.c_str(), DateOfDay(DayNumber(nToday) - k));
        if (!bDay) continue;
        bool bOrd = _stricmp(pszDot, ".ord") == 0;
        if (!bOrd && _stricmp(pszDot, ".det") != 0) continue;
        CompactFile(s, path, bOrd);
    }
}

// Steps from header to header by the length word and returns the offset after the last whole
// record: records of 2000 and 1950 bytes give 3950. Superseded copies count too, as they still
// occupy their place. A null file gives -1.
int64_t WalkFile(FILE* fp, int nHeader, const char* pszPath, const COmsNode* pLog) {
    if (!fp) return -1;
    int64_t nAt = 0;
    for (;;) {
        uint32_t hdr[2] = {0, 0};
        uint8_t buf[32];
        if (LimitedSetFilePointer(fp, nAt, pszPath, pLog) < 0) return nAt;
        if (fread(buf, 1, (size_t)nHeader, fp) < (size_t)nHeader) return nAt;
        memcpy(hdr, buf, sizeof hdr);
        // The zeros of the pre-grown part, so the records end here.
        if (hdr[0] == 0) return nAt;
        if (hdr[0] != OMS_FILE_MARKER) return nAt + nHeader; // the damaged header stays inside
        // A length shorter than the header cannot be right, and a length of 0 would keep the loop
        // at the same offset for good.
        if (hdr[1] < (uint32_t)nHeader) return nAt;
        int64_t nNext = nAt + hdr[1];
        if (LimitedSetFilePointer(fp, nNext, pszPath, pLog) < 0) return nAt;
        // A record that runs past the end of the file is not whole: cutting there would grow
        // the file instead.
        if (nNext > FileSize(fp)) return nAt;
        nAt = nNext;
    }
}

} // namespace

// A date fixed through SetOmsDateNumber wins over the clock, for file names and for compaction
// alike.
int OmsDateNumber() {
    if (s_nFixedDate) return s_nFixedDate;
    SYSTEMTIME st;
    GetLocalTime(&st);
    return st.wYear * 10000 + st.wMonth * 100 + st.wDay;
}

void SetOmsDateNumber(int nDate) { s_nFixedDate = nDate; }

int64_t LimitedSetFilePointer(FILE* fp, int64_t nOffset, const char* pszPath, const COmsNode* pLog) {
    int64_t nSize = FileSize(fp);
    // The position may lie up to one step past the present end, which is what GrowFile needs: at
    // 4,194,304 bytes it may ask for 8,388,608. Anything further, negative or above 1 GB is logged
    // and refused with -1.
    if (nOffset < 0 || nOffset > kInsaneFileSize || nOffset > nSize + OMS_FILE_STEP) {
        OmsBookLog(pLog, "LimitedSetFilePointer exceeded INSANE_FILE_SIZE at %08X for %08X (%s)!", (unsigned)nOffset,
                   (unsigned)_get_osfhandle(_fileno(fp)), pszPath ? pszPath : "???");
        SetLastError(ERROR_SEEK_ON_DEVICE);
        return -1;
    }
    if (_fseeki64(fp, nOffset, SEEK_SET) != 0) return -1;
    return _ftelli64(fp);
}

int64_t FindBookFileEnd(FILE* fp, const char* pszPath, const COmsNode* pLog) {
    return WalkFile(fp, kDetailHeader, pszPath, pLog);
}

int64_t FindOrderFileEnd(FILE* fp, const char* pszPath, const COmsNode* pLog) {
    return WalkFile(fp, kOrderHeader, pszPath, pLog);
}

void WriteVdbHeader(COmsNode* n) {
    if (!n->bPersist) return;
    // Points at the fields of either a book or a section, so that the opening and writing below
    // are shared. A node of another kind leaves early and writes nothing.
    struct NameFile {
        FILE** pfp;
        std::string* pPath;
        bool* pTried;
        const OmsNameRec* pName;
    } f;
    const OmsNameRec* pBookName;
    if (n->nKind == OMS_KIND_BOOK) {
        COmsBook* b = static_cast<COmsBook*>(n);
        f = {&b->fpName, &b->namePath, &b->bNameTried, &b->Name};
        pBookName = nullptr;
    } else if (n->nKind == OMS_KIND_SECTION) {
        COmsBookSection* c = static_cast<COmsBookSection*>(n);
        f = {&c->fpName, &c->namePath, &c->bNameTried, &c->Name};
        pBookName = &c->Book()->Name;
    } else {
        return;
    }
    if (!*f.pfp && !*f.pTried) {
        // "BOOK\%s.vdb" for a book, "BOOK\%s-%s.vdb" for a section.
        *f.pTried = true;
        std::string book, name;
        if ((pBookName && !NameUsable(n, *pBookName, &book)) || !NameUsable(n, *f.pName, &name)) return;
        CreateDirectoryA(FolderOf(n).c_str(), nullptr);
        *f.pPath = FolderOf(n) + "\\" + (pBookName ? book + "-" : std::string()) + name + ".vdb";
        *f.pfp = OpenShared(*f.pPath);
    }
    if (!*f.pfp) return;
    RecordWriter w;
    w.U32(OMS_FILE_MARKER);
    w.U32(kNameRecord);
    w.U16(0x0101);
    w.U16(0);
    w.U32(0);
    w.Put(f.pName, sizeof *f.pName);
    // The record has a fixed length and sits at offset 0, so a later call overwrites the name in
    // place.
    WriteAt(*f.pfp, 0, w.b.data(), w.b.size(), f.pPath->c_str(), n);
}

void WriteOrderRecord(COmsOrder* o) {
    if (!o->bPersist) return;
    COmsBookSection* c = o->pSection;
    if (!OpenDayFile(c, c->OrdFile, "ord")) return;
    uint32_t nLegs = o->Legs.nCount > OMS_LEGS_MAX ? o->Legs.nCount : 0;
    RecordWriter w;
    uint32_t nExt = (uint32_t)o->Ext.size();
    // Up to OMS_LEGS_MAX legs fit in the fixed part, and only those beyond it add bytes. With no
    // extra legs and 86 bytes of Ext the record is 2000 bytes long.
    uint32_t nLen = 1914 + nExt + (nLegs ? (nLegs - OMS_LEGS_MAX) * OMS_LEG_BYTES : 0);
    w.U32(OMS_FILE_MARKER);
    w.U32(nLen);
    w.U16(0x0101);
    w.U16(0);
    w.U32(o->wDetailCount);
    // This word is at offset 16, the position passed to PlaceRecord below for its superseded bit.
    // Moving a field ahead of it means changing that argument too.
    w.U32(0);
    w.U32(o->bExtHandler ? 1 : 0);
    w.U32(nExt);
    w.Put(&o->Id, sizeof o->Id);
    w.Put(&o->Names, sizeof o->Names);
    w.Put(&o->Terms, sizeof o->Terms);
    w.Put(&o->Aux, sizeof o->Aux);
    w.Put(&o->Executed, sizeof o->Executed);
    w.Put(&o->Reported, sizeof o->Reported);
    w.Put(&o->Aux2, sizeof o->Aux2);
    w.Put(&o->Handling, sizeof o->Handling);
    w.Put(o->Ext.data(), nExt);
    w.Put(&o->Legs, sizeof o->Legs);
    // Makes the buffer exactly as long as the length word says, padding with zeros if needed,
    // because WalkFile finds the next record by that word.
    w.b.resize(nLen);
    int64_t nAt = PlaceRecord(c->OrdFile, &o->nPlace, &o->nStored, nLen, 16, o);
    if (nAt >= 0) WriteAt(c->OrdFile.fp, nAt, w.b.data(), w.b.size(), c->OrdFile.path.c_str(), o);
}

void WriteDetailRecord(COmsDetail* d) {
    if (!d->bPersist) return;
    COmsBookSection* c = d->Order()->pSection;
    if (!OpenDayFile(c, c->DetFile, "det")) return;
    // Must add up to what is put below, as the buffer is not adjusted afterwards. An attachment
    // costs 24 bytes (16 of Uuid, its size and a zero word) plus its data, so 100 bytes of data
    // add 124.
    uint32_t nLen = kDetailHeader + sizeof d->Id + sizeof d->Msg;
    if (d->bHasNames) nLen += sizeof d->Names;
    if (d->bHasAux2) nLen += sizeof d->Aux2;
    for (COmsNode* n : d->Attachments.Items()) nLen += 24 + (uint32_t)static_cast<COmsAttachment*>(n)->Data.size();
    RecordWriter w;
    w.U32(OMS_FILE_MARKER);
    w.U32(nLen);
    w.U16(0x0101);
    w.U16(0);
    w.U32((uint32_t)d->Attachments.Count());
    // Bits 2 and 4 tell whether the optional names and Aux2 blocks are present, since nothing else
    // in the record marks them. Bit 1 is left to PlaceRecord, and the word is at offset 16 as in
    // an order record.
    w.U32((d->bHasNames ? 2u : 0u) | (d->bHasAux2 ? 4u : 0u));
    w.Put(&d->Id, sizeof d->Id);
    if (d->bHasNames) w.Put(&d->Names, sizeof d->Names);
    w.Put(&d->Msg, sizeof d->Msg);
    if (d->bHasAux2) w.Put(&d->Aux2, sizeof d->Aux2);
    for (COmsNode* n : d->Attachments.Items()) {
        COmsAttachment* a = static_cast<COmsAttachment*>(n);
        w.Put(a->Uuid, 16);
        w.U32((uint32_t)a->Data.size());
        w.U32(0);
        w.Put(a->Data.data(), a->Data.size());
    }
    int64_t nAt = PlaceRecord(c->DetFile, &d->nPlace, &d->nStored, nLen, 16, d);
    if (nAt >= 0) WriteAt(c->DetFile.fp, nAt, w.b.data(), w.b.size(), c->DetFile.path.c_str(), d);
}

void CloseSectionFiles(COmsBookSection* c) {
    for (OmsBookFile* f : {&c->OrdFile, &c->DetFile}) {
        if (!f->fp) continue;
        // Cuts off the unused pre-grown part, which has to happen while the stream is open. An
        // unused file is deleted, but after fclose, as the open stream would block it. bTried
        // stays set, so a later record does not reopen the file.
        SetSize(f->fp, f->nUsed);
        fclose(f->fp);
        f->fp = nullptr;
        if (f->nUsed == 0) DeleteFileA(f->path.c_str());
    }
}

void CompactBookFiles(COmsSession* s, const char* pszFolder) {
    if (!s || !pszFolder) return;
    CompactFolder(s, pszFolder, OmsDateNumber());
}
