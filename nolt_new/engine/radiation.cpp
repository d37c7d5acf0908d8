/*
 * Converts between the radiation enum and its settings text by searching one table in both
 * directions, so the two conversions cannot disagree.
 */
#include "radiation.h"

#include "fixedtext.h"

namespace nolt {

namespace {

struct RadiationName {
    Radiation kind;
    std::string_view text;
};
constexpr RadiationName RADIATION_NAMES[] = {
    {Radiation::XRay, "X "},
    {Radiation::Neutron, "N "},
    {Radiation::EnergyDispersive, "E "},
};

}  // namespace

std::string_view radiation_text(Radiation kind) {
    for (const RadiationName& n : RADIATION_NAMES)
        if (n.kind == kind) return n.text;
    return RADIATION_NAMES[0].text;   // not reached: every kind has its row
}

std::optional<Radiation> radiation_from_text(std::string_view text) {
    // Both sides are trimmed, so "N" matches the row "N "; a lower-case "n" matches nothing.
    for (const RadiationName& n : RADIATION_NAMES)
        if (rtrim(n.text) == rtrim(text)) return n.kind;
    return std::nullopt;
}

}  // namespace nolt
