// The frame's side of the Spindrel window: its opener for type 460 and the pane framework's hooks.
// Dependency rule: frame headers and the Spindrel library's.
#ifndef KD_FRAME_FRAMESPINDRELHOST_H
#define KD_FRAME_FRAMESPINDRELHOST_H

// Sets the opener of type 460 (menu 14400, layouts, the window button, Option Analysis).
void InstallSpindrelOpener();

#endif
