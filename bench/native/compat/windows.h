// The few file-handle calls of the C-runtime cores, for the host-native benchmark build only:
// the old handle reads and writes map to the host's descriptors. The program itself is built
// against the real headers.
#pragma once
#include <unistd.h>
typedef const char* LPCCH;
#define HFILE_ERROR (-1)
static inline long _lwrite(int h, LPCCH p, unsigned n) { return (long)write(h, p, n); }
static inline long _lread(int h, void* p, unsigned n) { return (long)read(h, p, n); }

// The file replacement's calls (FileReplace.cpp) over the host's.
#include <stdio.h>
#include <sys/stat.h>
typedef unsigned long DWORD;
typedef int BOOL;
typedef const char* LPCSTR;
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#define FILE_ATTRIBUTE_READONLY 0x01
#define FILE_ATTRIBUTE_DIRECTORY 0x10
#define MOVEFILE_REPLACE_EXISTING 0x01
#define MOVEFILE_WRITE_THROUGH 0x08
static inline DWORD GetFileAttributesA(LPCSTR p)
{
    struct stat st;
    if (stat(p, &st) != 0) return INVALID_FILE_ATTRIBUTES;
    return (S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : 0) | (access(p, W_OK) != 0 ? FILE_ATTRIBUTE_READONLY : 0);
}
static inline BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD) { return rename(from, to) == 0; }
static inline BOOL DeleteFileA(LPCSTR p) { return unlink(p) == 0; }
