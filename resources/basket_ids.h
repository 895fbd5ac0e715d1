// The basket dialogs' resource ids: Create New Basket (view 8400), the basket chooser (view
// 9700) and the basket editor (view 9600).
#ifndef KD_RESOURCES_BASKET_IDS_H
#define KD_RESOURCES_BASKET_IDS_H

#define IDD_BASKET_NEW 8400
#define IDD_BASKET_SELECT 9700
#define IDD_BASKET_EDIT 9600

#define IDC_BSK_NAME 5487
#define IDC_BSK_LIST 101
#define IDC_BSK_DELETE 5148

#define IDC_BSK_TABLE 9785
#define IDC_BSK_LOOKUP 5147
#define IDC_BSK_IMPORT 102
#define IDC_BSK_REMOVE 104
#define IDC_BSK_START 155
#define IDC_BSK_DESCRIPTION 5487
#define IDC_BSK_CONSTANT 6934
#define IDC_BSK_CLASSIC 118
#define IDC_BSK_RATIO 108

#endif
