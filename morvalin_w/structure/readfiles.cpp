#include "readfiles.h"

#include <cstring>
#include <memory>

#include "filenames.h"
#include "displaysettings.h"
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

}  // namespace

DataSetSource& STRUCTURE_FILE_SOURCE() { return structure_file_source; }

bool READ_DATA_FILE(DataSetSource& data_file, bool& status, char (*titles)[TITLELEN], int length) {
    status = true;
    bool new_file = NEW_FILE_PENDING;
    NEW_FILE_PENDING = false;
    DataSetSource* source = &data_file;
    source->open();
    if (DATASET_NO == 1) {
        std::string name = SPLITFILENAME(CURRENT_FILE.view());
        size_t dot = name.rfind('.');
        SET_FILE_EXT((dot != std::string::npos && name.substr(dot) == ".vrk") ? ".vrk" : ".qem");
    }
    auto kept = std::make_unique<StructureCopy>();
    kept->take();

    const Reader named = FILE_EXT_IS(".vrk") ? VRK : QEM;
    bool tried[2] = {false, false};
    int code_of[2] = {0, 0};
    int failed_set_of[2] = {0, 0};
    Reader reader = named;
    for (;;) {
        tried[reader] = true;
        int s = 1, c = 0;
        for (; s <= DATASET_NO; ++s) {
            c = reader == VRK ? source->read_vrk(titles) : source->read_qem(titles);
            if (c != 0) break;
        }
        if (c == 0) {
            source->close();
            SET_FILE_EXT(EXT[reader]);
            return false;
        }
        code_of[reader] = c;
        failed_set_of[reader] = s;
        Reader other = reader == VRK ? QEM : VRK;
        // The other reader is for a file whose extension names the wrong format.  A first data set
        // in this reader's own format that failed is a damaged file of this kind: its message
        // stands, and what the other reader would make of it is not drawn.
        if (s == 1 && !tried[other] && !source->format_seen()) {
            source->rewind();
            reader = other;
            continue;
        }
        break;
    }
    source->close();
    status = false;

    // The result is the code of the reader FILE_EXT names (both codes agree when both were tried
    // and failed alike).
    int code = code_of[named];
    int failed_set = failed_set_of[named];
    bool from_database = named == QEM || (tried[VRK] && tried[QEM] && code_of[VRK] == code_of[QEM]);
    bool restored = false;   // the tables of the data set shown before are back

    switch (code) {
    case 1:
        if (DATASET_NO == 1) {
            MESSAGE(4);
            DATASET_NO = 0;
        } else {
            if (failed_set == DATASET_NO) DATASET_NO = DATASET_NO - 1 > 1 ? DATASET_NO - 1 : 1;
            kept->put_back();   // the pseudo-atom "Unit Cell " is back with the rest, for either reader
            restored = true;
            MESSAGE(3);
        }
        break;
    case 101:
        DATASET_NO = DATASET_NO - 1 > 0 ? DATASET_NO - 1 : 0;
        MESSAGE(13);
        break;
    case 2: case 3: case 4:
        MESSAGE(17);
        break;
    case 5:
        MESSAGE(19);
        break;
    case 6:
        // The native reader's 6 (setting lines or the symmetry library) has reported itself.
        if (from_database) MESSAGE(21);
        break;
    default:
        break;
    }

    if (new_file && DATASET_NO > 0) DATASET_NO = 0;   // a newly chosen file without a readable first set
    if (DATASET_NO > 0) {
        if (!restored) kept->put_back();
    } else if (code == 101) {
        append_unit_cell_atom();
    }
    return restored;
}

}  // namespace morvalin
