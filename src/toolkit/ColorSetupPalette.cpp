// The palette version of the colours and fonts setup (view 10803).
#include "toolkit/ColorSetup.h"

int ShowTableColorDialog(HWND hOwner, tdColorSetupRec* pRequest) {
    int nResult = 0;
    if (ColorSetupStandInAnswer(0, hOwner, pRequest, &nResult)) return nResult;
    return 0;
}
