// The start of a benchmark over the record store: a throw-away folder under the temporary
// directory made current, the event log written in batches, and the store answering.
#ifndef KD_BENCH_BENCHSTORESESSION_H
#define KD_BENCH_BENCHSTORESESSION_H

#include <windows.h>
#include <stdio.h>
#include <string.h>

#include "links/Kdf.h"
#include "toolkit/EventLog.h"

// False, with a line saying so, when the store does not answer.
inline bool BeginStoreBench(const char* pszFolder) {
    char szDir[MAX_PATH];
    DWORD n = GetTempPathA(sizeof szDir, szDir);
    if (n == 0 || n + strlen(pszFolder) + 1 > sizeof szDir) {
        printf("no temporary folder\n");
        return false;
    }
    strcat(szDir, pszFolder);
    CreateDirectoryA(szDir, nullptr);
    SetCurrentDirectoryA(szDir);
    SetEventLogBatch(true);
    if (g_Kdf.CheckKdfApiVersion() != 0) {
        printf("the record store does not answer\n");
        return false;
    }
    return true;
}

#endif
