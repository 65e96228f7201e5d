/*
 * Moves a document window that shows one part of a large file to another part. Pure functions turn
 * the current offset, part size and modifiers into a new offset, with -1 for nowhere to go. The
 * form's move commands take a guard, check that window and file are ready, and pass the offset to
 * the main window, which opens the part. Strip controls reach them through an event filter on
 * mouse release, menu items through a permission check. The guard's flag is shared by all windows,
 * so moves do not nest.
 */
#include "ChildEditorF_Part.h"

#include "ChildEditorF.h"
#include "fileio/File_PartOpenF.h"
#include "ChildEditorF_Commands.h"

#include "editor/editing/EditorsControl.h"
#include "editor/view/Editors_Jump.h"
#include "foundation/M_FileUtils.h"
#include "foundation/M_Files.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_UiHelpers.h"
#include "foundation/Mireza_Utils.h"
#include "shell/EditorMainF.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <functional>

// Adding one byte less than a MiB before the division lifts a remainder to the next MiB and leaves
// a whole MiB alone: 1 gives 1048576, 1048576 stays, 1048577 gives 2097152.
int64_t RoundUpToMiB(int64_t X) {
    return ((X + (PartMiB - 1)) / PartMiB) * PartMiB;
}

// The eighth is rounded down before it is multiplied, so the steps are equally long. In a file of
// 100 MiB an eighth is 12.5 MiB, taken as 12, and N = 4 gives 48 MiB, not 50. Below 8 MiB the step
// is 0 and every N gives the start of the file.
int64_t FilePart8Offset(int64_t FileSize, int32_t N) {
    return ((FileSize / 8) / PartMiB) * PartMiB * N;
}

int64_t PriorPartOffset(int64_t OffSet, int64_t ReadSize, int32_t Multiplier) {
    // Only one part size decides whether a move is refused; the multiplied distance is clamped to
    // 0 instead. With an offset of 10 MiB, parts of 4 MiB and a multiplier of 3, 10 - 12 is
    // negative and the move lands on 0.
    if (OffSet - ReadSize < 0) return -1;
    return std::max<int64_t>(0, RoundUpToMiB(OffSet - ReadSize * Multiplier));
}

namespace {
// The start of the last part of a file of FileSize bytes.
int64_t LastPartOffset(int64_t ReadSize, int64_t FileSize) {
    // Rounding up keeps the part within ReadSize of the end, so it may be shorter than ReadSize
    // but leaves no bytes after it. For 10.5 MiB read in parts of 4 MiB, 6.5 becomes 7 and the
    // last part holds 3.5 MiB. A file smaller than one part gives 0.
    return std::max<int64_t>(0, RoundUpToMiB(FileSize - ReadSize));
}
} // namespace

int64_t NextPartOffset(int64_t OffSet, int64_t ReadSize, int64_t FileSize, int32_t Multiplier, bool ReReadLast) {
    // A part that already reaches the end has no next part: a move would read past the end.
    if (OffSet + ReadSize >= FileSize) return ReReadLast ? LastPartOffset(ReadSize, FileSize) : -1;
    const int64_t offset = RoundUpToMiB(OffSet + ReadSize * Multiplier);
    // A full part must still fit at the new offset, else the move falls back to the last part.
    // With 20 MiB, parts of 4 MiB and an offset of 4, a multiplier of 1 gives 8, while 5 gives 24
    // and so falls back to 16.
    if (offset + ReadSize > FileSize) return LastPartOffset(ReadSize, FileSize);
    return offset;
}

int64_t EndPartOffset(int64_t OffSet, int64_t ReadSize, int64_t FileSize) {
    if (OffSet + ReadSize >= FileSize) return -1;
    return LastPartOffset(ReadSize, FileSize);
}

TPartButtonAction PartButtonAction(TPartButton Button, Qt::KeyboardModifiers Shift) {
    // Other bits, such as the keypad modifier, are dropped so that they cannot spoil the exact
    // comparisons below.
    const Qt::KeyboardModifiers keys = Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                                                Qt::MetaModifier);
    // The comparisons are for equality, so Shift+Ctrl does not count as Ctrl too and at most one
    // of the three is true. Shift alone, or a combination with Alt or Meta, matches none and the
    // action stays pbaNone.
    const bool none = keys == Qt::NoModifier, ctrl = keys == Qt::ControlModifier,
               shiftCtrl = keys == (Qt::ShiftModifier | Qt::ControlModifier);
    const auto eighth = [](int32_t n) {
        TPartButtonAction a;
        a.Kind = TPartButtonAction::pbaEighth;
        a.Eighth = n;
        return a;
    };
    TPartButtonAction a;
    switch (Button) {
    case pbTop:
        if (none) a.Kind = TPartButtonAction::pbaTop;
        // The outer buttons have one neighbour each: Ctrl goes from the top to eighth 1,
        // Shift+Ctrl from the end back to eighth 7.
        if (ctrl) a = eighth(1);
        break;
    case pbEnd:
        if (none) a.Kind = TPartButtonAction::pbaEnd;
        if (shiftCtrl) a = eighth(7);
        break;
    default: {
        // 1/4, 1/2, 3/4: their eighth, one toward the end with Ctrl, one toward the start with Shift+Ctrl.
        const int32_t base = 2 * int32_t(Button);
        // The enum value counts quarters, so doubling it gives eighths: pb4_3 is 3 and means
        // eighth 6, Ctrl makes it 7 and Shift+Ctrl 5. Reordering TPartButton would break this.
        if (none) a = eighth(base);
        if (ctrl) a = eighth(base + 1);
        if (shiftCtrl) a = eighth(base - 1);
        break;
    }
    }
    return a;
}

bool& FilePartMoving() {
    static bool moving = false;
    return moving;
}

namespace {

// Marks a strip move as running for its lifetime; Refused when another one runs.
struct TPartMove {
    // Member initializers run before the constructor body, so Refused takes the flag's value from
    // before this guard sets it. Read after the write, it would refuse every move.
    bool Refused = FilePartMoving();
    TPartMove() { FilePartMoving() = true; }
    ~TPartMove() {
        // A refused guard leaves the flag set, because it belongs to the outer move that is still
        // running.
        if (!Refused) FilePartMoving() = false;
    }
};

// Runs Handler for mouse releases (with their modifiers) and clicks on the watched strip controls.
class TStripWatcher : public QObject {
public:
    using THandler = std::function<void(QObject*, Qt::KeyboardModifiers)>;
    TStripWatcher(QObject* Parent, THandler Handler) : QObject(Parent), handler_(std::move(Handler)) {}

protected:
    // Returning true for a push button keeps the release from it, so it emits no click of its own
    // and the command runs once. Labels, and events that are not handled here, go on to the
    // control as usual.
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() != QEvent::MouseButtonRelease) return false;
        auto* w = qobject_cast<QWidget*>(Watched);
        const auto* m = static_cast<QMouseEvent*>(Event);
        // A release after dragging off the control cancels the command, as with an ordinary
        // button.
        if (!w || !w->rect().contains(m->position().toPoint())) return false;
        const Qt::KeyboardModifiers shift = m->modifiers();
        // The button looks released before the command runs.
        if (auto* b = qobject_cast<QPushButton*>(w)) b->setDown(false);
        handler_(Watched, shift);
        return qobject_cast<QPushButton*>(w) != nullptr;
    }

private:
    THandler handler_;
};

} // namespace

bool TChildEditorForm::FilePartReady(bool NeedEditor) {
    repaint();
    if (NeedEditor && !ChildEditor) return false;
    // A read size of -1 means that the window does not show a part. The file itself is asked about
    // last, after the window's own fields have passed.
    if (ChildPartReadSize == -1) return false;
    return CanOpenFile_Msg(ChildPartOriginalFileName, MirezaDatas().DoBeeping, this);
}

void TChildEditorForm::OpenFilePartTop() {
    // The guard must be a named local: it has to live until the function returns, so that the flag
    // covers the opening of the part too.
    const TPartMove move;
    if (move.Refused || !FilePartReady(true)) return;
    if (ChildPartOffSet != 0) OpenFilePart(0);
}

void TChildEditorForm::FilePart8_N(int32_t N) {
    const TPartMove move;
    // No editor is demanded here, but OpenFilePart still returns without one.
    if (move.Refused || !FilePartReady(false)) return;
    const int64_t offset = FilePart8Offset(ChildFileSize, N);
    // Opening the offset already shown would only read the same part again, as for each eighth of
    // a file below 8 MiB when its first part is shown.
    if (offset != ChildPartOffSet) OpenFilePart(offset);
}

void TChildEditorForm::OpenFilePartEnd() {
    const TPartMove move;
    if (move.Refused || !FilePartReady(true)) return;
    // The size is fetched for this move, unlike FilePart8_N, which works from the stored
    // ChildFileSize.
    const int64_t offset = EndPartOffset(ChildPartOffSet, ChildPartReadSize, FileSize64From(ChildPartOriginalFileName));
    if (offset >= 0) OpenFilePart(offset);
}

void TChildEditorForm::FilePriorBtnMouseUp(Qt::KeyboardModifiers Shift) {
    const TPartMove move;
    if (move.Refused || !FilePartReady(true)) return;
    const int64_t offset = PriorPartOffset(ChildPartOffSet, ChildPartReadSize, GetOpenFilePartNumFrom(Shift));
    if (offset >= 0) OpenFilePart(offset);
}

void TChildEditorForm::FileNextBtnMouseUp(Qt::KeyboardModifiers Shift) {
    const TPartMove move;
    if (move.Refused || !FilePartReady(true)) return;
    // The last argument makes a window that already reaches the end open the last part again,
    // where OpenFilePartEnd gets -1 and does nothing.
    const int64_t offset = NextPartOffset(ChildPartOffSet, ChildPartReadSize, FileSize64From(ChildPartOriginalFileName),
                                          GetOpenFilePartNumFrom(Shift), true);
    if (offset >= 0) OpenFilePart(offset);
}

void TChildEditorForm::FilePartBtnMouseUp(uint8_t Button, Qt::KeyboardModifiers Shift) {
    const TPartButtonAction a = PartButtonAction(TPartButton(Button), Shift);
    switch (a.Kind) {
    case TPartButtonAction::pbaTop: OpenFilePartTop(); break;
    case TPartButtonAction::pbaEnd: OpenFilePartEnd(); break;
    case TPartButtonAction::pbaEighth: FilePart8_N(a.Eighth); break;
    case TPartButtonAction::pbaNone: break;
    }
}

void TChildEditorForm::OpenFilePart(int64_t AOffSet) {
    TEditorMainForm* main = EditorMainForm();
    if (!ChildEditor || !main) return;
    main->OpenFilePart(ChildPartOriginalFileName, ChildPartUseFileName, ChildWorkFileCharCodeType, ChildEncodeUTF8,
                       Common()->C_CurrentCharCode, ChildLineEndCodeSet, ChildPartCtrlCodeSet,
                       ChildPartIsInvalidLineEndCode, AOffSet, ChildPartReadSize, ChildPartWF_CharNum,
                       ChildPartWF_CharNumDefine);
    // The editor is tested again after the main window's call, so the labels are updated only if
    // there still is one.
    if (ChildEditor) ShowPartFileLabels();
}

void TChildEditorForm::CHI_FileOpenPartItemClick() {
    Forward(cgBusy, 0, nullptr, [](TEditorMainForm& m) { m.FilePartOpen_Do(fposChild); });
}

void TChildEditorForm::CHI_FileViewItemClick() {
    Forward(cgBusy, 0, nullptr, [](TEditorMainForm& m) { m.FileView_Do(fposChild_View); });
}

void TChildEditorForm::CHI_OpenFilePartTopItemClick() {
    if (CommandAllowed(cgBusy, 0)) OpenFilePartTop();
}

// Prior and next ask for permission with cgWindow, top and end with cgBusy. Without a mouse event
// there are no modifiers, so the plain distance applies.
void TChildEditorForm::CHI_OpenFilePartPriorItemClick() {
    if (CommandAllowed(cgWindow, 0)) FilePriorBtnMouseUp(Qt::NoModifier);
}

void TChildEditorForm::CHI_OpenFilePartNextItemClick() {
    if (CommandAllowed(cgWindow, 0)) FileNextBtnMouseUp(Qt::NoModifier);
}

void TChildEditorForm::CHI_OpenFilePartEndItemClick() {
    if (CommandAllowed(cgBusy, 0)) OpenFilePartEnd();
}

void TChildEditorForm::CHI_ShowFileOpeBtnsItemClick() {
    if (!CommandAllowed(cgBusy, cmU) || ChildPartReadSize == -1) return;
    ShowBtnsLabelClick();
}

void TChildEditorForm::ShowBtnsLabelClick() {
    // The flag is the real state; the menu check and the buttons follow it. The menu item is
    // connected to triggered, which setChecked does not emit, so setting the check cannot call
    // back into this toggle.
    CHI_ShowFileOpeBtnsChecked = !CHI_ShowFileOpeBtnsChecked;
    if (QAction* a = ChildMenuItem(QStringLiteral("CHI_ShowFileOpeBtnsItem"))) a->setChecked(CHI_ShowFileOpeBtnsChecked);
    SetFileBtns();
}

void TChildEditorForm::MoveFileCenterBtnClick() {
    if (!ChildEditor) return;
    ReportErrors("ChildEditorF", "MoveFileCenterBtnClick", this, [this] {
        // The middle is that of the lines loaded in the editor, so no other part is read.
        if (TCustomEditor* pane = ChildEditor->ActiveEditor()) JumpA(pane, 0, pane->FCommon->C_LastLine / 2);
    });
}

void TChildEditorForm::MakeFilePartMenu() {
    // The File menu's "部分ファイル操作(&E)", shown only for a part of a file.
    if (QAction* file = ChildMenuItem(QStringLiteral("CHI_FileItem")); file && file->menu()) {
        auto* sub = new QMenu(QStringLiteral("部分ファイル操作(&E)"), file->menu());
        sub->setObjectName(QStringLiteral("CHI_OpenFilePartAMenu"));
        // With fewer than four actions value(3) is null, and inserting before null appends the
        // submenu.
        QAction* subItem = file->menu()->insertMenu(file->menu()->actions().value(3), sub);
        subItem->setObjectName(QStringLiteral("CHI_OpenFilePartAItem"));
        FMenuItemsByName.insert(subItem->objectName(), subItem);
        const struct {
            const char* Name;
            const char* Caption;
            void (TChildEditorForm::*Handler)();
        } rows[] = {{"CHI_OpenFilePartTopItem", "ファイル先頭の部分(&T)", &TChildEditorForm::CHI_OpenFilePartTopItemClick},
                    {"CHI_OpenFilePartPriorItem", "ファイルの前の部分(&P)", &TChildEditorForm::CHI_OpenFilePartPriorItemClick},
                    {"CHI_OpenFilePartNextItem", "ファイルの次の部分(&N)", &TChildEditorForm::CHI_OpenFilePartNextItemClick},
                    {"CHI_OpenFilePartEndItem", "ファイル最後の部分(&E)", &TChildEditorForm::CHI_OpenFilePartEndItemClick},
                    {"CHI_ShowFileOpeBtnsItem", "ファイル操作ボタン表示(&S)", &TChildEditorForm::CHI_ShowFileOpeBtnsItemClick}};
        for (const auto& r : rows) {
            QAction* a = sub->addAction(QString::fromUtf8(r.Caption));
            a->setObjectName(QString::fromUtf8(r.Name));
            // The member pointer is copied because the table is a local, gone by the time the item
            // is triggered.
            const auto handler = r.Handler;
            connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
            FMenuItemsByName.insert(a->objectName(), a);
        }
        QAction* show = FMenuItemsByName.value(QStringLiteral("CHI_ShowFileOpeBtnsItem"));
        show->setCheckable(true);
        connect(sub, &QMenu::aboutToShow, this, [this, show] { show->setChecked(CHI_ShowFileOpeBtnsChecked); });
        // Hidden until ShowFilePartMenu finds that a part is shown.
        subItem->setVisible(false);
    }
    // The strip's buttons act on release, with the modifiers held then.
    auto* watcher = new TStripWatcher(this, [this](QObject* Control, Qt::KeyboardModifiers Shift) {
        const QString name = Control->objectName();
        static const QStringList positions{QStringLiteral("FileTopBtn"), QStringLiteral("File4_1Btn"),
                                           QStringLiteral("File2_1Btn"), QStringLiteral("File4_3Btn"),
                                           QStringLiteral("FileEndBtn")};
        // The index is passed on as a TPartButton, so the list must keep the enum's order:
        // File2_1Btn is at 2, which is pb2_1.
        if (const qsizetype i = positions.indexOf(name); i >= 0)
            FilePartBtnMouseUp(uint8_t(i), Shift);
        else if (name == QLatin1String("FilePriorBtn"))
            FilePriorBtnMouseUp(Shift);
        else if (name == QLatin1String("FileNextBtn"))
            FileNextBtnMouseUp(Shift);
        else if (name == QLatin1String("FileSetBtn")) {
            CHI_FileOpenPartItemClick();
        } else if (name == QLatin1String("MoveFileTopBtn"))
            CHI_MoveFileTopItemClick();
        else if (name == QLatin1String("MoveFileCenterBtn"))
            MoveFileCenterBtnClick();
        else if (name == QLatin1String("MoveFileEndBtn"))
            CHI_MoveFileEndItemClick();
        else if (name == QLatin1String("CloseBtn") || name == QLatin1String("TextLabel"))
            CHI_CloseWindowItemClick();
        else if (name == QLatin1String("ShowBtnsLabel"))
            ShowBtnsLabelClick();
    });
    for (QPushButton* b : FileBtns)
        b->installEventFilter(watcher);
    for (QLabel* l : {TextLabel, ShowBtnsLabel})
        if (l) l->installEventFilter(watcher);
    SetLabelButtonLooks(TextLabel, TLabelButtonKind::lbText);
    // The look asks for the flag through a callback, so it needs no copy that could go stale.
    SetLabelButtonLooks(ShowBtnsLabel, TLabelButtonKind::lbShowBtns, [this] { return CHI_ShowFileOpeBtnsChecked; });
}

void TChildEditorForm::ShowFilePartMenu() {
    if (QAction* a = ChildMenuItem(QStringLiteral("CHI_OpenFilePartAItem"))) a->setVisible(ChildPartReadSize != -1);
}
