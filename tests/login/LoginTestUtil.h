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

} // namespace kdtest

#endif
