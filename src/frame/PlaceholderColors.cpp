// The placeholders' colour setup.
#include "frame/PlaceholderMenu.h"

void PlaceholderSetupColors(HWND) {}
