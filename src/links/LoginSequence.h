// The server logins: per slot the gateway login (5000 with the login digest) or the link's
// direct login, the follow-up messages, and the servers' answers (962, 5001, 551).
// Dependency rule: as ConPort.h.
#ifndef KD_LINKS_LOGINSEQUENCE_H
#define KD_LINKS_LOGINSEQUENCE_H

#include <windows.h>

#include <stdint.h>

#include "links/LoginMsgs.h"

// What the frame tells the links about the program (set when the connection window is made).
struct LoginProgramInfo {
    int nBuild;         // build number
    int nInstallType;   // installation type
    int nVersionSetting;// the "Version Number" developer setting; 0 means 9 on the wire
};
extern LoginProgramInfo g_LoginProgram;
int LoginProtocolVersion(); // the setting, 9 when it is 0

// Login flags.
extern bool g_bPasswordExpired;   // the password must be changed; keeps slot 8 held
extern bool g_bOmsStarted;        // slot 8 has been released once
// OMS mode 1 named by the account's login reply after the login result: slot 8 is pointed at
// the directory's OMS server and released, once.
void ReleaseOmsStoreSlot();
extern bool g_bForcedPasswordChange;
extern int g_nPasswordWarnings;   // about-to-expire answers since the program started
extern bool g_bSupportUser;       // user name begins with '!': the status thread draws
extern bool g_bConnDiagOn;        // "Connection Diagnostics" ticked at the last Connect
extern bool g_bSupportMenus;      // the directory said the user is a support user
// Told every answer on a support user: granted (user name begins with '!') or not (the frame's
// developer and support tools; null for none).
extern void (*g_pfnToolAccess)(bool bGranted);
// The login reply's capability bits (the order-server handler sets them): 0x100 monitor.
extern unsigned int g_nLoginCapabilities;
extern bool g_bOmsWanted;         // the OMS link is wanted (mode 2)
// The frame window that gets UM_LINK_LOGINSTATE and UM_LINK_AFTERLOGIN (null: the links call the logins
// themselves, as the frame would).
extern HWND g_hLoginFrame;
// The frame's own numbers for its login-state and after-login messages.
enum { UM_LINK_LOGINSTATE = 5327, UM_LINK_AFTERLOGIN = 5916 };
// To the frame's top tool bar (the control bar) after a login.
enum { UM_LINK_BUTTONSTATE = 2126 };

// The frame's login-state handler (lParam 0 directory, else feed).
void OnLoginStateMessage(LPARAM lParam);

void LoginDirectoryServer();
void LoginFeedServer();
void LoginTradeServer(int nSlot);
void SendOmsLogin();
void SendAccMonLogin();
int SendDnsLogin();
int SendDirectoryLogin();
int SendFeedLogin();
int SendFeedLogon(bool bLowerCaseUser);
int SendClLogin();
int SendAccountLogin();
void SendMonitorAccount(const Msg525Body* pBody);
void SendLoginNotice(int nSlot);
void SendAccountRequest(int nSlot, const char* pszAccount);
void SendClientVersion(int nSlot);
void RequestAccountDetails(const char* pszAccount);

void ProcessGatewayReply(const char* pBody, int nLen);
void ProcessDirectoryReply(const char* pBody, int nLen);
void ProcessConnNotice(const char* pBody, int nLen);
void FeedLoginDone();
void FeedLoginAccepted();
void FeedLoginRefused();

// Fills a 5000 body for a key: header, and for every variant but the trading one the digest.
// Returns the body length to send (320 or 321).
int BuildGatewayLogin(Msg5000Body* pBody, const char* pszKey);

// A copy of an outbound or inbound body for the log, the trace, the recording and the tap:
// passwords and digests are blanked. The wire keeps what the servers must speak.
void MaskWireSecrets(int nType, uint8_t* pBody, int nLen);

// Copies a text field of at most nMax characters (upper-cased when asked) into a zeroed field.
void PutLoginText(char* pField, const char* pszText, int nMax, bool bUpper);

#endif
