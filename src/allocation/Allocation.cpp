// Temporary: the allocation library is not built yet; there is no window to unload.
#include "allocation/Allocation.h"
void UnloadPoolpane() {}
