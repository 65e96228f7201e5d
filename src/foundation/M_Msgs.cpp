#include "M_Msgs.h"

#include "M_ProgressAside.h"
#include "M_WinPoses.h"
#include "Mireza_Datas.h"
#include "Mireza_Stds.h"
#include "Beep.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <cstdio>

namespace {

// The program's own box: a Qt message box with the Japanese captions and labels, on top of
// every window. In unattended runs (MRZA_UNATTENDED set, as the tests do) nothing is shown and the
// default button answers, so that a box no test expected cannot hang a run.
class QtPresenter : public IMessagePresenter {
public:
    int Present(const TMessageRequest& r) override {
        if (!qEnvironmentVariableIsEmpty("MRZA_UNATTENDED")) {
            std::fprintf(stderr, "[message box] %s: %s\n", qPrintable(r.Caption), qPrintable(r.Text));
            return MsgDlgBtnResult(r.DefaultButton);
        }
        if (!qApp) return mrCancel;
        QMessageBox box(r.Owner ? r.Owner->window() : nullptr);
        static const QMessageBox::Icon icons[] = {QMessageBox::Warning, QMessageBox::Critical,
                                                  QMessageBox::Information, QMessageBox::Question};
        box.setIcon(icons[r.DlgType <= mtConfirmation ? r.DlgType : mtInformation]);
        box.setWindowTitle(r.Caption);
        box.setTextFormat(Qt::PlainText);  // a file name such as "<b>memo.txt" is shown as it is
        box.setText(r.Text);
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        QAbstractButton* buttons[4] = {};
        for (TMsgDlgBtn b : {mbYes, mbNo, mbOK, mbCancel}) {
            if (!(r.Buttons & (1u << b))) continue;
            static const QMessageBox::ButtonRole roles[] = {QMessageBox::YesRole, QMessageBox::NoRole,
                                                            QMessageBox::AcceptRole, QMessageBox::RejectRole};
            buttons[b] = box.addButton(MsgDlgBtnLabel(b), roles[b]);
        }
        if (buttons[r.DefaultButton]) box.setDefaultButton(static_cast<QPushButton*>(buttons[r.DefaultButton]));
        box.adjustSize();
        SetPosOnControl(&box, r.Owner);
        // The box stands over its owner, but the keys go back to the window that had them, as a
        // tool window that asked through the main window expects.
        const QPointer<QWidget> active = QApplication::activeWindow();
        box.exec();
        QWidget* const modal = QApplication::activeModalWidget();
        if (active && active->isVisible() && (!modal || modal == active->window())) active->activateWindow();
        for (TMsgDlgBtn b : {mbYes, mbNo, mbOK, mbCancel})
            if (buttons[b] && box.clickedButton() == buttons[b]) return MsgDlgBtnResult(b);
        // Closed without a button (Esc or the title bar): cancel when offered, else the only answer.
        if (buttons[mbCancel]) return mrCancel;
        if (r.Buttons == mbOKOnly) return mrOk;
        return mrCancel;
    }
};

QtPresenter& qtPresenter() {
    static QtPresenter p;
    return p;
}

IMessagePresenter*& currentPresenter() {
    static IMessagePresenter* p = nullptr;
    return p;
}

}  // namespace

QString MsgDlgTypeCaption(TMsgDlgType DlgType) {
    switch (DlgType) {
    case mtWarning: return QStringLiteral("警告");
    case mtError: return QStringLiteral("エラー");
    case mtInformation: return QStringLiteral("情報");
    case mtConfirmation: return QStringLiteral("確認");
    }
    return QString();
}

QString MsgDlgBtnLabel(TMsgDlgBtn Btn) {
    switch (Btn) {
    case mbYes: return QStringLiteral("はい(&Y)");
    case mbNo: return QStringLiteral("いいえ(&N)");
    case mbOK: return QStringLiteral("OK");
    case mbCancel: return QStringLiteral("キャンセル");
    }
    return QString();
}

int MsgDlgBtnResult(TMsgDlgBtn Btn) {
    switch (Btn) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    }
    return mrNone;
}

IMessagePresenter* SetMessagePresenter(IMessagePresenter* presenter) {
    IMessagePresenter* old = currentPresenter();
    currentPresenter() = presenter;
    return old;
}

int MessageDlgCenterPos(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, TMsgDlgBtn DefaultButton,
                        QWidget* Owner) {
    TMessageRequest r;
    GetCaption(MsgDlgTypeCaption(DlgType), r.Caption);
    r.Text = Msg;
    r.DlgType = DlgType;
    r.Buttons = Buttons;
    r.DefaultButton = DefaultButton;
    const TProgressAside aside(DlgType == mtError);
    r.Owner = aside.VisibleOwner(Owner);
    IMessagePresenter* p = currentPresenter();
    return (p ? *p : static_cast<IMessagePresenter&>(qtPresenter())).Present(r);
}

void WarningMsg(const QString& Msg, QWidget* Owner) {
    plat::MessageBeep(plat::MB_ICONEXCLAMATION);
    MessageDlgCenterPos(Msg, mtWarning, mbOKOnly, mbOK, Owner);
}

void ErrorMsg(const QString& Msg, QWidget* Owner) {
    plat::MessageBeep(plat::MB_ICONEXCLAMATION);
    MessageDlgCenterPos(Msg, mtError, mbOKOnly, mbOK, Owner);
}

void InfoMsg(const QString& Msg, QWidget* Owner) {
    plat::MessageBeep(plat::MB_ICONASTERISK);
    MessageDlgCenterPos(Msg, mtInformation, mbOKOnly, mbOK, Owner);
}

bool IsDoBeep() { return MirezaDatas().DoBeeping; }

void DoBeep() {
    if (IsDoBeep()) plat::MessageBeep(plat::MB_OK);
}

void DoMessageBeep(uint32_t Type) {
    if (IsDoBeep()) plat::MessageBeep(Type);
}
