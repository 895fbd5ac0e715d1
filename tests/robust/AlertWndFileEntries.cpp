// The pop-up message windows' settings file NAME.alw (read at construction, written by the
// destructor): a file that reads gives a window that shows a message where the file says, and
// is written back to the bytes it read; any other file leaves the defaults.
#include <string.h>

#include <windows.h>

#include <stdexcept>
#include <string>

#include "monitor/AlertWnd.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

std::string SeedFile(int bSizable)
{
    {
        CAlertWnd w(nullptr, "FILL MESSAGE:", 1, 3, "seed", 0, 1, bSizable, nullptr);
        RECT rc = {40, 50, 340, 250};
        w.SetRect(&rc);
    }
    std::string b = ReadWholeFile("seed.alw");
    DeleteFileA("seed.alw");
    return b;
}

} // namespace

void AddAlertWndFileEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_BINARY;
    e.name = "file.alert_window";
    e.seeds = {SeedFile(0), SeedFile(1), SeedFile(0).substr(0, 860)};
    e.run = [](const std::string& in) {
        WriteWholeFile("robust.alw", in);
        std::string after;
        {
            CAlertWnd w(nullptr, "SYSTEM MESSAGES:", 0, 2, "robust", 1, 2, 0, nullptr);
            bool bRead = w.LoadSettings() == 0;
            if (bRead && in.size() < sizeof(AlertWndFileRec))
                throw std::runtime_error("a short file was read");
            if (w.LogFont().lfFaceName[LF_FACESIZE - 1] != 0)
                throw std::runtime_error("the face name is not terminated");
            w.ClearFlash();
            w.AddMessage("09:30:00: robust", nullptr, 1);
            w.AddMessage("09:30:01: robust", nullptr, -1);
            if (w.GetWindow()) {
                w.Refill();
                DestroyWindow(w.GetWindow());
            }
        }
        after = ReadWholeFile("robust.alw");
        if (after.size() != sizeof(AlertWndFileRec))
            throw std::runtime_error("the settings file was not written whole");
        DeleteFileA("robust.alw");
        return true;
    };
    v.push_back(e);
}

} // namespace robust
