// Reflection listings (nolt1.out, nolt.out) and the batch run over filelist.txt.
#pragma once
#include <cstdio>
#include <string>

namespace nolt {

// The two listing files the writers go to: LISTING_FULL is nolt1.out, LISTING is nolt.out (the
// interval listing).  Either may be null, and then its lines are dropped.  The caller opens and
// closes them.
extern std::FILE* LISTING_FULL;
extern std::FILE* LISTING;

void WRITE_HEADER_TO_OUT(bool view_all);
void WRITE_DIFFRACTION_DATA();
void WRITE_DIFFRACTION_DATA_VIEWALL();
// Run-time formats of the Ka-pair rows of nolt.out (the width of the Ka2 field is 4, 5 or 6).
std::string GET_FORMAT_FOR_ALPHA12();
std::string GET_FORMAT_FOR_ALPHA12_VIEWALL();
int KA2_FIELD_WIDTH();

// The batch run: every name of filelist.txt (program folder) is read from qem_data, computed and
// listed into output/<base>.d; names that fail go to errorlist.txt.  No box is shown meanwhile:
// a counting box handler is in force for the run.  The title setter in force receives the frame
// window's new title per input.  Returns the path of the last input computed (empty when none was):
// its structure, reflections and pixel profile are those in memory afterwards, even when later
// inputs failed.  The pixel profile is sampled for a plot of client width `plot_width`.
std::string PROCESS_FILE_LIST(float plot_width);

// Where the batch run puts the frame window's title: the shell installs one on its frame window;
// the default does nothing.
class TitleSetter {
public:
    virtual ~TitleSetter() = default;
    virtual void set_title(const std::string& title) {}
};
// Installs the setter (nullptr: the default); returns the previous one (nullptr for the default).
TitleSetter* SET_TITLE_SETTER(TitleSetter* setter);

}  // namespace nolt
