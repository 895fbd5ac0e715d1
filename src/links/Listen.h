// Listening sockets (UscSocket 0 and 1), client rows (UsrPort 0 to 9) and address allow-lists.
// Dependency rule: as ConPort.h.
#ifndef KD_LINKS_LISTEN_H
#define KD_LINKS_LISTEN_H

#include <stdio.h>

#include "links/ConPort.h"

enum { NUM_USCSOCKETS = 2, NUM_USRPORTS = 10, USC_LINK_PORT = 3520, USC_IDLE_CLOSE_SECONDS = 600 };

struct AclEntry {
    char szAddress[20];
    char szMask[20];
    unsigned long nAddress; // as inet_addr gives it
    unsigned long nMask;
    char cKind;             // 'P' permit, 'D' deny
    AclEntry* pNext;
};

struct UscSocket {
    char szBindAddr[20];    // "AUTO" for any local address (see LinkSettings: the command link
                            // binds loopback unless a setting names another address)
    unsigned short wPort;
    SOCKET hSocket;
    int bCloseRequest;
    int bEnabled;
    int nBlockSize;
    char szName[16];
    unsigned int nHoldingLimit;
    unsigned short wHoldingAfter;
    unsigned short wHoldingGrace;
    int bCompressed;
    int nTls;               // 2: TLS rows
    char szAllowList[256];
    AclEntry* pAllowList;
    unsigned char bListening;
    ConPortStats Stats;
    int bRecord;
    int nIdleCloseSeconds;  // a row with no traffic either way for this long is closed; 0 never
};

struct UsrPort {
    unsigned char bInUse;
    char szPeerAddr[40];
    char szName[16];
    char szStatus[80];
    int nSendRetries;
    int nHeartbeatTicks;
    int nListener;
    SOCKET hSocket;
    ConPortStats Stats;
    unsigned char bCipherOn;
    unsigned char abCipherKey[24];
    des3_ks aRecvSchedule[3];
    unsigned char abRecvFeedback[8];
    des3_ks aSendSchedule[3];
    unsigned char abSendFeedback[8];
    int nSecondsConnected;
    GUID ConnectionId;
    SockBuf InBuffer, OutBuffer, CompInBuffer, CompOutBuffer;
    char szRecordBase[MAX_PATH];
    int bRecordOn;
    FILE* pSendFile;
    FILE* pRecvFile;
    int nCloseCountdown;
    DWORD dwHoldingStart;
    int nLastTraffic;       // bytes in and out (heartbeats left out) at the last second tick
    int nQuietSeconds;      // seconds since that count last moved
};

extern UscSocket g_UscSocket[NUM_USCSOCKETS];
extern UsrPort g_UsrPort[NUM_USRPORTS];

int OpenUscSocket(int nListener);
void CloseUscSocket(int nListener);
bool AcceptUsrPort(int nListener);
int ReadUsrPort(int nRow);
void CloseUsrPort(int nRow);
bool CheckAllowList(int nListener, unsigned long nPeerAddress);
int LoadAllowList(int nListener);
int LoadIpAclFile(const char* pszPath, AclEntry** ppList);
void FreeAllowList(AclEntry** ppList);
// Poll-tick and second-tick parts for listeners and rows.
void WsPollListeners();
void WsPollUsrPorts();
void WsSecondUsrPorts();
// Row part of the poll tick, step 2: every complete line or message of the row to the command
// link (CmdLink.h); a text row whose buffer fills without a line end is closed.
void HandUsrPortInput(int nRow);
// Queues bytes for a row (the command link's lines and messages); 1 queued, 0 refused.
int SendUsrPortBytes(int nRow, const void* pBytes, int nLength);
// The same, with other bytes for the row's traffic recording (a reply whose echo holds a
// password records it masked).
int SendUsrPortBytesAs(int nRow, const void* pBytes, int nLength, const void* pRecorded, int nRecorded);
// Received bytes into the row's traffic recording, when it records: framed rows record what
// they read, text rows each line as the command link received it, its password masked.
void RecordUsrPortReceived(int nRow, const void* pBytes, int nLength);

#endif
