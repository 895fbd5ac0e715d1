// The option analytics library's data texts (the server's 451 and 453 analytics data): each
// mutated text loaded as the global and the symbol block and a small chain valued with them.
#include <math.h>

#include <stdexcept>
#include <string>

#include "kdoption.h"
#include "robust/RobustEntries.h"

namespace robust {

void AddKdOptionTextEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_TEXT;
    e.name = "text.kdoption";
    e.seeds = {"rate=0.05;today=20270101", "dividend=0.5;divdays=30\nvol=25\n", "rate=;=1;today=99999999;vol=-3"};
    e.run = [](const std::string& in) {
        KdOptionImpl* p = KdOptionImpl::createInstance(nullptr);
        if (!p) throw std::runtime_error("no instance");
        void* pGlobal = nullptr;
        void* pSymbol = nullptr;
        bool ok = p->loadGlobalData(in.c_str(), pGlobal) && p->loadSymbolData(in.c_str(), pSymbol);
        if (ok) {
            p->setGlobalData(pGlobal);
            p->setSymbolData(pSymbol);
            p->setUnderlyingPrice(100);
            p->setOptionCount(3);
            p->addOption("20270215", 90, "A", 11, 11.5, 0.5, 0.6);
            p->addOption("20270215", 100, "A", 3, 3.3, 2.6, 2.9);
            p->addOption("20270215", 110, "A", 0.4, 0.5, 9.8, 10.4);
            if (p->calculate(false))
                for (int k = 0; k < 3; k++) {
                    double r[17];
                    p->getResults(k, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6], &r[7], &r[8], &r[9], &r[10], &r[11],
                                  &r[12], &r[13], &r[14], &r[15], &r[16]);
                    // An option past its expiration (a far "today") is left at 0.
                    if (!(r[16] == 0 || (r[16] >= 1 && r[16] <= 999)))
                        throw std::runtime_error("a fitted volatility out of range");
                    for (double d : r)
                        if (!isfinite(d)) throw std::runtime_error("a result not finite");
                }
        }
        KdOptionImpl::freeData(pGlobal);
        KdOptionImpl::freeData(pSymbol);
        KdOptionImpl::freeInstance(p);
        return ok;
    };
    v.push_back(e);
}

} // namespace robust
