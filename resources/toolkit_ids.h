// Resource ids of the toolkit (resources/toolkit.rc): the system message views 6600 and 6601
// and their controls 6599, 6598, 6302 and 6602.
#ifndef KD_RESOURCES_TOOLKIT_IDS_H
#define KD_RESOURCES_TOOLKIT_IDS_H
#define IDD_SYSTEM_MESSAGE 6600
#define IDC_SYSMSG_LINE1 6599
#define IDC_SYSMSG_LINE2 6598
#define IDD_SHORT_SALE 6601
#define IDC_SHORT_LINE1 6302
#define IDC_SHORT_LINE2 6602
#endif
