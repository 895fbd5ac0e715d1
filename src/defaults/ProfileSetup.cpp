#include "defaults/DefaultsOpeners.h"

void OpenKdSettings(HWND) {}
