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

// Dialogs of the Edit and Image menus, with their controls.
#define IDD_LINEWIDTH 122
#define IDD_COLOR 123
#define IDD_PEAKWIDTH 143
#define IDD_IDENTIFY_PEAKS 144
#define IDD_LIMITS 146
#define IDD_VIEW_DATA 151
#define IDD_SELECT_EDITOR 162
#define IDD_PROFILE 168

#define IDC_COLOR_LIST 1006
#define IDC_COLOR_SWATCH 1138
#define IDC_WIDTH_EDIT 1012
#define IDC_WIDTH_MINUS 1013
#define IDC_WIDTH_PLUS 1014
#define IDC_WIDTH_LIST 1019
#define IDC_WIDTH_GROUP 1087

#define IDC_PEAK_WIDTH 1046
#define IDC_PEAK_WIDTH_DEFAULT 1047
#define IDC_PEAK_WIDTH_PLUS 1097
#define IDC_PEAK_WIDTH_MINUS 1016
#define IDC_PEAK_CUTOFF 1048

#define IDC_LEFT_LIMIT 1049
#define IDC_RIGHT_LIMIT 1050
#define IDC_ANODE_COMBO 1051
#define IDC_RADIO_XRAY 1052
#define IDC_X_INTERVAL 1053
#define IDC_TICK_START 1054
#define IDC_RADIO_NEUTRON 1055
#define IDC_RADIO_ENERGY 1056
#define IDC_KA_AVG 1075
#define IDC_KA_PAIR 1076
#define IDC_RADIATION_PARAM 1077
#define IDC_TICKS_DEFAULT 1080
#define IDC_TICKS_CUSTOM 1081

#define IDC_VIEW_CUTOFF 1092
#define IDC_VIEW_LABEL 1093
#define IDC_VIEW_ALL 1094
#define IDC_EDITOR_PATH 1095
#define IDC_EDITOR_BROWSE 1096

#define IDC_PROFILE_XSTEP 1121
#define IDC_PROFILE_NPIX 1122
#define IDC_PROFILE_BY_XSTEP 1123
#define IDC_PROFILE_BY_NPIX 1124
#define IDC_BACKGROUND_LABEL 1145
#define IDC_BACKGROUND_PLUS 1146
#define IDC_BACKGROUND_MINUS 1147
#define IDC_BACKGROUND 1148
#define IDC_SCALE_LABEL 1149
#define IDC_SCALE_PLUS 1151
#define IDC_SCALE_MINUS 1152
#define IDC_SCALE 1154
#define IDC_PROFILE_DEFAULT 3
