// The option strategy windows' files: a layout text walked element by element, the Spindrel
// window's "SpindrelLayout.cfg" read into what it says, "Strategies.cfg" read by name and as a
// list, and the spread key file "SpreadOrder.dat" searched for a strategy's complex id.
#include <stdlib.h>
#include <string.h>

#include <stdexcept>
#include <string>

#include "LayoutFile.h"
#include "SpindrelLayout.h"
#include "StrategyRec.h"
#include "feed/Feed.h"
#include "robust/RobustEntries.h"
#include "toolkit/MsgBox.h"

namespace robust {

namespace {

const char kLayout[] =
    "<Layout ver='1.0'/>\n<Window id='65736',type='460'>\n\t<Fields>show=1,pos=5.5.1028.600.0x0004,DispTheor=0,"
    "StdOn=1,ExpChecks=15</Fields>\n\t<Splitter id='1046'>pos=400.64.5.503.0x000C</Splitter>\n"
    "\t<Splitter id='1047'>pos=405.200.617.5.0x000C</Splitter>\n\t<Splitter id='1048'>pos=800.205.5.363.0x000C"
    "</Splitter>\n\t<BottomTab id='1041'><szList>\"Tab1\",\"B Jan $40-45 Call Spd (XYZ)\"</szList>crc=0,sel=1"
    "</BottomTab>\n\t<BottomTab id='1140'>crc=0,sel=0</BottomTab>\n</Window>";
const char kOlder[] = "<window><winparm>x=20,y=25,cx=640,cy=480,name=S</winparm><splitter id='1046'>x=250,y=64,"
                      "cx=5,cy=300</splitter><tabsel id='1041'>sel=1</tabsel><boolval id='2001'>val=1</boolval>"
                      "<btmtabs id='1041'>tot=2,names=\"Fly (XYZ)Cal (IBM)\"</btmtabs></window>";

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

bool LoadText(LayoutFileBuf& b, const std::string& in)
{
    WriteWholeFile("~RBST-layout.cfg", in);
    b.InitLayoutBuf();
    return b.LoadLayoutFile("~RBST-layout.cfg") == 0;
}

} // namespace

void AddSpindrelEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_TEXT;
    e.name = "file.layouttags";
    e.seeds = {kLayout, kOlder, "<Combo ver='7'><szList>\"a\",b,,\"c</szList>"};
    e.run = [](const std::string& in) {
        LayoutFileBuf b;
        if (!LoadText(b, in))
            return false;
        char sz[33];
        for (int nElements = 0;; ++nElements) {
            int e = b.NextLayoutElement(nullptr, nullptr, nullptr);
            if (e == 0 || (e == -1 && b.nReadPos >= b.nLength))
                break;
            for (;;) {
                int a = b.NextLayoutAttr(sz, 32);
                if (strlen(sz) > 32)
                    throw std::runtime_error("a value past its capacity");
                if (a == 0)
                    break;
                if (a == LE_SZLIST)
                    while (b.ReadLayoutValues(sz, 32, true) > 0) {}
                int d[5];
                ReadLayoutDotted(sz, &d[0], &d[1], &d[2], &d[3], &d[4]);
            }
            if (b.nReadPos < 0 || b.nReadPos > b.nLength)
                throw std::runtime_error("the cursor outside the text");
        }
        b.FreeLayoutBuf();
        return true;
    };
    v.push_back(e);

    e = Entry();
    e.shape = SHAPE_TEXT;
    e.name = "file.spindrellayout";
    e.seeds = {kLayout, kOlder};
    e.run = [](const std::string& in) {
        LayoutFileBuf b;
        if (!LoadText(b, in))
            return false;
        SpindrelLayoutState st;
        bool bRead = ReadSpindrelLayout(b, &st);
        b.FreeLayoutBuf();
        for (const std::string& s : st.tabs)
            if (s.size() > 64)
                throw std::runtime_error("a tab name past 64 characters");
        return bRead;
    };
    v.push_back(e);

    e = Entry();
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
