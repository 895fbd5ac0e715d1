// The OMS session of slot 8 and its local order book: books, sections, orders with their child
// orders, execution details and attachments, each named to the server by a client handle that
// the server echoes. The windows read the book only through watchers and update listeners.
// Dependency rule: the link layer's sending and the toolkit's event log and file-name check;
// never a window or frame header.
#ifndef KD_OMS_OMSBOOK_H
#define KD_OMS_OMSBOOK_H

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <deque>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "oms/OmsRecords.h"

enum OmsKind {
    OMS_KIND_SESSION = 256,
    OMS_KIND_BOOK = 512,
    OMS_KIND_SECTION = 768,
    OMS_KIND_ORDER = 1024,
    OMS_KIND_DETAIL = 1280,
    OMS_KIND_LISTENER = 1536,
    OMS_KIND_WATCHER = 1792,
    OMS_KIND_ATTACHMENT = 2048,
    OMS_KIND_SUBSCRIPTION = 2304, // a window's watchers and listeners, outside the tree
};

class COmsList;
class COmsSession;
typedef void (*OmsLogFn)(const char* pszText);

// Every object of the tree, and the watchers and listeners hung on it.
class COmsNode {
public:
    COmsNode(int nKind, COmsNode* pParent);
    virtual ~COmsNode();
    COmsNode(const COmsNode&) = delete;
    COmsNode& operator=(const COmsNode&) = delete;

    COmsList* pListeners = nullptr; // kind 1536, owning, made on first use
    COmsList* pWatchers = nullptr;  // kind 1792, owning, made on first use
    COmsList* pWaiting = nullptr;   // kind 1792, not owning: watchers rechecking this node
    int32_t nKind;
    uint8_t bPersist = 0;
    COmsNode* pParent;
    uint32_t nServerId = 0;
    OmsLogFn pfnLog = nullptr;
    uint32_t aReserved[2] = {0, 0};
    uint32_t hHandle;               // the client handle the server echoes; never reused
};

// A child collection: appended at the end, walked from the front, with the indexes of its kind.
class COmsList {
public:
    COmsList(int nKind, bool bNotOwning);
    ~COmsList();
    COmsList(const COmsList&) = delete;
    COmsList& operator=(const COmsList&) = delete;

    void Append(COmsNode* p);
    bool Remove(COmsNode* p);   // unlinks without destroying; false when absent
    bool Contains(const COmsNode* p) const;
    COmsNode* FindText(const std::string& key) const;
    COmsNode* FindNumber(uint32_t n) const;
    void AddTextKey(const std::string& key, COmsNode* p) { m_text.emplace(key, p); }
    size_t Count() const { return m_items.size(); }
    const std::list<COmsNode*>& Items() const { return m_items; }

    int nKind;
    bool bNotOwning;

private:
    void Unindex(COmsNode* p);
    std::list<COmsNode*> m_items;
    std::unordered_map<std::string, COmsNode*> m_text;
    std::unordered_map<uint32_t, COmsNode*> m_number;
};

// The per-file state of a section's order or detail file.
struct OmsBookFile {
    FILE* fp = nullptr;
    std::string path;
    int64_t nSize = 0;
    int64_t nUsed = 0;
    bool bTried = false;
};

class COmsBook : public COmsNode {
public:
    explicit COmsBook(COmsSession* pSession);
    ~COmsBook() override;
    OmsNameRec Name;
    COmsList Sections{OMS_KIND_SECTION, false};
    FILE* fpName = nullptr;
    std::string namePath;
    bool bNameTried = false;
};

class COmsBookSection : public COmsNode {
public:
    explicit COmsBookSection(COmsBook* pBook);
    ~COmsBookSection() override;
    COmsBook* Book() const { return static_cast<COmsBook*>(pParent); }
    OmsNameRec Name;
    COmsList Orders{OMS_KIND_ORDER, false};    // top-level orders
    COmsList AllOrders{OMS_KIND_ORDER, true};  // every order, child orders too
    FILE* fpName = nullptr;
    std::string namePath;
    bool bNameTried = false;
    OmsBookFile OrdFile, DetFile;
};

class COmsOrder : public COmsNode {
public:
    COmsOrder(COmsNode* pParentNode, COmsBookSection* pSection, COmsSession* pSession);
    COmsOrder* pParentOrder = nullptr;
    COmsBookSection* pSection;
    COmsSession* pSession;
    OmsNamesRec Names;
    OmsAuxRec Aux;
    OmsLegsTable Legs;
    OmsAux2Rec Aux2;
    OmsIdRec Id;
    OmsTermsRec Terms;
    OmsStatusRec Executed, Reported;
    OmsHandlingRec Handling;
    COmsList Details{OMS_KIND_DETAIL, false};
    COmsList Children{OMS_KIND_ORDER, false};
    std::vector<uint8_t> Ext;
    uint32_t nExtKind = 0;
    bool bExtHandler = false;
    int64_t nPlace = -1;
    uint32_t nStored = 0;
    uint16_t wDetailCount = 0;
};

class COmsDetail : public COmsNode {
public:
    explicit COmsDetail(COmsOrder* pOrder);
    COmsOrder* Order() const { return static_cast<COmsOrder*>(pParent); }
    OmsIdRec Id;
    OmsMessageRec Msg;
    bool bHasNames = false, bHasAux2 = false;
    OmsNamesRec Names;
    OmsAux2Rec Aux2;
    COmsList Attachments{OMS_KIND_ATTACHMENT, false};
    int64_t nPlace = -1;
    uint32_t nStored = 0;
};

class COmsAttachment : public COmsNode {
public:
    explicit COmsAttachment(COmsNode* pParentNode);
    uint8_t Uuid[16];
    std::vector<uint8_t> Data;
};

class COmsSession : public COmsNode {
public:
    COmsSession();
    ~COmsSession() override;
    COmsList Books{OMS_KIND_BOOK, false};
    COmsList Strays{OMS_KIND_ATTACHMENT, false}; // attachments announced for no detail
    uint32_t nHighestOrderNo = 0;
    int32_t nUtcOffset = 0;
    int nDayCount = 1;
    std::string folder = "BOOK"; // where the book files live, under the installation folder
};

// ---- Subscriptions ----
typedef int (*OmsNodeFn)(COmsNode* pNode, uintptr_t* pUser);

class COmsSubscription;

class COmsWatcher : public COmsNode {
public:
    COmsWatcher(COmsNode* pRoot, COmsSubscription* pSub);
    ~COmsWatcher() override;
    int nWatchKind = 0;
    OmsNodeFn pfnCallback = nullptr;
    OmsNodeFn pfnFilter = nullptr;
    uintptr_t aUser[8] = {};
    bool bRecheck = false;
    uint8_t bAccepted = 0;
    bool bQueue = false;
    std::deque<COmsNode*> Queue;
    COmsSubscription* pSub;
};

class COmsUpdateListener : public COmsNode {
public:
    COmsUpdateListener(COmsNode* pNode, COmsSubscription* pSub);
    ~COmsUpdateListener() override;
    OmsNodeFn pfnCallback = nullptr;
    uintptr_t aUser[9] = {};
    COmsSubscription* pSub;
};

class COmsSubscription : public COmsNode {
public:
    COmsSubscription();
    ~COmsSubscription() override;
    COmsList Watchers{OMS_KIND_WATCHER, true};
    COmsList Listeners{OMS_KIND_LISTENER, true};
    COmsList Queued{OMS_KIND_WATCHER, true};
};

// ---- The session ----
COmsSession* CreateOmsSession();
void DestroyOmsSession();
COmsSession* CurrentOmsSession();
// One message of slot 8 (type word, length word, body); 0 handled, 5 not an OMS session type.
int DispatchOmsMsg(const void* pMsg, int nSlot);
int DispatchOmsSessionMsg(COmsSession* pSession, int nType, const void* pBody, int nLength, int nSlot);
COmsNode* FindOmsNode(uint32_t hHandle, int nKind); // a live node of that kind, else none
COmsOrder* FindBookOrder(COmsSession* pSession, uint32_t nOrderNo);
COmsDetail* FindCounterpartDetail(const COmsDetail* pDetail);
const char* UtcToLocalTimestamp(const char* pszUtc, int nOffsetSeconds);
void OmsBookLog(const COmsNode* pNode, const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
// A record's fixed-width text field as a string (up to its NUL or its width).
template <size_t N> std::string OmsFieldText(const char (&a)[N]) { return std::string(a, strnlen(a, N)); }
std::string OmsOrderNamesKey(const OmsNamesRec& names, const char* pszClOrdId = nullptr);
const char* OmsNameKey(const OmsNameRec& name, char (&buf)[20]); // "*error*" when missing

// Whether a new session writes its book under "BOOK" (off unless set), and where that folder
// lies (the current directory's "BOOK" unless set).
void SetOmsBookPersistence(bool bOn);
void SetOmsBookFolder(const char* pszFolder);

// ---- Subscriptions ----
COmsWatcher* AddOmsWatcher(COmsNode* pRoot, COmsSubscription* pSub, const uintptr_t* pUser, OmsNodeFn pfnCallback,
                           int nKind, OmsNodeFn pfnFilter, bool bRecheck, bool bQueue);
COmsUpdateListener* AddOmsUpdateListener(COmsNode* pNode, COmsSubscription* pSub, const uintptr_t* pUser,
                                         OmsNodeFn pfnCallback);
int DrainOmsWatcherQueue(COmsWatcher* pWatcher);
void RunOmsUpdateListeners(COmsNode* pNode);
void NotifyOmsAncestors(COmsNode* pNode);

// ---- Order status from released details ----
void ReleaseHeldDetail(COmsOrder* pOrder, COmsDetail* pDetail);
void ApplyDetailToStatus(COmsOrder* pOrder, OmsStatusRec* pStatus, COmsDetail* pDetail, bool bCallExt, bool bChildExecuted);
void ApplyFill(COmsOrder* pOrder, OmsStatusRec* pStatus, OmsMessageRec* pCopy, bool bUpdateCopy, bool bChildExecuted);
void UpdateOpenQuantities(COmsOrder* pOrder, OmsStatusRec* pStatus, bool bChildExecuted);
void UpdateRemainingQuantity(COmsOrder* pOrder, OmsStatusRec* pStatus, bool bChildExecuted);
COmsDetail* FindPendingCancelDetail(const COmsOrder* pOrder);
COmsDetail* FindPendingReplaceDetail(const COmsOrder* pOrder);
bool IsWorkingOrder(const COmsOrder* pOrder);

// ---- Book files ----
void WriteVdbHeader(COmsNode* pBookOrSection);
void WriteOrderRecord(COmsOrder* pOrder);
void WriteDetailRecord(COmsDetail* pDetail);
void CloseSectionFiles(COmsBookSection* pSection);
int64_t LimitedSetFilePointer(FILE* fp, int64_t nOffset, const char* pszPath, const COmsNode* pLogNode);
void CompactBookFiles(COmsSession* pSession, const char* pszFolder);
int64_t FindBookFileEnd(FILE* fp, const char* pszPath, const COmsNode* pLogNode);
int64_t FindOrderFileEnd(FILE* fp, const char* pszPath, const COmsNode* pLogNode);
// The local date as YYYYMMDD (the book files' day); tests may fix it (0 restores the clock).
int OmsDateNumber();
void SetOmsDateNumber(int nDate);

enum : uint32_t { OMS_FILE_MARKER = 0xfefefffe };
enum { OMS_FILE_STEP = 4194304 };

#endif
