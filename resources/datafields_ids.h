// Resource ids of the data field setup views (resources/datafields.rc).
// Dependency rule: plain #defines only (read by windres and by C++), no other includes.
#ifndef KD_DATAFIELDS_IDS_H
#define KD_DATAFIELDS_IDS_H

#define IDD_DATAFIELD_SETUP     225   // modal form with OK, Cancel and Apply
#define IDD_DATAFIELD_CHOOSER   226   // child page of a host dialog

#define IDC_DF_AVAILABLE_LABEL  103
#define IDC_DF_VISIBLE_LABEL    105
#define IDC_DF_AVAILABLE        1084
#define IDC_DF_VISIBLE          1085
#define IDC_DF_ADD              1086  // ">"
#define IDC_DF_ADD_ALL          1087  // ">>"
#define IDC_DF_REMOVE           1088  // "<"
#define IDC_DF_REMOVE_ALL       1089  // "<<"
#define IDC_DF_UP               1090
#define IDC_DF_DOWN             1091
#define IDC_DF_TOP              1092
#define IDC_DF_BOTTOM           1093
#define IDC_DF_RESTORE          1094
#define IDC_DF_PREV_GROUP       1095
#define IDC_DF_NEXT_GROUP       1096
#define IDC_DF_COUNT_LABEL      9515
#define IDC_DF_COUNT            9561
#define IDC_DF_COUNT_ALL_TABS   8791
#define IDC_DF_WIDTH_LABEL      9516
#define IDC_DF_WIDTH            9514
#define IDC_DF_WIDTH_ALL_TABS   8792
#define IDC_DF_APPLY            5629
#define IDC_DF_ACCEPT           5915  // command only: a host's confirmation, or a second OK

#endif
