// Resource ids of the frame (resources/frame.rc): the program's own numbers for the exit dialog
// (6301 with its controls 108, 109, 118, 122, 127, 7779, 7851), the string texts 5418-5459 and
// the menu commands of the frame's command table; numbers of our own making from the frame's
// block of resource_ids.h.
#ifndef KD_RESOURCES_FRAME_IDS_H
#define KD_RESOURCES_FRAME_IDS_H

#define IDD_EXIT_DIALOG 6301
#define IDC_EXIT_NO 122
#define IDC_EXIT_HEADING (KD_IDS_FRAME_FIRST + 0)
#define IDC_EXIT_FRAME (KD_IDS_FRAME_FIRST + 1)
#define IDC_EXIT_BUTTONS 127
#define IDC_EXIT_MAXIMIZED 108
#define IDC_EXIT_FORMULAS 109
#define IDC_EXIT_FREE 118
#define IDC_EXIT_SMOOTHING 7779
#define IDC_EXIT_ABBREV 7851

#define IDS_SYSTEM_ERROR 5418
#define IDS_NO_TIMER 5421
#define IDS_CANNOT_DISPLAY 5424
#define IDS_MAX_WINDOWS 5458
#define IDS_RESOURCE_ERROR 5459
#define IDS_LAYOUT_ERROR_CAPTION 5451
#define IDS_LAYOUT_EXISTS 5452

#define IDD_MORE_WINDOWS 2029
#define IDC_MORE_WINDOWS_LIST 2030
#define IDD_PLACEHOLDER_VIEW (KD_IDS_FRAME_FIRST + 10)
#define IDC_PLACEHOLDER_TEXT (KD_IDS_FRAME_FIRST + 11)

#define IDD_SAVE_LAYOUT_AS 5562
#define IDD_OPEN_LAYOUT 5561
#define IDD_NEW_LAYOUT 9900
#define IDC_LAYOUT_NAME 5487
#define IDC_LAYOUT_LIST 101
#define IDC_LAYOUT_DELETE 5148
#define IDC_LAYOUT_STATUS (KD_IDS_FRAME_FIRST + 12)

#endif
