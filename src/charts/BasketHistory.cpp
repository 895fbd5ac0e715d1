// The daily history of a basket, built from its components' daily closes.
#include "charts/Basket.h"

// Least form: no history is built yet, so a basket symbol loads and quotes live but charts no
// history.
int BuildBasketHistory(int) { return -1; }
