// Ids of the classic colours and fonts setup view (10804). The check boxes, the option boxes
// and the version button carry the same numbers in both versions of the dialog.
#ifndef KD_RESOURCES_COLORSCLASSIC_IDS_H
#define KD_RESOURCES_COLORSCLASSIC_IDS_H

#define IDV_COLORS_CLASSIC 10804
#define IDC_CC_ITEM_FRAME 145
#define IDC_CC_ITEM_LIST 101
#define IDC_CC_EXAMPLE_FRAME 146
#define IDC_CC_PREVIEW 9779
#define IDC_CC_FORE_TITLE 161
#define IDC_CC_FORE_HOLDER 151
#define IDC_CC_FORE_PICKER 102
#define IDC_CC_BACK_TITLE 152
#define IDC_CC_BACK_HOLDER 143
#define IDC_CC_BACK_PICKER 107
#define IDC_CC_VLINE 153
#define IDC_CC_HLINE 6741
#define IDC_CC_BOLD 11002
#define IDC_CC_ITALIC 11003
#define IDC_CC_OPTION0 11004 // to 11008
#define IDC_CC_PALETTE 11048

#endif
