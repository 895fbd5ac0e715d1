#include "orders/AlgoHotKeys.h"
