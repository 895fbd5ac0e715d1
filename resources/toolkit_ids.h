// Resource ids of the toolkit (resources/toolkit.rc): the system message views 6600 and 6601
// and their controls 6599, 6598, 6302 and 6602; the message box 7887 with 101 and 120.
#ifndef KD_RESOURCES_TOOLKIT_IDS_H
#define KD_RESOURCES_TOOLKIT_IDS_H
#define IDD_SYSTEM_MESSAGE 6600
#define IDC_SYSMSG_LINE1 6599
#define IDC_SYSMSG_LINE2 6598
#define IDD_SHORT_SALE 6601
#define IDC_SHORT_LINE1 6302
#define IDC_SHORT_LINE2 6602
#define IDD_MSGBOXWND 7887
#define IDC_MSGBOX_ICON 120
#define IDC_MSGBOX_NO 101
#define IDD_CONN_DIAG_WND 2031
#define IDC_CONN_DIAG_TABLE 2032

#endif
