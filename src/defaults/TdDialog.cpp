#include "defaults/DefaultsOpeners.h"

void OpenLevel2Setup(HWND) {}
