#include "orders/Dlx.h"
