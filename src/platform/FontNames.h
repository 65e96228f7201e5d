// The font names of the desktop system the program was designed on, mapped to fonts installed here.
// Invariant: one table; a name it does not list is used as it stands.
#pragma once

#include <QString>

namespace plat {

// The installed family that stands in for a font name the settings give (IPA Gothic for the
// Japanese fixed-pitch fonts); other names unchanged.
QString InstalledFontName(const QString& Name);

}  // namespace plat
