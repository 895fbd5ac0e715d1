// The agreement dialog and its answer 936, the password states of the login answers, and the
// Change Account Password dialog with its message 630.
// Dependency rule: link-layer headers, <windows.h> and the view kit.
#ifndef KD_LINKS_LOGINDIALOGS_H
#define KD_LINKS_LOGINDIALOGS_H

#include <windows.h>

enum { VIEW_AGREEMENT = 9590, VIEW_CHANGE_PASSWORD = 9670 };
enum { AGREE_DECLINED = 1, AGREE_ACCEPTED = 2, AGREE_CANCELLED = 3, AGREE_CLOSED = 4, AGREE_LOGGED_OUT = 5 };

struct AgreementDialogRec {
    char szCaption[128];
    char szUser[128];
    char szPassword[128];
    char szPath[MAX_PATH];
    int nResult;
    int nDocType;
};

int ShowAgreementDialog(HWND hParent, AgreementDialogRec* pRec);
// The agreement of the stored request (message 937) once its document has arrived: the dialog
// with the document's file name as caption and the request's document type; its answer sends 936
// and the login goes on.
int ShowAgreementForRequest(HWND hParent, const char* pszPath);
void SendAgreementResult(bool bAccepted, const char* pszDomain, const char* pszUser, const char* pszPassword,
                         const char* pszRequestText);
void AcceptAgreement();
void DeclineAgreement();

int ShowChangePasswordDialog(HWND hParent, bool bForced);
// Checks the three fields of the change dialog; null when they may be sent, else the text and
// caption of the refusal.
const char* CheckNewPassword(const char* pszCurrent, const char* pszNew, const char* pszRepeat,
                             const char** ppszCaption);
bool SendPasswordChange(const char* pszCurrent, const char* pszNew);

void ProcessLoginResult(const char* pResult220);
void ProcessPasswordChangeResult(const char* pBody, int nLen);
void ProcessQueuedDirectoryReply(const char* pMsg);
// Registers the pump handlers of the login (63, 95, 96, 60, 630, 962).
void InstallLoginPumpHandlers();

#endif
