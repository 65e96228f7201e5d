#include "Editors_Ime.h"

#include "Editors.h"
#include "Editors_EditKeys.h"
#include "Editors_Focus.h"
#include "Editors_Keys.h"
#include "Editors_LineBuffer.h"
#include "Editors_LineEdited.h"
#include "Editors_Lines.h"
#include "Editors_Options.h"
#include "Editors_Record.h"
#include "Editors_Undo.h"
#include "M_Msgs.h"
#include "editor/view/Editors_Caret.h"
#include "editor/view/Editors_Scroll.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QPainter>
#include <QTextCharFormat>
#include <unordered_map>

namespace {

// The composition a pane shows: the input method's pre-edit string, its cursor (-1: hidden) and
// its attributes. It lives beside the pane, never in the text or the journal.
struct TPreedit {
    QString Text;
    int32_t Cursor = -1;
    QList<QInputMethodEvent::Attribute> Attributes;
};

std::unordered_map<const TCustomEditor*, TPreedit>& Preedits() {
    static std::unordered_map<const TCustomEditor*, TPreedit> preedits;
    return preedits;
}

// Notes (or, for an empty text, drops) the pane's composition and repaints it.
void SetPreedit(TCustomEditor* Pane, const QString& Text, const QList<QInputMethodEvent::Attribute>& Attributes) {
    auto& all = Preedits();
    const bool had = all.count(Pane) > 0;
    if (Text.isEmpty()) {
        if (!had) return;
        all.erase(Pane);
    } else {
        if (!had)
            QObject::connect(Pane, &QObject::destroyed, [Pane] { Preedits().erase(Pane); });
        TPreedit& p = all[Pane];
        p.Text = Text;
        p.Attributes = Attributes;
        p.Cursor = int32_t(Text.size());
        for (const QInputMethodEvent::Attribute& a : Attributes)
            if (a.type == QInputMethodEvent::Cursor) p.Cursor = a.length > 0 ? a.start : -1;
    }
    Pane->update();
}

// Text that is not wrapped bounds the composition by nothing: it goes on in the caret's row.
bool Unwrapped(const TCommonData& c) {
    return !c.C_WordWrap && !c.C_DoQuickWordWrap;
}

// The drawn width of a character of the composition (never 0, so the cells advance).
int32_t CellWidth(const QFontMetrics& Metrics, const QString& Ch) {
    return std::max(1, int32_t(Metrics.horizontalAdvance(Ch)));
}

// The drawn width of the composition.
int32_t PreeditWidth(const TCustomEditor* Pane, const QString& Text) {
    const QFontMetrics fm(Pane->FFont);
    int32_t w = 0;
    for (int32_t i = 0; i < Text.size();) {
        const int32_t n = Text.at(i).isHighSurrogate() && i + 1 < Text.size() ? 2 : 1;
        w += CellWidth(fm, Text.mid(i, n));
        i += n;
    }
    return w;
}

// In unwrapped text the view scrolls sideways, as it does for typed text, until the composition's
// end (and two cells after it) is in view.
void KeepPreeditInView(TCustomEditor* Pane) {
    const auto it = Preedits().find(Pane);
    if (it == Preedits().end() || !Unwrapped(*Pane->FCommon)) return;
    const int32_t cell = std::max<int32_t>(1, Pane->FCommon->C_SpaceCharWidth);
    const int32_t over = Pane->FCurrentX + PreeditWidth(Pane, it->second.Text) + 2 * cell - Pane->FClientWidth;
    if (over <= 0) return;
    SetScrollX(Pane, Pane->FCurrentScrollX + (over + cell - 1) / cell * cell, Pane->FCurrentScrollX);
    ShowCaretFromChar(Pane, -1);
}

} // namespace

void PaneInputMethod(TCustomEditor* Editor, QInputMethodEvent* Event) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    const QString commit = Event->commitString();
    const bool composing = !Event->preeditString().isEmpty();
    if (commit.isEmpty() && !composing && !Editor->FComposing) return;
    if (c.C_IsReadOnly || OverLineLength(e)) return;
    if (!Editor->FComposing) {
        // A composition (or a commit without one) begins.
        if (c.C_CurOverCharX > 1024) {
            SetPreedit(e, QString(), {});
            MessageDlgCenterPos(ImeOverLimitMessage(), mtInformation, mbOKOnly, mbOK, e);
            return;
        }
        c.C_ShowCursorCount = 1;
        HideCursor(e);
        c.C_MovedCurrentWindow = false;
        if (c.C_SelectType != stNone) EditSelectBlock(e);
        Editor->FComposing = true;
    }
    // Every commit string goes into the document as it arrives, not only the last of a composition.
    if (!commit.isEmpty() && !(c.C_ScanfStarted && c.C_ScanfType == 1))
        InsertImeStr(e, commit, c.C_InsertKey);
    // The composition is drawn at the caret, after what was committed.
    SetPreedit(e, Event->preeditString(), Event->attributes());
    if (e != Editor) SetPreedit(Editor, QString(), {});
    KeepPreeditInView(e);
    if (!composing) {
        Editor->FComposing = false;
        c.C_ImeEnd = true;
        c.C_ShowCursorCount = 2;
    }
    // The input method follows the caret to its new place.
    if (e->hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle | Qt::ImInputItemClipRectangle);
}

void InsertImeStr(TCustomEditor* Editor, const QString& Text, bool InsertMode) {
    TCustomEditor* e = Editor->CurrentEditor();
    TCommonData& c = *e->FCommon;
    Start_ReEdit(e);
    const bool rec = e->CouldUndo() && !c.C_IsList;
    if (rec) SetCurLineEdited(e, 1);
    InsertStr(e, Text, InsertMode, true);
    if (!rec) return;
    // The step holds the string's length (and, overwriting, the text it replaced).
    QString ime = Text;
    TKeepValue<QString*> str(c.C_ImeStr, &ime);
    TKeepValue<int32_t> size(c.C_ImeSize, int32_t(Text.size()));
    if (InsertMode)
        DoEdit_KeyIme(e);
    else
        DoEdit_KeyImeOverWrite(e);
}

bool HasPreedit(const TCustomEditor* Pane) {
    return Preedits().count(Pane) > 0;
}

QString PreeditText(const TCustomEditor* Pane) {
    const auto it = Preedits().find(Pane);
    return it == Preedits().end() ? QString() : it->second.Text;
}

void CancelPreedit(TCustomEditor* Pane) {
    if (!HasPreedit(Pane)) return;
    SetPreedit(Pane, QString(), {});
    Pane->FComposing = false;
    if (Pane->FCommon) {
        Pane->FCommon->C_ImeEnd = true;
        Pane->FCommon->C_ShowCursorCount = 2;
    }
    if (Pane->hasFocus()) QGuiApplication::inputMethod()->reset();
    ShowCursor(Pane);
}

void DrawPreedit(TCustomEditor* Pane, QPainter& P) {
    const auto it = Preedits().find(Pane);
    if (it == Preedits().end() || !Pane->FCommon) return;
    const TPreedit& pe = it->second;
    const TCommonData& c = *Pane->FCommon;
    const QFont font = Pane->FFont;
    const QFontMetrics fm(font);
    const QColor fore = ColorOf(Pane, c.C_DefinedFontColors[fcText]);
    const QColor back = ColorOf(Pane, c.C_DefinedBackColors[fcText]);
    const int32_t h = std::max<int32_t>(1, c.C_LineHeight);
    const QRect area = ImeCompositionArea(Pane);
    // From the caret's place (the top of its row); nothing while the caret's row is out of the text
    // area, nor, in wrapped text, while the caret is left of it. In unwrapped text the view keeps the
    // composition's end in view, so a long one may begin left of the pane.
    const bool oneRow = Unwrapped(c);
    if ((!oneRow && Pane->FCurrentX < Pane->FMarginX) || Pane->FCurrentY < Pane->FMarginY ||
        Pane->FCurrentY > Pane->FClientHeight)
        return;
    int32_t x = Pane->FCurrentX, y = int32_t(Pane->FCurrentY);
    const int32_t left = area.left(), right = area.right() + 1;
    // Each character's format: the input method's where it gives one.
    std::vector<QTextCharFormat> formats(size_t(pe.Text.size()));
    for (const QInputMethodEvent::Attribute& a : pe.Attributes) {
        if (a.type != QInputMethodEvent::TextFormat) continue;
        const QTextCharFormat f = a.value.value<QTextFormat>().toCharFormat();
        for (int32_t i = std::max(0, a.start); i < std::min<int32_t>(int32_t(pe.Text.size()), a.start + a.length); ++i)
            formats[size_t(i)].merge(f);
    }
    P.save();
    P.setFont(font);
    // Never over the line numbers; a composition wider than the pane shows its latest part.
    P.setClipRect(QRect(left, 0, std::max(0, Pane->FClientWidth - left), Pane->FClientHeight), Qt::IntersectClip);
    int32_t cursorX = -1, cursorY = y;
    for (int32_t i = 0; i < pe.Text.size();) {
        const int32_t n = pe.Text.at(i).isHighSurrogate() && i + 1 < pe.Text.size() ? 2 : 1;
        const QString ch = pe.Text.mid(i, n);
        const int32_t w = CellWidth(fm, ch);
        // In wrapped text a row full up to the wrap edge goes on in the next row.
        if (!oneRow && x + w > right && x > left) {
            x = left;
            y += h;
        }
        if (i == pe.Cursor) {
            cursorX = x;
            cursorY = y;
        }
        const QTextCharFormat& f = formats[size_t(i)];
        const QRect cell(x, y, w, h);
        P.fillRect(cell, f.hasProperty(QTextFormat::BackgroundBrush) ? f.background().color() : back);
        P.setPen(f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : fore);
        P.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, ch);
        // Every composed character is underlined; the part being converted more strongly.
        const bool strong = f.underlineStyle() != QTextCharFormat::NoUnderline &&
                            f.underlineStyle() != QTextCharFormat::SingleUnderline;
        const QColor line = f.underlineColor().isValid() ? f.underlineColor()
                                                         : (f.hasProperty(QTextFormat::ForegroundBrush)
                                                                ? f.foreground().color()
                                                                : fore);
        P.fillRect(QRect(x, y + h - (strong ? 3 : 2), w, strong ? 2 : 1), line);
        x += w;
        i += n;
    }
    if (pe.Cursor == pe.Text.size()) {
        cursorX = x;
        cursorY = y;
    }
    if (cursorX >= 0) P.fillRect(QRect(cursorX, cursorY, 2, h), fore);
    P.restore();
}
