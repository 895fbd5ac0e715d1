// Temporary: the least colours and fonts setup dialogs (see ColorSetup.h).
#include "toolkit/ColorSetup.h"

int UseClassicColorDialog = 0;

namespace {
int (*s_pfnAnswer)(int, HWND, tdColorSetupRec*) = nullptr;

int Answer(int nVersion, HWND hOwner, tdColorSetupRec* pRequest)
{
    if (!pRequest || !pRequest->pParams || !s_pfnAnswer) return 0;
    return s_pfnAnswer(nVersion, hOwner, pRequest);
}
} // namespace

void SetColorSetupStandIn(int (*pfnAnswer)(int, HWND, tdColorSetupRec*)) { s_pfnAnswer = pfnAnswer; }

int ShowTableColorDialog(HWND hOwner, tdColorSetupRec* pRequest) { return Answer(0, hOwner, pRequest); }

int ShowColorsAndFontsDialog(HWND hOwner, tdColorSetupRec* pRequest) { return Answer(1, hOwner, pRequest); }

int RunColorSetup(HWND hOwner, tdColorSetupRec* pRequest)
{
    for (;;) {
        int nResult;
        if (UseClassicColorDialog == 1) {
            nResult = ShowColorsAndFontsDialog(hOwner, pRequest);
            if (nResult == 11047) UseClassicColorDialog = 0;
        } else {
            nResult = ShowTableColorDialog(hOwner, pRequest);
            if (nResult == 11046) UseClassicColorDialog = 1;
        }
        if (nResult == 0 || nResult == 1) return nResult;
    }
}
