// The object spy "KDSPY": counts GDI objects, device contexts and memory handles created and
// freed through 40 hooked system functions, and shows the counters once a second.
#ifndef KD_FRAME_OBJECTSPY_H
#define KD_FRAME_OBJECTSPY_H

#include <windows.h>

enum { SPY_COUNTERS = 16, SPY_TRACK_MAX = 4096, SPY_HOOKS = 40 };
enum { SPY_OBJECT_ERRORS = 0, SPY_LOAD_FAULTS = 15 };

// Registers "KDSPY", installs the hooks and shows the window minimised; nothing when bEnable is 0.
void StartObjectSpy(HINSTANCE hInstance, int bEnable);
// Zeroes the counters and redirects the import slots of the module; the number of slots hooked.
int InstallObjectHooks(int bEnable);
// The counters: kinds 0 to 15 as the object-type query numbers them; -1 for "Memory Objects".
int SpyCounter(int nKind);
int SpyTrackedCount();
const char* SpyCounterName(int nKind);
HWND ObjectSpyWindow();

#endif
