// Batch and pairs trading: the entry points the frame calls.
// Dependency rule: includes <windows.h> and toolkit headers; never frame headers.
#ifndef KD_BATCH_BATCH_H
#define KD_BATCH_BATCH_H
#include <windows.h>
// Copies a trade-defaults record into a Batch Order window's data.
void ApplyBatchDefaults(HWND hWnd, const void* pRecord, bool bSameKindOnly);
#endif
