// Temporary: no Batch Order window exists yet.
#include "batch/Batch.h"
void ApplyBatchDefaults(HWND, const void*, bool) {}
