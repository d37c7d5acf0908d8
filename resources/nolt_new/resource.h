// Command, control and resource numbers of the powder program (nolt_new).  Shared by its resource
// script and its code.
#pragma once

// Menu and accelerator commands.
#define IDM_EXIT 30001
#define IDM_OPEN 30003
#define IDM_HELP_KEY 30012          /* F1: no effect */
#define IDM_ABOUT 30015
#define IDM_RECENT1 30031           /* recent files 30031 to 30035, inserted at run time */
#define IDM_RECENT5 30035
#define IDM_EDIT_COLOR 30036
#define IDM_CHANGE_FONT 30037
#define IDM_LINE_WIDTHS 30038
#define IDM_VERTICAL_LINE 30040
#define IDM_HORIZONTAL_LINE 30041
#define IDM_PEAK_WIDTH 30042
#define IDM_LIMITS 30044
#define IDM_SAVE_BITMAP 30045
#define IDM_REFRESH 30050
#define IDM_SELECT_EDITOR 30051
#define IDM_CONTENTS 30052
#define IDM_BATCH 30055             /* F8 */
#define IDM_F3 30056                /* F3: no effect */
#define IDM_MIXTURES 30057
#define IDM_PRINT_BW 30060
#define IDM_PRINT_COLOR 30061
#define IDM_EDIT_PHASE1 30067       /* per-phase edit items: 30067-30069, 30098, 30099, 30105-30109 */
#define IDM_EDIT_PHASE2 30068
#define IDM_EDIT_PHASE3 30069
#define IDM_VIEW_PHASE1 30072       /* per-phase view items: 30072-30076, 30110-30114 */
#define IDM_VIEW_PHASE5 30076
#define IDM_VIEW_DATA 30093
#define IDM_EDIT_DATAFILE 30097
#define IDM_EDIT_PHASE4 30098
#define IDM_EDIT_PHASE5 30099
#define IDM_CREATE_PROFILE 30100
#define IDM_PEAKS_ONOFF 30102
#define IDM_PEAKS_CUTOFF 30104
#define IDM_EDIT_PHASE6 30105
#define IDM_EDIT_PHASE10 30109
#define IDM_VIEW_PHASE6 30110
#define IDM_VIEW_PHASE10 30114

// Controls of the About box whose texts may name values of the version resource.
#define IDC_ABOUT_FIRST 1001
#define IDC_ABOUT_LAST 1005

// String table.
#define IDS_APPNAME 1
#define IDS_DESCRIPTION 2
