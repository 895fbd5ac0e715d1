#include "toolkit/ToolkitHost.h"

ToolkitHost g_Host;

bool IsFirmInstallType(int nType) {
    switch (nType) {
    case 3: case 99: case 120: case 125: case 137: case 140: return true;
    default: return false;
    }
}
