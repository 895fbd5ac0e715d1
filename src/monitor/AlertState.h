// The program's alert state: the Alerts window whose alert fired last (the alerting window), the
// alert text the notice shows, and the three program-wide option flags; and the links' periodic
// announcement of a pending alert (flash, the "KdAlertNotice" window, the alert sound).
// Dependency rule: includes <windows.h> and the links' tool hooks only.
#ifndef KD_MONITOR_ALERTSTATE_H
#define KD_MONITOR_ALERTSTATE_H

#include <windows.h>

struct AlertFlags {
    int bPopUp = 0;    // announce a pending alert in the notice window
    int bFocus = 0;    // a firing alert activates its Alerts window
    int bOnTop = 0;    // the notice is topmost
};
extern AlertFlags g_AlertFlags;

HWND AlertingWindow();
void SetAlertingWindow(HWND hWnd);
void SetAlertText(const char* pszText);
// The alert text (the links' pfnTriggeredAlertNames).
const char* TriggeredAlertNames();
// Clears the alerting window and the alert text (the links' pfnClearTriggeredAlerts).
void ClearTriggeredAlerts();

// The custom sound file when set and present, played without waiting and without stopping a
// sound already playing; otherwise the information beep. Null or "" for the beep.
void PlayAlertSound(const char* pszCustomFile);
// Sounds played since the start (for tests).
int AlertSoundsPlayed();
// The sound file the announcement plays (from the alert options; "" the beep).
void SetAlertSoundFile(const char* pszFile);

// The links' periodic step: while an alert is pending, flash the alerting window and, with the
// pop-up flag, show the notice and play the sound; none pending: remember the notice's place
// and close it. hFrame is the frame window (the notice's owner and caption).
void AlertAnnouncement(HWND hFrame);
HWND AlertNoticeWindow();   // the notice, or null

#endif
