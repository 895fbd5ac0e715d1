// Shared pieces of the login tests: an MDI frame for the connection window, a loop that runs
// the socket layer, the quote pump and the window messages together, and recorded boxes.
#ifndef KD_TESTS_LOGIN_LOGINTESTUTIL_H
#define KD_TESTS_LOGIN_LOGINTESTUTIL_H

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "support/ModalScript.h"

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

// A shown top-level window of this thread that has a child with the id (and, when the caption
// is given, that caption); null when none is up.
HWND ShownWindowWith(int nChildId, const char* pszCaption = nullptr);
// Types into an edit as the keyboard would, one WM_CHAR at a time (the edit's limit holds).
void TypeInto(HWND hEdit, const char* pszText);
// Posts a click on a button of the window; a disabled or hidden button takes none.
void PostClick(HWND hWnd, int nId);

// Appends what a link host's tap or wire-recording event carries (the tapped frame with its
// four-byte head, or the recorded body) to *pOut; other events add nothing.
void AppendLinkTraffic(std::string* pOut, int nEvent, const void* pData);
// The bytes of a text of hex digit pairs.
std::string Unhex(const std::string& h);

} // namespace kdtest

#endif
