// The Option Analysis window's "Option Setup" dialog (view 6775): the page preferences.
// Dependency rule: <windows.h> and the page file's records only.
#ifndef KD_OPTIONS_OPTIONSETUP_H
#define KD_OPTIONS_OPTIONSETUP_H

#include <windows.h>

#include "options/OptionPageFile.h"

enum {
    IDD_OPTION_SETUP = 6775, IDC_OS_CALC_GREEKS = 6776, IDC_OS_EXPIRATION_BAR = 6777, IDC_OS_COLOR_KEY = 6778,
    IDC_OS_REMOVE_HIGHLIGHT = 8701, IDC_OS_ROOT_QUOTE = 8702, IDC_OS_THEORETICALS = 6917,
    IDC_OS_DBLCLICK_SPREAD = 14430,
};

// Runs the dialog modally over the owner on *pPrefs: IDOK (the boxes read back into *pPrefs),
// IDCANCEL (unchanged), 0 when the view could not be shown ("Unable to display view").
// bSpreadRight enables the double-click choice; bAnalytics shows "Display Theoreticals"
// cleared and disabled.
int ShowOptionSetupDlg(HWND hOwner, OptionPagePrefs* pPrefs, bool bSpreadRight, bool bAnalytics);

#endif
