// Counted texts of the quote windows' files ("refml.sis", field cell layouts): a 32-bit
// little-endian length, then that many bytes without a terminator.
// Temporary: the least of the quote windows' file helpers that the fundamental master list
// needs; the quote windows' own work takes these over.
// Dependency rule: the C and C++ runtimes only.
#ifndef KD_QUOTES_COUNTEDTEXT_H
#define KD_QUOTES_COUNTEDTEXT_H

#include <stdio.h>

#include <string>

// Writes the length and the bytes; -1 for a null file or a short write, else 0.
int WriteCountedString(const char* pszText, FILE* f);
enum { COUNTED_STRING_MAX = 65535 };

// Reads one back. A length that is negative, above COUNTED_STRING_MAX or longer than the rest of
// the file is refused, never an allocation of that length: -1 and the text left empty.
int ReadCountedString(std::string* pText, FILE* f);

#endif
