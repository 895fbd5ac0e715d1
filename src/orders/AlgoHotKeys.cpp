#include "orders/AlgoHotKeys.h"

int CheckAlgoDlxFile(HWND, int, void*, const char*, int)
{
    return 0;
}
