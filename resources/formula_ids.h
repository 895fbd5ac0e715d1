// The formula dialogs' resource ids: Formula Select (view 8900) and Fetch Functions (view 10030).
#ifndef KD_RESOURCES_FORMULA_IDS_H
#define KD_RESOURCES_FORMULA_IDS_H

#define IDD_FORMULA_SELECT 8900
#define IDC_FS_LIST 8901
#define IDC_FS_TEXT 8902
#define IDC_FS_NAME 8903
#define IDC_FS_NEW 8904
#define IDC_FS_DELETE 8905
#define IDC_FS_HELP 8906
#define IDC_FS_UPDATE 8907
#define IDC_FS_INDICATORS 10033
// Operator buttons 10035 to 10046, function buttons 10047 to 10064.
#define IDC_FS_FIRST_BUTTON 10035
#define IDC_FS_LAST_BUTTON 10064

#define IDD_FETCH_FUNCTIONS 10030
#define IDC_FF_DEFAULTS 10031
#define IDC_FF_INDICATORS 10032

#endif
