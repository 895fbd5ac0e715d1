#pragma once
// The internal-consistency stop shared by the code below the frame (the charts, the chart
// library): it records a diagnostic text and ends the program with an exit code of its own.
// The frame installs the handler that writes the crash report and ends the process; the code
// below it only calls StopProgram.

// The handler: records pszText and ends the program with nExitCode. A handler that returns
// (a test's) leaves the caller to carry on with its safe fallback.
typedef void (*ProgramStopHandler)(const char* pszText, int nExitCode);

// Installs the handler (null: the plain one, which logs the text and ends the process); returns
// the handler it replaces.
ProgramStopHandler SetProgramStopHandler(ProgramStopHandler pfn);

// Runs the installed handler; returns only when that handler returns.
void StopProgram(const char* pszText, int nExitCode);
