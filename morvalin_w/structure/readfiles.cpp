#include "readfiles.h"

#include <cstring>
#include <memory>

#include "filenames.h"
#include "currentfile.h"
#include "linefile.h"
#include "Qem2vrek.h"
#include "readvrek.h"
#include "vrekfeedback.h"

namespace morvalin {

std::FILE* STRUCTURE_FILE = nullptr;

namespace {

// The structure file that the data-set opening has opened (STRUCTURE_FILE), read whole into a line
// source for the readers; closing it closes STRUCTURE_FILE.
class StructureFileSource : public DataSetSource {
public:
    void open() override {
        seen_ = false;
        std::string text;
        if (STRUCTURE_FILE) {
            char buf[4096];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, STRUCTURE_FILE)) > 0) text.append(buf, n);
        }
        lines_ = LineFile::from_text(text);
    }
    int read_vrk(char (*titles)[TITLELEN]) override {
        // The native reader reports a file that ends before a cell line as an unusable cell line
        // (101); when nothing but blank lines is left, the data set is simply not there (1), so
        // stepping past the last data set gives "There is no more data in the file".
        seen_ = false;
        if (only_blank_lines_left()) return 1;
        int result = 0;
        READ_VREK(lines_, result, titles);
        seen_ = VREK_FORMAT_SEEN;
        return result;
    }
    int read_qem(char (*titles)[TITLELEN]) override {
        int result = 0;
        READ_QEM_FILE(lines_, result, titles);
        seen_ = QEM_FORMAT_SEEN;
        return result;
    }
    void rewind() override { lines_.rewind(); }
    bool format_seen() const override { return seen_; }
    void close() override {
        if (STRUCTURE_FILE) std::fclose(STRUCTURE_FILE);
        STRUCTURE_FILE = nullptr;
        lines_ = LineFile::from_text(std::string());
    }

private:
    bool only_blank_lines_left() {
        std::size_t at = lines_.position();
        std::string line;
        bool blank = true;
        while (blank && lines_.read(line)) blank = line.find_first_not_of(" \t\r") == std::string::npos;
        lines_.seek(at);
        return blank;
    }
    LineFile lines_;
    bool seen_ = false;
};
StructureFileSource structure_file_source;

enum Reader { VRK = 0, QEM = 1 };
const char* const EXT[2] = {".vrk", ".qem"};

Reader other_than(Reader reader) { return reader == VRK ? QEM : VRK; }

// The result codes of the two readers, which share their numbers, as the reading tells them apart.
// A code not named here (a rejected cell -1, the native reader's 102 and 103) has been reported by
// the reader itself.
enum ReadCode : int {
    SET_READ = VREK_OK,                    // the data set was read
    NO_DATA_SET = QEM_END_OF_FILE,         // no (further) data set in the file
    UNREADABLE_VALUE = QEM_BAD_VALUE,      // a database value or atom line cannot be read
    MISSING_SETTING = QEM_BAD_SETTING,     // a database space group without its setting lines
    TOO_MANY_ATOMS = VREK_TOO_MANY_ATOMS,
    BAD_PARAMETERS = VREK_BAD_PARAMETERS,  // an atom's parameters cannot be read: the file may be edited
    // The native reader's setting lines or the symmetry library (reported by the reader), or a
    // database file without a writable output folder.
    SETTING_OR_FOLDER = VREK_BAD_SYMMETRY,
    NO_CELL = VREK_NO_CELL,                // no usable cell line: the file may be edited
};
static_assert(QEM_READ == SET_READ && QEM_END_BEFORE_CELL == NO_CELL && QEM_NOT_WRITABLE == SETTING_OR_FOLDER,
              "the two readers share their result codes");

// What a reader may change of the structure tables; kept so that a failed read leaves the data
// set on screen as it was.
struct StructureCopy {
    FArray1<ATOM_REC, MAXATOM> atom;
    int natom, ncat;
    FArray1<std::int32_t, MAXATOM> itemp;
    FArray2<float, 6, MAXATOM> tempin, beta;
    CellBlock cell;
    char symtxt[NSYMTXT][SYMTXTLEN];
    char dataset_title[PATHLEN];

    void take() {
        atom = ATOM; natom = NATOM; ncat = NCAT; itemp = ITEMP; tempin = TEMPIN; beta = BETA;
        cell = CELL;
        std::memcpy(symtxt, SYMTXT, sizeof symtxt);
        std::memcpy(dataset_title, DATASET_TITLE, PATHLEN);
    }
    void put_back() const {
        ATOM = atom; NATOM = natom; NCAT = ncat; ITEMP = itemp; TEMPIN = tempin; BETA = beta;
        CELL = cell;
        std::memcpy(SYMTXT, symtxt, sizeof symtxt);
        std::memcpy(DATASET_TITLE, dataset_title, PATHLEN);
    }
};

// The pseudo-atom that closes the atom table and carries the cell corners.
void append_unit_cell_atom() {
    if (NATOM >= MAXATOM) return;
    ++NATOM;
    ATOM_REC& a = ATOM(NATOM);
    set_fixed(a.name, 10, UNIT_CELL_NAME);
    a.shape = SHAPE_NONE;
    a.xyz[0] = a.xyz[1] = a.xyz[2] = 0;
}

// On the first data set the file's kind is taken from its name: ".vrk" names the native reader,
// any other extension the database reader.
void take_kind_from_name() {
    std::string name = SPLITFILENAME(CURRENT_FILE.view());
    size_t dot = name.rfind('.');
    SET_FILE_EXT((dot != std::string::npos && name.substr(dot) == ".vrk") ? ".vrk" : ".qem");
}

// One reader's pass over the file from its current position: data sets 1 to DATASET_NO in turn,
// up to the first that fails.
struct Pass {
    Reader reader;
    int code = SET_READ;
    int failed_set = 0;   // the data set whose read gave code
    bool read() const { return code == SET_READ; }
};

Pass read_up_to_wanted(DataSetSource& source, Reader reader, char (*titles)[TITLELEN]) {
    Pass pass{reader};
    for (int set = 1; set <= DATASET_NO; ++set) {
        pass.code = reader == VRK ? source.read_vrk(titles) : source.read_qem(titles);
        if (!pass.read()) {
            pass.failed_set = set;
            break;
        }
    }
    return pass;
}

// The other reader is for a file whose extension names the wrong format.  A first data set in the
// named reader's own format that failed is a damaged file of that kind: its message stands, and
// what the other reader would make of it is not drawn.
bool other_reader_may_try(const Pass& named, const DataSetSource& source) {
    return named.failed_set == 1 && !source.format_seen();
}

// A good read closes the file, and the reader that read it decides the file's kind.
void finish_good_read(DataSetSource& source, Reader reader) {
    source.close();
    SET_FILE_EXT(EXT[reader]);
}

// No data set DATASET_NO: in the first place the file is empty (a bad file, DATASET_NO 0); further
// on, the step went past the last data set and goes back to the one shown before, whose tables are
// put back.  True in the second case.
bool report_no_data_set(const Pass& failed, const StructureCopy& kept) {
    if (DATASET_NO == 1) {
        MESSAGE(4);
        DATASET_NO = 0;
        return false;
    }
    if (failed.failed_set == DATASET_NO) DATASET_NO = DATASET_NO - 1 > 1 ? DATASET_NO - 1 : 1;
    kept.put_back();   // the pseudo-atom "Unit Cell " is back with the rest, for either reader
    MESSAGE(3);
    return true;
}

// The message of a failed read, from the code of the reader FILE_EXT names; DATASET_NO steps back
// where the code says so.  from_database: the file is taken for a database file.  True when the
// tables of the data set shown before were put back.
bool report_failed_read(const Pass& failed, bool from_database, const StructureCopy& kept) {
    switch (failed.code) {
    case NO_DATA_SET:
        return report_no_data_set(failed, kept);
    case NO_CELL:
        DATASET_NO = DATASET_NO - 1 > 0 ? DATASET_NO - 1 : 0;
        MESSAGE(13);
        break;
    case UNREADABLE_VALUE: case MISSING_SETTING: case TOO_MANY_ATOMS:
        MESSAGE(17);
        break;
    case BAD_PARAMETERS:
        MESSAGE(19);
        break;
    case SETTING_OR_FOLDER:
        // The native reader has reported its setting lines or the symmetry library itself; a
        // database file without a writable output folder gets message 21.
        if (from_database) MESSAGE(21);
        break;
    default:
        break;
    }
    return false;
}

// The tables after a failed read: a newly chosen file without a readable first data set is a bad
// file; while a data set is shown, its tables are back; a bad file whose cell line could not be used
// keeps the pseudo-atom that closes the atom table.
void settle_tables_after_failure(bool new_file, int code, bool restored, const StructureCopy& kept) {
    if (new_file && DATASET_NO > 0) DATASET_NO = 0;
    if (DATASET_NO > 0) {
        if (!restored) kept.put_back();
    } else if (code == NO_CELL) {
        append_unit_cell_atom();
    }
}

}  // namespace

DataSetSource& STRUCTURE_FILE_SOURCE() { return structure_file_source; }

bool READ_DATA_FILE(DataSetSource& source, bool& status, char (*titles)[TITLELEN], int length) {
    status = true;
    const bool new_file = NEW_FILE_PENDING;
    NEW_FILE_PENDING = false;
    source.open();
    if (DATASET_NO == 1) take_kind_from_name();
    auto kept = std::make_unique<StructureCopy>();
    kept->take();

    const Reader named = FILE_EXT_IS(".vrk") ? VRK : QEM;
    const Pass first = read_up_to_wanted(source, named, titles);
    if (first.read()) {
        finish_good_read(source, named);
        return false;
    }
    bool both_tried = false;
    Pass second{other_than(named)};
    if (other_reader_may_try(first, source)) {
        source.rewind();
        second = read_up_to_wanted(source, second.reader, titles);
        if (second.read()) {
            finish_good_read(source, second.reader);
            return false;
        }
        both_tried = true;
    }
    source.close();
    status = false;

    // The result is the code of the reader FILE_EXT names; a file both readers failed on alike is
    // taken for a database file.
    const bool from_database = named == QEM || (both_tried && second.code == first.code);
    const bool restored = report_failed_read(first, from_database, *kept);
    settle_tables_after_failure(new_file, first.code, restored, *kept);
    return restored;
}

}  // namespace morvalin
