// The messages that end a search: the not-found box, the replace-all report and the question whether
// to end a selection.
#include "M_Searchs.h"

#include <QLabel>

#include <exception>

#include "M_Msgs.h"
#include "M_Strings.h"
#include "M_StdUtils.h"
#include "Mireza_Utils.h"
#include "SearchMessageF.h"

namespace {
// Whether the message boxes are drawn by a presenter of their own (a test's responder) or answered
// unattended: the not-found box then goes that way as a message box of the same texts.
bool BoxesPresented() {
    // SetMessagePresenter hands back the presenter it replaces, so looking at the current one
    // means taking it out and putting it straight back. Nothing that could show a box may come
    // between these two calls, or it would miss the presenter.
    IMessagePresenter* p = SetMessagePresenter(nullptr);
    SetMessagePresenter(p);
    // Qt reports an unset variable and one set to nothing alike as empty, so MRZA_UNATTENDED
    // counts with any other text, even "0".
    return p != nullptr || !qEnvironmentVariableIsEmpty("MRZA_UNATTENDED");
}
} // namespace

QString TSearch::RangeMsg() const {
    return SelectSearching ? QStringLiteral("選択範囲") : QStringLiteral("ファイル");
}

QString TSearch::StartPosMsg() const {
    return ForwardSearching ? QStringLiteral("下方") : QStringLiteral("上方");
}

// Both parts are read from the flags at the moment of the call. A backward search in a selection
// gives "選択範囲の上方検索を終わりました。".
QString TSearch::SearchFinishMsg() const {
    return RangeMsg() + QStringLiteral("の") + StartPosMsg() + QStringLiteral("検索を終わりました。");
}

// Returns 1 for OK, 6 for yes, 7 for no, and 5 when no box was shown, the box failed or it ended
// some other way. The form's own SearchMessageResult is passed on unchanged.
int32_t TSearch::CanNotFindMessage(QWidget* AOwner) {
    // While the flag stays set, a repeated find ends here with 5, without beep or box.
    if (CanFindNoMore) return 5;
    int32_t result = 5;
    try {
        DoMessageBeep(0x30);
        // Read once, so that the question, the buttons and the form's layout agree.
        const bool selecting = SelectSearching;
        // A word that came from a file may be long and is cut to its first 30 UTF-16 units; a
        // typed word is shown whole. If the chosen one is empty, SearchWord stands in.
        QString word = IsSearchWordFile ? OriginalSearchWordFile.left(30) : OriginalSearchWord;
        if (word.isEmpty()) word = SearchWord;
        QString shown;
        CtrlToStrUse(word, false, false, shown);
        const QString msg = QStringLiteral("検索文字列: \"") + shown + QStringLiteral("\"");
        const QString notFound = QStringLiteral(" は見つかりませんでした。");
        const QString third = selecting ? QStringLiteral("選択を解除しますか？") : QString();
        if (BoxesPresented()) {
            QString text = SearchFinishMsg() + QStringLiteral("\r\n\r\n") + msg + QStringLiteral("\r\n") + notFound;
            if (selecting) text += QStringLiteral("\r\n\r\n") + third;
            const int r = MessageDlgCenterPos(text, mtInformation, selecting ? mbYesNo : mbOKOnly,
                                              selecting ? mbYes : mbOK, AOwner);
            result = r == mrOk ? 1 : r == mrYes ? 6 : r == mrNo ? 7 : 5;
        } else {
            TSearchMessageForm form(AOwner);
            form.MessageType = selecting ? 1 : 0;
            form.Label1->setText(SearchFinishMsg());
            form.Msg = msg;
            form.Label2->setText(notFound);
            form.Label3->setText(third);
            form.SetSize(selecting);
            if (AOwner) {
                const QRect r = AOwner->rect();
                // The centre is in the owner's own coordinates and must be mapped to the screen
                // before half the form's size is taken off. With the centre at (500, 400) on the
                // screen, a form of 300 by 120 goes to (350, 340). The size is read after SetSize.
                form.move(AOwner->mapToGlobal(r.center()) - QPoint(form.width() / 2, form.height() / 2));
            }
            form.exec();
            result = form.SearchMessageResult;
        }
        // Reached only after the box has been answered: an exception skips it, so the next call
        // tries to show the message again.
        CanFindNoMore = true;
    } catch (const std::exception& e) {
        Message_Error(ErrorReportText(QStringLiteral("M_Searchs"), QStringLiteral("CanNotFindMessage"), e), AOwner);
    }
    return result;
}

// The count is formatted as 'f' without decimals, as the default format would turn 1234567 into
// 1.23457e+06. Returns 6 for yes and 7 for everything else, a closed box included.
int32_t TSearch::ReplaceAllMessage(double Count, QWidget* AOwner) {
    DoMessageBeep(0);
    QString count;
    AddCommaToNumber(QString::number(Count, 'f', 0), count);
    const QString text = SearchFinishMsg() + QStringLiteral("\r\n\r\n") + count +
                         QStringLiteral(" 個、置換しました。\r\n\r\n最後に置換した位置にカーソルを移動しますか？");
    return MessageDlgCenterPos(text, mtConfirmation, mbYesNo, mbYes, AOwner) == mrYes ? 6 : 7;
}

// Unlike CanNotFindMessage this has no 5: whatever is not a yes comes back as 7.
int32_t TSearch::DoEraseSelectMessage(QWidget* AOwner) {
    DoMessageBeep(0);
    return MessageDlgCenterPos(QStringLiteral("選択を解除しますか？"), mtConfirmation, mbYesNo, mbYes, AOwner) == mrYes
               ? 6
               : 7;
}
