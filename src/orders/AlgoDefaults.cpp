#include "orders/AlgoParams.h"
