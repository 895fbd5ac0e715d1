// Ids of the New Ticker dialog (resources/tickerstyle.rc); the numbers are the view's own.
#ifndef KD_TICKERSTYLE_IDS_H
#define KD_TICKERSTYLE_IDS_H

#define IDD_TICKER_STYLE 6837
#define IDC_TICKER_NAME 5487
#define IDC_TICKER_TRADITIONAL 6926
#define IDC_TICKER_NYSE 6927
#define IDC_TICKER_HORIZONTAL 6954

#endif
