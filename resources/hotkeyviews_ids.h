// Resource ids of the hot key setup views (the numbers the views have always had).
// Dependency rule: plain #defines only (see resource_ids.h).
#ifndef KD_HOTKEYVIEWS_IDS_H
#define KD_HOTKEYVIEWS_IDS_H

#define IDD_HK_SETUP            8950   // the Level II hot key editor (a child page)
#define IDD_HK_BUTTONS          8976   // "Hot Button Setup"
#define IDC_HK_KIND             8951
#define IDC_HK_NAME             8952
#define IDC_HK_APP              8953
#define IDC_HK_AVAILABLE        8954
#define IDC_HK_SELECTED         8955
#define IDC_HK_ADD              8956
#define IDC_HK_REMOVE           8957
#define IDC_HK_ACTIVE           8958
#define IDC_HK_SAVE_KEY         8959
#define IDC_HK_REMOVE_ALL       8960
#define IDC_HK_EDIT             8961
#define IDC_HK_VALUES           8962
#define IDC_HK_CONFIGURE        8963
#define IDC_HK_SAVE_VALUE       8964
#define IDC_HK_OFFSETS          8973
#define IDC_HK_COLOURS          8974
#define IDC_HK_UPDOWN           8975
#define IDC_HK_CXLREP_CONFIRM   8978
#define IDC_HK_SUBROUTES        8980
#define IDC_HK_VALUE_LABEL      111

#endif
