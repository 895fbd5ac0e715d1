// The chart engine's variables as start-up sets them and the palette picker reads them.
#include <gtest/gtest.h>

#include <windows.h>

#include "charts/Charts.h"

TEST(ChartLibVars, TheProgramPaletteIsAnsweredAsVariableSixFromWhatWasStored) {
    INT_PTR hEngine = ChartLibProc(reinterpret_cast<INT_PTR>(GetModuleHandleA(nullptr)), 0x8004, 0, 0);
    HPALETTE hPalette = CreateHalftonePalette(nullptr);
    ASSERT_NE(nullptr, hPalette);
    ChartLibSetVar(hEngine, 6, 0, reinterpret_cast<INT_PTR>(hPalette));
    EXPECT_EQ(reinterpret_cast<INT_PTR>(hPalette), ChartLibGetVar(hEngine, 6));
    // The first pen is not set on the application: it is inherited from the library's defaults.
    EXPECT_EQ(reinterpret_cast<INT_PTR>(GetStockObject(BLACK_PEN)), ChartLibGetVar(hEngine, 7));
    ChartLibSetVar(hEngine, 6, 0, 0);
    EXPECT_EQ(0, ChartLibGetVar(hEngine, 6));
    ChartLibProc(hEngine, 0x8003, 0, 0);
    DeleteObject(hPalette);
}
