#include "support/ModalScript.h"

namespace kdtest {

namespace {
ModalScript* s_pScript; // the one script that runs
} // namespace

ModalScript::ModalScript()
{
    s_pScript = this;
    m_uTimer = SetTimer(nullptr, 0, 20, OnTimer);
}

ModalScript::~ModalScript()
{
    KillTimer(nullptr, m_uTimer);
    if (s_pScript == this)
        s_pScript = nullptr;
}

void ModalScript::Add(std::function<bool()> step) { m_steps.push_back(std::move(step)); }

void CALLBACK ModalScript::OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    if (s_pScript)
        s_pScript->Tick();
}

// Closes the shown windows that have an owner: the modal ones, never the test's frame. A box
// whose only buttons are Yes and No takes no WM_CLOSE: it is answered by its No (or Cancel, or
// OK) button instead.
static BOOL CALLBACK CloseOne(HWND hWnd, LPARAM)
{
    if (IsWindowVisible(hWnd) && GetWindow(hWnd, GW_OWNER)) {
        PostMessageA(hWnd, WM_CLOSE, 0, 0);
        for (int id : {IDNO, IDCANCEL, IDOK}) {
            if (GetDlgItem(hWnd, id)) {
                PostMessageA(hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
                break;
            }
        }
    }
    return TRUE;
}

static BOOL CALLBACK ListShown(HWND hWnd, LPARAM lParam)
{
    if (IsWindowVisible(hWnd)) {
        char sz[128] = "";
        GetWindowTextA(hWnd, sz, sizeof(sz));
        *reinterpret_cast<std::string*>(lParam) += std::string(" [") + sz + "]";
    }
    return TRUE;
}

void ModalScript::Tick()
{
    if (m_bInStep)
        return;
    if (Finished()) {
        // A modal window the last step should have ended and did not: close it, and again now
        // and then, for a window that another one opened as it closed.
        if (++m_nAfter >= 1500 && (m_nAfter - 1500) % 250 == 0) {
            m_bGaveUp = true;
            EnumThreadWindows(GetCurrentThreadId(), CloseOne, 0);
        }
        return;
    }
    m_bInStep = true;
    if (m_steps[m_next]()) {
        ++m_next;
        m_nTries = 0;
    } else if (++m_nTries > 1500) {
        m_bGaveUp = true;
        // Say what was up instead, for the failure message.
        std::string up = "gave up at step " + std::to_string(m_next) + "; shown:";
        EnumThreadWindows(GetCurrentThreadId(), ListShown, reinterpret_cast<LPARAM>(&up));
        Notes.push_back(up);
        m_next = m_steps.size();
        EnumThreadWindows(GetCurrentThreadId(), CloseOne, 0);
    }
    m_bInStep = false;
}

} // namespace kdtest
