// The pending option state: the 1,360-byte option block an Option Analysis window is created
// from, and the one a layout stores for each option view.
// Dependency rule: includes <windows.h>, <stdio.h> and toolkit headers; never frame headers.
#ifndef KD_OPTIONS_OPTIONBLOCK_H
#define KD_OPTIONS_OPTIONBLOCK_H

#include <windows.h>

#include <stdio.h>

const int kOptionBlockSize = 1360;
// An option view's block holds the 1,360 bytes this far into it.
const int kOptionBlockOffset = 52;

extern BYTE g_PendingOptionBlock[kOptionBlockSize];
extern bool g_bOptionBlockPending;     // a replay has read a block that no view has taken yet

// An option view's own block (the pending bytes at kOptionBlockOffset), null when it cannot be
// made; its release; and its 1,360 bytes written to a layout (false when a write failed).
void* CopyPendingOptionBlock();
// A block of zeros for a window opened without one.
void* NewOptionBlock();
void FreeOptionBlock(void* p);
bool WriteOptionBlock(const void* pBlock, FILE* f);

#endif
