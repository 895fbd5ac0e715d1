// Entry point of the command link's line reader: what reads of a text row deliver, handed to
// the command link by the row loop the poll tick runs (HandUsrPortInput). The row has no socket:
// replies are queued and dropped after each input.
#include <string.h>

#include <algorithm>
#include <string>

#include "links/CmdLink.h"
#include "links/ConPort.h"
#include "links/Listen.h"
#include "links/LoginRecord.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

const int kRowKb = 16;

// Row 9 as an accept leaves it on listener 0.
UsrPort* OpenRow()
{
    UsrPort* r = &g_UsrPort[NUM_USRPORTS - 1];
    if (r->bInUse)
        return r;
    CloseUsrPort(NUM_USRPORTS - 1);
    r->nListener = 0;
    WsCreateBuffers(&r->InBuffer, &r->OutBuffer, &r->CompInBuffer, &r->CompOutBuffer, kRowKb);
    r->hSocket = INVALID_SOCKET;
    r->bInUse = 1;
    return r;
}

bool DeliverLines(const std::string& in)
{
    // A login for the login check to compare with.
    memset(&g_LoginRec, 0, sizeof g_LoginRec);
    strcpy(g_LoginRec.UserName, "trader1");
    strcpy(g_LoginRec.Domain, "DOM");
    strcpy(g_LoginRec.Password, "Secret1");
    // Each input starts with no refused checks: the guard's waits would hold its lines.
    ResetLinkLoginGuard();
    UsrPort* r = OpenRow();
    const size_t nMax = (kRowKb - 1) * 1024;
    for (size_t i = 0; i < in.size() && r->bInUse; i += nMax) {
        size_t n = std::min(nMax, in.size() - i);
        if (!BufferAppend(&r->InBuffer, in.data() + i, static_cast<int>(n)))
            break;
        HandUsrPortInput(NUM_USRPORTS - 1);
    }
    const bool bOpen = r->bInUse != 0;
    while (bOpen && r->OutBuffer.nHeld > 0)
        BufferConsume(&r->OutBuffer, r->OutBuffer.nHeld);
    return bOpen;
}

std::string CheckRow()
{
    const UsrPort& r = g_UsrPort[NUM_USRPORTS - 1];
    if (!r.bInUse)
        return std::string();
    const SockBuf* b = &r.InBuffer;
    if (b->nHeld < 0 || b->nHeld > b->nPending || b->pRead < b->pBase ||
        b->pRead + b->nHeld > b->pBase + 2 * BufferBlockBytes(b))
        return "link row input buffer out of bounds";
    if (b->nHeld >= BufferBlockBytes(b))
        return "a full link row without a line end stayed open";
    return std::string();
}

} // namespace

void AddLinkRowEntries(std::vector<Entry>& v)
{
    Entry e;
    e.name = "cmdlink.lines";
    e.shape = SHAPE_TEXT;
    const std::string w = std::to_string(12345);
    e.seeds = {
        "SETSYMBOL:" + w + ",IBM\r\nGETWNDPOS:" + w + "\r\nEXIT\r\nexit:\n",
        "LOGIN:u,d,p,a\r\nEXECUTEBATCH:trader1,DOM,Secret1,b1,BUY\rSTARTDETAILFEED:trader1,DOM,Secret1,ACC1\n"
        "STOPDETAILFEED:\r\nCHANGEACCOUNT:trader1,DOM,x\r\n",
        "SETWNDPOS:" + w + ",1,2,3,4\r\nSPRDTKFIX_LEGSETPRICE:x,3,1.5\r\nSPRDTKFIX_SETDEBITCREDIT:x,3\r\n"
        "NEWSPRDTKFIX:55=IBM\r\nEXPORTORDERS:..\\x.csv\r\nSETCHAMCODE:" + w + "," + std::string(1000, 'c') + "\r\n",
        std::string(1030, 'q') + "\r\n\r\n\r\nSETSTARTEND:" + w + ",a,b\r\n",
    };
    e.run = DeliverLines;
    e.check = CheckRow;
    v.push_back(e);
}

} // namespace robust
