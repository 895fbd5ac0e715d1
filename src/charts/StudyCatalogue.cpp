// The study catalogue: one row per study number. The engine reads the scale bounds of the
// stochastic and Williams rows (0 to 10000); the chart windows add the words they draw with.
#include "charts/StudyEngine.h"

namespace {

StudyCatalogueRow Bounds(int32_t nLow, int32_t nHigh)
{
    StudyCatalogueRow r = {};
    r.nScaleLow = nLow;
    r.nScaleHigh = nHigh;
    return r;
}

}  // namespace

const StudyCatalogueRow StudyCatalogue[kStudyCatalogueRows] = {
    {}, {}, {}, {}, {}, Bounds(0, 10000), {}, Bounds(0, 10000),
};
