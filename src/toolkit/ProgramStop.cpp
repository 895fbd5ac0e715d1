/*
 * Keeps one process-wide handler pointer that StopProgram calls without a null check, which holds
 * because it starts as PlainStop and installing null puts PlainStop back.
 */
#include "toolkit/ProgramStop.h"

#include <windows.h>

#include "toolkit/EventLog.h"

namespace {

void PlainStop(const char* pszText, int nExitCode) {
    LogEvent("%s", pszText ? pszText : "");
    ExitProcess(static_cast<UINT>(nExitCode));
}

ProgramStopHandler g_pfnStop = PlainStop;

}  // namespace

ProgramStopHandler SetProgramStopHandler(ProgramStopHandler pfn) {
    ProgramStopHandler pfnOld = g_pfnStop;
    g_pfnStop = pfn ? pfn : PlainStop;
    return pfnOld;
}

void StopProgram(const char* pszText, int nExitCode) { g_pfnStop(pszText, nExitCode); }
