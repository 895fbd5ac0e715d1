// Event log and trace files: the program's one daily log writer.
// Dependency rule: includes only <windows.h> and the C runtime; every subsystem may include it.
#ifndef KD_TOOLKIT_EVENTLOG_H
#define KD_TOOLKIT_EVENTLOG_H

#include <windows.h>

// The clock the log reads: local and UTC time of one instant. Tests replace it to fix the time.
typedef void (*EventLogClockFn)(SYSTEMTIME* pLocal, SYSTEMTIME* pUtc);
void SetEventLogClock(EventLogClockFn pfn); // null restores the system clock

// Where each event line is echoed (the Debug Log window); null for none.
typedef void (*DebugLogSinkFn)(int nCode, const char* pszLine);
void SetDebugLogSink(DebugLogSinkFn pfn);

// printf-style; appends one event line to "yyyyMMdd.eve" in the current directory. The file
// stays open between lines (each line written through at once) until the day or the current
// directory changes, or CloseEventLogFile.
void LogEvent(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));
// Writes what batch mode holds and closes the day's file (the program's exit; also at exit).
void CloseEventLogFile();
// Appends one trace line, the text unchanged, to "yyyyMMdd.qqq".
void LogTrace(const char* pszText);

// Batch mode collects event lines in memory; FlushEventLog writes them in one write.
void SetEventLogBatch(bool bOn);
void FlushEventLog();

// While one lives (and no batch was on), the event lines of one key press or click wait in
// memory and go to the file in one write when it ends: the order leaves first. When a window
// opens meanwhile (a box the user answers) or the program crashes, they go at once and the lines
// after go straight to the file again (FlushHeldEventLines).
class EventLinesHeld {
public:
    EventLinesHeld();
    ~EventLinesHeld();
    EventLinesHeld(const EventLinesHeld&) = delete;
    EventLinesHeld& operator=(const EventLinesHeld&) = delete;

private:
    bool m_bOwn;
};
// Writes the lines an EventLinesHeld keeps waiting and ends its wait (nothing when none does).
void FlushHeldEventLines();

// Builds the event line for a text at a given time, advancing the running sum and sequence as
// LogEvent does (without the line feed). Returns its length. Exposed for the log's own tests.
int FormatEventLine(char* pszOut, int cchOut, const char* pszText, const SYSTEMTIME& local,
                    const SYSTEMTIME& utc);
// Resets the running sum and the sequence counter (tests only; the program never does).
void ResetEventLogState();

#endif
