// Resource ids of the Level II window and its montage (resources/level2.rc).
#ifndef KD_RESOURCES_LEVEL2_IDS_H
#define KD_RESOURCES_LEVEL2_IDS_H

// ---- Level II window



// ---- Montage tables



// ---- Display preferences and tier levels



#endif
