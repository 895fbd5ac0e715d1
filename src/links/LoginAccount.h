// The login account: its place in the account database and the record store, the current
// account mark, the switch of the login account and the account monitor registration.
// Dependency rule: as ConPort.h.
#ifndef KD_LINKS_LOGINACCOUNT_H
#define KD_LINKS_LOGINACCOUNT_H

// Bits of the record store account record's flags byte.
enum {
    ACCT_LOGINREQ = 0x01,
    ACCT_LOGINRDY = 0x02,
    ACCT_MONITOR = 0x08,
    ACCT_CURRACCT = 0x10,
    ACCT_FORCEDMONITOR = 0x20
};
enum { CAP_MONITOR = 0x100 };
// The account monitor list's entry that names slot 9, the account monitor link; never an account.
#define MONITOR_SLOT_NAME "**MONITOR**"

extern bool g_bAccountChangeInProgress;
// The login account's rights to the Spindrel windows (bit 26 of its flag word) and to the pairs
// window (bit 31); 0 before login and after logout.
extern int SpindrelRight;
extern int PairsRight;
// Sets both rights from the login account's flag word (0 clears them). The frame's account
// switches call it with the word they decode, so the rights and the switches never disagree.
void SetLoginAccountRights(unsigned int uFlagWord);

int ActivateLoginAccount(const char* pszAccount);
int ChangeLoginAccount(const char* pszAccount);
int SwitchCurrentAccount(int nMode);
// 0 registered and sent (or an add refused without the monitor permission), 1 already
// registered, 2 login already requested, 3 left on as forced monitor, -1 failure.
int AddAccToMonitor(const char* pszAccount, bool bAdd, bool bForced);

#endif
