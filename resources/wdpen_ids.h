// Resource ids of the chart library's pen dialog "WdPenDlg" (a named resource; its control
// ids are the ones the library's dialog code finds the controls by).
// Dependency rule: plain #defines only (see resource_ids.h).
#ifndef KD_WDPEN_IDS_H
#define KD_WDPEN_IDS_H

#define IDC_WDPEN_WIDTH     3       // width, a number
#define IDC_WDPEN_COLOR     6       // "&Color..."
#define IDC_WDPEN_DEFAULT   7       // make this pen the default for new drawings
#define IDC_WDPEN_SAMPLE    349     // the sample's frame
#define IDC_WDPEN_STYLE     350     // style combo box
#define IDC_WDPEN_STYLE_LBL (KD_IDS_CHARTS_FIRST + 900)
#define IDC_WDPEN_WIDTH_LBL (KD_IDS_CHARTS_FIRST + 901)

#endif
