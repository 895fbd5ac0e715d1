// Temporary: no Pairs window answers the profile setup yet.
#include "batch/Batch.h"
bool ReadPairsProfileRecord(HWND, void*) { return false; }
