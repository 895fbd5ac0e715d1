#include "orders/OrderEntryPane.h"
