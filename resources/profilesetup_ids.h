// Resource ids of the profile setup view and its settings pages.
// Dependency rule: plain #defines only (see resource_ids.h).
#ifndef KD_PROFILESETUP_IDS_H
#define KD_PROFILESETUP_IDS_H

// "KD Settings" (view 14433): the tabs, the profile choice and OK, Cancel, Apply.
#define IDD_PROFILE_SETUP        14433
#define IDC_PS_TABS              14436
#define IDC_PS_NAME_LABEL        14438
#define IDC_PS_NAME_LIST         14439
#define IDC_PS_SAVE_TO_PROFILE   14435
#define IDC_PS_SAVE_AS           7892

// A tab's settings page (view 10992): the sub-page buttons, the two check boxes and the
// "Default Profile" list.
#define IDD_PROFILE_PAGE         10992
#define IDC_PP_HOTKEYS           127
#define IDC_PP_TRADE_DEFAULTS    118
#define IDC_PP_SETTINGS          108
#define IDC_PP_SKINS             109
#define IDC_PP_FUNDAMENTALS      110
#define IDC_PP_APPLY_CURRENT     14442
#define IDC_PP_APPLY_ALL         14434
#define IDC_PP_DEFAULT_LABEL     14441
#define IDC_PP_DEFAULT_LIST      14440

#endif
