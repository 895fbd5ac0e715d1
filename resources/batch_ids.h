// Resource ids of the Batch Entry screen (view 5932), the Batch Order Manual Ticket view (9671)
// and the Batch Monitor Options view (8550). The controls keep the numbers the batch files,
// the table settings and the order path know them by; ids of this module's own are in the block
// 53000 to 53099.
// Dependency rule: plain #defines only.
#ifndef KD_BATCH_IDS_H
#define KD_BATCH_IDS_H

#define IDD_BATCH_ENTRY 5932
#define IDD_BATCH_MANUAL_TICKET 9671
#define IDD_BATCH_MONITOR_OPTIONS 8550

// View 5932.
#define IDC_BE_FILES 104
#define IDC_BE_SAVE 5118
#define IDC_BE_SAVEAS 5117
#define IDC_BE_NEW 5115
#define IDC_BE_DELETE 5116
#define IDC_BE_LOADPORTFOLIO 8307
#define IDC_BE_LINE1 163
#define IDC_BE_LINE2 6741
#define IDC_BE_SETCOL_LABEL 124
#define IDC_BE_SETCOL 8300
#define IDC_BE_SETVALUE 8301
#define IDC_BE_APPLYCHANGE 8302
#define IDC_BE_SCALE_LABEL 103
#define IDC_BE_SCALEDIR 8305
#define IDC_BE_SCALEKIND 8303
#define IDC_BE_SCALEAMOUNT 8304
#define IDC_BE_APPLYSCALE 8306
#define IDC_BE_BID 5990
#define IDC_BE_ASK 5992
#define IDC_BE_UP 5991
#define IDC_BE_DOWN 5993
#define IDC_BE_POSITION 8308
#define IDC_BE_SENDSINGLE 5989
#define IDC_BE_LINE3 5773
#define IDC_BE_SENDBATCH 6022
#define IDC_BE_COVERBEST 8313
#define IDC_BE_CANCELLAST 8309
#define IDC_BE_COVERMKT 8312
#define IDC_BE_SCALEDBATCH 8344
#define IDC_BE_MONITOR 8314
#define IDC_BE_SUMMARY 8342
#define IDC_BE_SHORTFRAME 8345
#define IDC_BE_SHORTCODE 9027
#define IDC_BE_SPACER 144
#define IDC_BE_TABLE 8814

// View 9671.
#define IDC_MT_MANUAL 1000
#define IDC_MT_DIRECTED 1001
#define IDC_MT_DATE 1002
#define IDC_MT_TIME 1003
#define IDC_MT_DATE_LABEL 1004
#define IDC_MT_TIME_LABEL 1005
#define IDC_MT_APPLYALL 1006

// View 8550.
#define IDC_BMO_AUTO 8552
#define IDC_BMO_ASIS 8553
#define IDC_BMO_MKT 8554
#define IDC_BMO_PRICE 8555
#define IDC_BMO_BASIS 8556
#define IDC_BMO_OFFSET 8557
#define IDC_BMO_OFFSET_LABEL 124

// Menu commands of this module.
#define IDM_BATCH_MONITOR_OPTIONS 53001
#define IDM_BATCH_CONTEXT_PREFS 8340
#define IDM_BATCH_CONTEXT_CONFIRM 6970
#define IDM_BATCH_CONTEXT_TRADEDEFAULTS 6595
#define IDM_BATCH_CONTEXT_SHOWMENU 6861

#endif
