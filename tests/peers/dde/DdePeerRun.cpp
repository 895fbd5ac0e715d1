// The DDE peer run by a test.
#include "DdePeerRun.h"

#include <windows.h>

#include <set>

#include "support/Process.h"
#include "support/WinTest.h"

namespace kdtest {

bool DdePeerRun::Has(const std::string& s) const {
    for (auto& l : lines)
        if (l == s) return true;
    return false;
}

int DdePeerRun::Count(const std::string& prefix) const {
    int n = 0;
    for (auto& l : lines) n += l.compare(0, prefix.size(), prefix) == 0;
    return n;
}

std::string DdePeerRun::All() const {
    std::string s;
    for (auto& l : lines) s += l + "\n";
    return s;
}

DdePeerRun RunDdePeer(const std::string& script, std::map<std::string, std::function<void()>> actions,
                      unsigned timeoutMs) {
    DdePeerRun run;
    InstallDir d;
    std::string s = script;
    for (size_t at; (at = s.find("$D")) != std::string::npos;) s.replace(at, 2, d.Path());
    if (!d.Write("script.txt", s)) return run;
    Process peer;
    // The peer reads "script.txt" and writes "out.txt" in its current folder.
    if (!peer.Start(BinDir() + "\\kddde.exe", d.Path())) return run;
    DWORD start = GetTickCount(), code = 1;
    std::set<std::string> ran;
    while (GetTickCount() - start < timeoutMs) {
        PumpFor(20);
        for (auto& a : actions) {
            // Once each: the signal file can outlive its deletion for a while (the peer may
            // still hold it open), and the action must not run a second time meanwhile.
            if (ran.count(a.first) || !d.Exists(a.first)) continue;
            ran.insert(a.first);
            DeleteFileA(d.File(a.first).c_str());
            a.second();
            d.Write(a.first + ".done", "");
        }
        if (peer.WaitForExit(0, &code)) {
            run.ended = true;
            break;
        }
    }
    std::string out = d.Read("out.txt");
    size_t at = 0;
    while (at < out.size()) {
        size_t e = out.find('\n', at);
        if (e == std::string::npos) e = out.size();
        run.lines.push_back(out.substr(at, e - at));
        at = e + 1;
    }
    run.ended = run.ended && run.Has("end");
    return run;
}

}  // namespace kdtest
