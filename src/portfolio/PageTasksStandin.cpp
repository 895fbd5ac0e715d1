// Temporary: the Orders and Pending Orders pages' service tasks, until those pages' own land.
// They take every event without building a row.
#include "KdfApi.h"

int __cdecl EQ_OrdersSvcTask(KDF_TASK*) { return 0; }
int __cdecl EQ_PendingSvcTask(KDF_TASK*) { return 0; }
