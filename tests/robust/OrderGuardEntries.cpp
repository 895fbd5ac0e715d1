// Order forms as a ticket hands them to the send, mutated: the send's last guard lets through
// only a quantity above 0 as the 32-bit field reads it and finite prices; the quantity and price
// readers of the tickets agree with it on every text.
#include <math.h>
#include <string.h>

#include <stdexcept>
#include <string>

#include "orders/OrderGuard.h"
#include "orders/TradeRecords.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

std::string FormSeed(int32_t nShares, float fPrice, float fStop, const char* pszSymbol)
{
    tdOrderFormRec f;
    memset(&f, 0, sizeof f);
    strcpy(f.szSymbol, pszSymbol);
    strcpy(f.szRoute, "ARCA");
    f.nShares = nShares;
    f.fPrice = fPrice;
    f.fStopPrice = fStop;
    f.bAction = ACTION_BUY;
    f.bOrderType = ORDER_TYPE_LMT;
    return std::string(reinterpret_cast<const char*>(&f), sizeof f);
}

} // namespace

void AddOrderGuardEntries(std::vector<Entry>& v)
{
    Entry e;
    e.name = "orders.sendguard";
    e.shape = SHAPE_BINARY;
    e.seeds = {FormSeed(100, 10.25f, 0, "IBM"), FormSeed(-100, 10.25f, 0, "-100"), FormSeed(0, 0, 0, "0"),
               FormSeed(2147483647, 1e9f, -0.5f, "2147483647"), FormSeed(5, 1.5f, 1.25f, "12a")};
    e.run = [](const std::string& in) {
        tdOrderFormRec f;
        memset(&f, 0, sizeof f);
        memcpy(&f, in.data(), in.size() < sizeof f ? in.size() : sizeof f);
        const bool bAllowed = OrderSendAllowed("robust", f.nShares, f.fPrice, f.fStopPrice);
        const bool bSound = f.nShares > 0 && isfinite(f.fPrice) && isfinite(f.fStopPrice);
        if (bAllowed != bSound)
            throw std::runtime_error("the send guard disagrees with the order's own numbers");
        tdTradeRec t;
        memset(&t, 0, sizeof t);
        t.nShares = (uint32_t)f.nShares;
        t.fPrice = f.fPrice;
        t.fStopPrice = f.fStopPrice;
        if (OrderRecordSendAllowed("robust", &t) != bAllowed)
            throw std::runtime_error("the record guard disagrees with the form guard");
        // The symbol's bytes as a ticket's quantity and price texts.
        char sz[sizeof f.szSymbol + 1];
        memcpy(sz, f.szSymbol, sizeof f.szSymbol);
        sz[sizeof f.szSymbol] = 0;
        int32_t n = -1;
        const int nReason = ReadOrderQuantity(sz, &n);
        if ((nReason == ORDER_QTY_OK) != (n > 0) || (nReason != ORDER_QTY_OK && n != 0))
            throw std::runtime_error("a quantity read that is not a quantity above 0");
        if (nReason == ORDER_QTY_OK && !OrderSendAllowed("robust", n, 1.0, 0))
            throw std::runtime_error("a quantity the reader takes that the guard refuses");
        double d = 0;
        if (ReadOrderPriceText(sz, true, &d) && !isfinite(d))
            throw std::runtime_error("a price read that is not a number");
        char szLine[96];
        OrderQuantityRefusal(nReason, "Volume", szLine, sizeof szLine);
        return bAllowed;
    };
    v.push_back(e);
}

} // namespace robust
