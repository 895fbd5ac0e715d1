// Resource ids of the links (resources/links.rc): the views known by their own numbers (the
// connection window 12000, the agreement 9590, the password change 9670, System Settings 6818)
// and the two of our making in the links block.
#ifndef KD_RESOURCES_LINKS_IDS_H
#define KD_RESOURCES_LINKS_IDS_H
#define IDD_CONNECTION 12000
#define IDD_AGREEMENT 9590
#define IDD_CHANGE_PASSWORD 9670
#define IDD_SYSTEM_SETTINGS 6818
#define IDD_STATUS_LINE 42010       // KD_IDS_LINKS_FIRST + 10
#endif
