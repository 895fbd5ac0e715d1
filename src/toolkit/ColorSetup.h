// Temporary: the least form of the shared colours and fonts setup dialogs, until they are built.
// The request record is the real one; the two dialogs answer what a test installs, else 0
// (cancelled: no dialog is shown yet).
// Dependency rule: includes <windows.h> and the view records only.
#ifndef KD_TOOLKIT_COLORSETUP_H
#define KD_TOOLKIT_COLORSETUP_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

#include "toolkit/ViewRecords.h"

struct tdColorSetupRec {
    tdViewParamsRec* pParams;   // the working block the dialog edits
    char szItemFile[128];       // colour item file of the installation directory
    char szCaption[128];
    int32_t nBoldIndex;         // option word of the bold flag, 0 none
    int32_t nItalicIndex;
    char aszOptionLabel[6][64]; // an empty label hides its box
    int32_t anOptionIndex[6];
    int32_t anOptionState[6];
    uint8_t bFlags;             // bit 0: no "Use Classic Version" button
};
static_assert(offsetof(tdColorSetupRec, szItemFile) == 4, "tdColorSetupRec.szItemFile");
static_assert(offsetof(tdColorSetupRec, nBoldIndex) == 260, "tdColorSetupRec.nBoldIndex");
static_assert(offsetof(tdColorSetupRec, aszOptionLabel) == 268, "tdColorSetupRec.aszOptionLabel");

// 0 the palette version, 1 the classic version.
extern int UseClassicColorDialog;
// Result codes: 0 cancelled, 1 OK, 11046 switch to the classic version, 11047 back.
int ShowTableColorDialog(HWND hOwner, tdColorSetupRec* pRequest);
int ShowColorsAndFontsDialog(HWND hOwner, tdColorSetupRec* pRequest);

// The loop every window runs: the version UseClassicColorDialog names, switching when the user
// asks, until OK (1) or cancel (0). The request's block holds the result after 1.
int RunColorSetup(HWND hOwner, tdColorSetupRec* pRequest);

// The answer of both dialogs until they are built (a test's hand on the dialog): called with the
// version (0 palette, 1 classic); null answers 0.
void SetColorSetupStandIn(int (*pfnAnswer)(int nVersion, HWND hOwner, tdColorSetupRec* pRequest));

#endif
