#!/usr/bin/env python3
"""Writes the default files that ship beside the program and are copied into the application data
folder at start:

- resources/Init/MZ_Init.nse: the extensions a search in files skips (UTF-16LE without byte-order
  mark, one extension per line, each line ended by CR LF);
- resources/Option/*.kwd: highlight-word lists (UTF-16LE with byte-order mark, one word per line,
  each line ended by CR LF): the reserved words of a language, and Number.kwd the ten digits;
- resources/Option/HTML.col, Pascal.col: colour sets (ini text, section "OptionColor") whose added
  highlight groups colour that language's words, comments and other parts;
- resources/Option/HTML.opt, Pascal.opt: option files (sections "OptionInfo" and "OptionColor")
  holding the factory window options with the same groups switched on.

The built-in colour classes and the window options are taken from resources/Init/MZ_Init.opt, so
the sets differ from the factory set only by their groups. Run it after changing the lists below or
the factory option file."""
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
INIT = ROOT / "resources" / "Init"
OPTION = ROOT / "resources" / "Option"

VERSION = "32.05.01.02"

# Extensions that are not text: a search in files passes them by.
NO_SEARCH_EXTENSIONS = (
    "exe dll hlp chm chq chk gid bmp ico cur ani acs gif jpg png wmf wmv zip lzh wav fon ttf ttc dic "
    "sys imd pnf pf dmp query clb bin drv cat tlb sav evt ocx mmf icm doc wrk tmp"
).split()

KEYWORDS = {
    "awk": """BEGIN END break close continue delete do else exit fflush for function getline gsub if in
        index int length log match next nextfile print printf rand return sin split sprintf sqrt srand
        sub substr system tolower toupper while atan2 cos exp ARGC ARGV CONVFMT ENVIRON FILENAME FNR FS
        NF NR OFMT OFS ORS RLENGTH RS RSTART SUBSEP""",
    "c": """auto break case char const continue default do double else enum extern float for goto if
        inline int long register restrict return short signed sizeof static struct switch typedef union
        unsigned void volatile while _Alignas _Alignof _Atomic _Bool _Complex _Generic _Imaginary
        _Noreturn _Static_assert _Thread_local #define #elif #else #endif #error #if #ifdef #ifndef
        #include #line #pragma #undef defined NULL""",
    "html": """a abbr address area article aside audio b base bdi bdo blockquote body br button canvas
        caption cite code col colgroup data datalist dd del details dfn dialog div dl dt em embed
        fieldset figcaption figure footer form h1 h2 h3 h4 h5 h6 head header hr html i iframe img input
        ins kbd label legend li link main map mark meta meter nav noscript object ol optgroup option
        output p param picture pre progress q rp rt ruby s samp script section select small source span
        strong style sub summary sup table tbody td template textarea tfoot th thead time title tr track
        u ul var video wbr alt charset class content height href id lang name rel src style target type
        value width""",
    "java": """abstract assert boolean break byte case catch char class const continue default do double
        else enum extends final finally float for goto if implements import instanceof int interface long
        native new package private protected public return short static strictfp super switch
        synchronized this throw throws transient try var void volatile while true false null""",
    "pascal": """and array as asm begin case class const constructor destructor div do downto else end
        except exports file finalization finally for function goto if implementation in inherited
        initialization inline interface is label library mod nil not object of on or out packed procedure
        program property raise record repeat resourcestring set shl shr string then threadvar to try type
        unit until uses var while with xor""",
    "perl": """__DATA__ __END__ __FILE__ __LINE__ __PACKAGE__ BEGIN END and chomp chop close cmp continue
        defined delete die do each else elsif eq eval exists exit for foreach ge gt if join keys last le
        local lt my ne next no not open or our package pop print printf push redo require return reverse
        scalar shift sort split sprintf sub undef unless unshift until use wantarray while xor""",
    "python": """False None True and as assert async await break class continue def del elif else except
        finally for from global if import in is lambda nonlocal not or pass raise return try while with
        yield""",
    "rtf": r"""\ansi \ansicpg \author \b \blue \cb \cell \cellx \cf \colortbl \deff \f \fi \field
        \fldinst \fldrslt \fonttbl \footer \fs \green \header \i \info \intbl \lang \li \line \page \par
        \pard \pict \plain \qc \qj \ql \qr \red \ri \row \rtf1 \sa \sb \sect \stylesheet \tab \title
        \trowd \u \uc \ul \ulnone""",
    "ruby": """__ENCODING__ __FILE__ __LINE__ BEGIN END alias and begin break case class def defined? do
        else elsif end ensure false for if in module next nil not or redo rescue retry return self super
        then true undef unless until when while yield""",
    "shell": """alias break case cd continue do done echo elif else esac eval exec exit export fi for
        function if in local read readonly return select set shift source test then time trap umask unset
        until while""",
    "tex": r"""\author \begin \bibliography \caption \chapter \cite \date \def \documentclass \emph \end
        \footnote \frac \hline \include \input \item \label \left \let \maketitle \newcommand
        \newenvironment \newpage \pageref \par \paragraph \part \ref \renewcommand \right \section \sqrt
        \subsection \subsubsection \tableofcontents \textbf \textit \texttt \title \today \usepackage""",
    "vb": """AddHandler AddressOf Alias And AndAlso As Boolean ByRef Byte ByVal Call Case Catch CBool CByte
        CChar CDate CDbl CDec Char CInt Class CLng CObj Const Continue CSByte CShort CSng CStr CType CUInt
        CULng CUShort Date Decimal Declare Default Delegate Dim DirectCast Do Double Each Else ElseIf End
        Enum Erase Error Event Exit False Finally For Friend Function Get GetType GoSub GoTo Handles If
        Implements Imports In Inherits Integer Interface Is IsNot Let Lib Like Long Loop Me Mod Module
        MustInherit MustOverride MyBase MyClass Namespace Narrowing New Next Not Nothing NotInheritable
        NotOverridable Object Of On Operator Option Optional Or OrElse Overloads Overridable Overrides
        ParamArray Partial Private Property Protected Public RaiseEvent ReadOnly ReDim REM RemoveHandler
        Resume Return SByte Select Set Shadows Shared Short Single Static Step Stop String Structure Sub
        SyncLock Then Throw To True Try TryCast TypeOf UInteger ULong UShort Using Variant Wend When While
        Widening With WithEvents WriteOnly Xor""",
    "Number": "0 1 2 3 4 5 6 7 8 9",
}

# Style bits of a group (its set of search styles) and its kind.
BOLD = 1 << 0
WORD_SEARCH = 1 << 6
LINE = 1 << 11
SHORT_RANGE = 1 << 12
LONG_RANGE = 1 << 13

# Colours as the settings files keep them: 0x00BBGGRR, system colours 0xFF0000nn as signed integers.
BLUE = 0xFF0000
GREEN = 0x008000
MAROON = 0x000080
PURPLE = 0x800080
WINDOW = 0xFF000005 - (1 << 32)

# The groups of each set, in the order of the colour list (sorted by name): name, words, font
# colour, style bits. A word group lists its words; a line group the word that starts the line; a
# range group its start and end markers joined by one blank.
SETS = {
    "HTML": [
        ("HTML", "html", BLUE, WORD_SEARCH),
        ("HTMLコメント", ["<!-- -->"], GREEN, LONG_RANGE),
        ("HTML文字参照", ["& ;"], PURPLE, SHORT_RANGE),
    ],
    "Pascal": [
        ("Pascal", "pascal", BLUE, BOLD | WORD_SEARCH),
        ("Pascalコメント1", ["{ }"], GREEN, LONG_RANGE),
        ("Pascalコメント2", ["(* *)"], GREEN, SHORT_RANGE),
        ("Pascalコメント3", ["//"], GREEN, LINE),
        ("Pascal文字列", ["' '"], MAROON, SHORT_RANGE),
    ],
}


def words_of(language):
    return sorted(set(KEYWORDS[language].split()))


def write_text(path, text, mark):
    data = text.replace("\r\n", "\n").replace("\n", "\r\n").encode("utf-16-le")
    path.write_bytes((b"\xff\xfe" if mark else b"") + data)


def factory_sections():
    """The factory option file's sections as ordered lists of (key, value)."""
    text = (INIT / "MZ_Init.opt").read_bytes()[2:].decode("utf-16-le")
    sections, current = {}, None
    for line in text.split("\r\n"):
        if line.startswith("[") and line.endswith("]"):
            current = sections.setdefault(line[1:-1], [])
        elif current is not None and "=" in line:
            key, value = line.split("=", 1)
            current.append((key, value))
    return sections


def class_values(colour_section):
    """The built-in classes' values, by class number: key stem -> value."""
    classes = {}
    for key, value in colour_section:
        stem = key.rstrip("0123456789")
        if stem == key or stem == "FontCheckListCount":
            continue
        classes.setdefault(int(key[len(stem):]), {})[stem] = value
    return classes


def group_words(group):
    name, words, _, _ = group
    return words_of(words) if isinstance(words, str) else list(words)


def colour_lines(classes, groups, for_option_file):
    """The keys of the section "OptionColor"; an option file and a colour set order them differently."""
    lines = [] if for_option_file else ["Version={%s}" % VERSION]
    lines.append("FontCheckListCount=%d" % (31 + len(groups)))
    built_in = ["FontsChecked", "FontColors", "BackColors", "SearchStyles"]
    if not for_option_file:
        built_in = ["FontColors", "BackColors", "SearchStyles", "FontsChecked"]
    for j in range(29):
        lines += ["%s%d=%s" % (k, j, classes[j][k]) for k in built_in]
        lines += ["%s%d=%s" % (k, j, classes[j][k])
                  for k in ("ChangedFontColors", "ChangedBackColors", "ChangedSearchStyles", "DefaultStates")]
    for n, group in enumerate(groups):
        name, _, colour, styles = group
        r, j = 31 + n, 29 + n
        words = group_words(group)
        names = ["Items%d={%s}" % (r, name)]
        names += ["%d_%s_%d={%s}" % (r, name, k, w) for k, w in enumerate(words)]
        names.append("Items%dCount=%d" % (r, len(words)))
        values = {"FontsChecked": 1, "FontColors": colour, "BackColors": WINDOW, "SearchStyles": styles}
        value_lines = ["%s%d=%s" % (k, j, values[k]) for k in built_in]
        lines += names + value_lines if for_option_file else value_lines + names
    return lines


def section(name, lines):
    return "[%s]\r\n" % name + "".join(line + "\r\n" for line in lines) + "\r\n"


def main():
    OPTION.mkdir(parents=True, exist_ok=True)
    write_text(INIT / "MZ_Init.nse", "".join(e + "\r\n" for e in NO_SEARCH_EXTENSIONS), mark=False)
    for language in KEYWORDS:
        write_text(OPTION / (language + ".kwd"), "".join(w + "\r\n" for w in words_of(language)), mark=True)
    factory = factory_sections()
    classes = class_values(factory["OptionColor"])
    for set_name, groups in SETS.items():
        write_text(OPTION / (set_name + ".col"), section("OptionColor", colour_lines(classes, groups, False)),
                   mark=True)
        info = [(k, "1" if k in ("UseAccent", "UseAccent_Add") else v) for k, v in factory["OptionInfo"]]
        text = section("OptionInfo", ["%s=%s" % kv for kv in info])
        text += section("OptionColor", colour_lines(classes, groups, True))
        write_text(OPTION / (set_name + ".opt"), text, mark=True)


if __name__ == "__main__":
    main()
