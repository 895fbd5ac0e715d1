// ModalScript: drives modal windows (message boxes, dialogs) from a thread timer while their own
// message loops run. Dependency rule: Win32 and the C++ library only.
#ifndef KD_TESTS_SUPPORT_MODALSCRIPT_H
#define KD_TESTS_SUPPORT_MODALSCRIPT_H

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace kdtest {

// Drives modal windows from inside their own message loops. The steps run one at a time on a
// thread timer, so they run in whatever modal loop is up; a step returns true when it is done
// and false to be tried again on the next tick (a window it waits for is not up yet). A step
// must not block: it posts the clicks that open or end a modal window. Should a step never be
// done, or a modal window outlive the last step by long, the script gives up and closes the
// thread's owned windows, so a test fails instead of hanging.
class ModalScript {
public:
    ModalScript();
    ~ModalScript();
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;
    void Add(std::function<bool()> step);
    bool Finished() const { return m_next >= m_steps.size(); }
    bool GaveUp() const { return m_bGaveUp; }
    // What the steps noted (texts read from the windows), in order.
    std::vector<std::string> Notes;

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    void Tick();
    std::vector<std::function<bool()>> m_steps;
    size_t m_next = 0;
    int m_nTries = 0, m_nAfter = 0;
    bool m_bInStep = false, m_bGaveUp = false;
    UINT_PTR m_uTimer = 0;
};

} // namespace kdtest

#endif
