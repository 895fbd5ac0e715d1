// Resource ids of window printing and capture: the print options dialog "Print", the saving
// notice "Saving" and the progress box "PRINTING" (all named resources).
// Dependency rule: plain #defines only (see resource_ids.h).
#ifndef KD_PRINT_IDS_H
#define KD_PRINT_IDS_H

// "Print" ("Windows Screen Capture").
#define IDC_PRINT_BESTFIT   5304    // "&Best Fit"
#define IDC_PRINT_STRETCH   5305    // "Stretch to &Page"
#define IDC_PRINT_XSCALE    5306    // "&X Axis" field
#define IDC_PRINT_YSCALE    5307    // "&Y Axis" field
#define IDC_PRINT_XLABEL    5308
#define IDC_PRINT_YLABEL    5309
#define IDC_PRINT_SCALE     5310    // "Sca&le"
#define IDC_PRINT_OPTIONS   5314    // the "Printer Options" group
#define IDC_PRINT_FRAME     5315
#define IDC_PRINT_ICON      113     // the icon "WINCAP"

// "Saving".
#define IDC_SAVING_FILE     5473    // the file name
#define IDC_SAVING_TEXT     5474    // "Saving captured screen to file"

// "PRINTING" (our own numbers).
#define IDC_PRINTING_DOC    5476    // the document name
#define IDC_PRINTING_DEVICE 5477    // "<device> on <port>"

#endif
