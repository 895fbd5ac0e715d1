// The pop-up message windows' settings file NAME.alw (read at construction, written by the
// destructor): a file that reads gives a window that shows a message where the file says, and
// is written back to the bytes it read; any other file leaves the defaults.
#include <string.h>

#include <windows.h>

#include <stdexcept>
#include <string>

#include "monitor/AlertOptions.h"
#include "monitor/AlertTriggers.h"
#include "monitor/AlertWnd.h"
#include "monitor/AlertsWindow.h"
#include "toolkit/ViewRecords.h"
#include "toolkit/VfmFile.h"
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

    // mailto.ini: any text gives three values of at most 60 characters that write back and
    // read back the same.
    Entry m;
    m.shape = SHAPE_TEXT;
    m.name = "file.alert_mailto";
    m.seeds = {"MAILSERVER\r\nsmtp.example.com\r\nHOSTNAME\r\ntrader@example.com\r\nAction\r\ndesk\r\n",
               "MAILSERVER\r\n\r\nHOSTNAME\r\n"};
    m.run = [](const std::string& in) {
        WriteWholeFile("mailto.ini", in);
        AlertMailSetup a;
        if (!ReadAlertMailSetup(&a)) throw std::runtime_error("a file that exists did not open");
        for (const std::string* p : {&a.strServer, &a.strTo, &a.strFrom})
            if (p->size() > 60) throw std::runtime_error("a value longer than 60 characters");
        if (!WriteAlertMailSetup(a)) throw std::runtime_error("the values do not write back");
        AlertMailSetup b;
        ReadAlertMailSetup(&b);
        if (b.strServer != a.strServer || b.strTo != a.strTo || b.strFrom != a.strFrom)
            throw std::runtime_error("the rewritten file reads back otherwise");
        DeleteFileA("mailto.ini");
        return true;
    };
    v.push_back(m);

    // The options record as the keyed record file holds it: any record reads into a record
    // with a terminated sound file, which writes back to the same bytes.
    Entry o;
    o.shape = SHAPE_BINARY;
    o.name = "file.alert_options";
    AlertOptionsRec seed = {};
    seed.bFlags = ALERTOPT_POPUP | ALERTOPT_CUSTOM_SOUND;
    strcpy(seed.szSoundFile, "ding.wav");
    seed.fLastGreaterOffset = 0.25f;
    o.seeds = {std::string(reinterpret_cast<const char*>(&seed), sizeof seed), std::string(20, '\0')};
    o.run = [](const std::string& in) {
        DeleteFileA("Alerts.opt");
        VfmFile* f = VfmOpen("Alerts.opt");
        if (!f) return false;
        VfmRecord* r = VfmOpenRecord(f, "Alerts.opt", VFM_OPEN_CREATE);
        if (r && r != VFM_NO_RECORD) {
            if (!in.empty()) VfmWrite(r, in.data(), static_cast<int>(in.size()));
            VfmCloseRecord(r);
        }
        VfmClose(f);
        AlertOptionsRec a;
        memset(&a, 0, sizeof a);
        if (!ReadAlertOptionsRecord(&a)) throw std::runtime_error("the store did not open");
        if (a.szSoundFile[sizeof a.szSoundFile - 1] != 0) throw std::runtime_error("the sound file is not terminated");
        if (!WriteAlertOptionsRecord(&a)) throw std::runtime_error("the record does not write back");
        AlertOptionsRec b;
        ReadAlertOptionsRecord(&b);
        if (memcmp(&a, &b, sizeof a) != 0) throw std::runtime_error("the rewritten record reads back otherwise");
        DeleteFileA("Alerts.opt");
        return true;
    };
    v.push_back(o);

    // An alert page NAME.alt: any bytes give the block only when the file holds it whole, and a
    // legacy page at most the rows its bytes hold, each with terminated texts.
    Entry a;
    a.shape = SHAPE_BINARY;
    a.name = "file.alert_page";
    tdViewParamsRec block = {};
    block.wVersion = 2656;
    std::string legacy(reinterpret_cast<const char*>(&block), sizeof block);
    legacy.append(8, '\0');
    legacy.append("\x02\0\0\0", 4);
    std::string row(1856, '\0');
    row.replace(0, 2, "On");
    row.replace(10, 3, "IBM");
    row.replace(63, 4, "12.5");
    legacy += row + row;
    block.wVersion = 1044;
    a.seeds = {legacy, std::string(reinterpret_cast<const char*>(&block), sizeof block), legacy.substr(0, 900)};
    a.run = [](const std::string& in) {
        tdViewParamsRec p;
        bool bBlock = false;
        std::vector<AlertTableRow> rows;
        const int nKind = ParseAlertPage(in, false, &p, &bBlock, &rows);
        if (bBlock != (in.size() >= sizeof p)) throw std::runtime_error("a short block was taken");
        if (nKind != ALERT_PAGE_LEGACY && !rows.empty()) throw std::runtime_error("rows of a page that is not legacy");
        if (rows.size() * 1856 + 804 > in.size() && !rows.empty()) throw std::runtime_error("more rows than the file holds");
        for (const AlertTableRow& r : rows) {
            if (memchr(r.szSymbol, 0, sizeof r.szSymbol) == nullptr || memchr(r.cFormula, 0, sizeof r.cFormula) == nullptr ||
                memchr(r.szLastGreater, 0, sizeof r.szLastGreater) == nullptr)
                throw std::runtime_error("a text without its end");
        }
        return true;
    };
    v.push_back(a);
}

} // namespace robust
