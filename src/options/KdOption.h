// Option analysis and pricing: the option analytics library's version check and start.
// Dependency rule: includes <windows.h> and toolkit headers; never frame headers.
#ifndef KD_OPTIONS_KDOPTION_H
#define KD_OPTIONS_KDOPTION_H
#include <windows.h>
extern const char kRequiredKdOptionVersion[];   // "1.001 02/18/2011"
// True when the library's version text equals the required one; otherwise shows both versions
// in an "Error" box and answers false.
bool CheckKdOptionVersion();
// Starts the library with the event log as its log function and copies its version text.
void InitKdOption(char* pszVersion, int cch);
BOOL RegisterStrikeBarClass(HINSTANCE hInst);
// Applies a trade-defaults profile to a Spread Trade window.
void ApplySpreadTktDefaults(HWND hWnd, const void* pRecord, bool bSameKindOnly);
#endif
