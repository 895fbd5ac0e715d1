// Resource ids of the route defaults list: the "Selected Routes" dialog.
#ifndef KD_RESOURCES_ROUTELIST_IDS_H
#define KD_RESOURCES_ROUTELIST_IDS_H

#define IDD_SELECTED_ROUTES 10990
#define IDC_SELECTED_ROUTES_LIST 101

#endif
