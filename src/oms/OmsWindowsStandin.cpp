// Until the OMS windows exist there is nothing to attach or empty.
#include "oms/OmsWindows.h"

void AttachOmsTableData(HWND) {}
void ClearOmsWindows() {}
