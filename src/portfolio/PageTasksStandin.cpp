// Temporary: the Pending Orders page's service task, until that page's own lands.
// It takes every event without building a row.
#include "KdfApi.h"

int __cdecl EQ_PendingSvcTask(KDF_TASK*) { return 0; }
