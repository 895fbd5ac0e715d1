// Named by sources of this build; nothing of it is used here.
#pragma once
#include <windows.h>
