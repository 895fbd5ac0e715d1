// The frame's hooks for the OMS link's session.
#ifndef KD_FRAME_FRAMEOMSHOST_H
#define KD_FRAME_FRAMEOMSHOST_H

void OnOmsLinkEvent(int nEvent, int nSlot);
void OnOmsServerMessage(const void* pFrame, int nSlot);
// The OMS windows' openers (the OMS Active window's, type 400).
void InstallOmsWindowOpeners();

#endif
