// Temporary: the option analytics library is not linked yet, so the program reports the
// required version as its own; its own issue loads the library and asks it.
#include "options/KdOption.h"

#include <string.h>

const char kRequiredKdOptionVersion[] = "1.001 02/18/2011";

bool CheckKdOptionVersion() { return true; }

void InitKdOption(char* pszVersion, int cch) {
    if (cch > 0) lstrcpynA(pszVersion, kRequiredKdOptionVersion, cch);
}

BOOL RegisterStrikeBarClass(HINSTANCE) { return TRUE; }
void ApplySpreadTktDefaults(HWND, const void*, bool) {}
