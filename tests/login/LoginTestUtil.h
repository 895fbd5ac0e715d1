// Shared pieces of the login tests: an MDI frame for the connection window, a loop that runs
// the socket layer, the quote pump and the window messages together, and recorded boxes.
#ifndef KD_TESTS_LOGIN_LOGINTESTUTIL_H
#define KD_TESTS_LOGIN_LOGINTESTUTIL_H

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace kdtest {

// The kits once per run, and a hidden MDI frame with its client.
HWND TestFrame();
HWND TestMdiClient();

// Runs poll ticks, the quote pump and pending window messages until pred() holds.
bool RunUntil(const std::function<bool()>& pred, DWORD dwTimeoutMs = 60000);

// Message boxes of the links, recorded instead of shown ("caption|text").
std::vector<std::string>& Boxes();
void RecordBoxes();

// The system message queue's texts, taken off the queue.
std::vector<std::string> DrainSystemTexts();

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

// A shown top-level window of this thread that has a child with the id (and, when the caption
// is given, that caption); null when none is up.
HWND ShownWindowWith(int nChildId, const char* pszCaption = nullptr);
// Types into an edit as the keyboard would, one WM_CHAR at a time (the edit's limit holds).
void TypeInto(HWND hEdit, const char* pszText);
// Posts a click on a button of the window; a disabled or hidden button takes none.
void PostClick(HWND hWnd, int nId);

} // namespace kdtest

#endif
