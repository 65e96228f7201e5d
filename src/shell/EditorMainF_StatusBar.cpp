/*
 * Turns the caret, character and mode reports of the active document into panel texts, draws them
 * in a status bar and answers clicks on the panels. DrawCaretPos builds the texts, SetPanel stores
 * text and width and asks for a repaint of what changed, and paintEvent draws from glyphs kept per
 * character. Texts and Widths run in parallel by panel number, and a panel's place is the sum of
 * the widths before it, for painting and clicks alike. MakeEditorStatusBar has to run first;
 * without a bar the drawing methods return. A click switches a display mode or opens a menu, whose
 * items change the active document.
 */
#include "EditorMainF_StatusBar.h"

#include <QTimer>

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QGlyphRun>
#include <QStyleOption>
#include <QTextLayout>

#include <cmath>

#include "EditorMainF.h"
#include "documents/ChildEditorF.h"
#include "editor/editing/EditorsControl.h"
#include "editor/editing/Editors_EditKeys.h"
#include "editor/store/Editors.h"
#include "editor/store/Editors_Undo.h"
#include "foundation/M_CharCodes.h"
#include "foundation/M_StdUtils.h"
#include "foundation/Mireza_Utils.h"
#include "foundation/CommonOptionDatas.h"
#include "settings/CommonOptionF.h"
#include "tools/WindowsListF.h"
#include "workfolders/WorkFilerF.h"

namespace {

// The text of the "%4.0n" fields of the caret texts.
constexpr int32_t kFieldWidth = 4;

// pattern(T) + "行：%4.0n[%4.0n]桁" with (A, B, ScaleIndex) when the ruler column is known, else
// pattern(T) + "行：%4.0n桁" with (A, B).
QString LineText(long double Total, long double A, long double B, long double ScaleIndex) {
    QString s = StatusNumber(A, StatusNumberWidth(Total, 3)) + QStringLiteral("行：") + StatusNumber(B, kFieldWidth);
    if (ScaleIndex > -1) s += u'[' + StatusNumber(ScaleIndex, kFieldWidth) + u']';
    return s + QStringLiteral("桁");
}

// pattern(TotalLine) + "P " + pattern(PageLines) + the tail, with (Page, PageLine, Column).
QString PageText(const TStatusCaretValues& V, long double Column) {
    // The page number takes its field width from the line total, because the reported values hold
    // no total of pages.
    QString s = StatusNumber(V.Page, StatusNumberWidth(V.TotalLine, 3)) + QStringLiteral("P ") +
                StatusNumber(V.PageLine, StatusNumberWidth(V.PageLines, 2)) + QStringLiteral("行：") +
                StatusNumber(Column, kFieldWidth);
    if (V.ScaleIndex > -1) s += u'[' + StatusNumber(V.ScaleIndex, kFieldWidth) + u']';
    return s + QStringLiteral("桁");
}

// Null while there is no options form, so each caller tests the result and falls back to its own
// default.
const TCommonOptionForm* Options() { return CommonOptionForm(); }

// Whether panel Index shows (the common option of the panel; all show without options).
bool PanelShown(int32_t Index) {
    const TCommonOptionForm* o = Options();
    if (!o) return true;
    // The numbers are those of the texts in DrawCaretPos and of the cases in
    // EditorStatusBarMouseDown; a new panel has to be added in all three and in the loops that
    // stop at 7.
    switch (Index) {
    case 0: return o->FStatusBarXY;
    case 1: return o->FStatusBarChar;
    case 2: return o->FStatusBarCode;
    case 3: return o->FStatusBarIns;
    case 4: return o->FStatusBarOption;
    case 5: return o->FStatusBarLineEndCode;
    case 6: return o->FStatusBarCtrlCode;
    default: return false;
    }
}

// The active document window with an editor control; nil when none.
TChildEditorForm* ActiveDocument(const TEditorMainForm& Main) {
    TChildEditorForm* child = Main.ActiveChildForm();
    // A window counts only when it has both an editor control and common data, so callers use
    // ChildEditor and Common() without testing them again.
    return child && child->ChildEditor && child->Common() ? child : nullptr;
}

// Tag goes into the action's data, where the click handlers read it back as a type or a character
// code; -1 is given to items that carry no value. An item that is never looked up by name gets a
// null Name.
QAction* AddItem(QMenu* Menu, const QString& Caption, const char* Name, int32_t Tag) {
    QAction* a = Menu->addAction(Caption);
    if (Name) a->setObjectName(QString::fromLatin1(Name));
    a->setData(Tag);
    return a;
}

} // namespace

// ---------------------------------------------------------------- texts

int32_t StatusNumberWidth(long double Total, int32_t MinWidth) {
    // The total is cut to a whole number and its digits are counted: with a MinWidth of 3, 12345
    // gives 5 and 42 gives 3.
    const int32_t digits = int32_t(QString::number(qint64(Total)).size());
    return std::max(MinWidth, digits);
}

QString StatusNumber(long double Value, int32_t Width) {
    QString s;
    ThousandFormat(Value, s);
    // Padding only: a number longer than Width keeps all its characters and makes the text longer.
    return s.rightJustified(Width, u' ');
}

QString CaretPosText(const TStatusCaretValues& V, TCaretPosType CaretPosType, bool Thousand) {
    // The real position counts unwrapped lines, whatever page or wrapped line is known.
    if (CaretPosType == cpReal) return LineText(V.TotalLine, V.Line, V.Index, V.ScaleIndex);
    if (CaretPosType == cpCharIndex) {
        // This total sets only the width of the field; the number shown is CharIndex in either
        // case.
        const long double total = Thousand && (V.Page > -1 || V.WrapLine > -1) ? V.TotalLine : V.TotalChars;
        return StatusNumber(V.CharIndex, StatusNumberWidth(total, 3));
    }
    // The normal position takes the most specific value known: the page, then the wrapped line,
    // then the plain line, with -1 meaning that a value is absent. On a page the column is the one
    // in the wrapped line if there is wrapping, so Page 2 with WrapLine -1 shows Index.
    if (V.Page > -1) return PageText(V, V.WrapLine > -1 ? V.WrapIndex : V.Index);
    if (V.WrapLine > -1)
        return LineText(Thousand ? V.TotalLine : V.TotalReturn, V.WrapLine, V.WrapIndex, V.ScaleIndex);
    return LineText(V.TotalLine, V.Line, V.Index, V.ScaleIndex);
}

QString PartCaretText(const TStatusCaretValues& V) {
    // Unlike CaretPosText this ignores the page and the chosen position type; DrawCaretPos stores
    // the result in the document's CaretStr.
    return V.WrapLine > -1 ? LineText(V.TotalLine, V.WrapLine, V.WrapIndex, V.ScaleIndex)
                           : LineText(V.TotalLine, V.Line, V.Index, V.ScaleIndex);
}

QString CharIndexText(long double CharIndex, long double TotalChars) {
    // Both numbers share one width, so the slash stays in place while the caret moves: in a text
    // of 12345 characters both fields are 5 wide.
    const int32_t w = StatusNumberWidth(TotalChars, 3);
    return StatusNumber(CharIndex, w) + QStringLiteral(" / ") + StatusNumber(TotalChars, w);
}

QString CharCodeText(char16_t CurWChar, char16_t NextWChar, bool Decimal) {
    // Line ends and the end of the text arrive as reserved values: 127 for a CR and LF together,
    // 0xFFFF for the end. The fixed texts are padded to seven characters, the length of "U+0041 ",
    // so the panel changes its width as little as possible.
    switch (CurWChar) {
    case 10: return QStringLiteral("LF     ");
    case 13: return QStringLiteral("CR     ");
    case 127: return QStringLiteral("CRLF   ");
    case 0xFFFF: return QStringLiteral("[EOF]  ");
    case 0:
        // NextWChar tells two zeros apart: with 1 it is the character U+0000, with anything else
        // the text is NULL.
        if (NextWChar == 1) return Decimal ? QStringLiteral("     0 ") : QStringLiteral("U+0000 ");
        return QStringLiteral("NULL   ");
    default: break;
    }
    // Decimal is tested before the surrogate pair, so in decimal the first unit of a pair is shown
    // alone: 0xD842 appears as the number 55362.
    if (Decimal) return StatusNumber(CurWChar, 6) + u' ';
    if (QChar::isHighSurrogate(CurWChar) && QChar::isLowSurrogate(NextWChar)) {
        QString s;
        SurrogatesPairFormat(CurWChar, NextWChar, s);
        return s;
    }
    // At least four hexadecimal digits with leading zeros, so 0x41 becomes "U+0041 ".
    return QStringLiteral("U+") + QStringLiteral("%1").arg(uint(CurWChar), 4, 16, QLatin1Char('0')).toUpper() + u' ';
}

int32_t StatusPanelAt(const std::array<int32_t, 8>& Widths, int32_t X) {
    // Each panel covers its left edge but not its right one, so a hidden panel of width 0 is never
    // hit: with widths 100, 0 and 50, an X of 100 gives panel 2. An X before the first or after
    // the last panel gives -1.
    int32_t left = 0;
    for (int32_t i = 0; i < int32_t(Widths.size()); ++i) {
        if (X >= left && X < left + Widths[size_t(i)]) return i;
        left += Widths[size_t(i)];
    }
    return -1;
}

QString CtrlCodeItemCaption(int32_t Code) {
    // The low five bits choose the access key: 0 gives @, 1 to 26 give A to Z, and 27 to 31 give 1
    // to 5. The sixteen codes of one table thus get different keys, and none takes the 0 of the
    // cancel item.
    const int32_t n = Code & 0x1F;
    const QChar acc = n == 0 ? QChar(u'@') : n <= 26 ? QChar(char16_t(u'A' + n - 1)) : QChar(char16_t(u'1' + n - 27));
    const bool c0 = Code < 0x80;
    const QString hex = QStringLiteral("%1").arg(Code, 2, 16, QLatin1Char('0')).toUpper();
    QString s = QStringLiteral("(&") + acc + QStringLiteral(") ") +
                QStringLiteral("%1").arg(Code, c0 ? 2 : 3, 10, QLatin1Char('0')) + QStringLiteral(" - 0x") + hex +
                QStringLiteral(" - ");
    // Codes from 0x80 have no caret notation, so their hexadecimal value is repeated instead: 0x85
    // gives "(&E) 133 - 0x85 - 85".
    if (!c0) return s + hex + QStringLiteral("  ");
    s += u'^' + QChar(char16_t(u'@' + Code));
    switch (Code) {
    case 9: return s + QStringLiteral("（タブ）   ");
    case 10: return s + QStringLiteral("（改行：LF）   ");
    case 13: return s + QStringLiteral("（改行：CR）   ");
    default: return s + QStringLiteral("  ");
    }
}

// ---------------------------------------------------------------- the bar

TEditorStatusBar::TEditorStatusBar(QWidget* Parent) : QStatusBar(Parent) {
    setObjectName(QStringLiteral("EditorStatusBar"));
    setSizeGripEnabled(false);
    // The bar fills its own background, so that the window behind it is not painted for every report.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int32_t TEditorStatusBar::TextWidth(const QString& Text) const { return fontMetrics().horizontalAdvance(Text); }

void TEditorStatusBar::SetPanel(int32_t Index, const QString& Text, bool Shown) {
    const size_t i = size_t(Index);
    Texts[i] = Text;
    // The text is stored before this test, so a hidden panel still has its current text when
    // SetStatusBar shows it again.
    if (!Shown) {
        Widths[i] = 0;
        return;
    }
    // The 10 extra pixels are the room around the text, which TextLeft divides equally between
    // both sides for the centred panels.
    Widths[i] = TextWidthOf(Index) + 10;
}

void TEditorStatusBar::changeEvent(QEvent* Event) {
    // Another font measures every text again.
    if (Event->type() == QEvent::FontChange) {
        measured_.fill(QString());
        glyphs_.clear();
        widths_.clear();
    }
    QStatusBar::changeEvent(Event);
}

// Looks the character up in glyphs_ and lays it out only when it is new. A character without a
// usable glyph is kept as well, with an invalid Font, so it is not tried again; callers have to
// test Font.isValid(). The reference points into glyphs_, which a font change clears, so it is for
// use at once and not for keeping.
const TEditorStatusBar::TGlyph& TEditorStatusBar::GlyphOf(QChar Ch) {
    auto it = glyphs_.find(Ch.unicode());
    if (it != glyphs_.end()) return *it;
    TGlyph g;
    // Half of a surrogate pair cannot be drawn alone, so its entry stays invalid and the text that
    // holds it is drawn by drawText.
    if (!Ch.isSurrogate()) {
        // Laid out once, so that a character the bar's font lacks takes the font that draws it.
        QTextLayout layout(QString(Ch), font());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        // Exactly one glyph is required, because paintEvent places one glyph per character and
        // moves on by its Advance.
        if (line.isValid() && runs.size() == 1 && runs[0].glyphIndexes().size() == 1) {
            g.Font = runs[0].rawFont();
            g.Index = runs[0].glyphIndexes()[0];
            g.Advance = line.horizontalAdvance();
        }
    }
    return *glyphs_.insert(Ch.unicode(), g);
}

// Also fills the cache: after a true result, later GlyphOf calls for the same text find every
// character. An empty text gives true.
bool TEditorStatusBar::AllGlyphs(const QString& Text) {
    for (const QChar ch : Text)
        if (!GlyphOf(ch).Font.isValid()) return false;
    return true;
}

qreal TEditorStatusBar::TextLeft(int32_t Index) {
    int32_t left = 0;
    // Hidden panels add nothing, in step with the running left edge in paintEvent.
    for (int32_t k = 0; k < Index; ++k) left += std::max(0, Widths[size_t(k)]);
    qreal x = left + 2;
    // Panels 0 to 5 are centred, while panel 6 starts 2 pixels from its edge. A text 60 wide in a
    // panel 70 wide at 100 starts at 102 + (70 - 4 - 60) / 2 = 105.
    if (Index <= 5) x += (Widths[size_t(Index)] - 4 - TextWidthOf(Index)) / 2.0;
    return x;
}

// The sum of the kept advances, or -1 as soon as a character has no usable glyph. An empty text
// gives 0, which TextSpanRect needs for a change at the first character.
qreal TEditorStatusBar::AdvanceOf(QStringView Text) {
    qreal a = 0;
    for (const QChar ch : Text) {
        const TGlyph& g = GlyphOf(ch);
        if (!g.Font.isValid()) return -1;
        a += g.Advance;
    }
    return a;
}

QRect TEditorStatusBar::TextSpanRect(int32_t Index, const QString& Old, qsizetype From, qsizetype To) {
    const size_t i = size_t(Index);
    int32_t left = 0;
    for (size_t k = 0; k < i; ++k) left += std::max(0, Widths[k]);
    const QRect panel(left, 0, std::max(0, Widths[i]), height());
    const QString& text = Texts[i];
    // A narrower rectangle needs a span that lies inside both texts and a glyph for every
    // character of the new one. In any other case, also for an empty span, the whole panel is the
    // answer, which is more work but leaves no old pixels.
    if (From < 0 || To >= text.size() || To >= Old.size() || From > To || !AllGlyphs(text)) return panel;
    // The characters after the span keep their places only when the span keeps its width.
    const qreal span = AdvanceOf(QStringView(text).mid(From, To - From + 1));
    if (span != AdvanceOf(QStringView(Old).mid(From, To - From + 1))) return panel;
    // The start is measured in the new text; this holds for the old one too, because the
    // characters before From are the same in both.
    const qreal x = TextLeft(Index) + AdvanceOf(QStringView(text).left(From));
    const qreal right = x + span;
    // A pixel either side for antialiased edges.
    return QRect(QPoint(int32_t(std::floor(x)) - 1, 0), QPoint(int32_t(std::ceil(right)) + 1, height() - 1))
        .intersected(panel);
}

void TEditorStatusBar::paintEvent(QPaintEvent* Event) {
    // The caret report repaints the changed characters of a panel or two after every key: frames
    // are filled lines and texts are drawn from glyphs kept per character, without laying them out.
    QPainter p(this);
    // The window's background, as the window would have painted it behind the bar.
    if (const QWidget* w = window()) p.fillRect(Event->rect(), w->palette().brush(w->backgroundRole()));
    const QColor frame = palette().color(QPalette::Mid);
    // The pen is for the texts only; the frames are filled with their own colour.
    p.setPen(palette().color(QPalette::WindowText));
    const QFontMetricsF fm(font());
    // Centres the line of text vertically: in a bar 24 high, a font 16 high with an ascent of 13
    // gets its baseline at 4 + 13 = 17.
    const qreal baseline = (height() - fm.height()) / 2 + fm.ascent();
    const int32_t h = height();
    int32_t left = 0;
    QList<quint32> indexes;
    QList<QPointF> positions;
    for (size_t i = 0; i < Texts.size(); ++i) {
        const int32_t w = Widths[i];
        if (w <= 0) continue;
        const QRect r(left, 0, w, h);
        // The edge moves on before the region test below, so a panel that is not repainted still
        // pushes the following ones to their places.
        left += w;
        // Panels outside the repainted part keep their pixels.
        if (!Event->region().intersects(r)) continue;
        // The frame starts at row 1, so the top row keeps the window's background.
        p.fillRect(r.left(), 1, w, 1, frame);
        p.fillRect(r.left(), h - 1, w, 1, frame);
        p.fillRect(r.left(), 1, 1, h - 1, frame);
        p.fillRect(r.right(), 1, 1, h - 1, frame);
        const QString& text = Texts[i];
        if (text.isEmpty()) continue;
        qreal x = TextLeft(int32_t(i));
        // One character without a glyph of its own sends the whole text through drawText, which
        // lays it out and finds the fonts itself.
        if (!AllGlyphs(text)) {
            p.drawText(QPointF(x, baseline), text);
            continue;
        }
        // Runs of characters in one font become one glyph run each.
        QRawFont runFont;
        // Draws the collected glyphs and empties both lists. The lists are shared by all panels,
        // so a run left in them would be drawn together with the next panel's glyphs, in that
        // run's font.
        auto flush = [&] {
            if (indexes.isEmpty()) return;
            QGlyphRun run;
            run.setRawFont(runFont);
            run.setGlyphIndexes(indexes);
            run.setPositions(positions);
            p.drawGlyphRun(QPointF(0, 0), run);
            indexes.clear();
            positions.clear();
        };
        // Glyphs wholly outside the repainted part are clipped away anyway: they are not drawn.
        const QRect dirty = Event->region().boundingRect();
        // A glyph can reach beyond its own advance, so one font height on either side is added
        // before it counts as outside.
        const qreal reach = fm.height();
        for (const QChar ch : text) {
            const TGlyph& g = GlyphOf(ch);
            if (x + g.Advance + reach < dirty.left() || x - reach > dirty.right() + 1) {
                // A skipped glyph still moves x, otherwise every character after it would be drawn
                // too far left.
                x += g.Advance;
                continue;
            }
            // The first glyph drawn in a panel always comes through here, since runFont starts out
            // invalid; flush then has nothing to draw and only the font is taken.
            if (!(g.Font == runFont)) {
                flush();
                runFont = g.Font;
            }
            indexes.append(g.Index);
            positions.append(QPointF(x, baseline));
            x += g.Advance;
        }
        // The last run has no change of font after it to draw it, so it is drawn here.
        flush();
    }
}

int32_t TEditorStatusBar::TextWidthOf(int32_t Index) {
    const size_t i = size_t(Index);
    QString shape = Texts[i];
    for (QChar& ch : shape)
        if (ch.isDigit()) ch = u'0';
    if (shape != measured_[i]) {
        measured_[i] = shape;
        // The shape decides whether to measure, but the kept widths go by the actual text, so a
        // text that returns later need not be measured again.
        auto it = widths_.constFind(Texts[i]);
        if (it == widths_.cend()) {
            // A bound on the kept widths: texts with long runs of changing characters are many.
            if (widths_.size() >= 4096) widths_.clear();
            it = widths_.insert(Texts[i], TextWidth(Texts[i]));
        }
        measuredWidth_[i] = *it;
    }
    return measuredWidth_[i];
}

void TEditorStatusBar::mousePressEvent(QMouseEvent* Event) {
    // Single and double presses share one callback and differ in the second argument. Only the
    // horizontal place is passed on, as the panels lie side by side.
    if (OnMouseDown) OnMouseDown(Event->button(), false, int32_t(Event->position().x()));
}

void TEditorStatusBar::mouseDoubleClickEvent(QMouseEvent* Event) {
    if (OnMouseDown) OnMouseDown(Event->button(), true, int32_t(Event->position().x()));
}

void TEditorStatusBar::mouseReleaseEvent(QMouseEvent*) {
    if (OnMouseUp) OnMouseUp();
}

// ---------------------------------------------------------------- the main window's side

void TEditorMainForm::MakeEditorStatusBar() {
    // The bar and its two menus are made once; a second pass would build another set and connect
    // it too.
    if (EditorStatusBar) return;
    EditorStatusBar = new TEditorStatusBar(this);
    setStatusBar(EditorStatusBar);
    EditorStatusBar->OnMouseDown = [this](Qt::MouseButton b, bool d, int32_t x) { EditorStatusBarMouseDown(b, d, x); };
    EditorStatusBar->OnMouseUp = [this] { EditorStatusBarMouseUp(); };

    LineEndCodePopupMenu = new QMenu(this);
    LineEndCodePopupMenu->setObjectName(QStringLiteral("LineEndCodePopupMenu"));
    // The title item has no handler: choosing it just closes the menu, which is the cancel its
    // caption promises.
    AddItem(LineEndCodePopupMenu, QStringLiteral("(&0)改行コード：キャンセル"), "LineEndCode_Title_PopItem", -1);
    LineEndCodePopupMenu->addSeparator();
    // An action group is exclusive by default, so checking one line end unchecks the one before.
    auto* lineEnds = new QActionGroup(LineEndCodePopupMenu);
    static const char* const lineEndItems[][2] = {{"CharCodeType_PopItem", "(&A)文字コード対応の改行"},
                                                  {"CR_LF_PopItem", "(&B)CRLF"},
                                                  {"CR_PopItem", "(&C)CR"},
                                                  {"LF_PopItem", "(&D)LF"},
                                                  {"LineEndCode_Invalid_PopItem", "(&E)無効(CRLF)"}};
    // The tag is the value stored in the document's UseLineEndCodeType, so the order here must
    // match the names in PopupMenu_UseLineEndCode.
    for (int32_t tag = 0; tag < 5; ++tag) {
        QAction* a = AddItem(LineEndCodePopupMenu, QString::fromUtf8(lineEndItems[tag][1]), lineEndItems[tag][0], tag);
        a->setCheckable(true);
        lineEnds->addAction(a);
        connect(a, &QAction::triggered, this, [this, a] { LineEndCodeTypeItemClick(a); });
    }
    LineEndCodePopupMenu->addSeparator();
    connect(AddItem(LineEndCodePopupMenu, QStringLiteral("(&F)改行コード変換方法"), "LineEndCodeSet_PopItem", -1),
            &QAction::triggered, this, [this] { LineEndCodeSet_PopItemClick(); });
    connect(AddItem(LineEndCodePopupMenu, QStringLiteral("(&G) [CR-LF] 変換方法"), "CR_LF_Method_PopItem", -1),
            &QAction::triggered, this, [this] { CR_LF_Method_PopItemClick(); });
    connect(AddItem(LineEndCodePopupMenu, QStringLiteral("(&H)ヘルプ"), "LineEndCode_Help_PopItem", -1),
            &QAction::triggered, this, [this] { LineEndCode_Help_PopItemClick(); });

    CtrlCodePopupMenu = new QMenu(this);
    CtrlCodePopupMenu->setObjectName(QStringLiteral("CtrlCodePopupMenu"));
    AddItem(CtrlCodePopupMenu, QStringLiteral("(&0)制御コード：キャンセル"), "CtrlCode_Title_PopItem", -1);
    CtrlCodePopupMenu->addSeparator();
    auto* inputs = new QActionGroup(CtrlCodePopupMenu);
    static const char* const inputItems[][2] = {{"InputCtrlCode_0_PopItem", "(&A)通常コード"},
                                                {"InputCtrlCode_1_PopItem", "(&B)制御コード C0 ： 0x00 - 0x1F"},
                                                {"InputCtrlCode_2_PopItem", "(&C)                C1 ： 0x80 - 0x9F"}};
    // Tags 0 to 2 become the document's C_InputCtrlCodeType. The value 3 has no item;
    // InputCtrlCodeList_PopItemClick sets it for the length of one key.
    for (int32_t tag = 0; tag < 3; ++tag) {
        QAction* a = AddItem(CtrlCodePopupMenu, QString::fromUtf8(inputItems[tag][1]), inputItems[tag][0], tag);
        a->setCheckable(true);
        inputs->addAction(a);
        connect(a, &QAction::triggered, this, [this, a] { InputCtrlCodeItemClick(a); });
    }
    CtrlCodePopupMenu->addSeparator();
    static const char* const tables[][2] = {
        {"InputCtrlCodeList_C0_1_PopItem", "(&D)制御コード表 C0 - 1  ： 0x00 - 0x0F"},
        {"InputCtrlCodeList_C0_2_PopItem", "(&E)制御コード表 C0 - 2  ： 0x10 - 0x1F"},
        {"InputCtrlCodeList_C1_1_PopItem", "(&F)制御コード表 C1 - 1  ： 0x80 - 0x8F"},
        {"InputCtrlCodeList_C1_2_PopItem", "(&G)制御コード表 C1 - 2  ： 0x90 - 0x9F"}};
    for (int32_t t = 0; t < 4; ++t) {
        QMenu* table = CtrlCodePopupMenu->addMenu(QString::fromUtf8(tables[t][1]));
        table->setObjectName(QString::fromLatin1(tables[t][0]));
        // The sub-menu's action needs the name too: the later lookups ask for a QAction by name,
        // and it is this action that greys the table out in its parent menu.
        table->menuAction()->setObjectName(QString::fromLatin1(tables[t][0]));
        AddItem(table, QStringLiteral("(&0) No - 16進数 - 表示  ： キャンセル"), nullptr, -1);
        table->addSeparator();
        // Tables 0 and 1 begin at 0x00 and 0x10, tables 2 and 3 at 0x80 and 0x90: for t = 3 this
        // is 0x80 + 1 * 16.
        const int32_t first = (t < 2 ? 0 : 0x80) + (t % 2) * 16;
        for (int32_t code = first; code < first + 16; ++code) {
            QAction* a = AddItem(table, CtrlCodeItemCaption(code), nullptr, code);
            connect(a, &QAction::triggered, this, [this, a] { InputCtrlCodeList_PopItemClick(a); });
        }
    }
    CtrlCodePopupMenu->addSeparator();
    connect(AddItem(CtrlCodePopupMenu, QStringLiteral("(&H)制御コード編集方法"), "CtrlCodeSet_PopItem", -1),
            &QAction::triggered, this, [this] { CtrlCodeSet_PopItemClick(); });
    static const char* const shows[][2] = {
        {"ShowCtrlCodeList_C0_PopItem", "(&I)制御コード表示 C0  ： 0x00 - 0x1F"},
        {"ShowCtrlCodeList_C1_PopItem", "(&J)                      C1  ： 0x80 - 0x9F"}};
    // The tag picks the C0 or the C1 flag in ShowCtrlCodeList_PopItemClick. These two belong to no
    // action group, because each is switched on and off by itself.
    for (int32_t tag = 0; tag < 2; ++tag) {
        QAction* a = AddItem(CtrlCodePopupMenu, QString::fromUtf8(shows[tag][1]), shows[tag][0], tag);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, a] { ShowCtrlCodeList_PopItemClick(a); });
    }
    connect(AddItem(CtrlCodePopupMenu, QStringLiteral("(&K)ヘルプ"), "CtrlCode_Help_PopItem", -1), &QAction::triggered,
            this, [this] { CtrlCode_Help_PopItemClick(); });
}

void TEditorMainForm::SetStatusBar() {
    if (!EditorStatusBar) return;
    const TCommonOptionForm* o = Options();
    // The font has to be set first, since the height and the widths below are measured with it.
    // The clamp keeps the point size above zero, as setPointSize requires.
    if (o) {
        QFont f = EditorStatusBar->font();
        f.setPointSize(std::clamp(o->FStatusBarFontSize, 1, 200));
        EditorStatusBar->setFont(f);
    }
    // Font height plus 8, within 20 to 118: a font 16 high gives a bar of 24, one 8 high gives 20
    // instead of 16.
    EditorStatusBar->setFixedHeight(std::clamp(EditorStatusBar->fontMetrics().height() + 8, 20, 118));
    for (int32_t i = 0; i < 7; ++i) {
        const int32_t w = EditorStatusBar->TextWidth(EditorStatusBar->Texts[size_t(i)]);
        // A shown panel without text is counted as 20 wide, which makes it 30, so that it can be
        // seen and clicked before its first report.
        EditorStatusBar->Widths[size_t(i)] = PanelShown(i) ? (w == 0 ? 20 : w) + 10 : 0;
    }
    EditorStatusBar->setVisible(!o || o->FStatusBarShow);
    EditorStatusBar->update();
}

namespace {
// Sets the text of panel Index and its width (text plus 10, or 0 when hidden) and repaints what
// changed: the panel alone for a new text, the panel and all after it for a new width.
void SetPanel(TEditorStatusBar* Bar, int32_t Index, const QString& Text) {
    const size_t i = size_t(Index);
    const int32_t width = Bar->Widths[i];
    // The old text and width have to be taken before Bar->SetPanel overwrites them; the comparison
    // and TextSpanRect both need them.
    const QString old = Bar->Texts[i];
    const bool sameText = old == Text;
    Bar->SetPanel(Index, Text, PanelShown(Index));
    const bool moved = Bar->Widths[i] != width;
    if (sameText && !moved) return;
    if (!moved && Text.size() == old.size()) {
        // Same place, same length: the characters that changed.
        qsizetype from = 0, to = Text.size() - 1;
        while (from <= to && Text[from] == old[from]) ++from;
        while (to >= from && Text[to] == old[to]) --to;
        // When "17" becomes "18", from and to both stop at the second character, and that is all
        // that is repainted.
        Bar->update(Bar->TextSpanRect(Index, old, from, to));
        return;
    }
    int32_t left = 0;
    for (size_t k = 0; k < i; ++k) left += std::max(0, Bar->Widths[k]);
    // A new width shifts every later panel, so the repaint then reaches to the end of the bar;
    // otherwise it covers this panel alone.
    const int32_t right = moved ? Bar->width() : left + std::max(width, Bar->Widths[i]);
    Bar->update(QRect(left, 0, std::max(0, right - left), Bar->height()));
}
} // namespace

void TEditorMainForm::DrawCaretPos(long double ScaleIndex, long double Index, long double Line, long double WrapIndex,
                                   long double WrapLine, long double PageLine, long double Page, long double PageLines,
                                   long double CharIndex, long double TotalChars, long double TotalLine,
                                   long double TotalReturn, char16_t CurWChar, char16_t NextWChar) {
    if (!EditorStatusBar) return;
    // The values are matched to the members by position, and nearly all are long double, so two
    // exchanged values would compile and show wrong numbers. The order must follow the declaration
    // of TStatusCaretValues.
    const TStatusCaretValues v{ScaleIndex, Index,     Line,      WrapIndex,   WrapLine, PageLine, Page,
                               PageLines,  CharIndex, TotalChars, TotalLine, TotalReturn, CurWChar, NextWChar};
    TChildEditorForm* child = ActiveDocument(*this);
    // Without an active document this is false, and the texts are formatted from the reported
    // values alone.
    const bool thousand = child && child->Common()->C_WindowOption.Contains(woVScaleThousand);
    const TCommonOptionForm* o = Options();
    // The caret reports after every key: only the panels whose text or width changed are repainted.
    const QString texts[] = {CaretPosText(v, TCaretPosType(FCaretPosType), thousand),
                             CharIndexText(CharIndex, TotalChars),
                             CharCodeText(CurWChar, NextWChar, o && o->FStatusBar10),
                             QString(),
                             GetUseOptionName(),
                             FCurrentUseLineEndCodeStr,
                             FCurrentUseCtrlCodeStr};
    for (int32_t i = 0; i < 7; ++i)
        if (i != 3) SetPanel(EditorStatusBar, i, texts[i]); // the insert mode has its own report
    // A document with a part read size also keeps its caret text itself, independent of the
    // position type chosen for the bar.
    if (child && child->ChildPartReadSize > -1) child->CaretStr = PartCaretText(v);
}

void TEditorMainForm::DrawEditorCaretPos() {
    // The bar keeps finished texts and not the caret values, so after a change of format the
    // active editor has to take part through CaretPosChanged.
    if (TChildEditorForm* child = ActiveDocument(*this)) child->ChildEditor->CaretPosChanged();
}

void TEditorMainForm::DrawStatusBar_Option() {
    if (!EditorStatusBar) return;
    SetPanel(EditorStatusBar, 4, GetUseOptionName());
}

void TEditorMainForm::DrawStatusBar_UseLineEndCode() {
    if (!EditorStatusBar) return;
    // The string is shown as it stands, so it has to be renewed before this call; the same holds
    // for the control code panel.
    SetPanel(EditorStatusBar, 5, FCurrentUseLineEndCodeStr);
}

void TEditorMainForm::DrawStatusBar_CtrlCode() {
    if (!EditorStatusBar) return;
    SetPanel(EditorStatusBar, 6, FCurrentUseCtrlCodeStr);
}

void TEditorMainForm::ResetEditorStatusBar() {
    if (!EditorStatusBar) return;
    // The widths stay as they are, so the frames keep their places and a click still finds its
    // panel while the texts are empty.
    for (QString& t : EditorStatusBar->Texts) t.clear();
    EditorStatusBar->update();
}

void TEditorMainForm::ChangeInsertMode(bool DoInsert) {
    if (!EditorStatusBar) return;
    SetPanel(EditorStatusBar, 3, DoInsert ? QStringLiteral("挿入") : QStringLiteral("上書き"));
}

void TEditorMainForm::ChangeUndoState(bool CanUndo, bool CanRedo) {
    TChildEditorForm* child = ActiveDocument(*this);
    if (!child || !child->ChildEditorMenu) return;
    // Typing reports after every key: the tool buttons follow only when an item changed.
    bool changed = false;
    auto enable = [&](const QString& Name, bool On) {
        if (QAction* a = child->ChildMenuItem(Name); a && a->isEnabled() != On) {
            a->setEnabled(On);
            changed = true;
        }
    };
    enable(QStringLiteral("CHI_UndoItem"), CanUndo);
    enable(QStringLiteral("CHI_RedoItem"), CanRedo);
    // The first two items follow the arguments, while this one follows the document's own counts:
    // one entry in either history is enough.
    enable(QStringLiteral("CHI_ResetUndoItem"), child->Common()->C_UndoCount > 0 || child->Common()->C_RedoCount > 0);
    if (changed) child->SetToolBarToChildEditorMenu();
}

void TEditorMainForm::EditorStatusBarMouseDown(Qt::MouseButton Button, bool Double, int32_t X) {
    // Set for a press anywhere on the bar, before any test, and cleared again by
    // EditorStatusBarMouseUp.
    StatusBarClicked() = true;
    if (!EditorStatusBar) return;
    ReportErrors("EditorMainF", "EditorStatusBarMouseDown", this, [&] {
        const int32_t panel = StatusPanelAt(EditorStatusBar->Widths, X);
        int32_t left = 0;
        // The left edge of the clicked panel, where its menu opens. When no panel was hit, panel
        // is -1, the loop does not run and no case below applies.
        for (int32_t i = 0; i < panel; ++i) left += EditorStatusBar->Widths[size_t(i)];
        const bool leftButton = Button == Qt::LeftButton;
        switch (panel) {
        // Every mouse button switches. Qt delivers a double click as a press followed by a
        // double-click event, so from the normal position it switches twice and ends there again.
        case 0:
            // Clicks alternate between the normal and the real caret position.
            FCaretPosType = FCaretPosType == cpNormal ? cpReal : cpNormal;
            DrawEditorCaretPos();
            break;
        case 2:
            if (TCommonOptionForm* o = CommonOptionForm()) {
                // The option itself is changed, so later caret reports keep the new format, not
                // just the redraw that follows.
                o->FStatusBar10 = !o->FStatusBar10;
                DrawEditorCaretPos();
            }
            break;
        case 3:
            if (TChildEditorForm* child = ActiveDocument(*this)) {
                // Only a double click with the left button changes the mode, but any click on this
                // panel gives the focus back to the editor pane.
                if (leftButton && Double) child->ChildEditor->SetInsertKey(!child->ChildEditor->GetInsertKey());
                if (TCustomEditor* pane = child->ChildEditor->ActiveEditor()) pane->setFocus();
            }
            break;
        case 4:
            if (leftButton) PopupMenu_UseOptionA(EditorStatusBar->mapToGlobal(QPoint(left, 0)));
            // The right button opens the window options once the click has been handled.
            if (Button == Qt::RightButton)
                QTimer::singleShot(0, this, [this] { ShowIndividualOption(this, false, 0); });
            break;
        case 5:
            if (leftButton) PopupMenu_UseLineEndCode(EditorStatusBar->mapToGlobal(QPoint(left, 0)));
            break;
        case 6:
            if (leftButton) PopupMenu_CtrlCode(EditorStatusBar->mapToGlobal(QPoint(left, 0)));
            break;
        default: break;
        }
    });
}

void TEditorMainForm::EditorStatusBarMouseUp() { StatusBarClicked() = false; }

void TEditorMainForm::PopupMenu_UseLineEndCode(const QPoint& Pos) {
    TChildEditorForm* child = ActiveDocument(*this);
    if (!child || !LineEndCodePopupMenu) return;
    ReportErrors("EditorMainF", "PopupMenu_UseLineEndCode", this, [&] {
        const TCharacterCodeType code = child->Common()->C_CurrentCharCode;
        QString codeName, lineEndName;
        GetCharCodeName(code, false, codeName);
        GetLineEndCodeTypeName(GetLineEndCodeTypeFrom(code), lineEndName);
        static const char* const names[] = {"CharCodeType_PopItem", "CR_LF_PopItem", "CR_PopItem", "LF_PopItem",
                                            "LineEndCode_Invalid_PopItem"};
        // The first item's caption depends on the active document's character code, and the menu
        // is shared by all documents, so it is rebuilt at each opening.
        if (QAction* first = LineEndCodePopupMenu->findChild<QAction*>(QString::fromLatin1(names[0])))
            first->setText(QStringLiteral("(&A)") + codeName + QStringLiteral(" → ") + lineEndName);
        const uint8_t type = child->UseLineEndCodeType;
        // A type outside the five items checks nothing, and the mark of the previous opening
        // stays.
        if (type < 5)
            if (QAction* a = LineEndCodePopupMenu->findChild<QAction*>(QString::fromLatin1(names[type])))
                a->setChecked(true);
        LineEndCodePopupMenu->popup(Pos);
    });
}

void TEditorMainForm::LineEndCodeTypeItemClick(QAction* Item) {
    ReportErrors("EditorMainF", "LineEndCodeTypeItemClick", this, [&] {
        repaint();
        TChildEditorForm* child = ActiveDocument(*this);
        if (!child || !Item) return;
        child->UseLineEndCodeType = uint8_t(Item->data().toInt());
        child->SetUseLineEndCode();
        // Kept with the document's state at once: a window that never closes still comes back with it.
        child->SaveFileInfo();
        child->SetCurrentUseLineEndCodeStr();
        const TCharacterCodeType code = child->Common()->C_CurrentCharCode;
        // The work folder panel and the window list show the line end too. Each may be absent, and
        // the entry is named by ChildName.
        if (TWorkFilerForm* panel = WorkFilerDatas().WorkFilerForm)
            panel->SetLineEndCodeType(child->ChildName, code, child->UseLineEndCodeType);
        if (TWindowsListForm* list = WindowsListDatas().WindowsListForm)
            list->SetLineEndCodeType(child->ChildName, code, child->UseLineEndCodeType);
        DrawStatusBar_UseLineEndCode();
    });
}

void TEditorMainForm::SetInputCtrlCodePopItem_Checked(int32_t AIndex) {
    if (!CtrlCodePopupMenu) return;
    auto item = [this](const char* name) { return CtrlCodePopupMenu->findChild<QAction*>(QString::fromLatin1(name)); };
    static const char* const inputs[] = {"InputCtrlCode_0_PopItem", "InputCtrlCode_1_PopItem",
                                         "InputCtrlCode_2_PopItem"};
    for (int32_t i = 0; i < 3; ++i)
        if (QAction* a = item(inputs[i])) a->setChecked(i == AIndex);
    // The C1 entries need input mode 2. PopupMenu_CtrlCode sets the same three again afterwards by
    // the character code.
    for (const char* name : {"InputCtrlCodeList_C1_1_PopItem", "InputCtrlCodeList_C1_2_PopItem",
                             "ShowCtrlCodeList_C1_PopItem"})
        if (QAction* a = item(name)) a->setEnabled(AIndex == 2);
}

void TEditorMainForm::PopupMenu_CtrlCode(const QPoint& Pos) {
    TChildEditorForm* child = ActiveDocument(*this);
    if (!child || !CtrlCodePopupMenu) return;
    ReportErrors("EditorMainF", "PopupMenu_CtrlCode", this, [&] {
        const TCommonData& c = *child->Common();
        // This call has to come before the loop below: it enables the C1 entries by input mode,
        // and the loop then replaces that with what the work file's character code allows.
        SetInputCtrlCodePopItem_Checked(c.C_InputCtrlCodeType);
        // C1 codes are offered only when the work file is in UTF-16LE with BOM or in UTF-8.
        const bool c1 = c.C_WorkFileCharCode == ccUTF16LE_BOM || c.C_WorkFileCharCode == ccUTF8;
        auto item = [this](const char* name) {
            return CtrlCodePopupMenu->findChild<QAction*>(QString::fromLatin1(name));
        };
        for (const char* name : {"InputCtrlCode_2_PopItem", "InputCtrlCodeList_C1_1_PopItem",
                                 "InputCtrlCodeList_C1_2_PopItem", "ShowCtrlCodeList_C1_PopItem"})
            if (QAction* a = item(name)) a->setEnabled(c1);
        // The marks are read from the document at each opening, because one menu serves every
        // document window.
        if (QAction* a = item("ShowCtrlCodeList_C0_PopItem")) a->setChecked(c.C_DoShowCtrlCode0);
        if (QAction* a = item("ShowCtrlCodeList_C1_PopItem")) a->setChecked(c.C_DoShowCtrlCode1);
        CtrlCodePopupMenu->popup(Pos);
    });
}

void TEditorMainForm::InputCtrlCodeItemClick(QAction* Item) {
    ReportErrors("EditorMainF", "InputCtrlCodeItemClick", this, [&] {
        TChildEditorForm* child = ActiveDocument(*this);
        if (!child || !Item) return;
        child->Common()->C_InputCtrlCodeType = uint8_t(Item->data().toInt());
        // The check marks are set directly here as well as at the next opening, so the menu agrees
        // with the document in between.
        SetInputCtrlCodePopItem_Checked(Item->data().toInt());
        child->SetCurrentUseCtrlCodeStr();
        DrawStatusBar_CtrlCode();
    });
}

void TEditorMainForm::InputCtrlCodeList_PopItemClick(QAction* Item) {
    ReportErrors("EditorMainF", "InputCtrlCodeList_PopItemClick", this, [&] {
        repaint();
        TChildEditorForm* child = ActiveDocument(*this);
        if (!child || !Item || !child->ChildEditor->ActiveEditor()) return;
        // Any code may be typed from the table; the input mode comes back also when the key fails.
        TKeepValue<uint8_t> mode(child->Common()->C_InputCtrlCodeType, 3);
        // The item's tag is the character code itself, sent as a typed key to the active pane
        // while mode holds the value 3; the earlier mode returns at the end of the block.
        PressKey(child->ChildEditor->ActiveEditor(), char16_t(Item->data().toInt()));
    });
}

void TEditorMainForm::ShowCtrlCodeList_PopItemClick(QAction* Item) {
    ReportErrors("EditorMainF", "ShowCtrlCodeList_PopItemClick", this, [&] {
        TChildEditorForm* child = ActiveDocument(*this);
        if (!child || !Item) return;
        TCommonData& c = *child->Common();
        // A reference to the chosen flag, so one toggle serves both items: tag 1 is C1 and tag 0
        // is C0.
        bool& shown = Item->data().toInt() == 1 ? c.C_DoShowCtrlCode1 : c.C_DoShowCtrlCode0;
        shown = !shown;
        Item->setChecked(shown);
        child->ChildEditor->InvalidateEditors();
        child->ChildEditor->update();
    });
}

void TEditorMainForm::SetCtrlCode_1_Check(QCheckBox* ACheckBox, bool IsTrue) {
    if (!ACheckBox) return;
    // The box is enabled first, so an earlier call has no lasting effect. It stays enabled when
    // IsTrue is false or when there is no editor with common data.
    ACheckBox->setEnabled(true);
    if (!IsTrue) return;
    if (TEditors* e = GetEditors(); e && e->CommonDatas()) {
        // In Shift_JIS most byte values of the C1 range begin two-byte characters, so the C1
        // choice is not offered for such a work file.
        ACheckBox->setEnabled(e->CommonDatas()->C_WorkFileCharCode != ccShift_JIS);
        // A box that was checked before is cleared when it is disabled, so that code reading only
        // its check mark does not take C1 as chosen.
        if (!ACheckBox->isEnabled()) ACheckBox->setChecked(false);
    }
}
