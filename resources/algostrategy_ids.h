// Resource ids of the algorithm strategy dialog (view 9417).
#ifndef KD_RESOURCES_ALGOSTRATEGY_IDS_H
#define KD_RESOURCES_ALGOSTRATEGY_IDS_H

#define IDD_ALGO_STRATEGY 9417
#define IDC_ALGO_APPLY_ALL 9416

#endif
