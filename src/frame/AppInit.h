// Application initialisation: the sequence and the few things it decides inline.
// Dependency rule: as Frame.h.
#ifndef KD_FRAME_APPINIT_H
#define KD_FRAME_APPINIT_H

#include <windows.h>
#include <stdio.h>

extern int g_nLevel2SkinNumber;      // the skin set selected at start; WinMain sets it before the call
extern char (&g_szSymbolListName)[13]; // layout header, offset 36
extern char (&ChartHistorySuffix)[5];  // layout header, offset 49
#include "orders/OrderConfirm.h"       // OrderConfirmMode: layout header, offset 56
extern FILE* g_pNewsLog;             // "CspNews.log", open and empty until the shutdown

// Each step's name as it starts, for the frame trace and the tests.
typedef void (*AppInitStepFn)(const char* pszStep);
void SetAppInitStepHook(AppInitStepFn pfn);

struct BuiltInFormula {
    const char* pszName;
    const char* pszDefinition;
};
extern const BuiltInFormula kBuiltInFormulas[5];

// "Lite.lay" anywhere in the name (case-sensitive) gives "Untitled.lay".
void ApplyLayoutNameCheck(char* pszName);
// "logindns.tab": its first 360 bytes into the login record, the proxy byte (186) kept when it
// is '1' or 0 and cleared otherwise. False when the file does not open.
enum { kLoginRecBytes = 360, kLoginProxyOffset = 186 };
bool ReadDirectoryLogin(BYTE* pLoginRec);

#endif
