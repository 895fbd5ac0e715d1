// The About box (view 5579) with its connection diagnostics button.
#ifndef KD_FRAME_ABOUTBOX_H
#define KD_FRAME_ABOUTBOX_H

#include <windows.h>

class CServerDiagWnd;

// Runs the About view modally; its end code (0 when it could not be shown).
int ShowAboutBox(HWND hParent);
// Stops an active diagnostics run (the About box's button reads "Diagnostics" again); with
// bDiscard the diagnostics window is let go: closed first when bClose is set, then deleted.
void CloseDiagnosticsWindow(HWND hAbout, bool bDiscard, bool bClose);
// The diagnostics window of the About box, or null; whether a run it started is active.
CServerDiagWnd* AboutDiagnosticsWindow();
bool AboutDiagnosticsRunning();
// The build's date and time texts ("Feb 17 2012", "15:38:46"), and the build number of a
// date text: YYMMDD, 0 for a month that is not one of "Jan" to "Dec".
const char* ProgramBuildDate();
const char* ProgramBuildTime();
long BuildNumberOfDate(const char* pszDate);

// Until the links keep it: the server version of the login answer (0 before login).
extern long g_nServerVersion;
// Until the option analysis work keeps them: the extended option logging switch (Ctrl+L flips
// it) and the account's library flag (the "GDA Library:" line shows only with it).
extern bool g_bExtendedOptionLogging;
extern bool g_bAccountLibraryFlag;

#endif
