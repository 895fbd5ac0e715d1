// Counted texts of the quote windows' files ("refml.sis", field cell layouts, the Fundamental
// Quote window's ".fnq" layouts): a 32-bit little-endian length, then that many bytes without a
// terminator, on a C library file or on a Windows file handle.
// Dependency rule: the C and C++ runtimes only.
#ifndef KD_QUOTES_COUNTEDTEXT_H
#define KD_QUOTES_COUNTEDTEXT_H

#include <stdint.h>
#include <stdio.h>

#include <string>

// Writes the length and the bytes; -1 for a null file or a short write, else 0.
int WriteCountedString(const char* pszText, FILE* f);
enum { COUNTED_STRING_MAX = 65535 };

// Reads one back. A length that is negative, above COUNTED_STRING_MAX or longer than the rest of
// the file is refused, never an allocation of that length: -1 and the text left empty.
int ReadCountedString(std::string* pText, FILE* f);

// The same texts on a Windows file handle (an HFILE, read and written with _lread/_lwrite), as
// the window layout files hold them. Writing: 0 and nothing written for a handle of -1, -1 for a
// short write, else the length. Reading: 0 for a handle of -1, -1 for a short read or a length
// above COUNTED_STRING_MAX (the text left empty), else the length (0 for an empty text). The
// text read ends at its first zero byte, as the writer writes it; the length is the count read.
int WriteCountedString(const char* pszText, int hFile);
int ReadCountedString(std::string* pText, int hFile);

// One 32-bit little-endian integer on a Windows file handle, as the layout files hold their
// counts and flags: false for a short write or read.
bool WriteFileInt32(int hFile, int32_t v);
bool ReadFileInt32(int hFile, int32_t* p);

#endif
