// The placeholders' font choice.
#include "frame/PlaceholderMenu.h"

void PlaceholderChooseFont(HWND) {}
