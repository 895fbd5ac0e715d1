// The work-order store and window of OMS mode 1, as the frame drives them.
#ifndef KD_FRAME_FRAMEWORKORDERS_H
#define KD_FRAME_FRAMEWORKORDERS_H

// The order-management link opened (nSlot) or closed.
void OnOmsStoreStartup(int nSlot);
void OnOmsStoreShutdown();
// A work order changed (654).
void RedrawWorkOrderWindow();
// "Work Orders" (10319).
void OpenWorkOrderWindow();

#endif
