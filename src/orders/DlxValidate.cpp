// Validation of the values of a layout's controls.
#include "orders/AlgoParams.h"

const char kPrintOnlyMessage[] = "\nMake sure text does not contain a | or = character.";

bool DlxValidateValues(HWND, tdDlxItemRec*, bool) { return true; }
bool DlxOnValidateTimer(HWND, UINT_PTR) { return false; }
