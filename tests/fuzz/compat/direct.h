// The C runtime's folder calls, over the host's.
#ifndef KD_FUZZ_COMPAT_DIRECT_H
#define KD_FUZZ_COMPAT_DIRECT_H
#include <sys/stat.h>
#include <unistd.h>
#define _mkdir(p) mkdir((p), 0777)
#define _getcwd getcwd
#define _chdir chdir
#endif
