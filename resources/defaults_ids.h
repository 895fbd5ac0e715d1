// Resource ids of the trade defaults, profiles and hot keys.
// Dependency rule: plain #defines only (see resource_ids.h).
#ifndef KD_DEFAULTS_IDS_H
#define KD_DEFAULTS_IDS_H

#define IDD_PROFILE_NAME        14437   // "New Profile Name"
#define IDC_PROFILE_NAME_EDIT   11100

// "Hot Button Multi-HotKey Setup" (view 9270): five key lists, the button's list, Add, Remove.
#define IDD_MULTI_HOTKEY        9270
#define IDC_MHK_CTRL            9271
#define IDC_MHK_CTRL_ALT        9272
#define IDC_MHK_CTRL_SHIFT      9273
#define IDC_MHK_KEYS            9274
#define IDC_MHK_SHIFT           9275
#define IDC_MHK_LIST            9276
#define IDC_MHK_ADD             9277
#define IDC_MHK_REMOVE          9278

// The frame's temporary "&Trading" entries until the Level II window and the Pending Orders page
// open these themselves (our own numbers).
#define IDM_LEVEL2_SETUP        (KD_IDS_DEFAULTS_FIRST + 3)   // "Level II Setup..."
#define IDM_HOTBUTTON_SETUP     (KD_IDS_DEFAULTS_FIRST + 4)   // "Hot Button Setup..."

#endif
