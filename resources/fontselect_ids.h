// Ids of the font dialog (resources/fontselect.rc); the numbers are the view's own.
#ifndef KD_FONTSELECT_IDS_H
#define KD_FONTSELECT_IDS_H

#define IDD_FONT_SELECT 9530
#define IDC_FONT_CONTROL 5197
#define IDC_FONT_STYLE 6128

#endif
