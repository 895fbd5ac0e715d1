#include "defaults/DefaultsOpeners.h"

void OpenHotButtonSetup(HWND) {}
