// The socket headers: this build opens no socket (the links are fed from the harness).
#pragma once
#include <windows.h>
