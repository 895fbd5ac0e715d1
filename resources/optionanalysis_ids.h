// Resource ids of the Option Analysis window (view 3400).
#ifndef KD_RESOURCES_OPTIONANALYSIS_IDS_H
#define KD_RESOURCES_OPTIONANALYSIS_IDS_H

#define IDD_OPTION_ANALYSIS 3400
#define IDC_OA_SYMBOL 7701
#define IDC_OA_ORDER_ENTRY 7700

#endif
