// The confirmation window's layout file "Confirm.dat": read into two hidden tables of the
// window's own kinds, saved back and read again. Whatever was read, the saved file holds the
// kind's section whole (it reads back complete) and every other line as it was.
#include <string.h>

#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "../../RorUru64/src/WinTbl.h"
#include "orders/ConfirmDlg.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

// A confirmation kind that owns no window: its tables are the harness's.
class FileConfirm : public CConfirmDlg {
public:
    FileConfirm(tdWinTableRec* pOrder, tdWinTableRec* pAlgo) : CConfirmDlg(nullptr) {
        strcpy(m_szSectionHeader, "[ORDERS_EQUITY]\r\n");
        m_pOrderTbl = pOrder;
        m_pAlgoTbl = pAlgo;
    }
    ~FileConfirm() override { m_pOrderTbl = m_pAlgoTbl = nullptr; }
    // The lines outside this kind's section (its header and "[END]" lines left out), without
    // their line ends.
    std::vector<std::string> Others() const {
        std::vector<std::string> v;
        for (size_t i = 0; i < m_fileLines.size(); ++i) {
            std::string line = Bare(m_fileLines[i]);
            if (line != "[ORDERS_EQUITY]") {
                v.push_back(line);
                continue;
            }
            if (i + 1 < m_fileLines.size() && Bare(m_fileLines[i + 1]) == "[END]") ++i;
        }
        return v;
    }
    static std::string Bare(std::string s) {
        while (!s.empty() && (s.back() == '\r' || s.back() == '\n')) s.pop_back();
        return s;
    }
};

tdWinTableRec* Table(const char* pszName) {
    HWND h = CreateWindowExA(0, "WinTbl", pszName, WS_POPUP, 0, 0, 200, 100, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    tdWinTableRec* t = h ? WtFromWindow(h) : nullptr;
    if (!t) throw std::runtime_error(std::string("no table ") + pszName);
    return t;
}

const char kTable[] =
    "[RorUru64]\r\nVersion Number  = 2.0\r\nNumber of Panes = 1\r\n\r\n[Preferences]\r\nRunning Sort = On\r\n"
    "[Pane 0]\r\nColData=0,17300,120,2\r\nColorIndex=1, RGB(0,0,255), RGB(241,239,226),4,Buy\r\n[End Of WinTable]\r\n";

std::string Section(const std::string& header) {
    return header + "\r\r\n[ORDERS_TABLE]\r\r\n" + kTable + "[ALGO_TABLE]\r\r\n" + kTable +
           "[MISC]\r\r\nSplitter:120\r\r\nOrderWidth:300\r\r\nOrderHeight:200\r\r\nAlgoWidth:0\r\r\nAlgoHeight:0\r\r\n"
           "ShowFrame:1\r\r\nAutoSize:0\r\r\nSaveOnClose:1\r\r\n[MISC_END]\r\r\n"
           "[FILTERED_ORDERS]\r\r\nAction: \r\r\nBlank 0\r\r\n[FILTERED_ORDERS_END]\r\r\n"
           "[STRAT_ORDERS]\r\r\nStrategy: \r\r\n[STRAT_ORDERS_END]\r\r\n"
           "[FILTERED_ALGO]\r\r\n\tStart Time: \r\r\n[FILTERED_ALGO_END]\r\r\n[END]\r\r\n";
}

} // namespace

void AddConfirmFileEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_TEXT;
    e.name = "file.confirmdat";
    e.seeds = {Section("[PAIRS]") + "%d %s\r\r\n" + Section("[ORDERS_EQUITY]") + std::string(200, 'x') + "\n",
               Section("[ORDERS_EQUITY]"),
               "[ORDERS_EQUITY]\r\n[ORDERS_TABLE]\r\n[MISC]\r\nSplitter:5\r\n[RFQ]\r\n[END]\r\n"};
    e.run = [](const std::string& in) {
        static tdWinTableRec* s_pOrder;
        static tdWinTableRec* s_pAlgo;
        if (!s_pOrder) {
            WtRegisterClasses(GetModuleHandleA(nullptr));
            s_pOrder = Table("OrderWinTbl");
            s_pAlgo = Table("AlgoWinTbl");
        }
        WtClearRows(s_pOrder, 0);
        WtClearRows(s_pAlgo, 0);
        WriteWholeFile("Confirm.dat", in);
        FileConfirm first(s_pOrder, s_pAlgo);
        const bool bRead = first.LoadLayout("Confirm.dat");
        const std::vector<std::string> others = first.Others();
        if (!first.SaveLayout()) throw std::runtime_error("the layout could not be saved");
        FileConfirm again(s_pOrder, s_pAlgo);
        if (!again.LoadLayout("Confirm.dat")) throw std::runtime_error("a saved section reads back incomplete");
        if (again.Others() != others)
            throw std::runtime_error("the lines outside the section changed on the way");
        return bRead;
    };
    v.push_back(e);
}

} // namespace robust
