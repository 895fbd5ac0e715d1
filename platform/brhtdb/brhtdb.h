// BRHTDatabase: keyed record bases in memory, shared by the main program's account database and
// the work-order libraries. A base keeps copies of its records, each with one text per key, in
// several numbered indexes: index 0 in arrival order, index k (1 .. key count) in the byte order
// of key k (records with equal keys in arrival order), and views defined with DbAddView.
//
// Rules callers rely on:
//  - A stored record never moves: callers keep the pointers the base returns and write through
//    them until the record is deleted or the base emptied.
//  - Keys may repeat (every account without a slot shares the slot key "-001").
//  - Records of one base may differ in size unless the base was made with a fixed size.
//  - A find position survives deletions: it remembers where it stood, not a record.
// Dependency rule: the C runtime and <string> only; nothing of the main program.
#ifndef BRHTDB_H
#define BRHTDB_H

#include <string>

#ifdef BRHTDB_BUILD
#define BRHTDB_API __declspec(dllexport)
#else
#define BRHTDB_API __declspec(dllimport)
#endif

struct tdDbase;       // one base; a handle for its callers
struct tdDbFindState; // an open find position
typedef tdDbFindState* tdDbFind;

// notify(code, index, row, user): 1 a row was inserted, 2 deleted, 3 updated, 999 the base was
// closed. A change is told once per index that holds the record, with its row in that index:
// index 0 (arrival order) first, then the key indexes in number order, then the views that
// list it. Called synchronously on the changing thread.
enum { DB_NOTIFY_INSERT = 1, DB_NOTIFY_DELETE = 2, DB_NOTIFY_UPDATE = 3, DB_NOTIFY_CLOSED = 999 };
typedef int (*tdDbNotifyFn)(int nCode, int nIndex, int nRow, void* pUser);

// The duplicate rule of DbAddEntryChar's last argument: DB_DUP_ALLOW stores the record whatever
// its keys; DB_DUP_UNIQUE1 refuses a record whose key 1 is already present.
enum { DB_DUP_ALLOW = -2, DB_DUP_UNIQUE1 = -1 };

enum { DB_MAX_KEYS = 8, DB_MAX_KEY_TEXT = 255 };

extern "C" {

// A new base with nKeys keys (1 .. DB_MAX_KEYS). With bFixed set every record is nRecSize bytes
// (nMaxSize, when not 0, must equal it); otherwise sizes are free. The other arguments are
// reserved and must be 0. Null on bad arguments or no memory.
BRHTDB_API tdDbase* DbAdd(int nKeys, int nReserved1, int bFixed, int nRecSize, int nMaxSize,
                          int nReserved5, int nReserved6, int nReserved7, int nReserved8);
// Stores a copy of the record (nSize bytes) under the key texts: apszKeys[i] is the text of key
// number anKeyNos[i] (1 .. the base's key count); keys not given are empty. Key texts longer than
// DB_MAX_KEY_TEXT are refused. Returns the stored copy, or null.
BRHTDB_API void* DbAddEntryChar(tdDbase* pBase, const void* pRecord, int nSize,
                                const char* const* apszKeys, const int* anKeyNos, int nKeyCount,
                                int nDupRule);
// The first record whose key nKeyNo equals the text; with the empty text, the first record in
// key order. With pFind, opens (or reuses) a find position there for DbFindNextEntry.
BRHTDB_API void* DbFindEntryChar(tdDbase* pBase, int nKeyNo, const char* pszKey, int nReserved,
                                 tdDbFind* pFind);
// The record after the find position in the same key order, or null at the end.
BRHTDB_API void* DbFindNextEntry(tdDbase* pBase, int nReserved, tdDbFind* pFind);
BRHTDB_API int DbCloseFind(tdDbase* pBase, tdDbFind* pFind);
// Deletes the first record whose key nKeyNo equals the text: 1, or 0 when none.
BRHTDB_API int DbDelEntryChar(tdDbase* pBase, int nKeyNo, const char* pszKey);
// Deletes the record the pointer names (one the base returned): 1, or 0 when not stored here.
BRHTDB_API int DbDelEntry(tdDbase* pBase, const void* pRecord);
// bDelete 1: deletes the base (the handle dies); 0: empties it and keeps the handle.
BRHTDB_API int DbDel(tdDbase* pBase, int bDelete);
// Size in bytes of a stored record, -1 when the pointer is not one of the base's.
BRHTDB_API int DbEntrySize(tdDbase* pBase, const void* pRecord);
// Gives a stored record a new text for key nKeyNo; the record stays where it is. 1, or 0.
BRHTDB_API int DbSetEntryKey(tdDbase* pBase, const void* pRecord, int nKeyNo, const char* pszKey);
// Tells the notify functions that the caller changed a stored record in place.
BRHTDB_API int DbNotifyUpdate(tdDbase* pBase, const void* pRecord);

BRHTDB_API int DbAddNotifyFunc(tdDbase* pBase, tdDbNotifyFn pfn, void* pUser);
BRHTDB_API int DbRemoveNotifyFunc(tdDbase* pBase, tdDbNotifyFn pfn, void* pUser);
// Rows of an index (0 arrival order, 1 .. keys, or a view); 0 for an unknown index.
BRHTDB_API int DbNoEntriesByIndex(tdDbase* pBase, int nIndex);
// The record at a row (0-based) of an index, or null.
BRHTDB_API void* DbGetEntryByIndex(tdDbase* pBase, int nIndex, int nRow);

} // extern "C"

// Defines view nViewIndex (above the key count) as the records whose key nBaseIndex equals the
// text, in that key's order. Redefining a view replaces it. False on bad arguments.
BRHTDB_API bool DbAddView(tdDbase* pBase, int nBaseIndex, int nViewIndex, const std::string& key);

#endif
