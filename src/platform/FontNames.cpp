#include "FontNames.h"

namespace plat {

namespace {

struct FontMap {
    const char16_t* From;
    const char16_t* To;
};

// IPA Gothic is the installed Japanese font; it stands in for the fixed-pitch and the serif faces.
constexpr FontMap kFonts[] = {
    {u"ＭＳ ゴシック", u"IPAGothic"},  {u"MS Gothic", u"IPAGothic"},       {u"ＭＳ 明朝", u"IPAGothic"},
    {u"MS Mincho", u"IPAGothic"},      {u"ＭＳ Ｐゴシック", u"IPAPGothic"}, {u"MS PGothic", u"IPAPGothic"},
    {u"ＭＳ Ｐ明朝", u"IPAPGothic"},   {u"MS PMincho", u"IPAPGothic"},      {u"FixedSys", u"IPAGothic"},
    {u"System", u"IPAPGothic"},        {u"Terminal", u"IPAGothic"},
};

}  // namespace

QString InstalledFontName(const QString& Name)
{
    for (const FontMap& m : kFonts)
        if (Name == QStringView(m.From)) return QStringView(m.To).toString();
    return Name;
}

}  // namespace plat
