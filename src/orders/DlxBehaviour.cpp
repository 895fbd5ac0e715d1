#include "orders/AlgoStrategyDlg.h"
