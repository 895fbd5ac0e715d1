// Quote windows: the entry points that the frame calls.
// Dependency rule: includes <windows.h> and toolkit headers; never frame headers.
#ifndef KD_QUOTES_QUOTES_H
#define KD_QUOTES_QUOTES_H
#include <windows.h>
// The Symbol Input dialog, modal over the parent: true with a symbol chosen.
bool RunSymbolInput(HWND hParent, char* pszSymbol, int cch);
// The per-symbol order defaults: read at start, freed at exit; "Symbol Defaults" (8751).
void LoadSymbolDefaults(const char* pszFile);
void FreeSymbolDefaults();
int OpenSymbolDefaults(HWND hOwner);
// The control bar's page box chose a page name: the quote pages show it (OpenPageFromCombo).
void ReplaceQuotePage(HWND hPage, const char* pszName);
#endif
