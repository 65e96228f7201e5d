/*
 * Draws one piece of a display row, from measuring its characters to filling the backgrounds and
 * line ends around them. DrawColorStr sets colours and calls DrawStr, which cuts the piece at the
 * colour runs and hands each part to DrawStrA, where a TPieceDrawer runs Begin, Main and End.
 * Backgrounds go through RectFillA, which paints with the surface's current brush and puts the
 * guide lines back over the filled area. The steps communicate through the document's shared
 * state: the C_...Drawing flags, C_LastDrawStr, C_CSV_FieldIndex and C_DrawStrEnd, so these must
 * be set before a piece is drawn. X is advanced in place, so consecutive pieces join up.
 */
#include "Editors_DrawStr.h"

#include <algorithm>
#include <vector>

#include "Editors.h"
#include "Editors_CharWidth.h"
#include "Editors_ColorRuns.h"
#include "Editors_CSV.h"
#include "Editors_DrawSurface.h"
#include "Editors_Focus.h"
#include "Editors_LineBreak.h"
#include "Editors_Marks.h"
#include "Editors_Assist.h"
#include "Editors_Options.h"
#include "Editors_Paint.h"
#include "Editors_Walk.h"

namespace {

// Stored and quick word wrap count alike here; code that depends on which of the two is active
// tests the fields itself, as DrawHorzRuledLine_Page_Return and Invalid do.
bool IsWrapping(const TCommonData& c) {
    return c.C_WordWrap || c.C_DoQuickWordWrap;
}

TColor SelectBackColor(const TCommonData& c) {
    return c.C_DefinedBackColors[fcSelectText];
}

// The working values of one piece.
class TPieceDrawer {
  public:
    // X is kept by reference, so the caller sees how far the drawing got; the drawer must not
    // outlive that variable. Y is taken over as the top of the row, not of the characters.
    TPieceDrawer(TCustomEditor* Editor, QStringView Text, int32_t Start, int32_t Stop, int32_t& X, int32_t Y)
        : ed_(Editor), c_(*Editor->FCommon), s_(Editor->FCanvas), text_(Text), start_(Start), stop_(Stop),
          x_(X), rowTop_(Y) {}
    void Draw();

  private:
    // Positions are 1-based, as in Start and Stop. Any position outside the text gives 0, which
    // lets callers look at the character before the piece without testing for the start of the
    // text.
    char16_t At(int32_t Pos) const { return Pos >= 1 && Pos <= text_.size() ? text_[Pos - 1].unicode() : 0; }
    QColor Color(TColor v) const { return ColorOf(ed_, v); }
    void Begin();
    void Main();
    void End();
    // Sends the pending characters up to Index - 1.
    void SendPending(int32_t Index);
    // Fills Rect in Color with the guide lines over it; the brush stays as it was.
    void Fill(const QRect& Rect, const QColor& Color) const;
    // Fills the text band from X1 to X2 in Color.
    void FillText(int32_t X1, int32_t X2, const QColor& Color) const {
        // Cutting the left edge at coveredUntil_ keeps the background of later fields from wiping
        // out the overlong text of the current field. A band that lies wholly under that text is
        // not filled.
        X1 = std::max(X1, coveredUntil_);
        if (X2 > X1) Fill(QRect(X1, textTop_, X2 - X1, c_.C_CharHeight), Color);
    }
    // The two line-spacing bands from X1 to X2 in Color.
    void FillBands(int32_t X1, int32_t X2, const QColor& Color) const;
    void DrawLineSpace(int32_t X1, int32_t X2, const QColor& Color) const { FillBands(X1, X2, Color); }
    void DrawLineSpace_Select(int32_t X1, int32_t X2) const;
    void DrawLineEnd(const QColor& Color1, const QColor& Color2) const;
    int32_t GetHorzPos(int32_t X, int32_t W) const;
    bool CanDraw(int32_t X1, int32_t X2) const;
    void DrawCtrlCodeCell(char16_t Code);
    // Column view: the field at the piece's start, and the cut of the current field.
    void SetCSV_FieldIndex();
    int32_t FieldRight(int32_t Field) const;
    // The x where the text of field Field, beginning at 1-based From, starts in its cell.
    int32_t FieldTextLeft(int32_t Field, int32_t From) const;
    // The right end of the text of the field at the piece's position: characters passing it are cut.
    int32_t FieldTextLimit() const;
    // True when the current field is drawn over its whole width (outside key mode and field selections).
    bool CurrentFieldUncut() const {
        return !c_.C_CSV_Key_Mode && c_.C_SelectType != stHScale_CSV_Header && c_.C_SelectType != stHScale;
    }
    void Draw_Main_Delimiter();

    TCustomEditor* ed_;
    TCommonData& c_;
    TDrawSurface* s_;
    QStringView text_;
    int32_t start_, stop_;
    int32_t& x_;
    // The row is split vertically into an upper spacing band rowTop_..textTop_, the text band
    // textTop_..textBottom_ and a lower spacing band textBottom_..rowBottom_; each bottom value is
    // exclusive.
    int32_t rowTop_, textTop_ = 0, textBottom_ = 0, rowBottom_ = 0;
    // clipLeft_..clipRight_ is the part that needs painting, while rightLimit_ is where the row's
    // line-end fill stops; both right values are exclusive. x0_ is the x before column alignment,
    // so the spacing bands start at the piece's real left edge.
    int32_t x0_ = 0, clipLeft_ = 0, clipRight_ = 0, rightLimit_ = 0, chunk_ = 50;
    // Characters pendingStart_..index_ - 1 are read but not yet measured or drawn, so x_ lags
    // behind index_ until SendPending runs. eofX_ stays -1 unless room for an end mark was laid
    // out.
    int32_t pendingStart_ = 0, index_ = 0, eofX_ = -1;
    // 0: the piece stopped inside its row; 1: a line end or the last shown field was reached; 2:
    // the end mark was reached, or a column-view piece ran out. End picks the fill of the rest of
    // the row by it.
    uint8_t endMode_ = 0;
    bool regular_ = false, done_ = false, inQuotes_ = false;
    // Column view: nothing of a later field is drawn left of the end of the current field's text.
    int32_t coveredUntil_ = 0;
};

// RectFillA paints with the surface's brush, so the colour is swapped in and put back for the text
// that follows. QRect's right and bottom are the last pixels inside, hence the + 1 to get
// exclusive edges.
void TPieceDrawer::Fill(const QRect& Rect, const QColor& Color) const {
    const QColor brush = s_->BrushColor();
    s_->SetBrushColor(Color);
    RectFillA(ed_, Rect.left(), Rect.top(), Rect.right() + 1, Rect.bottom() + 1);
    s_->SetBrushColor(brush);
}

// Either band can have no height, for instance when C_CharVertPosA is 0, and is then left out. The
// text band between them is untouched; FillText covers that.
void TPieceDrawer::FillBands(int32_t X1, int32_t X2, const QColor& Color) const {
    if (X2 <= X1) return;
    if (textTop_ > rowTop_) Fill(QRect(X1, rowTop_, X2 - X1, textTop_ - rowTop_), Color);
    if (rowBottom_ > textBottom_) Fill(QRect(X1, textBottom_, X2 - X1, rowBottom_ - textBottom_), Color);
}

void TPieceDrawer::DrawLineSpace_Select(int32_t X1, int32_t X2) const {
    DrawLineSpace(X1, X2,
                  c_.C_EditOption.Contains(eoSelectLineSpace) ? Color(SelectBackColor(c_))
                                                              : GetUseLineSpaceColor(ed_));
}

// The fill starts at x_, so it must come after every advance of the piece. Under word wrap it ends
// at the wrap position rather than at the window's edge, and text that already reaches the limit
// gets no fill.
void TPieceDrawer::DrawLineEnd(const QColor& Color1, const QColor& Color2) const {
    if (x_ >= rightLimit_) return;
    FillText(x_, rightLimit_, Color1);
    FillBands(x_, rightLimit_, Color2);
}

// Places a character inside its fixed cell; without fixed cells it is only shifted by
// C_CharHorzPos. W includes the character spacing, so that comes off first: with W 12, spacing 2
// and a cell of 20, the glyph width is 10, giving X + 5 centred and X + 10 at the right.
int32_t TPieceDrawer::GetHorzPos(int32_t X, int32_t W) const {
    const int32_t g = W - c_.C_CharSpace;
    int32_t cell = 0;
    if (c_.C_SpaceCharMethod == 2)
        cell = c_.C_SpaceCharWidth;
    else if (c_.C_FixedSpaceCharWidth)
        cell = W <= c_.C_SpaceCharWidth ? c_.C_SpaceCharWidth : c_.C_DoubleSpaceCharWidth;
    else
        return X + c_.C_CharHorzPos;
    switch (c_.C_CharHorzPosType) {
    case chCenter:
        return X + (cell - g) / 2;
    case chRight:
        return X + cell - g;
    default:
        return X;
    }
}

// Decides on the glyph only; SendPending advances x_ over the cell either way. In column view a
// cell that starts under the current field's overhanging text is held back too, matching the cut
// in FillText.
bool TPieceDrawer::CanDraw(int32_t X1, int32_t X2) const {
    if (X2 <= clipLeft_ || X1 >= clipRight_) return false;
    if (c_.C_CSV_Form && (X1 > FieldTextLimit() || X1 < coveredUntil_)) return false;
    return true;
}

// FieldPos is the offset of a field's right edge from the text origin. An index outside the field
// table, such as one past the last field, gives the right edge of the whole table.
int32_t TPieceDrawer::FieldRight(int32_t Field) const {
    if (Field < 0 || Field >= int32_t(c_.C_CSV_FieldInfoes.size())) return ed_->FMarginXA + c_.C_CSV_AllWidth;
    return ed_->FMarginXA + c_.C_CSV_FieldInfoes[size_t(Field)].FieldPos;
}

int32_t TPieceDrawer::FieldTextLimit() const {
    // C_CSV_FieldIndex counts the delimiters passed minus one, so it is -1 in the first field and
    // the field at hand is one higher. INT32_MAX stands for no limit.
    const int32_t f = c_.C_CSV_FieldIndex + 1;
    if (f < 0 || f >= c_.C_CSV_FieldCount) return INT32_MAX;
    if (f == c_.C_CSV_CurrentField && CurrentFieldUncut()) return INT32_MAX;
    return FieldRight(f) - c_.C_CSV_FieldHorzMargin;
}

int32_t TPieceDrawer::FieldTextLeft(int32_t Field, int32_t From) const {
    return ed_->FMarginXA + CSV_FieldTextLeft(ed_, text_, Field, From);
}

void TPieceDrawer::SetCSV_FieldIndex() {
    // Count the delimiters outside double quotes from the line's start to the piece's start.
    int32_t k = start_ - 1;
    while (k >= 1 && At(k) != 0x0A && At(k) != 0x0D && At(k) != 0x7F)
        --k;
    int32_t field = 0;
    bool quotes = false;
    // For a,"b,c",d with the piece starting at d (position 9), the delimiter at 2 counts, the one
    // at 5 lies within quotes and does not, and the one at 8 counts. That makes field 2, stored as
    // C_CSV_FieldIndex 1.
    for (int32_t p = k + 1; p < start_; ++p) {
        if (At(p) == u'"')
            quotes = !quotes;
        else if (!quotes && At(p) == c_.C_CSV_Delimiter)
            ++field;
    }
    inQuotes_ = quotes;
    c_.C_CSV_FieldIndex = field - 1;
}

void TPieceDrawer::Begin() {
    s_->SetBrushColor(s_->BrushColor());
    x0_ = x_;
    textTop_ = rowTop_ + c_.C_CharVertPosA;
    textBottom_ = textTop_ + c_.C_CharHeight;
    rowBottom_ = rowTop_ + c_.C_LineHeight;
    // With no rectangle to repaint the whole client width counts as visible. Otherwise only the
    // columns of FDrawRect are drawn, and Main stops as soon as x_ reaches their right edge.
    if (ed_->FDrawRect.isEmpty()) {
        clipLeft_ = 0;
        clipRight_ = ed_->FClientWidth;
    } else {
        clipLeft_ = ed_->FDrawRect.left();
        clipRight_ = ed_->FDrawRect.right() + 1;
    }
    rightLimit_ = IsWrapping(c_) ? ed_->GetWordWrapLengthLinePos() : ed_->FClientWidth;
    // The number of characters gathered before they are sent. Because x_ moves only when text is
    // sent, a small value lets Main notice the right clip edge sooner, which limits the measuring
    // of text beyond it after a horizontal scroll.
    chunk_ = ed_->FHorzScrolled ? 10 : (s_->FontStyle() & fsItalic) || ed_->FFont.italic() ? 100 : 50;
    regular_ = (s_->FontStyle() & fsBold) != 0;
    pendingStart_ = start_;
    endMode_ = 0;
    if (c_.C_CSV_Form) {
        SetCSV_FieldIndex();
        // The first run of a piece that begins a field starts at the field's aligned text.
        const bool fieldStart = start_ == 1 || At(start_ - 1) == c_.C_CSV_Delimiter ||
                                At(start_ - 1) == 0x0A || At(start_ - 1) == 0x0D || At(start_ - 1) == 0x7F;
        // When a field is split into colour runs, only the first run may jump to the aligned text
        // position; later runs carry on where the previous one ended. std::max keeps a piece from
        // moving back over what is already drawn.
        if ((c_.C_FirstAccentDrawing || !c_.C_AccentDrawing) && fieldStart && !inQuotes_)
            x_ = std::max(x_, FieldTextLeft(c_.C_CSV_FieldIndex + 1, start_));
    }
}

// Works in three passes: measure the cells, fill the background under all of them, then draw the
// glyphs. Filling first as one block means that a glyph reaching over its cell's edge is not cut
// off by the background of the next cell.
void TPieceDrawer::SendPending(int32_t Index) {
    const int32_t n = Index - pendingStart_;
    if (n <= 0) {
        pendingStart_ = Index;
        return;
    }
    struct TCell {
        int32_t Pos, Units, X, W, Adv;
    };
    std::vector<TCell> cells;
    cells.reserve(size_t(n));
    int32_t x = x_;
    for (int32_t p = pendingStart_; p < Index;) {
        const char16_t u = At(p);
        int32_t units = 1, w = 0;
        // A surrogate pair becomes one cell of two units with a single width. Main steps over both
        // halves before it sends, so a pair does not get split between two calls.
        if (u >= 0xD800 && u <= 0xDBFF && p + 1 < Index) {
            units = 2;
            w = GetCharWidthB(ed_, reinterpret_cast<const char16_t*>(text_.utf16()) + p - 1, 2, regular_);
        } else {
            w = GetCharWidthA(ed_, u, regular_);
        }
        const int32_t adv = GetCharAdvance(c_, w);
        if (c_.C_CSV_Form && x + adv > FieldTextLimit()) {
            p += units;
            continue; // past the field's text limit: counted, not drawn
        }
        cells.push_back({p, units, x, w, adv});
        x += adv;
        p += units;
    }
    // Moved on before the empty test, so characters that did not fit their field count as handled
    // and are not offered again by the next call.
    pendingStart_ = Index;
    if (cells.empty()) return;
    FillText(x_, x, s_->BrushColor());
    std::vector<TTextCell> drawn;
    drawn.reserve(cells.size());
    for (const TCell& cell : cells) {
        if (!CanDraw(cell.X, cell.X + cell.Adv)) continue;
        // Pos is 1-based while the surface takes an index into text_, hence the - 1. Cells left
        // out here still count in x, which keeps the following text in place.
        drawn.push_back({GetHorzPos(cell.X, cell.W), cell.Pos - 1, cell.Units});
    }
    if (!drawn.empty()) s_->TextCells(textTop_, text_, drawn.data(), drawn.size());
    x_ = x;
}

void TPieceDrawer::DrawCtrlCodeCell(char16_t Code) {
    // Pending text has to go out first, since x_ is the end of it only afterwards and the cell is
    // placed at x_. The other special characters in Main follow the same order.
    SendPending(index_);
    const bool c0 = Code < 0x80;
    const int32_t cell = c0 ? c_.C_CtrlCodeWidth1A : c_.C_CtrlCodeWidth2A;
    const int32_t mark = c0 ? c_.C_CtrlCodeWidth1 : c_.C_CtrlCodeWidth2;
    // In a selection or a coloured word the cell takes the colours in force, so the highlight runs
    // through it unbroken; otherwise control codes have background colours of their own.
    const bool plainBack = c_.C_IsSelected || c_.C_ColorStrDrawing;
    FillText(x_, x_ + cell,
             plainBack ? s_->BrushColor() : Color(c_.C_DefinedBackColors[c0 ? fcCtrlCode0 : fcCtrlCode1]));
    int32_t mx = GetHorzPos(x_, mark);
    // Alignment could push the mark past its cell; it is moved back so that it ends at the cell's
    // right edge.
    if (mx + mark > x_ + cell) mx = x_ + cell - mark;
    if (CanDraw(x_, x_ + cell)) DrawCtrlCode(ed_, mx, textTop_, Code);
    x_ += cell;
    pendingStart_ = index_ + 1;
}

void TPieceDrawer::Draw_Main_Delimiter() {
    SendPending(index_);
    const int32_t field = c_.C_CSV_FieldIndex + 1;
    const bool selected = c_.C_IsSelected;
    const QColor back = selected ? Color(SelectBackColor(c_)) : GetUseTextBackColor(ed_);
    const QColor bands = selected ? Color(SelectBackColor(c_)) : GetUseLineSpaceColor(ed_);
    if (c_.C_CSV_ShowDelimiter && x_ < FieldTextLimit()) {
        // Draws the delimiter itself by making it the only pending character and sending it like
        // ordinary text, with the same width and field limit.
        pendingStart_ = index_;
        SendPending(index_ + 1);
    }
    // The current field may run past its column. Remembering its end here lets FillText and
    // CanDraw hold back whatever the next fields would paint left of it.
    if (field == c_.C_CSV_CurrentField && CurrentFieldUncut()) coveredUntil_ = x_;
    const int32_t nextText = FieldTextLeft(field + 1, index_ + 1);
    // Say the current field's text ends at 180 and the next field's text starts at 150: x_ goes
    // back to 150 while coveredUntil_ stays 180, so the next field is laid out from its proper
    // place but appears only from 180 on.
    if (coveredUntil_ > 0 && x_ > nextText) {
        x_ = nextText; // the next fields keep their places, hidden under the current field's text
    } else {
        const int32_t fillTo = std::max(x_, nextText);
        FillText(x_, fillTo, back);
        FillBands(x_, fillTo, bands);
        x_ = fillTo;
    }
    pendingStart_ = index_ + 1;
    c_.C_CSV_FieldIndex = field;
    // Nothing is drawn behind the last shown field. Ending with mode 1 makes End fill the rest of
    // the row as after a line end.
    if (!c_.C_CSV_ShowFieldIndexes.empty() && field == c_.C_CSV_ShowFieldIndexes.back()) {
        endMode_ = 1;
        done_ = true;
    }
}

// Walks the characters, leaving ordinary ones pending and giving special ones a cell of their own.
// It stops at Stop, at the end of the text, at the right clip edge, after a line end or end mark,
// or after the last shown field; index_ is then the first character not handled.
void TPieceDrawer::Main() {
    const int32_t n = int32_t(text_.size());
    for (index_ = start_; index_ <= n && index_ <= stop_ && x_ < clipRight_ && !done_; ++index_) {
        const char16_t u = At(index_);
        // Tab, line feed and carriage return have branches of their own further down, and so has
        // 0x7F, which is treated as a line end and not as a control code.
        if (u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) {
            DrawCtrlCodeCell(u);
        } else if (u >= 0x80 && u <= 0x9F) {
            DrawCtrlCodeCell(u);
        } else if (u == 0x09) {
            SendPending(index_);
            int32_t next = x_;
            // Column view ignores tab stops and gives a tab one character width, because the
            // fields already set the horizontal positions.
            if (c_.C_CSV_Form)
                next += c_.C_CharWidth;
            else
                CalcTabPos(ed_, next, true);
            int32_t fillRight = next;
            // Under word wrap a tab may reach past the wrap position. With the limit at 400 and a
            // tab from 390 to 430, only 390..400 is filled, though x_ still moves to 430; End cuts
            // the spacing bands at the same place.
            if (IsWrapping(c_) && !c_.C_ShowOption.Contains(soShowAllTabWidth))
                fillRight = std::min(next, rightLimit_);
            FillText(x_, fillRight, s_->BrushColor());
            DrawTab(ed_, x_, textTop_);
            x_ = next;
            pendingStart_ = index_ + 1;
        } else if (u == 0x0A || u == 0x0D || u == 0x7F) {
            endMode_ = 1;
            SendPending(index_);
            // Each of the three line-end characters has its own display option, but column view
            // uses one option for all of them. A hidden line end takes no width, yet still ends
            // the piece.
            const TSymbolOption kind = u == 0x7F ? soReturn : u == 0x0D ? soReturn_CR : soReturn_LF;
            const bool show = c_.C_CSV_Form ? c_.C_CSV_ShowLineEndCode : c_.C_SymbolOption.Contains(kind);
            if (show) {
                const int32_t cell = c_.C_ReturnWidth + c_.C_CharHorzPos;
                FillText(x_, x_ + cell, s_->BrushColor());
                DrawReturn(ed_, x_, textTop_, u);
                x_ += cell;
            }
            pendingStart_ = index_ + 1;
            // The early return skips the loop's own increment, so index_ is moved past the line
            // end here; End then reports the next line's first character in C_DrawStrEnd.
            ++index_;
            return;
        } else if (u == 0x20 && c_.C_SymbolOption.Contains(soSpace)) {
            SendPending(index_);
            FillText(x_, x_ + c_.C_SpaceWidthA, s_->BrushColor());
            DrawSpace(ed_, x_, textTop_, false);
            x_ += c_.C_SpaceWidthA;
            pendingStart_ = index_ + 1;
        } else if (u == 0x3000 && c_.C_SymbolOption.Contains(soWideSpace)) {
            SendPending(index_);
            const int32_t cell = GetCharAdvance(c_, c_.C_WideSpaceWidth + c_.C_CharSpace);
            FillText(x_, x_ + cell, s_->BrushColor());
            DrawSpace(ed_, x_, textTop_, true);
            x_ += cell;
            pendingStart_ = index_ + 1;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            // Both halves must lie inside the piece to count as a pair. Stepping onto the second
            // half leaves the two pending together; a lone half is shown as a coloured block, with
            // different colours for a leading and a trailing one.
            const bool pair = u <= 0xDBFF && index_ + 1 <= n && index_ + 1 <= stop_ &&
                              At(index_ + 1) >= 0xDC00 && At(index_ + 1) <= 0xDFFF;
            if (pair) {
                ++index_;
            } else {
                SendPending(index_);
                FillText(x_, x_ + c_.C_SurrogateWidthA,
                         u <= 0xDBFF ? QColor(240, 201, 166) : QColor(144, 238, 144));
                x_ += c_.C_SurrogateWidthA;
                pendingStart_ = index_ + 1;
            }
        } else if (u == 0xFFFF) {
            endMode_ = 2;
            SendPending(index_);
            if (c_.C_CSV_Form || c_.C_SymbolOption.Contains(soEOF)) {
                const int32_t cell = c_.C_EOFWidth + c_.C_CharSpace;
                // Only the place is noted and its background filled. The mark is drawn in End
                // after the line-end fill, so no later fill can paint over it.
                eofX_ = x_;
                FillText(x_, x_ + cell, GetUseTextBackColor(ed_));
                FillBands(x_, x_ + cell, GetUseLineSpaceColor(ed_));
                x_ += cell;
            }
            pendingStart_ = index_ + 1;
            ++index_;
            return;
        } else if (c_.C_CSV_Form && u == u'"') {
            // The quote itself stays pending and is drawn as text. A doubled quote switches the
            // state twice and so leaves it unchanged.
            inQuotes_ = !inQuotes_;
        } else if (c_.C_CSV_Form && !inQuotes_ && u == c_.C_CSV_Delimiter) {
            Draw_Main_Delimiter();
        }
        // The test comes after the character has been dealt with, so it also sees the second half
        // of a surrogate pair that was just stepped over.
        if (!done_ && index_ + 1 - pendingStart_ > chunk_) SendPending(index_ + 1);
    }
    // In key mode a piece that ends inside its row leaves its pending text unsent.
    if (c_.C_CSV_Form && c_.C_CSV_Key_Mode && !done_) pendingStart_ = index_;
    SendPending(index_);
}

void TPieceDrawer::End() {
    // Tells the caller how far the piece got: the 1-based index of the first character not
    // handled, which can lie before Stop when the clip edge or a line end came first.
    c_.C_DrawStrEnd = index_;
    // A column-view piece that ran out without a line end still has to clear the rest of its row;
    // with mode 2 the spacing bands there are filled below as well.
    if (c_.C_CSV_Form && endMode_ == 0 && !done_ && (index_ > stop_ || x_ >= clipRight_)) {
        FillText(x_, ed_->FClientWidth, s_->BrushColor());
        endMode_ = 2;
    }
    // While a bookmark or a found word is drawn over existing text, only the text band is painted;
    // the spacing bands and the rest of the row keep what they show.
    if (!c_.C_BookMarkDrawing && !c_.C_FindWordDrawing) {
        int32_t bandRight = x_;
        if (!c_.C_ShowOption.Contains(soShowAllTabWidth)) bandRight = std::min(bandRight, rightLimit_);
        const bool anyReturn = c_.C_SymbolOption.Contains(soReturn) ||
                               c_.C_SymbolOption.Contains(soReturn_CR) ||
                               c_.C_SymbolOption.Contains(soReturn_LF);
        const auto bands = [&] {
            if (c_.C_IsSelected)
                DrawLineSpace_Select(x0_, bandRight);
            else
                DrawLineSpace(x0_, bandRight, GetUseLineSpaceColor(ed_));
        };
        switch (endMode_) {
        case 0:
            bands();
            // A piece without a line end fills the rest of a wrapped row only when it is the last
            // one. Doing so after an earlier colour run would paint over the area of the runs
            // still to come.
            if (IsWrapping(c_) && c_.C_LastDrawStr)
                DrawLineEnd(GetUseLineEndColor(ed_), GetUseLineEnd_LineSpaceColor(ed_));
            break;
        case 1:
            if (c_.C_IsSelected) {
                DrawLineSpace_Select(x0_, bandRight);
                // With return marks shown, the selection visibly ends at the mark and the rest of
                // the row is normal. Without them the selection colour runs on to the right limit,
                // which is how a selected line end becomes visible.
                if (anyReturn)
                    DrawLineEnd(GetUseLineEndColor(ed_), GetUseLineEnd_LineSpaceColor(ed_));
                else
                    DrawLineEnd(Color(SelectBackColor(c_)), GetUseLineEnd_LineSpace_Select_Color(ed_));
            } else {
                DrawLineSpace(x0_, bandRight, GetUseLineSpaceColor(ed_));
                DrawLineEnd(GetUseLineEndColor(ed_), GetUseLineEnd_LineSpaceColor(ed_));
            }
            break;
        default:
            bands();
            DrawLineEnd(GetUseLineEndColor(ed_), GetUseLineEnd_LineSpaceColor(ed_));
            if (eofX_ >= 0 && eofX_ + c_.C_EOFWidth + c_.C_CharSpace > clipLeft_)
                DrawEOF(ed_, eofX_ + c_.C_CharSpace / 2, textTop_);
            break;
        }
    }
    // The brush is left in the normal text background, not in the colour the piece started with,
    // so whoever draws several pieces must set the colours again before each one, as DrawStr does
    // per run.
    s_->SetBrushColor(GetUseTextBackColor(ed_));
}

void TPieceDrawer::Draw() {
    // An empty list row has no characters to walk, so it is filled directly, without its line
    // spacing. X and C_DrawStrEnd stay as they were.
    if (c_.C_IsList && text_.isEmpty()) {
        const int32_t h = c_.C_LineHeight - c_.C_LineSpace;
        if (ed_->FClientWidth > ed_->FMarginXA && h > 0)
            Fill(QRect(ed_->FMarginXA, rowTop_, ed_->FClientWidth - ed_->FMarginXA, h), s_->BrushColor());
        return;
    }
    Begin();
    Main();
    End();
}

// Clears a document flag when the scope ends.
class TFlagGuard {
  public:
    explicit TFlagGuard(bool& Flag, bool Value = true) : f_(Flag) { f_ = Value; }
    // Ends with false and not with the former value, so two scopes for the same flag must not be
    // nested: the inner one would switch it off for the rest of the outer one.
    ~TFlagGuard() { f_ = false; }
    TFlagGuard(const TFlagGuard&) = delete;
    TFlagGuard& operator=(const TFlagGuard&) = delete;

  private:
    bool& f_;
};

} // namespace

// Draws in the colours already set on the surface and ignores the colour runs. Without a document,
// a canvas or FUsing nothing happens and X does not move.
void DrawStrA(TCustomEditor* Editor, QStringView Text, int32_t Start, int32_t Stop, int32_t& X, int64_t& Y) {
    if (!Editor || !Editor->FCommon || !Editor->FUsing || !Editor->FCanvas) return;
    TPieceDrawer(Editor, Text, Start, Stop, X, int32_t(Y)).Draw();
}

// RunIndex is both a starting hint and a result: the search goes forward from it, so the pieces of
// a row must be drawn in text order or RunIndex set back to 0 first. The runs are expected in
// ascending order of StrStop and have to reach Stop for the whole piece to be drawn.
void DrawStr(TCustomEditor* Editor, QStringView Text, int32_t Start, int32_t Stop, int32_t& X, int64_t& Y,
             int32_t& RunIndex) {
    if (!Editor || !Editor->FCommon || !Editor->FUsing || !Editor->FCanvas) return;
    TCommonData& c = *Editor->FCommon;
    const int32_t count = std::min<int32_t>(c.C_DrawStrFontInfoCount, int32_t(c.C_DrawStrFontInfo.size()));
    if (!HasColorRunSources(c) || count <= 0) {
        // Without runs the piece is drawn in one go and is therefore its own last part, which lets
        // End fill the rest of a wrapped row.
        const TFlagGuard last(c.C_LastDrawStr);
        DrawStrA(Editor, Text, Start, Stop, X, Y);
        return;
    }
    TDrawSurface* s = Editor->FCanvas;
    const TDrawStateSaver saver(s);
    // The caller's colours are noted because DrawStrA changes the brush at its end; in a selection
    // or coloured word they are set again for each run.
    const QColor font = s->TextColor(), back = s->BrushColor();
    const TFontStyles style = s->FontStyle();
    int32_t k = std::clamp(RunIndex, 0, count - 1);
    while (k < count - 1 && c.C_DrawStrFontInfo[size_t(k)].StrStop < Start)
        ++k;
    int32_t pos = Start;
    bool first = true;
    for (; k < count; ++k) {
        const TDrawStrFontInfo& r = c.C_DrawStrFontInfo[size_t(k)];
        if (r.StrStop < pos) continue;
        if (!c.C_IsSelected && !c.C_ColorStrDrawing) {
            SetFontBrushColor(Editor, r.FontColor, r.BackColor, r.FontStyle);
        } else {
            s->SetTextColor(font);
            s->SetBrushColor(back);
            // A selected or coloured run keeps its own font style, so bold words stay bold with
            // the same widths; only a found word takes the caller's style throughout.
            s->SetFontStyle(c.C_FindWordDrawing ? style : r.FontStyle);
        }
        // With runs ending at 5, 12 and 20 and a piece 4..15, the parts are 4..5, 6..12 and
        // 13..15. The third one reaches Stop, so it alone has C_LastDrawStr set, and RunIndex ends
        // at 2.
        const bool reachesStop = r.StrStop >= Stop;
        {
            const TFlagGuard accent(c.C_AccentDrawing);
            const TFlagGuard firstRun(c.C_FirstAccentDrawing, first);
            const TFlagGuard lastPiece(c.C_LastDrawStr, reachesStop);
            DrawStrA(Editor, Text, pos, std::min(r.StrStop, Stop), X, Y);
        }
        RunIndex = k;
        if (reachesStop) break;
        pos = r.StrStop + 1;
        first = false;
    }
}

void DrawColorStr(TCustomEditor* Editor, QStringView Text, int32_t Start, int32_t Stop, int32_t& X,
                  int64_t& Y, int32_t& RunIndex, TColor FontColor, TColor BackColor, TFontStyles FontStyle) {
    if (!Editor || !Editor->FCommon || !Editor->FUsing || !Editor->FCanvas) return;
    TCommonData& c = *Editor->FCommon;
    // While a selection exists, text that is not being drawn as selected, coloured or found keeps
    // its normal run colours, and the colours passed in are ignored.
    if (c.C_SelectType != stNone && !c.C_IsSelected && !c.C_ColorStrDrawing && !c.C_FindWordDrawing) {
        DrawStr(Editor, Text, Start, Stop, X, Y, RunIndex);
        return;
    }
    // Declared before the clip and the flag, so it runs last: the flag is cleared, the clip
    // removed, and then the normal text colours return. The brush is set separately because the
    // window colour can replace the text background.
    struct TRestore {
        TCustomEditor* Ed;
        ~TRestore() {
            TCommonData& cc = *Ed->FCommon;
            SetFontBrushColor(Ed, cc.C_DefinedFontColors[fcText], cc.C_DefinedBackColors[fcText],
                              cc.C_DefinedFontStyles[fcText]);
            Ed->FCanvas->SetBrushColor(GetUseTextBackColor(Ed));
        }
    } restore{Editor};
    // Outside a paint the drawing is held to the text area.
    struct TClip {
        TDrawSurface* S;
        bool Set;
        ~TClip() {
            if (Set) S->SetClip(QRect());
        }
    } clip{Editor->FCanvas, !Editor->FPainting && !Editor->FEditRect.isEmpty()};
    if (clip.Set) Editor->FCanvas->SetClip(Editor->FEditRect);
    const TFlagGuard coloured(c.C_ColorStrDrawing);
    // Set after C_ColorStrDrawing is on: DrawStr reads these colours from the surface and, because
    // of the flag, uses them for every run in place of the run's own.
    SetFontBrushColor(Editor, FontColor, BackColor, FontStyle);
    DrawStr(Editor, Text, Start, Stop, X, Y, RunIndex);
}

void SetFontBrushColor(TCustomEditor* Editor, TColor FontColor, TColor BackColor, TFontStyles FontStyle) {
    if (!Editor || !Editor->FCanvas) return;
    TDrawSurface* s = Editor->FCanvas;
    s->SetTextColor(ColorOf(Editor, FontColor));
    s->SetFontStyle(FontStyle);
    s->SetBrushColor(ColorOf(Editor, BackColor));
}

namespace {
// The part of the rectangle X1..X2 x Y1..Y2 (corners in any order, right and bottom excluded) that
// lies in the text area, cut at its left and top edges (and at the right with CutRight); empty when
// nothing of it does.
QRect TextAreaPart(TCustomEditor* Editor, int32_t X1, int32_t X2, int64_t Y1, int64_t Y2, bool CutRight) {
    if (X1 > X2) std::swap(X1, X2);
    if (Y1 > Y2) std::swap(Y1, Y2);
    if (X2 <= Editor->FMarginX || X1 >= Editor->FClientWidth || Y2 <= Editor->FMarginY ||
        Y1 >= Editor->FClientHeight)
        return QRect();
    X1 = std::max(X1, Editor->FMarginX);
    if (CutRight) X2 = std::min(X2, Editor->FClientWidth);
    // The 64-bit values are limited to the text area before they are narrowed, so rows far above
    // or below the window cannot overflow the 32-bit coordinates.
    const int32_t top = int32_t(std::max<int64_t>(Y1, Editor->FMarginY));
    const int32_t bottom = int32_t(std::min<int64_t>(Y2, Editor->FClientHeight));
    return QRect(X1, top, X2 - X1, bottom - top);
}
} // namespace

namespace {
void RectFillOne(TCustomEditor* Editor, int32_t X1, int32_t X2, int64_t Y1, int64_t Y2) {
    const QRect r = TextAreaPart(Editor, X1, X2, Y1, Y2, true);
    if (!r.isEmpty()) RectFillA(Editor, r.left(), r.top(), r.right() + 1, r.bottom() + 1);
}
} // namespace

// Coordinates are those of this pane, with right and bottom excluded, and the colour is the brush
// currently set on its surface.
void RectFill(TCustomEditor* Editor, int32_t X1, int32_t X2, int64_t Y1, int64_t Y2) {
    if (!Editor || !Editor->FCommon || !Editor->FUsing) return;
    RectFillOne(Editor, X1, X2, Y1, Y2);
    // Outside a paint the active pane of a control fills the same place of the text on its other panes.
    auto* box = qobject_cast<TEditors*>(Editor->FParentEditor);
    if (Editor->FPainting || !Editor->FCanvas || !box || box->FActiveEditor != Editor) return;
    const QColor brush = Editor->FCanvas->BrushColor();
    // The fill goes to the other panes showing the same document. It uses RectFillOne, which
    // paints a single pane and passes nothing on.
    ForEachPane(Editor, [&](TCustomEditor* pane) {
        if (pane == Editor || !pane->FUsing || pane->FCommon != Editor->FCommon) return;
        TCanvasScope canvas(pane);
        if (!pane->FCanvas) return;
        const TDrawStateSaver state(pane->FCanvas);
        pane->FCanvas->SetBrushColor(brush);
        // The text origins of two panes differ by their margins and scroll positions. With origins
        // at 40 and 60, a rectangle starting at 100 here starts at 120 there, over the same text.
        const int32_t dx = pane->FMarginXA - Editor->FMarginXA;
        const int64_t dy = pane->FMarginYA - Editor->FMarginYA;
        RectFillOne(pane, X1 + dx, X2 + dx, Y1 + dy, Y2 + dy);
    });
}

// A fill would erase the guide lines crossing it, so each kind that is switched on is drawn again,
// within the rectangle only. The rectangle is rejected when wholly outside the text area but not
// cut at its edges; callers that need cutting use RectFill.
void RectFillA(TCustomEditor* Editor, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    if (!Editor || !Editor->FCommon || !Editor->FUsing || !Editor->FCanvas) return;
    TCommonData& c = *Editor->FCommon;
    if (c.C_ColorLineDrawing) return;
    if (X2 <= Editor->FMarginX || X1 >= Editor->FClientWidth || Y2 <= Editor->FMarginY ||
        Y1 >= Editor->FClientHeight)
        return;
    // With this option nothing is painted beyond the wrap position; the one extra pixel leaves
    // room for the wrap-length line drawn at the end of this method.
    if (IsWrapping(c) && c.C_ShowOption.Contains(soLineInWordWrap))
        X2 = std::min(X2, Editor->GetWordWrapLengthLinePos() + 1);
    if (X2 <= X1 || Y2 <= Y1) return;
    TDrawSurface* s = Editor->FCanvas;
    const QRect rect(X1, Y1, X2 - X1, Y2 - Y1);
    s->FillRect(rect, Editor->isEnabled() ? s->BrushColor() : ColorOf(Editor, clBtnFace));
    const int32_t ox = Editor->FMarginXA;
    const int64_t oy = Editor->FMarginYA;
    const auto hLines = [&](int32_t Step, TColor Color) {
        if (Step <= 0) return;
        const QColor col = ColorOf(Editor, Color);
        // Starts at a multiple of the step near Y1 and skips what lies above it. With the origin
        // at 10, a step of 20 and Y1 at 55, k is 2: y 50 is skipped and 70 is the first line
        // drawn. Lines thus stay in place whichever part is repainted.
        int64_t k = (int64_t(Y1) - oy) / Step;
        for (int64_t y = oy + k * Step; y < Y2; y += Step)
            if (y >= Y1) s->Line(X1, int32_t(y), X2 - 1, int32_t(y), col);
    };
    const auto vLine = [&](int32_t X, TColor Color) {
        if (X >= X1 && X < X2) s->Line(X, Y1, X, Y2 - 1, ColorOf(Editor, Color));
    };
    const auto vLines = [&](int32_t Step, TColor Color) {
        if (Step <= 0) return;
        int32_t k = (X1 - ox) / Step;
        for (int32_t x = ox + k * Step; x < X2; x += Step)
            vLine(x, Color);
    };
    if (c.C_CSV_Form && c.C_CSV_ShowHorzLine) hLines(c.C_LineHeight, c.C_CSV_HorzLineColor);
    if (c.C_ShowOption.Contains(soHorzRuledLine)) hLines(c.C_HorzRuledLineHeight, c.C_HorzRuledLineColor);
    if ((IsWrapping(c) && c.C_ShowOption.Contains(soWordWrapReturnLine)) ||
        c.C_ShowOption.Contains(soPageLine))
        DrawHorzRuledLine_Page_Return(Editor, X1, Y1, Y2, X2);
    if (c.C_ShowOption.Contains(soVertRuledLine)) vLines(c.C_VertRuledLineWidth, c.C_VertRuledLineColor);
    if (c.C_ShowOption.Contains(soTabStopLine) && !c.C_Tabs.empty()) {
        ExtendTabs(Editor, X2 - ox);
        for (int32_t t : c.C_Tabs) {
            // The loop may stop here because the tab stops are in ascending order; ExtendTabs is
            // called beforehand with the rectangle's right edge measured from the text origin.
            if (ox + t + 1 >= X2) break;
            vLine(ox + t + 1, c.C_TabStopLineColor);
        }
    }
    if (c.C_CSV_Form && c.C_CSV_ShowVertLine && c.C_CSV_FieldCount > 0) {
        const int32_t n = std::min<int32_t>(c.C_CSV_FieldCount, int32_t(c.C_CSV_FieldInfoes.size()));
        for (int32_t f = 0; f < n; ++f) {
            const int32_t right = ox + c.C_CSV_FieldInfoes[size_t(f)].FieldPos;
            if (right < X1) continue;
            // Each field draws its right edge, which also serves as the left edge of the next one.
            // A left edge of its own is needed only for the first field, or when the previous
            // field's right edge lies before the rectangle.
            if (f == 0 || ox + c.C_CSV_FieldInfoes[size_t(f - 1)].FieldPos < X1)
                vLine(right - c.C_CSV_FieldInfoes[size_t(f)].FieldWidth, c.C_CSV_VertLineColor);
            vLine(right, c.C_CSV_VertLineColor);
        }
    }
    if (c.C_ShowOption.Contains(soLeftMarginLine) && c.C_LeftMargin != 0)
        vLine(Editor->GetLeftMarginLinePos() - 1, c.C_LeftMarginLineColor);
    if (!c.C_CSV_Form && IsWrapping(c) && c.C_ShowOption.Contains(soWordWrapLengthLine))
        vLine(Editor->GetWordWrapLengthLinePos() + 1, c.C_WordWrapLengthLineColor);
}

void DrawHorzRuledLine_Page_Return(TCustomEditor* Editor, int32_t X1, int32_t Y1, int32_t Y2, int32_t X2) {
    if (!Editor || !Editor->FCommon || !Editor->FCanvas) return;
    TCommonData& c = *Editor->FCommon;
    const int32_t lh = c.C_LineHeight;
    if (lh <= 0) return;
    const bool pages = c.C_WindowOption.Contains(woPageVScale) && c.C_ShowOption.Contains(soPageLine);
    // Decides what a page is counted in: logical lines when wrapped rows have no number of their
    // own, display rows otherwise. The result is also stored in the document as
    // C_ShowWordWrapOnlyReturn.
    const bool logical =
        c.C_DoQuickWordWrap || (c.C_WordWrap && c.C_WindowOption.Contains(woOnlyReturnLineNum));
    c.C_ShowWordWrapOnlyReturn = logical;
    TDrawSurface* s = Editor->FCanvas;
    const auto line = [&](int32_t Y, TColor Color) {
        if (Y >= Y1 && Y < Y2) s->Line(X1, Y, X2 - 1, Y, ColorOf(Editor, Color));
    };
    const int32_t firstRow = std::max(0, (Y1 - Editor->FMarginY) / lh);
    // Y2 is excluded, so the last row is that of pixel Y2 - 1; a rectangle that ends exactly on a
    // row boundary does not touch the next row.
    const int32_t lastRow = (Y2 - 1 - Editor->FMarginY) / lh;
    if (logical) {
        // Walk the rows from the first visible one; every row ending a logical line gets a line.
        int64_t returnLine = GetReturnLineFromLine(Editor, Editor->FVisibleFirstLine);
        CalcTempInfoFromLine(Editor, Editor->FVisibleFirstLine);
        int32_t mass = c.C_TempMassIndex, row = c.C_TempMassLine;
        // Starts at the first visible row even when the rectangle lies lower, because returnLine
        // must count each logical line that ends on the way; only rows from firstRow on are drawn.
        for (int32_t r = 0; r <= lastRow && mass < c.C_Lines->Count(); ++r) {
            const TMassLoadScope scope(Editor, mass, true);
            PStrMass m = scope.Mass();
            const bool ends =
                row < int32_t(m->LineInfo.size()) && (m->LineInfo[size_t(row)] & LI_BIT(liLineEnd));
            if (r >= firstRow && ends) {
                const bool page = pages && c.C_PageLines > 0 && (returnLine + 1) % c.C_PageLines == 0;
                // The line lies on the bottom pixel of its row: with a line height of 20 and the
                // margin at 0, row 2 gets it at y 59. A page end takes the place of the ordinary
                // line, so a row gets only one.
                line(Editor->FMarginY + (r + 1) * lh - 1,
                     page ? c.C_PageLineColor : c.C_WordWrapReturnLineColor);
            }
            if (ends) ++returnLine;
            // Goes to the next row and, after a block's last row, to the first row of the
            // following block; the loop ends with the visible rows or the blocks, whichever run
            // out first.
            if (++row >= m->LineCount) {
                ++mass;
                row = 0;
            }
        }
        return;
    }
    if (!pages || c.C_PageLines <= 0) return;
    for (int32_t r = firstRow; r <= lastRow; ++r) {
        const int64_t displayLine = Editor->FVisibleFirstLine + r;
        if ((displayLine + 1) % c.C_PageLines == 0)
            line(Editor->FMarginY + (r + 1) * lh - 1, c.C_PageLineColor);
    }
}

// X1 and X2 are measured from the text origin, while Line1 and Line2 are display lines, both
// included and in either order. The area is queued for repainting, not drawn here.
void Invalid(TCustomEditor* Editor, int32_t X1, int32_t X2, int64_t Line1, int64_t Line2) {
    if (!Editor || !Editor->FCommon) return;
    const TCommonData& c = *Editor->FCommon;
    if (Line1 > Line2) std::swap(Line1, Line2);
    int64_t y1 = Line1, y2 = Line2;
    if (!c.C_DoQuickWordWrap) {
        y1 = Editor->FMarginY + (Line1 - Editor->FVisibleFirstLine) * c.C_LineHeight;
        y2 = Editor->FMarginY + (Line2 - Editor->FVisibleFirstLine + 1) * c.C_LineHeight;
    }
    const QRect r = TextAreaPart(Editor, X1 + Editor->FMarginXA, X2 + Editor->FMarginXA, y1, y2, false);
    if (!r.isEmpty()) Editor->InvalidateAddRect(r, true);
}

QColor GetUseTextBackColor(TCustomEditor* Editor) {
    const TCommonData& c = *Editor->FCommon;
    return ColorOf(Editor, c.C_WindowOption.Contains(woTextWindowSameColor) ? c.C_TextWindowColor
                                                                            : c.C_DefinedBackColors[fcText]);
}

// The fallback is the text background as GetUseTextBackColor decides it, so the spacing matches
// the text unless its own option is set. GetUseLineEndColor falls back in the same way.
QColor GetUseLineSpaceColor(TCustomEditor* Editor) {
    const TCommonData& c = *Editor->FCommon;
    return c.C_WindowOption.Contains(woTextWindowLineSpaceColor) ? ColorOf(Editor, c.C_TextWindowColor)
                                                                 : GetUseTextBackColor(Editor);
}

QColor GetUseLineEndColor(TCustomEditor* Editor) {
    const TCommonData& c = *Editor->FCommon;
    return c.C_WindowOption.Contains(woTextWindowLineEndColor) ? ColorOf(Editor, c.C_TextWindowColor)
                                                               : GetUseTextBackColor(Editor);
}

// The corner where line spacing and line end meet belongs to both areas, so either option is
// enough to give it the window colour.
QColor GetUseLineEnd_LineSpaceColor(TCustomEditor* Editor) {
    const TCommonData& c = *Editor->FCommon;
    return c.C_WindowOption.Contains(woTextWindowLineEndColor) ||
                   c.C_WindowOption.Contains(woTextWindowLineSpaceColor)
               ? ColorOf(Editor, c.C_TextWindowColor)
               : GetUseTextBackColor(Editor);
}

// The order of the tests matters: selected line spacing wins over the return marks, and the plain
// window colour is left for the case where neither applies.
QColor GetUseLineEnd_LineSpace_Select_Color(TCustomEditor* Editor) {
    const TCommonData& c = *Editor->FCommon;
    if (c.C_EditOption.Contains(eoSelectLineSpace)) return ColorOf(Editor, SelectBackColor(c));
    if (c.C_SymbolOption.Contains(soReturn) || c.C_SymbolOption.Contains(soReturn_CR) ||
        c.C_SymbolOption.Contains(soReturn_LF))
        return GetUseTextBackColor(Editor);
    return ColorOf(Editor, c.C_TextWindowColor);
}

QColor GetUseVScaleBackColor(TCustomEditor* Editor) {
    const TCommonData& c = *Editor->FCommon;
    return ColorOf(Editor, c.C_WindowOption.Contains(woVScaleSameColor)
                               ? c.C_VScaleColor
                               : c.C_DefinedBackColors[fcVScaleFont]);
}
