// Temporary: the batch files and the send path are not built yet. The commands run their own
// checks in the screen and end here with a log line; no batch file is listed.
#include "batch/BatchFiles.h"

#include "toolkit/EventLog.h"

void ListBatchFiles(HWND hCombo, const char*)
{
    if (hCombo) SendMessageA(hCombo, CB_RESETCONTENT, 0, 0);
}

bool LoadBatchFile(HWND, const char* pszName)
{
    LogEvent("Batch file %s: loading batch files is not built yet", pszName ? pszName : "");
    return false;
}

void SaveBatchFile(HWND, const char* pszName)
{
    LogEvent("Batch file %s: saving batch files is not built yet", pszName ? pszName : "");
}

void DeleteBatchFile(const char* pszName)
{
    LogEvent("Batch file %s: deleting batch files is not built yet", pszName ? pszName : "");
}

bool BatchFileExists(const char*) { return false; }

void SendBatch(HWND) { LogEvent("Send Batch: sending batches is not built yet"); }
void SubmitBatchRow(HWND, int) { LogEvent("Send Single Order: sending batch rows is not built yet"); }
void CancelLastBatch(HWND) { LogEvent("Cancel Last Batch: cancelling batches is not built yet"); }
