// The option strategy windows' strategy files: "Strategies.cfg" read by name and as a list, and
// the spread key file "SpreadOrder.dat" searched for a strategy's complex id.
#include <stdlib.h>
#include <string.h>

#include <stdexcept>
#include <string>

#include "StrategyRec.h"
#include "feed/Feed.h"
#include "robust/RobustEntries.h"
#include "toolkit/MsgBox.h"

namespace robust {

namespace {

std::string StrategySeed()
{
    StrategyRec r;
    InitStrategyRec(&r);
    SetStrategyLegCount(&r, 2);
    snprintf(r.legs[0].Symbol, 32, "XYZAH");
    snprintf(r.legs[0].Root, 32, "XYZ");
    snprintf(r.legs[0].Side, 32, "Buy to Open");
    snprintf(r.legs[0].OptionType, 8, "CALL");
    r.legs[1] = r.legs[0];
    snprintf(r.legs[1].Symbol, 32, "XYZAI");
    r.legs[1].Ratio = 2;
    r.NetPrice = -1.25f;
    std::string s;
    AppendStrategyText(&s, "Tab1", &r);
    InitStrategyRec(&r);
    SetStrategyUnderlying(&r, "IBM");
    AppendStrategyText(&s, "Empty (IBM)", &r);
    return s;
}

template <size_t N> void Ended(const char (&field)[N], const char* pszName)
{
    if (strnlen(field, N) >= N)
        throw std::runtime_error(std::string(pszName) + " without its end");
}

void CheckRecord(const StrategyRec* p)
{
    if (p->legCount < 0 || p->legCount > STRATEGY_MAX_LEGS || (p->legCount > 0 && !p->legs))
        throw std::runtime_error("a leg count outside its array");
    Ended(p->SpreadID, "SpreadID");
    Ended(p->OrderType, "OrderType");
    Ended(p->Route, "Route");
    Ended(p->UnderlySym, "UnderlySym");
    Ended(p->ChamCode[3], "ChamCode3");
    for (int i = 0; i < p->legCount; ++i) {
        Ended(p->legs[i].Symbol, "leg Symbol");
        Ended(p->legs[i].Side, "leg Side");
        Ended(p->legs[i].Description, "leg Description");
        Ended(p->legs[i].OptionType, "leg OptionType");
    }
}

} // namespace

void AddSpindrelEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_TEXT;
    e.name = "file.strategies";
    e.seeds = {StrategySeed(), "Identifier: T\n\tLeg: 1023\n\tSymbol: X\n\tLeg: 1024\n\tLeg: -1\n\tLeg: -7\n"};
    e.run = [](const std::string& in) {
        if (!QBuf && InitSymbolTable() != 0)
            throw std::runtime_error("no symbol table");
        WriteWholeFile("~RBST-strategies.cfg", in);
        StrategyRec* p = ReadStrategiesFile("~RBST-strategies.cfg", "Tab1", nullptr);
        if (p) {
            CheckRecord(p);
            FreeStrategyLegs(p);
            free(p);
        }
        HWND hList = CreateWindowExA(0, "LISTBOX", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        ReadStrategiesFile("~RBST-strategies.cfg", nullptr, hList);
        int n = (int)SendMessageA(hList, LB_GETCOUNT, 0, 0);
        for (int i = 0; i < n; ++i)
            if (auto* r = reinterpret_cast<StrategyRec*>(SendMessageA(hList, LB_GETITEMDATA, i, 0)))
                CheckRecord(r);
        FreeStrategyListItems(hList);
        DestroyWindow(hList);
        // The names the saved-strategy list offers: each one is found again by name.
        for (const std::string& name : StrategyIdentifiers("~RBST-strategies.cfg"))
            if (!FindStrategyInFile("~RBST-strategies.cfg", name.c_str(), 0))
                throw std::runtime_error("a listed strategy name is not found");
        return p != nullptr;
    };
    v.push_back(e);

    e = Entry();
    e.shape = SHAPE_TEXT;
    e.name = "file.spreadorderkey";
    e.seeds = {"123020260007~XYZ_CB_0007_2,XYZ,Symbol: XYZAH;Side: Buy to Open;Ratio: 1,Symbol: XYZAI;Side: Buy "
               "to Open;Ratio: 2\nshort\n123020260003~ABC_CB_0003_1,ABC,Symbol: ABCA;Side: Sell to Open;Ratio: 1\n"};
    e.run = [](const std::string& in) {
        WriteWholeFile("SpreadOrder.dat", in);
        StrategyRec r;
        InitStrategyRec(&r);
        SetStrategyLegCount(&r, 2);
        snprintf(r.legs[0].Symbol, 32, "XYZAI");
        snprintf(r.legs[0].Root, 32, "XYZ");
        snprintf(r.legs[0].Side, 32, "BO");
        r.legs[0].Ratio = 2;
        r.legs[1] = r.legs[0];
        snprintf(r.legs[1].Symbol, 32, "XYZAH");
        r.legs[1].Ratio = 1;
        bool bStress = g_bStressMode;
        g_bStressMode = true;
        bool b = AssignStrategyComplexId(&r);
        g_bStressMode = bStress;
        Ended(r.ComplexID, "ComplexID");
        FreeStrategyLegs(&r);
        DeleteFileA("SpreadOrder.dat");
        return b;
    };
    v.push_back(e);
}

} // namespace robust
