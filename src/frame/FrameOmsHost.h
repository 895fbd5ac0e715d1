// The frame's hooks for the OMS link's session.
#ifndef KD_FRAME_FRAMEOMSHOST_H
#define KD_FRAME_FRAMEOMSHOST_H

void OnOmsLinkEvent(int nEvent, int nSlot);
void OnOmsServerMessage(const void* pFrame, int nSlot);
// The OMS windows' openers (OMS Active, type 400; OMS Staging, type 401).
void InstallOmsWindowOpeners();
// After a login reply: the OMS Active window redrawn, the staging accounts refilled.
void OnOmsLoginReply();
// The route table changed: the staging ticket's route lists and accounts refilled.
void OnOmsRoutesChanged();

#endif
