// Temporary: the keyed control file "oentry.ctl" comes with the Level II issue; until then no
// key has a stored record, so no key is a hot key.
#include "level2/Level2.h"
int LoadWindowState(void*, int, const char*) { return 0; }
void ApplyLevel2Defaults(HWND, const void*, bool) {}
