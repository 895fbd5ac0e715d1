// Resource ids of the Message Log window (view 8202) and the operator message dialog (9657).
// Dependency rule: plain #defines only.
#ifndef KD_MSGLOG_IDS_H
#define KD_MSGLOG_IDS_H

#define IDD_MESSAGE_LOG 8202
#define IDC_MSGLOG_TABLE 9778

#define IDD_OPERATOR_MSG 9657
#define IDC_OPMSG_TEXT 100
#define IDC_OPMSG_NO 101
#define IDC_OPMSG_OK 102
#define IDC_OPMSG_YES 103
#define IDC_OPMSG_NOMORE 104

#define IDS_ALL_ROWS_DELETED 5415
#define IDS_DELETE_ERROR 5416

#endif
