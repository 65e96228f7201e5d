/*
 * Shows a document's search settings as items on the menu bar, moves those settings between
 * documents and keeps the result list's search menu up to date. DrawSearchDirMenuItem writes
 * captions and visibility from the document's C_SearchData; the painter laid over the bar then
 * draws each visible item in the colours of the search object. ApplySearchDataTo is where settings
 * enter a document, whether they come from the rack or from a result list's original run, and it
 * refreshes the items itself.
 */
#include "EditorMainF_SearchInfo.h"
#include "editor/editing/DiskSearchLists.h"

#include "documents/ChildEditorF.h"
#include "documents/FileViewerF.h"
#include "editor/editing/EditorsControl.h"
#include "editor/store/Editors.h"
#include "editor/store/Search_Datas.h"
#include "editor/view/Editors_CSV.h"
#include "editor/view/Editors_Options.h"
#include "editor/view/Editors_Select.h"
#include "foundation/M_MenuCtrls.h"
#include "foundation/M_Msgs.h"
#include "foundation/M_Strings.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Notices.h"
#include "foundation/Mireza_Utils.h"
#include "search/M_Searchs.h"
#include "search/dialogs/DiskSearchListF.h"
#include "search/dialogs/SearchDataF.h"
#include "search/dialogs/SearchF.h"
#include "shell/EditorMainF_DiskSearchList.h"
#include "shell/EditorMainF_Open.h"
#include "shell/Mireza_SmallDialogs.h"

#include <QAction>
#include <tuple>
#include <QEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr const char* kUnit = "EditorMainF";

TCommonData* CommonOf(TEditors* AEditors) {
    TCustomEditor* pane = AEditors ? AEditors->ActiveEditor() : nullptr;
    return pane ? pane->FCommon : nullptr;
}

// A document's own search object comes first, the main window's second. With a nil document the
// main window's is returned, so a caller that needs the document tests it separately.
TSearch* SearchOfCommon(const TCommonData* c) {
    if (c && c->C_SearchObject) return c->C_SearchObject;
    if (const TEditorMainForm* main = EditorMainForm()) return main->FSearch;
    return nullptr;
}

// Compares the texts GetSearchTypeStr gives, so every kind that shares the text of stReplace
// counts as a replacement. 0 and 256 are refused before the cast, because only 1 to 255 are taken
// as kinds.
bool IsReplaceKind(int32_t SearchType) {
    return SearchType > 0 && SearchType <= 255 &&
           GetSearchTypeStr(TSearchType(SearchType)) == GetSearchTypeStr(TSearchType::stReplace);
}

// A menu caption that shows Text as it is ("&" is no accelerator).
QString MenuText(const QString& Text) {
    QString t = Text;
    return t.replace(u'&', QStringLiteral("&&"));
}

// The three items of the active document window's menu; nil where one is missing.
struct TLineItems {
    QAction* Dir = nullptr;
    QAction* Word = nullptr;
    QAction* Replace = nullptr;
};

TLineItems ChildLineItems(const TChildEditorForm* child) {
    if (!child) return {};
    return {child->ChildMenuItem(QStringLiteral("CHI_FindDirShowItem")),
            child->ChildMenuItem(QStringLiteral("CHI_SearchWordItem")),
            child->ChildMenuItem(QStringLiteral("CHI_ReplaceWordItem"))};
}

// The three items of the result-list menu; nil where one is missing.
TLineItems ListLineItems() {
    TEditorMainForm* main = EditorMainForm();
    if (!main) return {};
    return {DSLItem(main, "DSL_FindDirShowItem"), DSLItem(main, "DSL_SearchWordItem"),
            DSLItem(main, "DSL_ReplaceWordItem")};
}

// The viewer has no replace item, so the third member is nil and the code that uses these items
// tests each of them.
TLineItems ViewerLineItems(const TFileViewerForm* viewer) {
    if (!viewer) return {};
    return {viewer->FileViewMenuItem(QStringLiteral("FV_SearchDirectionItem")),
            viewer->FileViewMenuItem(QStringLiteral("FV_SearchWordItem")), nullptr};
}

// Paints the search-information items of one menu bar over it; it takes no input.
class TSearchInfoPainter : public QWidget {
  public:
    // Being a child of the bar, the widget is deleted with it. The object name is what
    // SearchInfoPainterOf searches for, mouse input passes through to the bar, and without a
    // system background the bar stays visible wherever nothing is painted.
    explicit TSearchInfoPainter(QMenuBar* Bar) : QWidget(Bar), bar_(Bar) {
        setObjectName(QStringLiteral("SearchInfoPainter"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        Bar->installEventFilter(this);
        setGeometry(Bar->rect());
        show();
        raise();
    }

  protected:
    // Keeps the overlay over the whole bar and on top when items or size change. Returning false
    // lets the bar handle the event itself.
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Watched == bar_ && (Event->type() == QEvent::Resize || Event->type() == QEvent::ActionAdded ||
                                Event->type() == QEvent::ActionChanged || Event->type() == QEvent::ActionRemoved)) {
            setGeometry(bar_->rect());
            raise();
            update();
        }
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        TEditorMainForm* main = EditorMainForm();
        if (!main) return;
        QPainter p(this);
        p.setFont(bar_->font());
        const auto rectOf = [&](QAction* a) -> QRect {
            return a && a->isVisible() && bar_->actions().contains(a) ? bar_->actionGeometry(a) : QRect();
        };
        const auto draw = [&](const TLineItems& items, TEditors* editors, uint8_t kind) {
            if (const QRect r = rectOf(items.Dir); r.isValid()) main->DrawItem_FindDirShow(items.Dir, editors, &p, r);
            if (const QRect r = rectOf(items.Word); r.isValid()) main->DrawItem_SearchWord(items.Word, kind, &p, r);
            if (const QRect r = rectOf(items.Replace); r.isValid())
                main->DrawItem_ReplaceWord(items.Replace, kind, &p, r);
        };
        // On a viewer's bar only the viewer's items are drawn and the main window's are left out.
        if (auto* viewer = qobject_cast<TFileViewerForm*>(bar_->window()); viewer) {
            draw(ViewerLineItems(viewer), viewer->FileViewer, 3);
            return;
        }
        if (TChildEditorForm* child = main->ActiveChildForm()) draw(ChildLineItems(child), child->ChildEditor, 1);
        // The result list's items, while its menu is on the bar.
        draw(ListLineItems(), main->EditorsOfType(2), 2);
    }

  private:
    QMenuBar* bar_;
};

QColor Colour(TColor Value) { return ColorOf(nullptr, Value); }

} // namespace

// A word counts when its source, text or file name, is there and there is a prepared word to
// search with. An over-long word counts without the latter, since ApplySearchDataTo empties
// sdUseOriginalSearchWord for such a word and the settings would otherwise look empty.
bool HasUsableSearchWord(const TSearchDatas& D) {
    const bool named = D.sdIsSearchWordFile ? !D.sdOriginalSearchWordFile.isEmpty() : !D.sdOriginalSearchWord.isEmpty();
    return named && (D.sdSearchWordTooLarge || !D.sdUseOriginalSearchWord.isEmpty());
}

// The limit counts UTF-16 units and is applied before CtrlToStrUse rewrites the control
// characters. A negative MaxNum gives an empty word.
QString ShownSearchWord(const QString& Word, int32_t MaxNum, bool SpaceVisible, bool Space2Visible) {
    QString cut = Word.left(std::max(0, MaxNum));
    // Avoids showing half a character: with MaxNum 3 and a word of two letters and an emoji, the
    // cut ends on the emoji's first half, which is removed and leaves the two letters.
    if (cut.size() > 1 && cut.back().isHighSurrogate()) cut.chop(1);
    QString result;
    CtrlToStrUse(cut, SpaceVisible, Space2Visible, result);
    return result;
}

// ShowType 1 lists the letters of the options that are on, 2 also puts OffStr in place of each
// that is off, and other values give nothing. With C and W on in a plain search, 1 gives "CW" and
// 2 with "-" as OffStr gives "C-W----". The last two options count only for stReplace and are
// otherwise treated as off.
QString SearchOptionLetters(const TSearchDatas& D, int32_t ShowType, const QString& OffStr) {
    if (ShowType != 1 && ShowType != 2) return QString();
    const bool replace = D.sdSearchType == int32_t(TSearchType::stReplace);
    const struct {
        bool On;
        const char* Letter;
        bool ReplaceOnly;
    } options[] = {{D.sdCharacterSearching, "C", false},
                   {D.sdEnglishSearching, "E", false},
                   {D.sdWordSearching, "W", false},
                   {D.sdRegular_ExpressionSearching, "R", false},
                   {D.sdSkipCodeSearching, "S", false},
                   {D.sdReplaceRegular_ExpressionSearching, "-R", true},
                   {D.sdReplaceUndoableSearching, "U", true}};
    QString result;
    for (const auto& o : options) {
        const bool on = o.On && (!o.ReplaceOnly || replace);
        if (on)
            result += QString::fromLatin1(o.Letter);
        else if (ShowType == 2)
            result += OffStr;
    }
    if (ShowType == 1 && result.isEmpty()) result = QStringLiteral(" ");
    return result;
}

// Made on first request and found by name afterwards, so a bar gets one painter however often this
// is called.
QWidget* SearchInfoPainterOf(QMenuBar* Bar) {
    if (!Bar) return nullptr;
    if (auto* p = Bar->findChild<QWidget*>(QStringLiteral("SearchInfoPainter"), Qt::FindDirectChildrenOnly)) return p;
    return new TSearchInfoPainter(Bar);
}

// ---- Captions

void TEditorMainForm::GetSearchDirMenuItemCaption(TEditors* AEditors, QString& Result) {
    // Cleared first, so the early return leaves an empty caption. The direction comes from the
    // document's copy and only the wording from the search object.
    Result.clear();
    const TCommonData* c = CommonOf(AEditors);
    const TSearch* s = SearchOfCommon(c);
    if (!c || SearchWordEditing || !s) return;
    Result = c->C_SearchData.sdForwardSearching ? s->SearchDownStr : s->SearchUpStr;
}

// Gives the original word, not the prepared sdUseOriginalSearchWord; a word from a file is
// represented by a name built from the file's. Empty while the word is being edited, when showing
// is switched off or when no usable word is set.
void TEditorMainForm::GetSearchStr(TEditors* AEditors, QString& Result) {
    Result.clear();
    const TCommonData* c = CommonOf(AEditors);
    const TSearch* s = SearchOfCommon(c);
    if (!c || SearchWordEditing || !s || !s->SearchStrShow) return;
    const TSearchDatas& d = c->C_SearchData;
    if (!HasUsableSearchWord(d)) return;
    const QString word =
        d.sdIsSearchWordFile
            ? GetFileName_SearchMenu(d.sdOriginalSearchWordFile,
                                     TSearchSW_DeleteCodeSet::FromRaw(d.sdSearchSW_DeleteCodeSet))
            : d.sdOriginalSearchWord;
    Result = ShownSearchWord(word, s->SearchStrNum, s->SearchSpaceVisible, s->SearchSpace2Visible);
}

// Works also while the search word is being edited, unlike GetSearchStr, which is empty then.
void TEditorMainForm::GetSearchOptionStr(TEditors* AEditors, QString& Result) {
    Result.clear();
    const TCommonData* c = CommonOf(AEditors);
    const TSearch* s = SearchOfCommon(c);
    if (!c || !s) return;
    Result = SearchOptionLetters(c->C_SearchData, s->SearchOptionShowType, s->SearchOptionOffStr);
}

// With options "CW" and the word "abc" this gives " CW abc"; with SearchOptionShowType 0 the word
// stands alone. DrawItem_SearchWord paints the same pieces in the same order and sets the same
// caption, so the two have to change together.
void TEditorMainForm::GetSearchStrAll(TEditors* AEditors, QString& Result) {
    QString word, options;
    GetSearchStr(AEditors, word);
    const TSearch* s = SearchOfCommon(CommonOf(AEditors));
    if (s && s->SearchOptionShowType != 0) {
        GetSearchOptionStr(AEditors, options);
        Result = QStringLiteral(" ") + options + QStringLiteral(" ") + word;
    } else {
        Result = word;
    }
}

// Needs everything GetSearchStr needs, plus ReplaceStrShow and a kind that IsReplaceKind accepts.
// The word has a length limit of its own, ReplaceStrNum, but shares the two switches for visible
// spaces with the search word.
void TEditorMainForm::GetReplaceStr(TEditors* AEditors, QString& Result) {
    Result.clear();
    const TCommonData* c = CommonOf(AEditors);
    const TSearch* s = SearchOfCommon(c);
    if (!c || SearchWordEditing || !s || !s->SearchStrShow || !s->ReplaceStrShow) return;
    const TSearchDatas& d = c->C_SearchData;
    if (!HasUsableSearchWord(d) || !IsReplaceKind(d.sdSearchType)) return;
    const QString word =
        d.sdIsReplaceWordFile
            ? GetFileName_ReplaceMenu(d.sdOriginalReplaceWordFile,
                                      TSearchRW_DeleteCodeSet::FromRaw(d.sdSearchRW_DeleteCodeSet))
            : d.sdOriginalReplaceWord;
    Result = ShownSearchWord(word, s->ReplaceStrNum, s->SearchSpaceVisible, s->SearchSpace2Visible);
}

// The arrow is there even with an empty word, which gives " → " and keeps room for the sign that
// DrawItem_ReplaceWord paints over it.
void TEditorMainForm::GetReplaceStrAll(TEditors* AEditors, QString& Result) {
    QString word;
    GetReplaceStr(AEditors, word);
    Result = QStringLiteral(" → ") + word;
}

// ---- Visibility

TEditors* TEditorMainForm::EditorsOfType(uint8_t AEditorType) {
    // 1 is the active document window, 2 the result list, 3 the main viewer. Any of them can be
    // nil, and the list is given whether or not its window is showing; ShownList is the test for
    // that.
    switch (AEditorType) {
    case 1:
        if (TChildEditorForm* child = ActiveChildForm()) return child->ChildEditor;
        return nullptr;
    case 2:
        if (const TDiskSearchListForm* list = DiskSearchDatas().DiskSearchListForm)
            return qobject_cast<TEditors*>(list->DiskSearchList.data());
        return nullptr;
    case 3:
        if (const TFileViewerForm* viewer = FileViewerDatas().FileViewerForm) return viewer->FileViewer;
        return nullptr;
    default: return nullptr;
    }
}

void TEditorMainForm::DrawSearchDirMenuItem(TSearchWindowType ASearchWindowType, bool DoDraw) {
    ReportErrors(kUnit, "DrawSearchDirMenuItem", this, [&] {
        // First the items, control and bar of the window kind are picked, then captions and
        // visibility are set, then the bar is repainted. A kind outside the three leaves the items
        // nil, so only the main window's bar is repainted.
        TLineItems items;
        TEditors* editors = nullptr;
        QMenuBar* bar = menuBar();
        if (ASearchWindowType == swChildWindow) {
            TChildEditorForm* child = ActiveChildForm();
            items = ChildLineItems(child);
            editors = child ? child->ChildEditor : nullptr;
        } else if (ASearchWindowType == swViewFile) {
            // The viewer the command came from (a second viewer too), else the main viewer.
            TFileViewerForm* viewer = CommandFileViewer();
            if (!viewer) viewer = FileViewerDatas().FileViewerForm;
            items = ViewerLineItems(viewer);
            editors = viewer ? viewer->FileViewer : nullptr;
            bar = viewer ? viewer->FileViewMenu : nullptr;
        } else if (ASearchWindowType == swDiskSearchList) {
            items = ListLineItems();
            editors = EditorsOfType(2);
        }
        const TCommonData* c = CommonOf(editors);
        const TSearch* s = SearchOfCommon(c);
        if (c && s && items.Dir) {
            // Only a document window hides its items while the search word is being edited.
            const bool hidden = SearchWordEditing && ASearchWindowType == swChildWindow;
            const bool show = !hidden && c->C_DoShowSearchDirMenuItem;
            QString text;
            GetSearchDirMenuItemCaption(editors, text);
            items.Dir->setText(MenuText(text));
            items.Dir->setVisible(show);
            if (items.Word) {
                GetSearchStrAll(editors, text);
                items.Word->setText(MenuText(text));
                items.Word->setVisible(show && s->SearchStrShow && HasUsableSearchWord(c->C_SearchData));
            }
            if (items.Replace && ASearchWindowType == swDiskSearchList) {
                // The result list never shows a replace word.
                items.Replace->setVisible(false);
            } else if (items.Replace) {
                const TSearchDatas& d = c->C_SearchData;
                const int32_t t = d.sdSearchType;
                const bool kind = t == int32_t(TSearchType::stReplace) || t == int32_t(TSearchType::stReplace_Serial) ||
                                  t == int32_t(TSearchType::stDiskReplace);
                GetReplaceStrAll(editors, text);
                items.Replace->setText(MenuText(text));
                // A replacement from a file without a file name is hidden, but an empty typed word
                // still shows, because it means that the hits are deleted.
                items.Replace->setVisible(show && kind && s->ReplaceStrShow &&
                                          (!d.sdIsReplaceWordFile || !d.sdOriginalReplaceWordFile.isEmpty()));
            }
        }
        // With DoDraw false only captions and visibility change and the caller repaints, as
        // DSL_ShowSearchMenuItem does.
        if (DoDraw && bar) {
            SearchInfoPainterOf(bar)->update();
            bar->update();
        }
    });
}

void TEditorMainForm::SetSearchDirStrMenuItem() {
    // The control returned is not needed; the call comes first because the switch reads
    // EditorsType.
    GetEditors();
    switch (EditorsType) {
    case 1: DrawSearchDirMenuItem(swChildWindow, true); break;
    case 2: DrawSearchDirMenuItem(swDiskSearchList, true); break;
    case 3: DrawSearchDirMenuItem(swViewFile, true); break;
    default: menuBar()->update(); break;
    }
}

// ---- Painting

void TEditorMainForm::DrawItem_FindDirShow(QAction* Item, TEditors* AEditors, QPainter* Painter, const QRect& R) {
    const TCommonData* c = CommonOf(AEditors);
    const TSearch* s = SearchOfCommon(c);
    if (!s || !Item || !Painter || !AEditors || !Item->isVisible()) return;
    // Painting follows the search object's direction, while GetSearchDirMenuItemCaption reads the
    // document's copy; ChangeFindDir sets both to the same value.
    const bool forward = s->ForwardSearching;
    const QString text = forward ? s->SearchDownStr : s->SearchUpStr;
    // A changed caption makes the bar receive ActionChanged, which TSearchInfoPainter answers with
    // another update. Qt sends nothing when the text is the same, so the painting settles after
    // that.
    Item->setText(MenuText(text));
    Painter->fillRect(R, Colour(forward ? s->SearchDownBackColor : s->SearchUpBackColor));
    QFont bold = Painter->font();
    bold.setBold(true);
    // The painter goes on to the next items, so the bold font and the pen are taken back at the
    // end.
    Painter->save();
    Painter->setFont(bold);
    Painter->setPen(Colour(forward ? s->SearchDownTextColor : s->SearchUpTextColor));
    const QFontMetrics fm(bold);
    Painter->drawText(R.left() + 8, R.top() + 2 + fm.ascent(), text);
    Painter->restore();
}

void TEditorMainForm::DrawItem_SearchWord(QAction* Item, uint8_t AEditorType, QPainter* Painter, const QRect& R) {
    TEditors* editors = EditorsOfType(AEditorType);
    const TSearch* s = SearchOfCommon(CommonOf(editors));
    if (!s || !Item || !Painter || !editors || !Item->isVisible()) return;
    EditorsType = AEditorType;
    QString word;
    GetSearchStr(editors, word);
    const QFontMetrics fm(Painter->font());
    const int32_t baseline = R.top() + 2 + fm.ascent();
    int32_t x = R.left();
    if (s->SearchOptionShowType != 0) {
        QString options;
        GetSearchOptionStr(editors, options);
        const QString part = QStringLiteral(" ") + options + QStringLiteral(" ");
        const int32_t w = fm.horizontalAdvance(part);
        Painter->fillRect(QRect(x, R.top(), w, R.height()), Colour(s->SearchOptionStrBackColor));
        Painter->setPen(Colour(s->SearchOptionStrTextColor));
        Painter->drawText(x, baseline, part);
        Item->setText(MenuText(part + word));
        x += w;
    } else {
        Item->setText(MenuText(word));
    }
    // right() is the last pixel inside, hence the + 1: with R 200 wide from 100, right() is 299,
    // and options 30 wide put x at 130 and leave 170 for the word.
    Painter->fillRect(QRect(x, R.top(), R.right() - x + 1, R.height()), Colour(s->SearchReplaceStrBackColor));
    Painter->setPen(Colour(s->SearchReplaceStrTextColor));
    Painter->drawText(x + 4, baseline, word);
}

void TEditorMainForm::DrawItem_ReplaceWord(QAction* Item, uint8_t AEditorType, QPainter* Painter, const QRect& R) {
    if (AEditorType != 1) return;
    TEditors* editors = EditorsOfType(AEditorType);
    const TCommonData* c = CommonOf(editors);
    const TSearch* s = SearchOfCommon(c);
    if (!s || !Item || !Painter || !editors || !Item->isVisible()) return;
    if (!IsReplaceKind(c->C_SearchData.sdSearchType) || !s->ReplaceStrShow) return;
    QString all, word;
    GetReplaceStrAll(editors, all);
    GetReplaceStr(editors, word);
    Item->setText(MenuText(all));
    const QFontMetrics fm(Painter->font());
    // The cell has the width of " → ", the front of the caption: an arrow of 12 and blanks of 4
    // make 20.
    const int32_t arrowW = fm.horizontalAdvance(QStringLiteral("→"));
    const int32_t blankW = fm.horizontalAdvance(QStringLiteral(" "));
    const QRect cell(R.left(), R.top(), arrowW + 2 * blankW, R.height());
    Painter->fillRect(cell, Colour(s->SearchReplaceArrowBackColor));
    Painter->save();
    Painter->setRenderHint(QPainter::Antialiasing, false);
    const QColor arrowColour = Colour(s->SearchReplaceArrowColor);
    // A replacement that holds something, as text or as a file, gets the arrow; an empty one gets
    // the cross.
    if (!s->UseOriginalReplaceWord.isEmpty() || c->C_SearchData.sdIsReplaceWordFile ||
        !c->C_SearchData.sdOriginalReplaceWord.isEmpty()) {
        // The arrow: a line through the middle and a filled head at its end.
        const int32_t y = cell.top() + cell.height() / 2;
        const int32_t x1 = cell.left() + blankW, x2 = cell.left() + blankW + arrowW;
        Painter->setPen(QPen(arrowColour, 1));
        Painter->drawLine(x1, y, x2, y);
        // With an arrow 12 wide this is 4, so the head reaches from its tip 4 back and 4 up and
        // down.
        const int32_t third = arrowW / 3;
        QPainterPath head;
        head.moveTo(x2, y);
        head.lineTo(x2 - third, y - third);
        head.lineTo(x2 - third, y + third);
        head.closeSubpath();
        Painter->fillPath(head, arrowColour);
    } else {
        // The cross: the hits are deleted.
        const int32_t y1 = cell.top() + cell.height() / 4, y2 = cell.top() + cell.height() * 3 / 4;
        // In a cell 20 high that starts at 0, and with an arrow 12 wide, the cross runs from
        // height 5 to 15 and is 9 wide.
        const int32_t x1 = cell.left() + blankW, x2 = x1 + arrowW * 3 / 4;
        Painter->setPen(QPen(arrowColour, 3));
        Painter->drawLine(x1, y1, x2, y2);
        Painter->drawLine(x1, y2, x2, y1);
    }
    Painter->restore();
    const int32_t x = cell.right() + 1;
    Painter->fillRect(QRect(x, R.top(), R.right() - x + 1, R.height()), Colour(s->SearchReplaceStrBackColor));
    Painter->setPen(Colour(s->SearchReplaceStrTextColor));
    Painter->drawText(x + 4, R.top() + 2 + fm.ascent(), word);
}

// ---- Applying settings and the rack

void TEditorMainForm::ApplySearchDataTo(TEditors* AEditors, const TSearchDatas& ASearchData, uint8_t AEditorType) {
    ReportErrors(kUnit, "ApplySearchDataTo", this, [&] {
        TCustomEditor* pane = AEditors ? AEditors->ActiveEditor() : nullptr;
        TCommonData* c = pane ? pane->FCommon : nullptr;
        TSearch* s = SearchOfCommon(c);
        // Settings without a usable word are ignored, so applying an empty rack changes nothing.
        if (!c || !s || !HasUsableSearchWord(ASearchData)) return;
        // Worked on as a copy, because the three switches set next belong to the document and must
        // not reach the caller's settings.
        TSearchDatas d = ASearchData;
        d.sdDrawSearchedWordSearching = true;
        d.sdReplaceSearching = false;
        d.sdForwardSearching = true;
        // A document that already has a search keeps its own highlight, replace and direction
        // switches; the values above serve only one without a usable word.
        if (HasUsableSearchWord(c->C_SearchData)) {
            d.sdDrawSearchedWordSearching = c->C_SearchData.sdDrawSearchedWordSearching;
            d.sdReplaceSearching = c->C_SearchData.sdReplaceSearching;
            d.sdForwardSearching = c->C_SearchData.sdForwardSearching;
        }
        // The flag can only be raised here: a word longer than kSearchWordMaxChars sets it, a
        // shorter one leaves a flag already set. Words from a file keep what they came with.
        if (!d.sdIsSearchWordFile)
            d.sdSearchWordTooLarge = d.sdUseOriginalSearchWord.size() > kSearchWordMaxChars || d.sdSearchWordTooLarge;
        // Starts as the opposite of the switch in d and holds only if the menu item is missing or
        // disabled; otherwise the item's tick decides. With the switch on and the item enabled and
        // ticked, accent goes from false to true.
        bool accent = !d.sdDrawSearchedWordSearching;
        const auto takeItem = [&](QAction* Item) {
            if (Item && Item->isEnabled()) accent = Item->isChecked();
        };
        if (AEditorType == 1) {
            if (TChildEditorForm* child = ActiveChildForm())
                takeItem(child->ChildMenuItem(QStringLiteral("CHI_DoAccentSearchedWordItem")));
            c->C_SearchData_FSL_TagJumpId.clear();
        } else if (AEditorType == 2) {
            takeItem(DSLItem(this, "DSL_DoAccentSearchedWordItem"));
        } else if (AEditorType == 3) {
            // The viewer that owns the editor control, else the main viewer.
            const TFileViewerForm* viewer = AEditors ? qobject_cast<const TFileViewerForm*>(AEditors->window()) : nullptr;
            if (!viewer) viewer = FileViewerDatas().FileViewerForm;
            if (viewer) takeItem(viewer->FileViewMenuItem(QStringLiteral("FV_DoAccentSearchedWordItem")));
        }
        c->C_DoShowSearchDirMenuItem = true;
        c->C_DoDrawSearchedWord = accent;
        // The settings pass through the search object and back, so the document ends up with what
        // the object made of them and not with d itself.
        s->DoLoadSearchData(d);
        s->DoSaveSearchData(c->C_SearchData);
        SetSearchDirStrMenuItem();
        SetSearchDatasC(s->UseOriginalSearchWord, s->SearchWordTooLarge);
        if (s->ReplaceSearching) SetSearchDatasC(s->UseOriginalReplaceWord, s->ReplaceWordTooLarge);
        // Copied after SetSearchDatasC has handled the words, so the document's flags match the
        // object's.
        c->C_SearchData.sdSearchWordTooLarge = s->SearchWordTooLarge;
        c->C_SearchData.sdReplaceWordTooLarge = s->ReplaceWordTooLarge;
        // Empties the prepared word when it is too long; HasUsableSearchWord still accepts the
        // settings through the flag set just before.
        if (s->SearchWordTooLarge) c->C_SearchData.sdUseOriginalSearchWord.clear();
        s->SetSearchWordInfo(false);
        SetSearchInfos(pane, s, false);
        pane->InvalidateEditors();
    });
}

// Only the editor control counts; the other arguments are not used. The settings overwrite what
// the rack held.
void TEditorMainForm::SearchInfoSave(QWidget* /*AControl*/, TEditors* AEditors, TSearchWindowType /*ASearchWindowType*/) {
    const TCommonData* c = CommonOf(AEditors);
    if (!c) return;
    CopySearchDataFrom(c->C_SearchData, SearchState().SearchData_Temp);
}

void TEditorMainForm::SearchInfoApply(QWidget* /*AControl*/, TEditors* AEditors, uint8_t AEditorType) {
    ApplySearchDataTo(AEditors, SearchState().SearchData_Temp, AEditorType);
}

// Switches the highlight of hits after the tick of AccentItem has turned. While SearchInfoApplying
// is set it first asks the user and takes the busy flags; a call without it goes straight on. True
// means the switch was carried out; a missing document or, while applying, a busy program or an
// answer other than yes give false.
bool TEditorMainForm::SetDoAccentSearchedWord(uint8_t AType, TEditors* AEditors, bool* PWorking, QAction* AccentItem,
                                              QAction* FindNextItem, QAction* FindItem) {
    bool result = false;
    bool tookFlags = false;
    ReportErrors(kUnit, "SetDoAccentSearchedWord", this, [&] {
        update();
        TCommonData* c = CommonOf(AEditors);
        if (SearchInfoApplying) {
            if (IsAppWorking()) return;
            if (PWorking && *PWorking) return;
            if (Msg_DoCheck_MenuItem(QStringLiteral("検索文字列を強調する(&S)"), c && c->C_DoDrawSearchedWord, this) !=
                mrYes)
                return;
            MirezaDatas().AppWorking = true;
            if (PWorking) *PWorking = true;
            // Noted only once both flags are set, so the end clears flags this call took and
            // leaves those of another command alone.
            tookFlags = true;
        }
        if (!AEditors || !c) return;
        TCustomEditor* pane = AEditors->ActiveEditor();
        Set_DoDrawSearchedWord(pane);
        const bool on = AccentItem && AccentItem->isChecked();
        if (AccentItem) SetMenuItem_Check(AccentItem, on, QStringLiteral("検索文字列を強調する(&S)"));
        if (FindNextItem) {
            const TSearchDatas& d = c->C_SearchData;
            // Stricter than HasUsableSearchWord alone: an over-long word has settings to show but
            // no prepared word to search with.
            FindNextItem->setEnabled((!FindItem || FindItem->isEnabled()) && HasUsableSearchWord(d) &&
                                     !d.sdSearchWordTooLarge && !d.sdUseOriginalSearchWord.isEmpty());
        }
        DoAccentSearchedWord(pane, on);
        if (AType == 1)
            if (TChildEditorForm* child = ActiveChildForm()) child->SetToolBarToChildEditorMenu();
        result = true;
    });
    // Outside the guarded block, so that an early return inside it still comes through here.
    if (tookFlags) {
        if (PWorking) *PWorking = false;
        MirezaDatas().AppWorking = false;
    }
    return result;
}

// ---- The result list's search information

namespace {

// The result window while it shows; nil otherwise.
TDiskSearchListForm* ShownList() {
    TDiskSearchListForm* form = DiskSearchDatas().DiskSearchListForm;
    return form && form->Showing ? form : nullptr;
}

// The list's editor control and its document; nil when the window or the list is missing.
TEditors* ListEditors() {
    TEditorMainForm* main = EditorMainForm();
    return main ? main->EditorsOfType(2) : nullptr;
}

// Sets a flag for the scope, cleared however the scope ends.
struct TFlagOn {
    bool& Flag;
    explicit TFlagOn(bool& F) : Flag(F) { Flag = true; }
    ~TFlagOn() { Flag = false; }
};

// The twin takes the enabled state and the shortcut of its item (disabled when the item is missing).
void CopyItemState(QAction* Source, QAction* Twin) {
    if (!Twin) return;
    Twin->setEnabled(Source && Source->isEnabled());
    if (Source) Twin->setShortcut(Source->shortcut());
}

} // namespace

void TEditorMainForm::DSL_ShowSearchMenuItem(bool Value) {
    TCommonData* c = CommonOf(ListEditors());
    TDiskSearchListForm* form = ShownList();
    if (!form || !c) return;
    // Set before the refresh below, which reads it to decide what is visible.
    c->C_DoShowSearchDirMenuItem = Value;
    // Captions first: the bar gives each item the width of its caption.
    DrawSearchDirMenuItem(swDiskSearchList, false);
    const TLineItems items = ListLineItems();
    if (items.Dir) items.Dir->setVisible(Value);
    if (items.Word) {
        // Hiding first makes the next call a real change: Qt ignores a visibility that is already
        // set, and the bar would not be told of it.
        items.Word->setVisible(false);
        const TSearch* s = SearchOfCommon(c);
        items.Word->setVisible(Value && s && s->SearchStrShow && HasUsableSearchWord(c->C_SearchData));
    }
    for (const char* name : {"DSL_DoShowSearchMenuItem", "DSL_FindDirShow_DoShowSearchMenuItem"})
        if (QAction* a = DSLItem(this, name)) {
            a->setCheckable(true);
            SetMenuItem_Check(a, Value, QStringLiteral("検索情報表示(&V)"));
        }
    form->SetToolBarToDSLMenu();
    SearchInfoPainterOf(menuBar())->update();
}

void TEditorMainForm::DSL_SearchInfoApply(const TSearchDatas& ASearchData) {
    TEditors* list = ListEditors();
    TCommonData* c = CommonOf(list);
    TDiskSearchListForm* form = DiskSearchDatas().DiskSearchListForm;
    if (!c || !form) return;
    // A copy, so the calls below can change the document's data without changing what is applied.
    const TSearchDatas d = ASearchData;
    c->C_DoDrawSearchedWord = Get_DoDrawSearchedWord(list->ActiveEditor());
    c->C_DoShowSearchDirMenuItem = true;
    if (QAction* a = DSLItem(this, "DSL_DoShowSearchMenuItem")) a->setEnabled(true);
    if (QAction* a = DSLItem(this, "DSL_ChangeFindDirItem")) a->setEnabled(true);
    if (QAction* a = DSLItem(this, "DSL_FindNextItem")) a->setEnabled(!d.sdSearchWordTooLarge);
    QAction* accent = DSLItem(this, "DSL_DoAccentSearchedWordItem");
    // With the highlight ticked, SetDoAccentSearchedWord runs under SearchInfoApplying and
    // therefore asks first. Its result is not used: whatever the answer, the settings are applied
    // below.
    if (accent && accent->isChecked()) {
        const TFlagOn applying(SearchInfoApplying);
        SetDoAccentSearchedWord(2, list, &MirezaDatas().AppWorking, accent, DSLItem(this, "DSL_FindNextItem"),
                                DSLItem(this, "DSL_FindItem"));
    }
    ApplySearchDataTo(list, d, 2);
    // The list's items follow the applied setting also while another control has the focus.
    DrawSearchDirMenuItem(swDiskSearchList, true);
    form->SetMenuItem_Enabled_DSL();
    form->SetToolBarToDSLMenu();
}

void TEditorMainForm::DSL_ViewSearchWordFile(bool IsSearchWord) {
    const TCommonData* c = CommonOf(ListEditors());
    if (!ShownList() || !c) return;
    const TSearchDatas& d = c->C_SearchData;
    // Stays empty when the word in question was typed instead of read from a file, and then
    // nothing is opened.
    QString file;
    if (IsSearchWord && d.sdIsSearchWordFile)
        file = d.sdOriginalSearchWordFile;
    else if (!IsSearchWord && d.sdIsReplaceWordFile)
        file = d.sdOriginalReplaceWordFile;
    if (file.isEmpty()) return;
    ReportErrors(kUnit, "DSL_ViewSearchWordFile", this, [&] {
        const TCharacterCodeType code = MayOpenFileName(file);
        // Raised before the viewer opens and taken back at the end if no viewer is showing then.
        // With the viewer open it stays set.
        FileViewerDatas().IsSearchWordFileViewing = true;
        TempViewFileType() = vfDSL_SearchWord;
        // 1 stands for the search word, 2 for the replace word; it goes back to 0 after the
        // opening, so that a later file is not taken for either.
        FileViewerDatas().NextWordFileKind = IsSearchWord ? 1 : 2;
        QString line;
        ViewFile(file, code, -1, 1, 3, 0, this, line);
        FileViewerDatas().NextWordFileKind = 0;
        const TFileViewerForm* viewer = FileViewerDatas().FileViewerForm;
        if (!viewer || !viewer->Showing) FileViewerDatas().IsSearchWordFileViewing = false;
    });
}

// Whether the document's search settings are D's as applying D leaves them: applying takes the
// highlight, replace and direction switches from the document, and the over-long flags follow the words.
static bool HoldsSearchData(const TCommonData& C, const TSearchDatas& D) {
    TSearchDatas applied = D;
    const TSearchDatas& held = C.C_SearchData;
    // Taken over from the held settings, these five fields always compare equal and cannot make a
    // difference.
    applied.sdDrawSearchedWordSearching = held.sdDrawSearchedWordSearching;
    applied.sdReplaceSearching = held.sdReplaceSearching;
    applied.sdForwardSearching = held.sdForwardSearching;
    applied.sdSearchWordTooLarge = held.sdSearchWordTooLarge;
    applied.sdReplaceWordTooLarge = held.sdReplaceWordTooLarge;
    const auto fields = [](const TSearchDatas& S) {
        // std::tie builds a tuple of references, so the comparison copies no words and runs in
        // this order up to the first difference. A field added to TSearchDatas must be added here,
        // or a difference in it goes unnoticed.
        return std::tie(S.sdSearchType, S.sdOriginalSearchWord, S.sdUseOriginalSearchWord, S.sdOriginalSearchWordFile,
                        S.sdIsSearchWordFile, S.sdOriginalReplaceWord, S.sdUseOriginalReplaceWord,
                        S.sdOriginalReplaceWordFile, S.sdIsReplaceWordFile, S.sdCharacterSearching, S.sdWordSearching,
                        S.sdEnglishSearching, S.sdRegular_ExpressionSearching, S.sdReplaceRegular_ExpressionSearching,
                        S.sdDrawSearchedWordSearching, S.sdReplaceUndoableSearching, S.sdReplaceConfirmSearching,
                        S.sdReplaceAllSearching, S.sdReplaceSearching, S.sdForwardSearching, S.sdRegExpOptions,
                        S.sdSearchAnalysisRangeCharCount, S.sdSkipCodeSearching, S.sdSearchSkipCodeSet,
                        S.sdSearchSkipChars, S.sdReplace_SearchCtrlCode, S.sdReplace_ReplaceCtrlCode,
                        S.sdSearchSW_DeleteCodeSet, S.sdSearchRW_DeleteCodeSet, S.sdSkipCRLFSearching,
                        S.sdSearchWordTooLarge, S.sdReplaceWordTooLarge);
    };
    return fields(applied) == fields(held);
}

// Works the enabled states out anew from the list's present document, so it is called before those
// states are shown or copied, as in DSLPopupMenuPopup and DSL_SearchWordItemClick. An item missing
// from the menu is skipped.
void SetSearchInfoItems_DSL(TEditorMainForm* Main) {
    const TCommonData* c = CommonOf(ListEditors());
    const TDiskSearchListForm* form = ShownList();
    const auto set = [Main](const char* Name, bool Enabled) {
        if (QAction* a = DSLItem(Main, Name)) a->setEnabled(Enabled);
    };
    // The set-up dialog shows a search's settings; a replacement has none of its own to show here.
    set("DSL_SearchSetInfoItem", c && form && c->C_SearchData.sdSearchType == int32_t(TSearchType::stSearch));
    // Saving to the rack tells by itself when there is nothing to save.
    set("DSL_RackSearchInfoSaveItem", c && form);
    // The run's own settings are offered once the list's differ from them.
    const TEditors* own = form ? form->List() : nullptr;
    set("DSL_OriginalSearchInfoPopItem", own && own->FCommon && HasUsableSearchWord(form->OriginalSearchData) &&
                                             !HoldsSearchData(*own->FCommon, form->OriginalSearchData));
    // The word copied is the last hit's, or the hit the selection holds.
    const bool hit = c && ((c->C_SearchObject && c->C_ProperSearched) ||
                           (c->C_SelectType == stSerial && c->C_SearchedWordSelected));
    set("DSL_CopySearchWordItem", hit);
    // The word file shown is the list's own, whatever the search object last used.
    set("DSL_ViewSearchWordFileItem", c && form && c->C_SearchData.sdIsSearchWordFile &&
                                          !c->C_SearchData.sdOriginalSearchWordFile.isEmpty());
}

void DSLPopupMenuPopup(TEditorMainForm* Main) {
    SetSearchInfoItems_DSL(Main);
    const TCommonData* c = CommonOf(ListEditors());
    // These two look at the files recorded for the list itself, C_SearchWordFile_FSL and
    // C_ReplaceWordFile_FSL, not at the files in the current search settings.
    if (QAction* a = DSLItem(Main, "DSL_ViewSearchWordPopItem")) a->setEnabled(c && !c->C_SearchWordFile_FSL.isEmpty());
    if (QAction* a = DSLItem(Main, "DSL_ViewReplaceWordPopItem"))
        a->setEnabled(c && !c->C_ReplaceWordFile_FSL.isEmpty());
}

void DSL_ViewWordFilePopItemClick(TEditorMainForm* Main, bool IsSearchWord) {
    const TCommonData* c = CommonOf(ListEditors());
    if (!c) return;
    const QString file = IsSearchWord ? c->C_SearchWordFile_FSL : c->C_ReplaceWordFile_FSL;
    if (file.isEmpty()) return;
    ReportErrors(kUnit, IsSearchWord ? "DSL_ViewSearchWordPopItemClick" : "DSL_ViewReplaceWordPopItemClick", Main, [&] {
        TempViewFileType() = vfFSL_ViewFile;
        QString line;
        ViewFileEx(nullptr, file, MayOpenFileName(file), -1, 1, 3, 0, Main, QStringLiteral("FileViewForm"), line);
    });
}

void DSL_DoShowSearchMenuItemClick(TEditorMainForm* Main) {
    const QAction* dir = DSLItem(Main, "DSL_FindDirShowItem");
    Main->DSL_ShowSearchMenuItem(!(dir && dir->isVisible()));
}

void DSL_RackSearchInfoSaveItemClick(TEditorMainForm* Main) {
    TDiskSearchListForm* form = ShownList();
    TEditors* list = ListEditors();
    if (!form || !list) return;
    if (SearchDataToSaveExists(list)) Main->SearchInfoSave(form, list, swDiskSearchList);
}

void DSL_RackSearchInfoApplyItemClick(TEditorMainForm* Main) {
    if (SearchDataToApplyExists(Main)) Main->DSL_SearchInfoApply(SearchState().SearchData_Temp);
}

void DSL_OriginalSearchInfoPopItemClick(TEditorMainForm* Main) {
    // Reads the window's pointer and not ShownList, so it does not ask whether the window is
    // showing; settings without a usable word are left alone.
    const TDiskSearchListForm* form = DiskSearchDatas().DiskSearchListForm;
    if (form && HasUsableSearchWord(form->OriginalSearchData)) Main->DSL_SearchInfoApply(form->OriginalSearchData);
}

void DSL_SearchSetInfoItemClick(TEditorMainForm* Main) {
    const TCommonData* c = CommonOf(ListEditors());
    // The set-up flag is raised only for the dialog it opens, so that no later dialog inherits it.
    if (!c || c->C_SearchData.sdSearchType != int32_t(TSearchType::stSearch)) return;
    SearchFormDatas().SearchSetInfoShowing = true;
    Main->DSL_Find();
}

void DSL_SearchInfoListItemClick(TEditorMainForm* Main) {
    TSearchDialogsDatas& d = SearchDialogsDatas();
    // Both values are set before the form is opened; SearchInfoListItemClick does the same with
    // sdsMain for the main window.
    d.TempSearchDataShowType = sdsDSL;
    d.TempStandardForm_SearchData = nullptr;
    if (TDiskSearchListForm* form = ShownList()) Main->ShowSearchDataForm(form, ListEditors(), swDiskSearchList);
}

void DSL_DoAccentSearchedWordItemClick(TEditorMainForm* Main) {
    // The item's check has turned over already when the menu triggered it.
    QAction* accent = DSLItem(Main, "DSL_DoAccentSearchedWordItem");
    TDiskSearchListForm* form = DiskSearchDatas().DiskSearchListForm;
    if (!accent || !form || !DiskSearchDatas().DSLMenu) return;
    // The list's own working flag is passed, and the tool bar follows only if the switch went
    // through.
    if (Main->SetDoAccentSearchedWord(2, ListEditors(), &form->DSL_Working, accent, DSLItem(Main, "DSL_FindNextItem"),
                                      DSLItem(Main, "DSL_FindItem")))
        form->SetToolBarToDSLMenu();
}

void DSL_FindDirShowItemClick(TEditorMainForm* Main) {
    const TCommonData* c = CommonOf(ListEditors());
    if (QAction* a = DSLItem(Main, "DSL_FindDirShow_DoShowSearchMenuItem"); a && c) {
        a->setCheckable(true);
        SetMenuItem_Check(a, c->C_DoShowSearchDirMenuItem, QStringLiteral("検索情報表示(&V)"));
    }
    // Each pair names the source item first and its twin under the direction item second, so
    // swapping them would overwrite the source.
    const char* const pairs[][2] = {{"DSL_DoShowSearchMenuItem", "DSL_FindDirShow_DoShowSearchMenuItem"},
                                    {"DSL_FindNextItem", "DSL_FindDirShow_FindNextItem"},
                                    {"DSL_ChangeFindDirItem", "DSL_FindDirShow_ChangeFindDirItem"},
                                    {"DSL_Replace_StayItem", "DSL_FindDirShow_Replace_StayItem"},
                                    {"DSL_Replace_FindNextItem", "DSL_FindDirShow_ReplaceFindItem"},
                                    {"DSL_ReplaceAllItem", "DSL_FindDirShow_ReplaceAllItem"}};
    for (const auto& p : pairs) CopyItemState(DSLItem(Main, p[0]), DSLItem(Main, p[1]));
}

void DSL_SearchWordItemClick(TEditorMainForm* Main) {
    // First, because the pairs below copy the enabled states that this call works out.
    SetSearchInfoItems_DSL(Main);
    if (QAction* a = DSLItem(Main, "DSL_ViewReplaceWordFileItem")) a->setEnabled(false);
    const char* const pairs[][2] = {{"DSL_SearchInfoListItem", "DSL_SW_SearchInfoListItem"},
                                    {"DSL_RackSearchInfoApplyItem", "DSL_SW_RackSearchInfoApplyItem"},
                                    {"DSL_RackSearchInfoSaveItem", "DSL_SW_RackSearchInfoSaveItem"},
                                    {"DSL_ViewSearchWordFileItem", "DSL_SW_ViewSearchWordFileItem"},
                                    {"DSL_SearchSetInfoItem", "DSL_SW_SearchSetInfoItem"},
                                    {"DSL_MoveTopSearchWordItem", "DSL_SW_MoveTopSearchWordItem"},
                                    {"DSL_MoveBottomSearchWordItem", "DSL_SW_MoveBottomSearchWordItem"},
                                    {"DSL_FreezeHotFoundItem", "DSL_SW_FreezeHotFoundItem"},
                                    {"DSL_CopySearchWordItem", "DSL_SW_CopySearchWordItem"}};
    for (const auto& p : pairs) CopyItemState(DSLItem(Main, p[0]), DSLItem(Main, p[1]));
    // The list shows no replace word, so these are switched off outright and not copied.
    for (const char* name : {"DSL_ReplaceWordItem", "DSL_RW_ViewReplaceWordFileItem", "DSL_RW_MoveTopReplaceWordItem",
                             "DSL_RW_MoveBottomReplaceWordItem", "DSL_RW_HelpItem"})
        if (QAction* a = DSLItem(Main, name)) a->setEnabled(false);
}

void DSL_ReplaceWordItemClick(TEditorMainForm* Main) {
    const TSearch* s = Main->FSearch;
    QAction* view = DSLItem(Main, "DSL_ViewReplaceWordFileItem");
    // Judged by the main window's search object, not by the list's settings. The twin is copied
    // afterwards and so takes the fresh state; without the view item it is disabled.
    if (view) view->setEnabled(s && s->SearchType == TSearchType::stReplace && s->IsReplaceWordFile);
    CopyItemState(view, DSLItem(Main, "DSL_RW_ViewReplaceWordFileItem"));
}

void TEditorMainForm::FindDirShow_Help() { DoShowHelp(30001000); }
void TEditorMainForm::SW_Help() { DoShowHelp(30002000); }
void TEditorMainForm::RW_Help() { DoShowHelp(30003000); }
void TEditorMainForm::SearchInfo_Help() { DoShowHelp(30400200); }
void TEditorMainForm::SearchNext_Help() { DoShowHelp(30404000); }
