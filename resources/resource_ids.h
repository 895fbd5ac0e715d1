// Resource ids of the main program: the rules every ids header follows.
// Dependency rule: plain #defines only (read by windres and by C++), no other includes.
//
// - Numbers the program's views, dialogs, controls and string texts are known by (view 6250,
//   string 5424 "Unable to Display View", control 5329 ...) are used as they are, in the ids
//   header of the subsystem that owns the window: resources/<subsystem>_ids.h.
// - Numbers of our own making go into the owning subsystem's block below, never elsewhere,
//   so that two subsystems never pick the same number for new things.
// - Named resources (menus "tcp", "hpos" ..., icons, bitmaps, cursors, DATATBLCFG tables) are
//   named by string in the scripts and need no id.
#ifndef KD_RESOURCE_IDS_H
#define KD_RESOURCE_IDS_H

#define KD_IDS_FRAME_FIRST      40000   // frame, start-up, view registry, layouts, control bar
#define KD_IDS_TOOLKIT_FIRST    41000   // utilities and UI toolkit
#define KD_IDS_LINKS_FIRST      42000   // server links, logins, account stores
#define KD_IDS_FEED_FIRST       43000   // market data feed, symbol table
#define KD_IDS_TABLE_FIRST      44000   // table control
#define KD_IDS_DEFAULTS_FIRST   45000   // trade defaults, profiles, hot keys
#define KD_IDS_ORDERS_FIRST     46000   // order tickets
#define KD_IDS_LEVEL2_FIRST     47000   // Level II
#define KD_IDS_PORTFOLIO_FIRST  48000   // portfolio pages
#define KD_IDS_QUOTES_FIRST     49000   // quote windows
#define KD_IDS_CHARTS_FIRST     50000   // charting, studies, formulas
#define KD_IDS_TAPE_FIRST       51000   // time and sales, news, scans
#define KD_IDS_MONITOR_FIRST    52000   // account monitor, P&L, alerts
#define KD_IDS_BATCH_FIRST      53000   // batch and pairs
#define KD_IDS_OPTIONS_FIRST    54000   // option analysis and pricing
#define KD_IDS_SPINDREL_FIRST   55000   // option strategy windows and spread ticket
#define KD_IDS_OMS_FIRST        56000   // OMS windows and order book
#define KD_IDS_PLATFORM_FIRST   57000   // view kit and VOVO controls
#define KD_IDS_BLOCK_SIZE       1000

#endif
