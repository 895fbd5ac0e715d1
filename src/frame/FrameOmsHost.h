// The frame's hooks for the OMS link's session.
#ifndef KD_FRAME_FRAMEOMSHOST_H
#define KD_FRAME_FRAMEOMSHOST_H

void OnOmsLinkEvent(int nEvent, int nSlot);
void OnOmsServerMessage(const void* pFrame, int nSlot);

#endif
