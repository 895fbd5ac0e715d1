// The requests of the OMS windows on slot 8: the session start, the order actions and the
// staging messages. Each returns what SendConPortMsg answered (0: refused, the request is lost).
// Dependency rule: the OMS book, its row and the link layer's sending.
#ifndef KD_OMS_OMSREQUESTS_H
#define KD_OMS_OMSREQUESTS_H

#include "oms/OmsBook.h"
#include "oms/OmsRow.h"

int SendOmsSessionHandle(int nSlot);
int SendOmsConfirm(const COmsOrder* pOrder, const char* pszDomain, const char* pszAccount, const char* pszUser, int nFlag);
int ConfirmOmsOrder(const COmsOrder* pOrder, const char* pszDomain, const char* pszAccount, const char* pszUser, int nFlag);
int SendOmsReject(const COmsOrder* pOrder, const char* pszReason, const char* pszDomain, const char* pszAccount,
                  const char* pszUser);
int RejectOmsOrder(const COmsOrder* pOrder, const char* pszReason, const char* pszDomain, const char* pszAccount,
                   const char* pszUser);
int SendOmsRejectCxlRep(const COmsOrder* pOrder, const char* pszReason, const char* pszDomain, const char* pszAccount,
                        const char* pszUser);
int RejectOmsCxlRep(const COmsOrder* pOrder, const char* pszReason, const char* pszDomain, const char* pszAccount,
                    const char* pszUser);
int SendOmsRelease(const COmsOrder* pOrder);
int SendOmsConfirmCxl(const COmsOrder* pOrder);
int SendOmsCommission(const COmsOrder* pOrder, const char* pszValue, int nType);
int SendOmsReport(const COmsOrder* pOrder, const COmsDetail* pDetail);
int SendStagingMsg2321(const OMSREC* pRow, int nOption);
int SendStagingMsg2323(const OMSREC* pRow, int nOption);
int SendStagingMsg2322(const OMSREC* pRow, int nOption);

enum { OMS_MSG2321_BYTES = 1544, OMS_MSG2323_BYTES = 1624, OMS_MSG2322_BYTES = 472 };

#endif
