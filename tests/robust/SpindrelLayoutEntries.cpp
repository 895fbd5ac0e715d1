// The option strategy windows' layout texts, which need no window: a layout text walked element
// by element, and the Spindrel window's "SpindrelLayout.cfg" read into what it says.
#include <string.h>

#include <stdexcept>
#include <string>

#include "LayoutFile.h"
#include "SpindrelLayout.h"
#include "SpreadTicketLayout.h"
#include "robust/RobustEntries.h"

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

// A spread ticket's "SpreadTicketLayout.cfg" as the ticket writes it.
const char kTicketLayout[] = "<Layout ver='1.0'/>\r\n<Window id='197918',type='470'>\r\n\t<Fields>show=1,"
                             "pos=5.5.402.607.0x0004,KeepTktOpen=1,TicketOnTop=0</Fields>\r\n\t<BottomTab "
                             "id='1140'>crc=0,sel=0</BottomTab>\r\n</Window>\r\n";

bool LoadText(LayoutFileBuf& b, const std::string& in)
{
    WriteWholeFile("~RBST-layout.cfg", in);
    b.InitLayoutBuf();
    return b.LoadLayoutFile("~RBST-layout.cfg") == 0;
}

} // namespace

void AddSpindrelLayoutEntries(std::vector<Entry>& v)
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
    e.name = "file.ticketlayout";
    e.seeds = {kTicketLayout, kLayout};
    e.run = [](const std::string& in) {
        LayoutFileBuf b;
        if (!LoadText(b, in))
            return false;
        TicketLayoutState st;
        bool bRead = ReadTicketLayout(b, &st);
        b.FreeLayoutBuf();
        if (st.nKeepOpen > 1 || st.nOnTop > 1)
            throw std::runtime_error("a flag that is neither 0 nor 1");
        return bRead;
    };
    v.push_back(e);
}

} // namespace robust
