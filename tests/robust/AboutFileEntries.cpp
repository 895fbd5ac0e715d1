// The files of the About box's neighbours: the browser view's address list "banner1.bat" and the
// research page's "downloads\FenlowURL.txt", whose address must reach a browser only as one
// quoted web address (the program start is recorded, never made).
#include <string.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include <windows.h>

#include "frame/Utilities.h"
#include "robust/RobustEntries.h"

namespace robust {

namespace {

// Feeds arbitrary text to the two readers as their files and throws when a result breaks its
// bounds. The address list is read into an array with a guard entry behind it. For the research
// address, the program start is swapped for a recorder that leaves the command line here, so each
// run clears it first.
std::string g_lastLine;
// The event is created signalled, so a caller that waits on the returned handle as on a process
// goes on at once.
HANDLE RecordStart(const char*, char* pszLine) {
    g_lastLine = pszLine ? pszLine : "";
    return CreateEventA(nullptr, TRUE, TRUE, nullptr);
}

} // namespace

void AddAboutFileEntries(std::vector<Entry>& v)
{
    Entry e;
    e.shape = SHAPE_TEXT;

    e.name = "file.banner";
    e.seeds = {"http://a.example.com/\r\nSite A\r\n\r\nhttps://b.example.com/x\r\nSite B\r\n",
               "http://only.example.com/\n", std::string(300, 'h') + "\r\n" + std::string(300, 'd') + "\r\n"};
    e.run = [](const std::string& in) {
        WriteWholeFile("banner1.bat", in);
        // One entry more than the reader is told of; its 0x5A fill must survive the call.
        BrowserEntry a[kBrowserAddresses + 1];
        memset(a, 0x5A, sizeof a);
        int n = ReadBrowserList("banner1.bat", a, kBrowserAddresses);
        if (n < 0 || n > kBrowserAddresses)
            throw std::runtime_error("more addresses than the view keeps");
        if (static_cast<unsigned char>(a[kBrowserAddresses].szAddress[0]) != 0x5A)
            throw std::runtime_error("an address written past the list");
        for (int i = 0; i < n; ++i) {
            // strnlen gives the full field size when it finds no zero, so equality already means a
            // missing terminator.
            if (strnlen(a[i].szAddress, sizeof a[i].szAddress) >= sizeof a[i].szAddress ||
                strnlen(a[i].szDescription, sizeof a[i].szDescription) >= sizeof a[i].szDescription)
                throw std::runtime_error("an address or description without its end");
        }
        return n > 0;
    };
    v.push_back(e);

    e.name = "file.researchurl";
    e.seeds = {"https://research.example.com/p?a=1\r\n", "http://x.example.com/\" --evil\r\n", "\r\nhttp://y/\r\n"};
    e.run = [](const std::string& in) {
        CreateDirectoryA("downloads", nullptr);
        WriteWholeFile("downloads\\FenlowURL.txt", in);
        StartProgramFn pfnPrev = g_pfnStartProgram;
        g_pfnStartProgram = RecordStart;
        g_lastLine.clear();
        OpenResearchUrl();
        g_pfnStartProgram = pfnPrev;
        if (g_lastLine.empty())
            return false;
        // Two quoted words hold four quotes. A quote let through from the address, as in the
        // second seed, would make a fifth.
        if (std::count(g_lastLine.begin(), g_lastLine.end(), '"') != 4)
            throw std::runtime_error("the browser's command line is not two quoted words: " + g_lastLine);
        return true;
    };
    v.push_back(e);
}

} // namespace robust
