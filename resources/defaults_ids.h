// Resource ids of the trade defaults, profiles and hot keys.
// Dependency rule: plain #defines only (see resource_ids.h).
#ifndef KD_DEFAULTS_IDS_H
#define KD_DEFAULTS_IDS_H

#define IDD_PROFILE_NAME        14437   // "New Profile Name"
#define IDC_PROFILE_NAME_EDIT   11100

#endif
