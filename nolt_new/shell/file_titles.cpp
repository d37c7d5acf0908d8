#include "file_titles.h"

#include "fixedtext.h"
#include "nolt_newmod.h"
#include "read_data_file.h"
#include "textlines.h"

namespace nolt {

namespace {

ProgramPaths& P = PROGRAM_PATHS;

}  // namespace

std::string FILE_EXTENSION(std::string_view path) {
    size_t slash = path.find_last_of("\\/");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

namespace {

// "NOLT-" and the path (at most 250 characters), and for a database file ": " and its first header
// line.
std::string file_title(std::string path, const std::string& first_line) {
    if (path.size() > 250) path.resize(250);
    std::string title = "NOLT-" + std::string(rtrim(path));
    if (FILE_EXTENSION(path) == ".qem") title += ": " + first_line;
    return title;
}

// The first line of a database file that is not blank, as its reader takes it (leading blanks
// removed, trailing ones dropped); blank when the file cannot be read.
std::string first_header_line(const std::string& path) {
    DataFile data;
    if (!data.open(path)) return std::string();
    char line[LINELEN];
    FText<LINELEN> first;
    while (data.read(line, LINELEN)) {
        SHIFT_LEFT(line, LINELEN);
        if (len_trim(line, LINELEN) == 0) continue;
        first = std::string_view(line, LINELEN);
        break;
    }
    data.close();
    return first.str();
}

}  // namespace

std::string DATA_FILE_TITLE() { return file_title(P.RECENT_FILES(1).str(), QEM_FIRST_LINE.str()); }

std::string PHASE_TITLE(int p) {
    if (p < 1 || p > MAXPHASE) return DATA_FILE_TITLE();
    const std::string path = MIXTURE.PHASE_PATH(p).str();
    return file_title(path, FILE_EXTENSION(path) == ".qem" ? first_header_line(path) : std::string());
}

}  // namespace nolt
