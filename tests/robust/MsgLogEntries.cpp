// Entry points of the order server's log lines (593, into an open Message Log) and operator
// messages (755, read into the dialog's record and its text): frame streams whose frames are
// read as the frame's order host reads them.
#include <string.h>

#include <string>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "frame/Frame.h"
#include "frame/MessageLog.h"
#include "frame/OperatorMsg.h"
#include "links/LinkNeighbours.h"
#include "links/LogMonitor.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

HWND MessageLogWindow() {
    static HWND s_h;
    if (s_h && IsWindow(s_h)) return s_h;
    if (!MakeDeskFrame()) return nullptr;
    WNDCLASSA wc;
    if (!GetClassInfoA(GetModuleHandleA(nullptr), "WinTbl", &wc)) WtRegisterClasses(GetModuleHandleA(nullptr));
    SetLoginIdentity("USER1", "DOM1", "ACC1");
    InstallMessageLogOpener();
    s_h = OpenMessageLog(g_hMDIClient);
    return s_h;
}

// The frames of an input handed on as the host hands them; false when none was one of these.
bool DeliverLogFrames(const std::string& in) {
    HWND h = MessageLogWindow();
    if (h) SendMessageA(h, UM_MSGLOG_EMPTY, 0, 0);
    bool bTaken = false;
    for (const auto& f : SplitFrames(in)) {
        int nType = static_cast<unsigned char>(in[f.first]) | (static_cast<unsigned char>(in[f.first + 1]) << 8);
        const char* pBody = in.data() + f.first + 4;
        size_t nBody = f.second - 4;
        if ((nType & 0x7FF) == 593) {
            for (size_t at = 0; at + sizeof(tdMsgLogRec) <= nBody; at += sizeof(tdMsgLogRec)) {
                tdMsgLogRec r;
                memcpy(&r, pBody + at, sizeof r);
                AddMessageLogLine(&r);
                bTaken = true;
            }
        } else if ((nType & 0x7FF) == 755 && nBody >= OPMSG_BODY_BYTES) {
            OperatorMsgRec m;
            ReadOperatorMessage(reinterpret_cast<const unsigned char*>(pBody), &m);
            std::string s = COperatorMsgDlg::JoinedText(m);
            if (m.lines.size() > OPMSG_LINE_COUNT || s.size() > OPMSG_LINE_COUNT * (OPMSG_LINE_BYTES + 1)) return false;
            m.Clear();
            bTaken = true;
        }
    }
    return bTaken;
}

std::string CheckMessageLog() {
    HWND h = MessageLogWindow();
    tdWinTableRec* t = h ? WtFromWindow(GetDlgItem(h, 9778)) : nullptr;
    if (!t) return "the Message Log has no table";
    int n = WtGet(t, WT_ROW_DISPLAYED, 0, nullptr);
    for (int i = 0; i < n; ++i) {
        MessageLogRow r;
        if (WtReadRowAt(t, 0, i, &r) < 0) return "a Message Log row cannot be read";
        if (strnlen(r.szText, sizeof r.szText) > MSGLOG_MAX_TEXT) return "a Message Log line runs past 511 characters";
        if (strnlen(r.szTime, sizeof r.szTime) >= sizeof r.szTime) return "a Message Log time has no end";
    }
    return std::string();
}

} // namespace

void AddMsgLogEntries(std::vector<Entry>& v) {
    Entry e;
    e.name = "orders.msglog";
    e.seeds = ReadSeeds("msglog");
    e.run = DeliverLogFrames;
    e.check = CheckMessageLog;
    v.push_back(e);
}

} // namespace robust
