// Temporary: the Closed Positions and Stake Keeper pages' service tasks, until those pages land.
// They take every event without building a row.
#include "KdfApi.h"

int __cdecl EQ_ClosedPositionsSvcTask(KDF_TASK*) { return 0; }
int __cdecl EQ_StakewellSvcTask(KDF_TASK*) { return 0; }
