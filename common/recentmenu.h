// The recent-file items of the File menu, shared by the drawing and the powder program.  Each
// program keeps its own list of five recent paths and its own command numbers (IDM_RECENT1 to
// IDM_RECENT5 of each program's resource header); what the menu shows is worked out here, and
// the window side (shell_win.h) puts it into the menu.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The number of recent files each program keeps, newest first, and shows as items of its File menu.
constexpr int NRECENT = 5;

// (command number, text) of the items for the recent entries in menu order: entry i (1-based) that
// has more than one non-blank character becomes item first_id + i - 1 showing its file name without
// the folder (SPLITFILENAME); other entries are left out, their numbers unused.
std::vector<std::pair<int, std::string>> RECENT_MENU_ITEMS(int first_id, const std::vector<std::string_view>& entries);
