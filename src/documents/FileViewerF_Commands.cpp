// The viewer's own commands: copying its selection, the option commands with their ranges, the font
// items, wrapping, the search-information switches, and the partial-open dialog from its labels.
#include "FileViewerF.h"
#include "settings/FontF.h"

#include "EditorsControl.h"
#include "editor/editing/Editors_Copy.h"
#include "editor/store/Editors_Undo.h"
#include "editor/view/Editors_CSV.h"
#include "fileio/File_PartOpenF.h"
#include "search/M_Searchs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Utils.h"
#include "settings/InputCountF.h"
#include "shell/EditorMainF.h"

#include <QAction>
#include <QMenu>

namespace {
// The position in this table is the index of the font item, so FV_FontName0Item to
// FV_FontName3Item depend on this order. Index 4 has no entry here and takes ViewFontName instead.
const char* const kFontNames[4] = {"ＭＳ ゴシック", "ＭＳ 明朝", "ＭＳ Ｐゴシック", "ＭＳ Ｐ明朝"};

// The value the user gives for an option item in Min..Max, starting at Current; -1 when cancelled.
int32_t AskOption(QWidget* Owner, const QString& Prompt, const QString& Unit, int32_t Min, int32_t Max,
                  int32_t Current, TInputCountShowType ShowType) {
    // An error that ends the lambda before the assignment leaves -1 here, which the callers read
    // the same way as a cancel.
    int32_t result = -1;
    ReportErrors("FileViewerF", "GetCount", Owner, [&] {
        // The current value completes the prompt, so a size of 12 asks with "フォントサイズ - 12".
        result = GetCount(Owner, Prompt + QString::number(Current), Unit, Min, Max, Current, ShowType);
    });
    return result;
}
} // namespace

void TFileViewerForm::CopyItemClick(bool More) {
    TCustomEditor* pane = FileViewer->ActiveEditor();
    if (!pane || IsAppWorking()) return;
    // Tests and takes the exchange in one step; another instance's hold ends the command.
    if (IsClpbrdUsing(true)) return;
    // Declared only after the exchange has been taken, so the early returns above never release a
    // hold this call does not own. From here on every way out releases it.
    struct TRelease {
        ~TRelease() { RegisWrite_ClpbrdUsing(0); }
    } release;
    // Declared after the release guard and therefore destroyed before it: the busy state goes back
    // first, the exchange is given up last.
    TKeepValue<bool> working(MirezaDatas().AppWorking, true);
    try {
        const TSelectType type = pane->FCommon->C_SelectType;
        // Box and horizontal-scale selections pass CRLF as their line end; any other selection
        // type passes -1.
        const int32_t lineEnd = type == stBox || type == stHScale ? int32_t(leCRLF) : -1;
        SelCopy(pane, false, More, lineEnd, 3);
    } catch (const std::exception& e) {
        // The exception stops here, so a failed copy still reaches the refresh of the clipboard
        // state and the menu below.
        Message_Error(ErrorReportText(QStringLiteral("FileViewerF"), QStringLiteral("Copy"), e), this);
    }
    if (TEditorMainForm* main = EditorMainForm()) main->HasClipboardText();
    SetMenuItem_Enabled();
}

void TFileViewerForm::FontSizeItemClick() {
    const int32_t current = FileViewer->font().pointSize();
    const int32_t v = AskOption(this, QStringLiteral("フォントサイズ - "), QStringLiteral("ポイント"), 5, 50, current,
                                icsFontSize);
    // A cancel (-1) and an unchanged value both end here, before the text is wrapped again or a
    // caption rewritten.
    if (v < 0 || v == current) return;
    QFont f = FileViewer->font();
    f.setPointSize(v);
    FileViewer->setFont(f);
    // Character widths decide where lines break, so wrapped text must be wrapped again after the
    // new font is set. Unwrapped text needs no such step.
    if (IsWordWrap) SetWordWrap();
    SetOptionCaptions();
}

void TFileViewerForm::LineSpaceItemClick() {
    const int32_t current = FileViewer->GetLineSpace();
    const int32_t v = AskOption(this, QStringLiteral("テキスト行間 - "), QStringLiteral("ピクセル"), 0, 50, current,
                                icsLineSpace);
    // Zero is a valid spacing, so only negative values count as a cancel.
    if (v < 0 || v == current) return;
    // The range 0 to 50 fits the unsigned type. Row spacing does not move line breaks, so unlike
    // the character spacing this needs no new wrap.
    FileViewer->SetLineSpace(uint16_t(v));
    SetOptionCaptions();
}

void TFileViewerForm::CharSpaceItemClick() {
    const int32_t current = FileViewer->GetCharSpace();
    const int32_t v = AskOption(this, QStringLiteral("テキスト字間 - "), QStringLiteral("ピクセル"), 0, 20, current,
                                icsCharSpace);
    if (v < 0 || v == current) return;
    FileViewer->SetCharSpace(uint16_t(v));
    if (IsWordWrap) SetWordWrap();
    SetOptionCaptions();
}

void TFileViewerForm::WordWrapLengthItemClick() {
    const int32_t current = FileViewer->GetWordWrapLength_Fix();
    const int32_t v = AskOption(this, QStringLiteral("折り返し桁数 - "), QStringLiteral("桁"), 10, 2000, current,
                                icsWordWrapLength);
    if (v < 0 || v == current) return;
    // The length is stored even while wrapping is off; the wrap is redone only when it is on.
    FileViewer->SetWordWrapLength_Fix(v);
    if (IsWordWrap) SetWordWrap();
    SetOptionCaptions();
}

void TFileViewerForm::FontNameItemClick(int32_t Index) {
    if (Index < 0 || Index > 4) return;
    // Set before SetOptionCaptions runs, because that method checks and disables the font item by
    // this index.
    FontNameIndex = Index;
    QFont f = FileViewer->font();
    f.setFamily(Index < 4 ? QString::fromUtf8(kFontNames[Index]) : ViewFontName);
    FileViewer->setFont(f);
    if (IsWordWrap) SetWordWrap();
    SetOptionCaptions();
}

void TFileViewerForm::GetViewFontName() {
    ReportErrors("FileViewerF", "GetViewFontName", this, [&] {
        if (QAction* chosen = FileViewMenuItem(QStringLiteral("FV_FontName4Item"))) chosen->setChecked(true);
        TFontForm dialog(this);
        dialog.DialogParent = this;
        dialog.CharSetName = ViewCharSetName;
        dialog.InitFontName = ViewFontName;
        dialog.exec();
        // A cancelled dialog leaves both the font name and the character set name as they were.
        if (dialog.FontResult) {
            ViewFontName = dialog.FontName;
            ViewCharSetName = dialog.CharSetName;
        }
        // Runs after a cancel too. With FontNameIndex at 1 and the dialog cancelled, the index
        // still becomes 4 and the editor takes the earlier ViewFontName.
        FontNameItemClick(4);
    });
}

void TFileViewerForm::WordWrapItemClick() {
    // Flipped first, because SetWordWrap wraps or unwraps according to this flag.
    IsWordWrap = !IsWordWrap;
    SetWordWrap();
    SetOptionCaptions();
}

// Reads the values back from the editor and the fields instead of taking them as arguments, so
// each option command calls it last, after its change is applied. Items that are not found are
// skipped.
void TFileViewerForm::SetOptionCaptions() {
    const auto caption = [this](const char* Name, const QString& Text) {
        if (QAction* a = FileViewMenuItem(QString::fromUtf8(Name))) a->setText(Text);
    };
    caption("FV_FontSizeItem", QStringLiteral("フォントサイズ - %1 ポイント (&S)").arg(FileViewer->font().pointSize()));
    caption("FV_LineSpaceItem", QStringLiteral("テキスト行間 - %1 ピクセル (&L)").arg(FileViewer->GetLineSpace()));
    caption("FV_CharSpaceItem", QStringLiteral("テキスト字間 - %1 ピクセル (&C)").arg(FileViewer->GetCharSpace()));
    caption("FV_WordWrapLengthItem",
            QStringLiteral("折り返し桁数 - %1 桁 (&K)").arg(FileViewer->GetWordWrapLength_Fix()));
    caption("FV_FontName4Item", QStringLiteral("選択：") + ViewFontName + QStringLiteral("(&E)"));
    if (QAction* fonts = FileViewMenuItem(QStringLiteral("FV_FontNameItem")))
        fonts->setText(QStringLiteral("フォント名 - ") + FileViewer->font().family() + QStringLiteral(" (&N)"));
    // The current font's item is checked and off: choosing it again would change nothing.
    for (int32_t i = 0; i <= 4; ++i)
        if (QAction* a = FileViewMenuItem(QStringLiteral("FV_FontName%1Item").arg(i))) {
            // With FontNameIndex 2, item 2 ends checked and off while items 0, 1, 3 and 4 end
            // unchecked and on, whatever marks they had before.
            a->setChecked(i == FontNameIndex);
            a->setEnabled(i != FontNameIndex);
        }
    if (QAction* wrap = FileViewMenuItem(QStringLiteral("FV_WordWrapItem"))) wrap->setChecked(IsWordWrap);
}

void TFileViewerForm::DoShowSearchMenuItemClick() {
    TCommonData& c = *FileViewer->MainEditor()->FCommon;
    c.C_DoShowSearchDirMenuItem = !c.C_DoShowSearchDirMenuItem;
    if (QAction* dir = FileViewMenuItem(QStringLiteral("FV_SearchDirectionItem"))) dir->setVisible(c.C_DoShowSearchDirMenuItem);
    // The search-word menu shows only beside the direction menu, with a word to show.
    const TSearchDatas& d = c.C_SearchData;
    const TEditorMainForm* main = EditorMainForm();
    // The word counts as present by its file name when it comes from a file, otherwise by its
    // typed text.
    const bool word = d.sdIsSearchWordFile ? !d.sdOriginalSearchWordFile.isEmpty() : !d.sdOriginalSearchWord.isEmpty();
    // All conditions must hold: with the direction menu on and a word given, the item still stays
    // hidden if the word in use is empty and not marked too large.
    const bool showWord = c.C_DoShowSearchDirMenuItem && main && main->FSearch && main->FSearch->SearchStrShow &&
                          word && (!d.sdUseOriginalSearchWord.isEmpty() || d.sdSearchWordTooLarge);
    if (QAction* w = FileViewMenuItem(QStringLiteral("FV_SearchWordItem"))) w->setVisible(showWord);
    // Two items carry this switch, so both marks are set from the one stored flag.
    for (const char* name : {"FV_DoShowSearchMenuItem", "FV_SD_DoShowSearchMenuItem"})
        if (QAction* a = FileViewMenuItem(QString::fromUtf8(name))) a->setChecked(c.C_DoShowSearchDirMenuItem);
}

void TFileViewerForm::CanDrawSearchedWordItemClick() {
    TCustomEditor* pane = FileViewer->MainEditor();
    TCommonData& c = *pane->FCommon;
    c.C_CanDrawSearchedWord = !c.C_CanDrawSearchedWord;
    if (QAction* a = FileViewMenuItem(QStringLiteral("FV_CanDrawSearchedWordItem"))) a->setChecked(c.C_CanDrawSearchedWord);
    // Called after the flag is flipped, so that the drawing state is worked out from the new
    // value.
    Set_DoDrawSearchedWord(pane);
    FileViewer->update();
    // Updating the editor control alone need not repaint opaque child widgets, so each descendant
    // is asked to repaint as well.
    for (QWidget* w : FileViewer->findChildren<QWidget*>()) w->update();
}

void TFileViewerForm::FileViewItemClick() {
    // A second request while the partial-open dialog shows ends before the program-wide values
    // below are overwritten.
    if (File_PartOpenDatas().FilePartOpenShowing) return;
    // These four program-wide values describe the next viewer and dialog to be shown, so they must
    // be set before ShowFileViewForm is called.
    TempViewFileType() = vfViewer;
    TempStandardForm_FileViewer() = this;
    TempFilePartOpenShowType = fposViewer;
    TempStandardForm_FilePartOpen = this;
    if (TEditorMainForm* main = EditorMainForm())
        main->ShowFileViewForm(this, 3, this, ViewReadSize, ViewOffSet, ViewCharCode, ViewFileName, 0, OpenType);
}

// Differs from FileViewItemClick in three arguments: the viewer the opener passed is preferred
// over this one, FocusType picks the starting field (2 for the encoding, 3 for the position), and
// the open type is 0 instead of OpenType.
void TFileViewerForm::LabelViewItemClick(uint8_t FocusType) {
    if (File_PartOpenDatas().FilePartOpenShowing) return;
    TempViewFileType() = vfViewer;
    TempStandardForm_FileViewer() = this;
    TempFilePartOpenShowType = fposViewer;
    TempStandardForm_FilePartOpen = this;
    if (TEditorMainForm* main = EditorMainForm())
        main->ShowFileViewForm(UseFileViewerForm ? UseFileViewerForm : this, 3, this, ViewReadSize, ViewOffSet,
                               ViewCharCode, ViewFileName, FocusType, 0);
}
