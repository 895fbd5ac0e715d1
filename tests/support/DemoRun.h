// Running the demo driver (kddemo.exe) from a test: a peer's ports, the driver's exit code and
// the lines of its report.
// Dependency rule: as WinTest.h.
#ifndef KD_TESTS_DEMORUN_H
#define KD_TESTS_DEMORUN_H

#include <windows.h>

#include <string>

namespace kdtest {

// The port of the kind ("des3", "plain" ...) in the "name=port" lines of a peer's ports file in
// its folder; 0 when it is not there.
int DemoPeerPort(const std::string& dir, const std::string& name);
// One line to the control port of the peer in that folder; its one-line answer ("" when the
// peer does not answer).
std::string DemoPeerCommand(const std::string& dir, const std::string& line);
// Runs the driver's command line in the folder; its exit code, ~0u when it did not end within
// 15 minutes (it is then ended).
DWORD RunDemoDriver(std::string cmd, const std::string& cwd);
// The rest of the report line that starts with the word, or "".
std::string DemoReportLine(const std::string& report, const std::string& word);

// The program the driver left running (--keep), ended when the guard goes (0: none).
struct DemoProgramGuard {
    DWORD pid;
    ~DemoProgramGuard();
};

class InstallDir;
// The program installed into the folder and pointed at a demo peer: its link settings (the
// triple-DES key and CA file of the peer in src, Wine's "Z:" path of the source tree, and the
// peer's folder) and the directory on the peer's des3 port. False when a file was not written.
bool InstallForDemoPeer(const InstallDir& dir, const std::string& src, const std::string& peer, int des3);

} // namespace kdtest

#endif
