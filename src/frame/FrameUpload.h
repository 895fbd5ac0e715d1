// The program-wide feed request packet and the file upload to the feed server.
// Dependency rule: as Frame.h.
#ifndef KD_FRAME_FRAMEUPLOAD_H
#define KD_FRAME_FRAMEUPLOAD_H

#include <windows.h>

#include "feed/Feed.h"

// Filled by its callers, then sent with SendRequestPacket (length field 128 on the wire).
extern tdRequestRec g_RequestPacket;
int SendRequestPacket(int nSlot);
// Sends a record that starts with its own 4-byte head {uint16 type, uint16 length} on a slot as
// it stands: the head's length plus the head's 4 bytes, counted as one message. 1 when queued.
int SendRawPacket(const void* pRecord, int nSlot);
// Sends a file of the current directory to the feed: request 37 (its name), a request 38 per
// block of up to 100 bytes (the byte count at 116), request 39. Nothing when it does not open.
void UploadFileToFeed(const char* pszName);
// A quote snapshot (request 1) or a Level II snapshot (request 78) of a symbol on slot 0. With an
// owner window, an unregistered symbol (or, for Level II, one without a live book) is refused
// with a message box over it; without one the request goes out all the same. 1 when queued.
int RequestLevel2Snapshot(const char* pszSymbol, bool bQuoteSnapshot, HWND hOwner);

#endif
