#include "WinChartInt.h"
