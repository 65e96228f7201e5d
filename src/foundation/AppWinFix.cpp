#include "AppWinFix.h"

#include "FormFit.h"
#include "M_WinPoses.h"
#include "Mireza_Datas.h"
#include "Mireza_Regis.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QShortcut>
#include <QShowEvent>

TAppWinFixDatas& AppWinFixDatas() {
    static TAppWinFixDatas datas;
    return datas;
}

QWidget* GetOwnerHandle(QWidget* Control) {
    auto& d = AppWinFixDatas();
    QWidget* owner = Control;
    if (!owner) {
        QWidget* main = MirezaDatas().MainForm;
        owner = main && main->isVisible() ? main : nullptr;
    }
    d.OwnerPending = true;
    d.PendingOwnerHandle = owner;
    return owner;
}

namespace {
// The parent of a new form: the pending owner (consumed here), else the main window, else Owner.
QWidget* takeParent(QWidget* owner) {
    auto& d = AppWinFixDatas();
    if (d.OwnerPending) {
        d.OwnerPending = false;
        QWidget* pending = d.PendingOwnerHandle;
        d.PendingOwnerHandle = nullptr;
        return pending;
    }
    if (QWidget* main = MirezaDatas().MainForm) return main;
    return owner;
}
QWidget* pendingOwner() {
    const auto& d = AppWinFixDatas();
    return d.OwnerPending ? d.PendingOwnerHandle.data() : nullptr;
}
}  // namespace

TSizeForm::TSizeForm(QWidget* Owner) : QDialog(nullptr) {
    UseOwnerHandle = pendingOwner();
    setParent(takeParent(Owner), windowFlags() | Qt::Dialog);
    FitToTextOnEveryShow(this);
}

void TSizeForm::ApplyWindowSizeChangeType() {
    if (WindowSizeChangeType == 0) {
        setFixedSize(size());
    } else if (WindowSizeChangeType == 1) {
        setFixedHeight(height());
    }
}

void TSizeForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ApplyWindowSizeChangeType();
}

// ---- The shortcut block while a dialog is active

bool Hook_Unenable(QObject* Receiver, QEvent* Event) {
    if (!Event || Event->type() != QEvent::Shortcut || !Receiver) return false;
    QWidget* main = MirezaDatas().MainForm;
    if (!main) return false;
    auto ownedByMain = [main](QObject* o) {
        auto* w = qobject_cast<QWidget*>(o);
        return w && w->window() == main;
    };
    if (auto* action = qobject_cast<QAction*>(Receiver)) {
        for (QObject* o : action->associatedObjects())
            if (ownedByMain(o)) return true;
        return ownedByMain(action->parent());
    }
    if (auto* shortcut = qobject_cast<QShortcut*>(Receiver)) return ownedByMain(shortcut->parent());
    return false;
}

namespace {
class HookFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override { return Hook_Unenable(watched, event); }
};
int& hookCount() {
    static int count = 0;
    return count;
}
HookFilter* hookFilter() {
    static HookFilter* filter = new HookFilter;
    return filter;
}
void addHook() {
    if (hookCount()++ == 0 && qApp) qApp->installEventFilter(hookFilter());
}
void removeHook() {
    if (hookCount() > 0 && --hookCount() == 0 && qApp) qApp->removeEventFilter(hookFilter());
}
}  // namespace

// ---- Dialogs

QRect PosSizeRect(const QRect& Ref, const TPosSize& P) {
    const int left = P.Left ? Ref.left() - *P.Left : Ref.left() + 40;
    const int top = P.Top ? Ref.top() - *P.Top : Ref.top() + 60;
    return {left, top, P.Width, P.Height};
}

QRect StoredPosSizeRect(const QRect& Ref, TPosSize P, const QSize& Default, const QRect& Area) {
    if (P.Width <= 0 || P.Width > Area.width()) P.Width = Default.width();
    if (P.Height <= 0 || P.Height > Area.height()) P.Height = Default.height();
    const QRect stored = PosSizeRect(Ref, P);
    if (stored.intersects(Area)) return stored;
    P.Left.reset();
    P.Top.reset();
    return PosSizeRect(Ref, P);
}

TDlgForm::TDlgForm(QWidget* Owner) : TExForm(Owner) {}

TDlgForm::~TDlgForm() {
    if (hookEntries_ > 0) removeHook();
    // The form's own part is gone, but the widget's destruction still moves the focus and takes the
    // controls down: their signals (an edited name box finishing, a list's current item) must not run
    // the form's slots any more.
    for (QObject* child : findChildren<QObject*>()) QObject::disconnect(child, nullptr, this, nullptr);
}

void TDlgForm::changeEvent(QEvent* event) {
    TExForm::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    if (isActiveWindow()) {
        addHook();
        ++hookEntries_;
    } else if (hookEntries_ > 0) {
        removeHook();
        --hookEntries_;
    }
}

void TDlgForm::SetSelfRegPath(const QString& KeyName) {
    SelfRegPath = MirezaRegis().ControlsPath + KeyName + u'\\';
    SelfRegPath_Common = SelfRegPath + QStringLiteral("Common\\");
    SelfRegPath_PosSize = SelfRegPath + QStringLiteral("PosSize\\");
}

QString TDlgForm::posSizeKey(const QString& showTypeName) const {
    return showTypeName.isEmpty() ? SelfRegPath_PosSize : SelfRegPath_PosSize + showTypeName + u'\\';
}

QWidget* TDlgForm::reference() const {
    if (StandardForm) return StandardForm;
    return MirezaDatas().MainForm;
}

void TDlgForm::ReadPosSize(const QString& ShowTypeName, int32_t DefaultWidth, int32_t DefaultHeight, bool FitWidth,
                           bool FitHeight) {
    TRegistry* reg = AppRegistry();
    QWidget* ref = reference();
    if (!reg || !ref || !reg->OpenKey(posSizeKey(ShowTypeName), true)) return;
    TPosSize p;
    if (reg->ValueExists(QStringLiteral("Left"))) p.Left = reg->ReadInteger(QStringLiteral("Left"));
    if (reg->ValueExists(QStringLiteral("Top"))) p.Top = reg->ReadInteger(QStringLiteral("Top"));
    p.Width = IntegerRead(QStringLiteral("Width"), DefaultWidth);
    p.Height = IntegerRead(QStringLiteral("Height"), DefaultHeight);
    QRect area;
    GetScreenClientRect(area);
    const QRect r = StoredPosSizeRect(GetWindowRect(ref), p, QSize(DefaultWidth, DefaultHeight), area);
    move(r.topLeft());
    resize(r.size());
    AdjustPos_Size(this, FitWidth, FitHeight);
    // A window made but not yet framed by the window manager (placed while it shows) takes a move as
    // the place of its client area, while the stored place is the frame's: without this it would
    // open higher by its title bar each time. Its frame will be as wide as the reference window's.
    if (testAttribute(Qt::WA_WState_Created) && frameGeometry() == geometry()) {
        const QWidget* refWindow = ref->window();
        move(pos() + (refWindow->geometry().topLeft() - refWindow->frameGeometry().topLeft()));
    }
}

void TDlgForm::WritePosSize(const QString& ShowTypeName) {
    TRegistry* reg = AppRegistry();
    if (!reg || !StandardForm || !reg->OpenKey(posSizeKey(ShowTypeName), true)) return;
    const QRect ref = GetWindowRect(StandardForm);
    const QRect self = GetWindowRect(this);
    reg->WriteInteger(QStringLiteral("Left"), ref.left() - self.left());
    reg->WriteInteger(QStringLiteral("Top"), ref.top() - self.top());
    reg->WriteInteger(QStringLiteral("Width"), width());
    reg->WriteInteger(QStringLiteral("Height"), height());
}

void TDlgForm::CenterOnDialogParentOnce() {
    if (Opened) return;
    SetPosOnControl(this, DialogParent);
    Opened = true;
}

// ---- The main window

void TCustomMainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    const auto old = static_cast<QWindowStateChangeEvent*>(event)->oldState();
    if (isMinimized() && !(old & Qt::WindowMinimized)) {
        if (OnMinimize) OnMinimize();
    } else if (!isMinimized() && (old & Qt::WindowMinimized)) {
        if (OnRestore) OnRestore();
    }
}
