// Temporary: no Batch Order window exists yet.
#include "batch/Batch.h"
void ApplyBatchDefaults(HWND, const void*, bool) {}
int OpenBatchForSymbolList(const char*, const char*, int) { return 0; }
bool ReadBatchProfileRecord(HWND, void*) { return false; }
bool ReadPairsProfileRecord(HWND, void*) { return false; }
