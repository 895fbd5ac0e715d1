// The colour set-up's choice of dialog, which the page options' file reader saves and restores
// (its dialogs are windows, not in the native fuzz build): the default, the modern dialog.
#include "toolkit/ColorSetup.h"

int UseClassicColorDialog = 0;
