// The shell calls, named only (the native fuzz build starts no program).
#pragma once
#include <windows.h>
