// The account allocation library as the frame drives it.
#ifndef KD_FRAME_FRAMEALLOCATIONS_H
#define KD_FRAME_FRAMEALLOCATIONS_H

// "Allocations" (9033): the window for the login domain and account.
void OpenAllocations();
// A message of the allocation server (662, 672, 840 .. 845), the whole frame.
void OnAllocationMessage(const void* pFrame, int nType);
// The login reply (its 60-byte body): the feature word and the defaults-only flag.
void OnAllocationLoginReply(const void* pMsg550);
// The trading link closed, or the program ends.
void UnloadAllocations();

#endif
