// The common dialogs' records, named only (the native fuzz build shows no dialog).
#ifndef KD_FUZZ_COMPAT_COMMDLG_H
#define KD_FUZZ_COMPAT_COMMDLG_H
#include <windows.h>
typedef struct tagPDA PRINTDLGA;
typedef struct tagOFNA OPENFILENAMEA;
#endif
