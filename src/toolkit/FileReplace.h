// Files the program rewrites: written whole under a temporary name beside the target, then put in
// its place in one step, so that a failed write never leaves half a file.
// Dependency rule: the C and C++ standard libraries only.
#ifndef KD_TOOLKIT_FILEREPLACE_H
#define KD_TOOLKIT_FILEREPLACE_H

#include <stdio.h>

#include <functional>
#include <string>

// The writer fills "<path>.tmp" (opened with the mode, "w" or "wb") and answers whether all went
// well; the file then replaces the target. A writer that fails, a failed close or move, and a
// target that is read-only or a folder leave the target as it was (the temporary file goes) and
// give false.
bool WriteFileReplacing(const char* pszPath, const char* pszMode, const std::function<bool(FILE*)>& write);
// The same with the whole file's bytes.
bool WriteFileReplacing(const char* pszPath, const std::string& bytes);

// The temporary files a rewrite left behind when the program was killed, removed from a folder
// (null: the current one) at start-up: "<name>.<ext>.tmp" (the pattern above) and the
// system-named "layXXXX.tmp" and "tflXXXX.tmp" of the layout and tabbed-view saves. Other ".tmp"
// files (the start-up marker "crash1.tmp", transfers under way) are not the rewrites' and stay.
// Answers how many went (StrayTempFiles.cpp: the program's build only, not the C-runtime ones).
int RemoveStrayTempFiles(const char* pszFolder);

// One line of a file read back, with its line end, any length; false at the end of the file with
// nothing read.
bool ReadRawLine(FILE* f, std::string& line);

#endif
