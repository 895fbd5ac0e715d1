// Resource and command ids of BRHTControls.
// Dependency rule: none; plain #defines, included by the resource script as well as the code.
#ifndef BRHTCONTROLS_RES_H
#define BRHTCONTROLS_RES_H

#define VLC_CMD_HIDE 1024
#define VLC_CMD_PROPERTIES 1025

#define IDD_COLUMN_PROPERTIES 139
#define IDC_CP_SHOW_ALL 1034
#define IDC_CP_MOVE_UP 1035
#define IDC_CP_MOVE_DOWN 1036
#define IDC_CP_SHOW 1037
#define IDC_CP_HIDE 1038
#define IDC_CP_LIST 1039
#define IDC_CP_WIDTH 1040
#define IDC_CP_RESET_ORDER 1041

#endif
