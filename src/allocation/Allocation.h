// Account allocation library: the entry points of the frame.
// Dependency rule: includes <windows.h>; never frame headers.
#ifndef KD_ALLOCATION_ALLOCATION_H
#define KD_ALLOCATION_ALLOCATION_H
void UnloadPoolpane();
#endif
