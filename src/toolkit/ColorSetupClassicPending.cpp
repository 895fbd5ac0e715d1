// Temporary: the classic colours and fonts dialog until ColorSetupClassic.cpp holds it (then
// this file and its line in CMakeLists.txt go). It answers the test's stand-in, else 0.
#include "toolkit/ColorSetup.h"

int ShowColorsAndFontsDialog(HWND hOwner, tdColorSetupRec* pRequest) {
    int nResult = 0;
    ColorSetupStandInAnswer(1, hOwner, pRequest, &nResult);
    return nResult;
}
