// The Portfolio window's options file ("FillAlert.dat", written by the window and by whoever edits
// the installation): read into a window record, written back and read again; what is read stays
// within its fields and reads back the same.
#include <string.h>

#include <windows.h>

#include <stdexcept>
#include <string>

#include "portfolio/PortfolioOptions.h"
#include "robust/RobustEntries.h"

namespace robust {

void AddFillAlertFileEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_TEXT;
    e.name = "file.fillalert";
    e.seeds = {"111110111111111111111111111111131111061111111111111\n0.013 22.50\nC:\\My Sounds\\fill chime.wav\n"
               "  two  blanks reject.wav \n",
               "000000000000000000000000100000010000300000000000000\n0.050 46.80\n\n\n",
               "12\r\n0.1 9\r\n a b \r\n"};
    e.run = [](const std::string& in) {
        WriteWholeFile(kFillAlertFile, in);
        PortfolioWindowRec first;
        memset(&first, 0, sizeof first);
        LoadPortfolioOptions(&first);
        if (strnlen(first.szFillSound, sizeof first.szFillSound) >= sizeof first.szFillSound ||
            strnlen(first.szRejectSound, sizeof first.szRejectSound) >= sizeof first.szRejectSound)
            throw std::runtime_error("a sound name without its end");
        int nMode = g_PortfolioOptions.nPartialMode;
        std::string fault;
        if (!WriteFillAlertFile(&first)) {
            fault = "the options could not be written back";
        } else {
            std::string line = ReadWholeFile(kFillAlertFile);
            if (line.size() < 52 || line[51] != '\n' || line[5] != '0')
                fault = "the first line is not 51 digits";
            PortfolioWindowRec back;
            memset(&back, 0, sizeof back);
            LoadPortfolioOptions(&back);
            // What was written reads back the same: the positions that are never read aside, and
            // the two numbers, which the file keeps to three and two decimals.
            first.bRunningSort = 0;
            first.nFileFlag3 = 0;
            first.fCommission = back.fCommission = 0;
            first.fFee = back.fFee = 0;
            if (fault.empty() && memcmp(&first, &back, sizeof first) != 0)
                fault = "the rewritten options read back otherwise";
            if (fault.empty() && g_PortfolioOptions.nPartialMode != nMode)
                fault = "the partial-fill mode reads back otherwise";
        }
        DeleteFileA(kFillAlertFile);
        if (!fault.empty())
            throw std::runtime_error(fault);
        return true;
    };
    v.push_back(e);
}

} // namespace robust
