// The study catalogue: one row per study number. The engine reads the scale bounds of the
// stochastic and Williams rows (0 to 10000); the chart windows read which lines show their
// parameter in their names and the value format of a study drawn in its own pane.
#include "charts/StudyEngine.h"

namespace {

// Value formats (decimals in the high byte): two decimals, three decimals, and none for whole
// numbers (volumes and cumulative volume lines), which leaves the pane's own whole-number scale.
const uint16_t kTwo = 0x200, kThree = 0x300, kWhole = 0;

StudyCatalogueRow Row(int32_t nShow0, int32_t nShow1, int32_t nShow2, uint16_t nFormat)
{
    StudyCatalogueRow r = {};
    r.nShowParams[0] = nShow0;
    r.nShowParams[1] = nShow1;
    r.nShowParams[2] = nShow2;
    r.nValueFormat = nFormat;
    return r;
}

StudyCatalogueRow Bounded(int32_t nShow0, int32_t nShow1, int32_t nLow, int32_t nHigh)
{
    StudyCatalogueRow r = Row(nShow0, nShow1, 0, kTwo);
    r.nScaleLow = nLow;
    r.nScaleHigh = nHigh;
    return r;
}

// A study whose one line is named with its first parameter (a period or a percentage).
StudyCatalogueRow Period() { return Row(1, 0, 0, kTwo); }
// A study whose parameters are not part of its line names.
StudyCatalogueRow Plain(uint16_t nFormat = kTwo) { return Row(0, 0, 0, nFormat); }

}  // namespace

const StudyCatalogueRow StudyCatalogue[kStudyCatalogueRows] = {
    Period(),                  // 0 moving average
    Plain(kWhole),             // 1 volume
    Plain(kWhole),             // 2 on-balance volume
    Period(),                  // 3 RSI
    Period(),                  // 4 momentum
    Bounded(1, 1, 0, 10000),   // 5 fast stochastic: %K and %D periods
    Row(1, 1, 0, kTwo),        // 6 slow stochastic
    Bounded(1, 0, 0, 10000),   // 7 Williams %R
    Plain(kWhole),             // 8 accumulation/distribution
    Period(),                  // 9 ADX
    Period(),                  // 10 DMI lines
    Period(),                  // 11 DMI difference
    Period(),                  // 12 rate of change
    Period(),                  // 13 moving-average oscillator
    Plain(),                   // 14 parabolic SAR (the step is in hundredths)
    Plain(),                   // 15 none
    Period(),                  // 16 historic volatility
    Period(),                  // 17 standard deviation
    Row(1, 1, 1, kThree),      // 18 MACD: fast, slow and signal periods
    Period(),                  // 19 Bollinger bands
    Row(1, 1, 1, kTwo),        // 20 envelope: period and both percentages
    Plain(),                   // 21 relative strength to a symbol
    Row(0, 1, 0, kTwo),        // 22 negative volume index: its average's period
    Period(),                  // 23 detrended price oscillator
    Period(),                  // 24 regression channel
    Row(1, 1, 0, kThree),      // 25 TRIX
    Plain(kWhole),             // 26 Chaikin oscillator
    Row(0, 1, 0, kTwo),        // 27 negative volume index
    Row(0, 1, 0, kTwo),        // 28 positive volume index
    Plain(kWhole),             // 29 price and volume trend
    Period(),                  // 30 zigzag (threshold percent)
    Period(),                  // 31 typical-price channel
    Plain(),                   // 32 pivot lines of the last day
    Plain(),                   // 33
    Period(),                  // 34 moving-regression bands
    Plain(),                   // 35 Fibonacci levels
    Period(),                  // 36 percent from average
    Row(1, 1, 0, kTwo),        // 37 regression crossing system
    Period(),                  // 38 moving linear regression
    Plain(),                   // 39 pivot lines of every day
    Plain(),                   // 40
    Plain(), Plain(), Plain(), // 41-43 none
    Plain(kWhole),             // 44 clipped volume
    Period(),                  // 45 CCI
    Plain(), Plain(), Plain(), Plain(), // 46-49 none
    Period(),                  // 50 highest value
    Period(),                  // 51 lowest value
    Plain(), Plain(),          // 52, 53 none
    Period(),                  // 54 moving linear regression
    Plain(), Plain(), Plain(), // 55-57 none
    Period(),                  // 58 moving-average oscillator
    Period(),                  // 59
    Period(),                  // 60 rate of change
    Period(),                  // 61
    Plain(),                   // 62 spread to a symbol
    Plain(),                   // 63 previous close of the last day
    Plain(),                   // 64 price
    Period(),                  // 65 regression line
    Plain(),                   // 66 Fibonacci level
};
