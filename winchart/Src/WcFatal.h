// The chart code's stop on a caller error it cannot survive: the diagnostic text recorded and
// the program ended with the given exit code. The chart library and the chart windows both stop
// through ChartLibFatal; the frame installs the hook that records the text in its crash report.
// Dependency rule: no other header; the library never includes frame headers.
#ifndef KD_WINCHART_WCFATAL_H
#define KD_WINCHART_WCFATAL_H

// Takes over the stop: records the text and ends the program (a test's hook may throw instead).
typedef void (*ChartLibFatalHook)(const char* pszText, int nExitCode);
// The hook (null: none); the previous one.
ChartLibFatalHook SetChartLibFatalHook(ChartLibFatalHook pfn);
// Hands the text and the code to the hook; when there is none, or it returns, the text goes to
// the trace and the program ends with the code.
[[noreturn]] void ChartLibFatal(const char* pszText, int nExitCode);

#endif
