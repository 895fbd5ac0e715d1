// The trader at the cancel/replace confirmation window: reads the order table once it holds its
// rows and presses Send or Cancel, once a window.
#ifndef KD_TESTS_ORDERS_CONFIRMANSWER_H
#define KD_TESTS_ORDERS_CONFIRMANSWER_H

#include <windows.h>

#include <deque>
#include <string>
#include <vector>

namespace kdtest {

// True when hWnd is the confirmation window ("Cancel/Replace"). Once its table holds rows it is
// answered (answers' front: true Send, false Cancel; none left: Send) and "Cancel/Replace|" with
// one "caption value" line a row goes to seen; hLast keeps a window from being answered twice.
bool AnswerCxlRepConfirmation(HWND hWnd, std::deque<bool>& answers, std::vector<std::string>& seen, HWND& hLast);

} // namespace kdtest

#endif
