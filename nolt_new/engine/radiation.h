// The kind of radiation a pattern is computed for.  Inside the program the kind is this enum; only
// the settings file holds it as a text, read and written through the pair of routines below.
#pragma once
#include <optional>
#include <string_view>

namespace nolt {

enum class Radiation { XRay, Neutron, EnergyDispersive };

// The kind as the settings file writes it, in two columns: "X ", "N " or "E ".
std::string_view radiation_text(Radiation kind);
// The kind a text of the settings file names (trailing blanks do not count); none when it names no
// kind, and the reader then treats the line as damaged.
std::optional<Radiation> radiation_from_text(std::string_view text);

}  // namespace nolt
