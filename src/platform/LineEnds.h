// How the line ends of the user's files are taken when nothing stored says otherwise.
#pragma once

namespace plat {

// The factory default of the line-end distinction switch (`IsInvalidLineEndCode`). Files here end
// their lines in LF as often as in CR LF, so a file opened with the factory settings keeps each of its
// line ends (line-end set 123) instead of counting them all as CR LF. A stored setting or an option
// the user chooses still switches the distinction off.
inline constexpr bool kDefaultIsInvalidLineEndCode = false;

} // namespace plat
