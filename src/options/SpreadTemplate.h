// Complex order (spread) templates: the files that keep a spread order's legs under a name.
// Temporary: only the reader, as far as the order texts need it (the record's name text).
// Dependency rule: the C runtime only.
#ifndef KD_OPTIONS_SPREADTEMPLATE_H
#define KD_OPTIONS_SPREADTEMPLATE_H

#include <stdint.h>
#include <stdio.h>

#pragma pack(push, 1)
// One template (584 bytes): its name text first; the legs are not read yet.
struct tdSpreadOrderTemplate {
    char szName[32];            // 0: 31 characters and the zero
    uint8_t abLegs[552];        // 32
};
#pragma pack(pop)
static_assert(sizeof(tdSpreadOrderTemplate) == 584, "tdSpreadOrderTemplate");

// Reads one template from an open binary file; 1 when the whole record was read, else 0 (the
// record is then zero). The name is always ended.
int ReadSpreadOrderTemplate(FILE* pFile, tdSpreadOrderTemplate* pOut);

// The template file named "<symbol>.dat" of the current folder belongs to the logged-in user.
// Temporary, until the option analysis templates record their owner: a file that reads as a
// whole template counts as the user's. A symbol that does not make a bare file name never does.
bool IsOwnSpreadTemplate(const char* pszSymbol);

#endif
