// The few file-handle calls of the C-runtime cores, for the host-native benchmark build only:
// the old handle reads and writes map to the host's descriptors. The program itself is built
// against the real headers.
#pragma once
#include <unistd.h>
typedef const char* LPCCH;
#define HFILE_ERROR (-1)
static inline long _lwrite(int h, LPCCH p, unsigned n) { return (long)write(h, p, n); }
static inline long _lread(int h, void* p, unsigned n) { return (long)read(h, p, n); }
