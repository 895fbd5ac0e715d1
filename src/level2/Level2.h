// Level II montage: the entry points the frame calls.
// Dependency rule: includes <windows.h> and toolkit headers; never frame headers.
#ifndef KD_LEVEL2_LEVEL2_H
#define KD_LEVEL2_LEVEL2_H
#include <windows.h>
const int kWindowStateSize = 1492;
// Reads the 1492-byte record stored under key text + number in "oentry.ctl"; 1492 when read.
int LoadWindowState(void* pRec, int nNumber, const char* pszKey);
// Applies a trade-defaults profile to a Level II window (only when the window's profile kind
// equals the record's with bSameKindOnly).
void ApplyLevel2Defaults(HWND hWnd, const void* pRecord, bool bSameKindOnly);
#endif
