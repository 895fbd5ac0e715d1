// Money from the float prices of the trade and quote records: a float is read back as the
// decimal it was written from (160.59, not 160.589996...), values are summed in whole cents and
// conversions between shares and money use the price's own decimals, so that a row of 1000 at
// 160.59 is worth 160,590.00 and 2000 at 367.08 exactly 734,160.
#ifndef KD_BATCH_MONEY_H
#define KD_BATCH_MONEY_H

#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

// The shortest decimal that reads back as the same float.
inline double FloatAsDecimal(float f)
{
    char sz[40];
    for (int nDigits = 6; nDigits <= 9; ++nDigits) {
        snprintf(sz, sizeof sz, "%.*g", nDigits, (double)f);
        double d = strtod(sz, nullptr);
        if ((float)d == f)
            return d;
    }
    return f;
}

// A money value in whole cents, rounded half away from zero.
inline int64_t MoneyCents(double dValue) { return llround(dValue * 100.0); }

// A price in ten-thousandths, the finest step a price carries.
inline int64_t PriceTicks(double dPrice) { return llround(FloatAsDecimal((float)dPrice) * 10000.0); }

#endif
