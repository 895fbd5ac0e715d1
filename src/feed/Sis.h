// The fundamental master list: the feed server's named sections of fundamental fields, the
// values of one section for one symbol on demand, the subscribers that draw them, and the
// file "refml.sis" that remembers the last list so that new fields can be marked.
// Dependency rule: the C and C++ runtimes and the feed's own headers; requests and window
// messages go through IFeedHost.
#ifndef KD_FEED_SIS_H
#define KD_FEED_SIS_H

#include <stddef.h>
#include <stdint.h>

#include <string>

// A section's field-id block: as it travels in a kind 2 request.
struct tdSisFieldIds {
    uint16_t nSection;
    uint16_t nCount;
    uint16_t anIds[2040];
    uint16_t nEnd;        // always 0
};
static_assert(sizeof(tdSisFieldIds) == 4086, "tdSisFieldIds is 4,086 bytes");
static_assert(offsetof(tdSisFieldIds, nCount) == 2, "tdSisFieldIds.nCount");
static_assert(offsetof(tdSisFieldIds, anIds) == 4, "tdSisFieldIds.anIds");
static_assert(offsetof(tdSisFieldIds, nEnd) == 4084, "tdSisFieldIds.nEnd");

// Message 46's body.
struct tdSisRequest {
    uint8_t abHead[8];
    uint16_t nKind;       // SIS_REQ_*
    uint8_t abBlock[4084];
    uint16_t nLast;       // kind 2: the field-id block's last word
};
static_assert(sizeof(tdSisRequest) == 4096, "message 46's body is 4,096 bytes");
static_assert(offsetof(tdSisRequest, nKind) == 8, "tdSisRequest.nKind");
static_assert(offsetof(tdSisRequest, abBlock) == 10, "tdSisRequest.abBlock");
static_assert(offsetof(tdSisRequest, nLast) == 4094, "tdSisRequest.nLast");

// The fixed head of message 117; entries start at 20 (kind 1) or 32 (kind 3).
struct tdSisReplyHead {
    uint8_t abHead[8];
    uint16_t nKind;       // 1 master list part, 3 section data
    uint16_t nStatus;     // SIS_ST_*
    uint16_t nCount;      // kind 1: entries of the part; kind 3: group count
    uint8_t abPad14[6];
    int32_t nSection;     // kind 3
    int32_t nValues;      // kind 3: values per symbol
    int32_t nRecords;     // kind 3: symbol records
};
static_assert(sizeof(tdSisReplyHead) == 32, "tdSisReplyHead");
static_assert(offsetof(tdSisReplyHead, nKind) == 8, "tdSisReplyHead.nKind");
static_assert(offsetof(tdSisReplyHead, nStatus) == 10, "tdSisReplyHead.nStatus");
static_assert(offsetof(tdSisReplyHead, nCount) == 12, "tdSisReplyHead.nCount");
static_assert(offsetof(tdSisReplyHead, nSection) == 20, "tdSisReplyHead.nSection");
static_assert(offsetof(tdSisReplyHead, nValues) == 24, "tdSisReplyHead.nValues");
static_assert(offsetof(tdSisReplyHead, nRecords) == 28, "tdSisReplyHead.nRecords");

enum {
    MSG_SIS_REQUEST = 46, MSG_SIS_REPLY = 117, MSG_SIS_SAVE = 118, MSG_SIS_LOAD = 119,
    SIS_REPLY_BYTES = 10244,   // the most of a reply that is read
    SIS_MAX_FIELD_IDS = 2040,
    SIS_LIST_PART_AT = 20, SIS_DATA_AT = 32,
    SIS_REQ_LIST = 1, SIS_REQ_FIELDS = 2, SIS_REQ_DATA = 3,
    SIS_ST_MORE = 0, SIS_ST_NO_LISTS = 1, SIS_ST_BAD_SYMBOL = 2, SIS_ST_LAST = 4, SIS_ST_UNAVAILABLE = 5,
    SIS_KIND_HEADER = 1,
    // Results of the file, the reply and the subscriptions.
    SIS_ERR_EMPTY_SYMBOL = 3, SIS_ERR_MEMORY = 2, SIS_ERR_DUPLICATE = 6, SIS_ERR_NOT_FOUND = 5,
    SIS_FILE_EMPTY_LIST = 7, SIS_FILE_SHORT = 8, SIS_FILE_MISSING = 9, SIS_FILE_NO_LIST = 10,
    SIS_ERR_NO_SECTION = 14, SIS_ERR_REFUSED = 15,
    // SisState
    SIS_STATE_LOADED = 11, SIS_STATE_INCOMPLETE = 12, SIS_STATE_EMPTY = 13, SIS_STATE_DISABLED = 16
};

// Events (subscriber mask bits) and the window messages that carry them.
enum : uint32_t {
    SIS_EV_LIST = 1, SIS_EV_FIELDS = 2, SIS_EV_DATA = 4,
    SIS_EV_REQUESTED = 0x10000000, SIS_EV_SENT = 0x20000000, SIS_EV_CLOSED = 0x40000000,
    SIS_EV_SAVED = 0x80000000u
};
enum { UM_SIS_LIST = 9570, UM_SIS_FIELDS = 9571, UM_SIS_DATA = 9572, UM_SIS_SAVED = 9574,
       UM_SIS_CLOSED = 9575, UM_SIS_SENT = 9576, UM_SIS_REQUESTED = 9577 };

extern const char SisNoDataText[]; // "---  "
extern const char SisFileName[];   // "refml.sis"

// One entry of the master list: a section header or a field.
struct SisEntry {
    int32_t nFieldId;
    int32_t nFormat;
    int32_t nExtra;
    int32_t nKind;        // 1 header; 0 or -1 a label without data; else a data field
    int32_t nSection;     // the service's section number
    uint8_t bNew;         // not in the previous saved list
    std::string section;  // headers only
    std::string label;
    std::string name;
    std::string description;
};

typedef int(__cdecl* SisCallback)(intptr_t nUser, uint32_t uEvent, int nParam, const char* pszSymbol);

// ---- master list and data ----
bool LoadSisMasterList();
void StartSisMasterList(bool bFlag);
int SaveSisMasterList();                  // 0, or a SIS_FILE_* result
int HandleSisReply(const char* pMsg);     // a framed message 117; 0, or why it was refused
int RequestSisSymbol(const char* pszSymbol);
// Whether the symbol's fundamental data record is there; when it is not, it is made (asked for)
// and the answer is false. False for an empty symbol.
bool SisSymbolDataReady(const char* pszSymbol);
int SendSisDataRequest(int nSection, const char* pszSymbol);
bool RequestSisData(int nSection, const char* pszSymbol);
const char* SisFieldText(const char* pszSymbol, int nSection, int nField);
int SisState();
bool SisEnabled();
bool SisListFlag();
bool SisReplySeen();
bool SisRequestInFlight(int* pnSection);
void MarkSisSymbolValid(const char* pszSymbol, int nIndex = -1);
void RecheckSisSymbol(bool bFlag);
void FreeSisData();
void FreeSisAll();
// Reads "refml.sis" into the previous list: 0, SIS_FILE_MISSING, or SIS_FILE_SHORT (the file
// is then deleted). The previous list is what the next completed list is compared with.
int ReadSisFile();
int SisPreviousCount();

// ---- accessors (bounds-tested) ----
int SisEntryCount();
int SisSectionCount();
const SisEntry* SisFieldAt(int nPosition);
const SisEntry* SisSectionAt(int nSection);
const char* SisSectionName(int nSection);
int SisSectionFieldCount(int nSection);
const SisEntry* SisSectionFieldAt(int nSection, int nField);
int SisSectionStart(int nSection);          // flat position of the header, -1
const tdSisFieldIds* SisSectionFieldIds(int nSection);
int FindSisFieldInSection(int nSection, int nFieldId);
int FindSisFieldByName(int nSection, const char* pszName);
const SisEntry* FindSisEntryByName(const char* pszName);
int FindSisSectionByName(const char* pszName);
int SisFieldFormat(int nSection, int nField);
int SisFieldKind(int nSection, int nField);
int SisFieldExtra(int nSection, int nField);
const char* SisFieldLabel(int nSection, int nField);
const char* SisFieldName(int nSection, int nField);
const char* SisFieldDescription(int nSection, int nField);
const char* SisShownName(const SisEntry* pEntry);

// ---- subscriptions ----
int SubscribeSisData(intptr_t nUser, int nSection, uint32_t uMask, const char* pszSymbol,
                     SisCallback pfn, int nOverride);
void UnsubscribeSisData(intptr_t nUser);
void NotifySisSubscribers(uint32_t uEvent, int nParam, const char* pszSymbol);
int SisSubscriberCount();

// The feed slot opened or closed: the list is asked for, or saved (then event 0x40000000).
void OnSisFeedSlot(bool bOpen);

#endif
