// Resource ids of the name, link, news filter and import dialogs (resources/namedialogs.rc):
// the program's own view and control numbers.
#ifndef KD_RESOURCES_NAMEDIALOGS_IDS_H
#define KD_RESOURCES_NAMEDIALOGS_IDS_H

// "Create New %s Window" and "New Portfolio Window"
#define IDD_NEW_WINDOW_NAME 2100
#define IDD_NEW_PORTFOLIO 11600
#define IDC_NEW_LABEL 128
#define IDC_NEW_NAME 5487
#define IDC_NEW_STATUS 129

// "Link Setup"
#define IDD_LINK_SETUP 6673
#define IDC_LINK_WINDOW 6670
#define IDC_LINK_GROUPS 6671
#define IDC_LINK_WINDOWS 6672

// "Filter News Setup"
#define IDD_FILTER_NEWS 6129
#define IDC_FN_SYMBOL 9253
#define IDC_FN_ADD 9254
#define IDC_FN_DELETE 9255
#define IDC_FN_DELETE_ALL 9256
#define IDC_FN_ADD_CQ 9257
#define IDC_FN_ADD_DQ 9258
#define IDC_FN_PORTFOLIO 9260
#define IDC_FN_SOURCES 9261
#define IDC_FN_SOURCES_FRAME 9262
#define IDC_FN_SELECTED 6845
#define IDC_FN_DQ_LIST 1001
#define IDC_FN_CQ_LIST 1002
#define IDC_FN_OK 5915
#define IDC_FN_OK_MARK 103
#define IDC_FN_CANCEL_MARK 105

// "Import Symbols"
#define IDD_IMPORT_PAGE 5563
#define IDD_IMPORT_PORTFOLIO 5564
#define IDC_IMPORT_FRAME 145
#define IDC_IMPORT_DQ 1001
#define IDC_IMPORT_CQ 1002
#define IDC_IMPORT_LIST 101

#endif
