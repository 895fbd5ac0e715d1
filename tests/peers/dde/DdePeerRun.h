// Running the DDE peer (kddde.exe) from a test: a script in, the lines it wrote out. While the
// peer runs, this thread's messages run (the peer's DDE broadcasts reach every top-level
// window), and files the peer signals run the test's actions.
// Dependency rule: the test support library and the C++ library.
#ifndef KD_TESTS_DDEPEERRUN_H
#define KD_TESTS_DDEPEERRUN_H

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kdtest {

struct DdePeerRun {
    std::vector<std::string> lines;
    bool ended = false;   // the peer finished its script in time
    bool Has(const std::string& s) const;
    int Count(const std::string& prefix) const;
    std::string All() const;
};

// "$D" in the script stands for the run's own folder; when the peer creates "$D\<name>", the
// action of that name runs (once a run) and "$D\<name>.done" answers it.
DdePeerRun RunDdePeer(const std::string& script, std::map<std::string, std::function<void()>> actions = {},
                      unsigned timeoutMs = 240000);

}  // namespace kdtest

#endif
