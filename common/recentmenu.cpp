#include "recentmenu.h"

#include "filenames.h"

std::vector<std::pair<int, std::string>> RECENT_MENU_ITEMS(int first_id, const std::vector<std::string_view>& entries) {
    std::vector<std::pair<int, std::string>> items;
    for (size_t i = 0; i < entries.size() && i < static_cast<size_t>(NRECENT); ++i) {
        // A blank entry, or one of a single character, names no file worth an item.
        int visible = 0;
        for (char c : entries[i])
            if (c != ' ') ++visible;
        if (visible <= 1) continue;
        items.emplace_back(first_id + static_cast<int>(i), SPLITFILENAME(entries[i]));
    }
    return items;
}
