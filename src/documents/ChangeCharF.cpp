/*
 * Runs the modeless character conversion dialog: it builds the controls, keeps the last choice in
 * the registry and hands the active pane's selection to ChangeCharType. Showing or reactivating
 * the window goes through DoShowSelf, which takes the current target, reads the stored choice and
 * sets the controls from it, in that order. The 実行 button goes the other way: Execute takes the
 * target again, settles the undo question and raises AppWorking, then DidExecute reads the
 * controls, checks the selection, asks, stores the choice and converts. ChangeCharResult tells
 * Execute whether it may close the dialog afterwards.
 */
#include "ChangeCharF.h"

#include "MethodDlgFrame.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "editor/editing/EditorsControl.h"
#include "editor/editing/Editors_CharConv.h"
#include "editor/store/Editors.h"
#include "foundation/M_FileNames.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Datas.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "shell/EditorMainF.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The class behind each check box by index: box 0 is ccAlphaLarge, box 6 is ccBracket. The order
// must match the captions and object names in the constructor, because both directions between
// CharChecks and ChangeSet go through this table.
constexpr TChangeChar kBoxClasses[7] = {ccAlphaLarge, ccAlphaSmall, ccNumber, ccSpace,
                                        ccSymbol,     ccComma,      ccBracket};

// True for the two conversions that work by character class; for the other eight kinds the class
// boxes are ignored and ChangeSet stays empty.
bool WidthKind(TChangeCharType Kind) { return Kind == ctHankaku_Zenkaku || Kind == ctZenkaku_Hankaku; }

} // namespace

// The slot is returned by reference so that the opener can store the dialog in it; the constructor
// does not fill it, but the destructor clears it.
TChangeCharForm*& ChangeCharForm() {
    static TChangeCharForm* form = nullptr;
    return form;
}

TChangeCharForm::TChangeCharForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("ChangeCharForm"));
    SetSelfRegPath(QStringLiteral("ChangeChar"));
    TempCaption = QStringLiteral("文字変換");
    WindowSizeChangeType = 1;
    // Closing destroys the object, so the next opening builds a new dialog, and whatever should
    // last must be in the registry by then.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("対象ファイル："), this));
    auto* name = new QLabel(this);
    name->setObjectName(QStringLiteral("FileNameLabel"));
    top->addWidget(name, 1);
    layout->addLayout(top);

    auto* middle = new QHBoxLayout;
    auto* kinds = new QGridLayout;
    const char16_t* const kindCaptions[10] = {
        u"&W 半角 -> 全角",       u"&S 全角 -> 半角",           u"&Z 小文字 -> 大文字",
        u"&E 大文字 -> 小文字",   u"&D カタカナ -> ひらがな",   u"&X ひらがな -> カタカナ",
        u"&R 半角カタカナ -> 全角カタカナ", u"&F 全角カタカナ -> 半角カタカナ", u"&C  タブ -> スペース",
        u"&T スペース -> タブ"};
    const char* const kindNames[10] = {"Hankaku_ZenkakuRadio", "Zenkaku_HankakuRadio", "Small_LargeRadio",
                                       "Large_SmallRadio", "Katakana_HiraganaRadio", "Hiragana_KatakanaRadio",
                                       "Katakana_Hankaku_ZenkakuRadio", "Katakana_Zenkaku_HankakuRadio",
                                       "Tab_SpaceRadio", "Space_TabRadio"};
    // Index i is both the place in KindRadios and the number of the kind, so captions, names and
    // the enumeration must stay in step. The grid fills downwards in fives: i = 7 lands in row 2
    // of column 1.
    for (int i = 0; i < 10; ++i) {
        auto* r = new QRadioButton(QString::fromUtf16(kindCaptions[i]), this);
        r->setObjectName(QString::fromLatin1(kindNames[i]));
        kinds->addWidget(r, i % 5, i / 5);
        KindRadios[size_t(i)] = r;
        // setChecked does not send clicked, so code that picks a kind has to call SetCharKindGroup
        // itself, as Set_Controls_From_ChangeType_ChangeSet does.
        connect(r, &QRadioButton::clicked, this, [this] { SetCharKindGroup(); });
    }
    middle->addLayout(kinds, 1);
    auto* group = new QGroupBox(QStringLiteral(" 半角 <-> 全角-文字 "), this);
    group->setObjectName(QStringLiteral("CharKindGroup"));
    auto* groupLayout = new QVBoxLayout(group);
    const char16_t* const classCaptions[7] = {u"&G ｱﾙﾌｧﾍﾞｯﾄ(大)", u"&V ｱﾙﾌｧﾍﾞｯﾄ(小)", u"&Y 数字", u"&H スペース",
                                              u"&B 記号", u"&U 句読点", u"&J かっこ"};
    const char* const classNames[7] = {"AlphaLargeCheck", "AlphaSmallCheck", "NumberCheck", "SpaceCheck",
                                       "SymbolCheck",     "CommaCheck",      "BracketCheck"};
    for (int i = 0; i < 7; ++i) {
        auto* c = new QCheckBox(QString::fromUtf16(classCaptions[i]), group);
        c->setObjectName(QString::fromLatin1(classNames[i]));
        groupLayout->addWidget(c);
        CharChecks[size_t(i)] = c;
    }
    AllSetBtn = new QPushButton(QStringLiteral("全部設定(&N)"), group);
    AllSetBtn->setObjectName(QStringLiteral("AllSetBtn"));
    groupLayout->addWidget(AllSetBtn);
    connect(AllSetBtn, &QPushButton::clicked, this, [this] {
        // The button flips a remembered flag and does not look at the boxes: the first press ticks
        // all seven and the second clears them, whatever was changed by hand in between.
        AllSet = !AllSet;
        for (QCheckBox* c : CharChecks) c->setChecked(AllSet);
    });
    middle->addWidget(group);
    layout->addLayout(middle, 1);

    auto* bottom = new QHBoxLayout;
    CloseWithExecCheck = new QCheckBox(QStringLiteral("実行で閉じる(&L)"), this);
    CloseWithExecCheck->setObjectName(QStringLiteral("CloseWithExecCheck"));
    UndoableCheck = new QCheckBox(QStringLiteral("Undo(&O)"), this);
    UndoableCheck->setObjectName(QStringLiteral("UndoableCheck"));
    UndoableCheck->setChecked(true);
    connect(UndoableCheck, &QCheckBox::clicked, this, [this] { SetCaption_UndoableCheck(); });
    ExecuteBtn = new QPushButton(QStringLiteral("実行(&/)"), this);
    ExecuteBtn->setObjectName(QStringLiteral("ExecuteBtn"));
    CloseBtn = new QPushButton(QStringLiteral("閉じる"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    auto* help = new QPushButton(QStringLiteral("ヘルプﾟ"), this);
    help->setObjectName(QStringLiteral("HelpBtn"));
    bottom->addWidget(CloseWithExecCheck);
    bottom->addWidget(UndoableCheck);
    bottom->addStretch(1);
    bottom->addWidget(ExecuteBtn);
    bottom->addWidget(CloseBtn);
    bottom->addWidget(help);
    layout->addLayout(bottom);
    connect(ExecuteBtn, &QPushButton::clicked, this, [this] { Execute(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] {
        ChangeCharResult = false;
        close();
    });
    const auto showHelp = [this] {
        repaint();
        DoShowHelp(60302000);
    };
    connect(help, &QPushButton::clicked, this, showHelp);
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this, showHelp);
}

TChangeCharForm::~TChangeCharForm() {
    // The slot is cleared only while it still points here, so a new dialog opened before this
    // one's deferred deletion keeps its place.
    if (ChangeCharForm() == this) ChangeCharForm() = nullptr;
}

// The target pointer is borrowed from the main window and is taken again before each run, because
// documents can be switched or closed while this modeless dialog stays open. Without a main window
// it becomes null, which Execute and DidExecute test for.
void TChangeCharForm::SetFileName() {
    TEditorMainForm* main = EditorMainForm();
    UseEditors = main ? main->GetEditors() : nullptr;
    UseEditorsType = main ? main->EditorsType : 0;
    if (auto* name = findChild<QLabel*>(QStringLiteral("FileNameLabel"))) name->setText(GetActiveFileName());
}

void TChangeCharForm::DoShowSelf() {
    SetFileName();
    RegisRead();
    Set_Controls_From_ChangeType_ChangeSet();
}

void TChangeCharForm::RegisRead() {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    ReportErrors("ChangeCharF", "RegisRead", this, [&] {
        if (!reg->OpenKey(SelfRegPath_Common, true)) return;
        const auto readInt = [&](const QString& n, int32_t d) { return reg->ValueExists(n) ? reg->ReadInteger(n) : d; };
        const auto readBool = [&](const QString& n, bool d) { return reg->ValueExists(n) ? reg->ReadBool(n) : d; };
        const int32_t type = readInt(QStringLiteral("ChangeType"), 0);
        // The number is used as an index into KindRadios, so a stored value outside 0 to 9 falls
        // back to the first kind.
        ChangeType = TChangeCharType(type >= 0 && type <= 9 ? type : 0);
        ChangeSet = TChangeChars::FromRaw(uint8_t(readInt(QStringLiteral("ChangeSet"), 0)));
        UndoableCheck->setChecked(readBool(QStringLiteral("Undoable"), true));
        CloseWithExecCheck->setChecked(readBool(QStringLiteral("DoCloseWithExec"), false));
        reg->CloseKey();
    });
}

void TChangeCharForm::RegisWrite() {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    ReportErrors("ChangeCharF", "RegisWrite", this, [&] {
        reg->DeleteKey(SelfRegPath_Common);
        if (!reg->OpenKey(SelfRegPath_Common, true)) return;
        reg->WriteInteger(QStringLiteral("ChangeType"), ChangeType);
        reg->WriteInteger(QStringLiteral("ChangeSet"), ChangeSet.ToRaw());
        reg->CloseKey();
    });
}

// Opens the key without deleting it, unlike RegisWrite, so the kind and the classes stored beside
// the two flags survive.
void TChangeCharForm::RegisWrite_Checks() {
    TRegistry* reg = AppRegistry();
    if (!reg) return;
    ReportErrors("ChangeCharF", "RegisWrite_Checks", this, [&] {
        if (!reg->OpenKey(SelfRegPath_Common, true)) return;
        reg->WriteBool(QStringLiteral("Undoable"), UndoableCheck->isChecked());
        reg->WriteBool(QStringLiteral("DoCloseWithExec"), CloseWithExecCheck->isChecked());
        reg->CloseKey();
    });
}

// Boxes are ticked here but not cleared: a class missing from ChangeSet leaves its box as it is.
// After a kana conversion has stored an empty set, the ticks are therefore still there for the
// next width conversion.
void TChangeCharForm::Set_Controls_From_ChangeType_ChangeSet() {
    for (size_t i = 0; i < CharChecks.size(); ++i)
        if (ChangeSet.Contains(kBoxClasses[i])) CharChecks[i]->setChecked(true);
    KindRadios[ChangeType]->setChecked(true);
    SetCharKindGroup();
}

// The reverse of Set_Controls_From_ChangeType_ChangeSet. The first width kind with 数字 and かっこ
// ticked gives ccNumber and ccBracket; a tab conversion gives an empty set even with ticks left in
// the disabled boxes.
void TChangeCharForm::Set_ChangeType_ChangeSet() {
    for (size_t i = 0; i < KindRadios.size(); ++i)
        if (KindRadios[i]->isChecked()) ChangeType = TChangeCharType(i);
    ChangeSet = {};
    if (WidthKind(ChangeType))
        for (size_t i = 0; i < CharChecks.size(); ++i)
            if (CharChecks[i]->isChecked()) ChangeSet.Include(kBoxClasses[i]);
}

void TChangeCharForm::SetCharKindGroup() {
    // Reads the radios and not ChangeType, which follows a click only when the conversion is
    // executed.
    const bool on = KindRadios[0]->isChecked() || KindRadios[1]->isChecked();
    for (QCheckBox* c : CharChecks) c->setEnabled(on);
    AllSetBtn->setEnabled(on);
}

void TChangeCharForm::SetCaption_UndoableCheck() {
    setWindowTitle(GetCaption(UndoableCheck->isChecked() ? QStringLiteral("文字変換")
                                                         : QStringLiteral("文字変換（Undo不可）")));
}

namespace {
// The target's folder and file name on two lines.
QString TargetName(const TEditors* Editors) {
    const TCommonData* c = Editors ? Editors->CommonDatas() : nullptr;
    return c ? GetMsg_Dir_FileName(c->C_CurrentFileName) : QString();
}
} // namespace

bool TChangeCharForm::DoChangeCharTypeDoNotUndoing() {
    const QString text =
        TargetName(UseEditors) + kCrLf + kCrLf + QStringLiteral("文字変換（Undo不可）") + kCrLf + kCrLf +
        QStringLiteral("実行すると元に戻すこと（Undo）ができなくなります。") + kCrLf +
        QStringLiteral("今までのUndo、Redoもすべて無効になります。") + kCrLf + kCrLf +
        QStringLiteral("　　　文字変換しても元に戻すことができるようにするには") + kCrLf +
        QStringLiteral("　　　[Undo]チェックボックスにチェックをつけてください。") + kCrLf + kCrLf +
        QStringLiteral("それでも選択範囲のテキストを文字変換しますか？");
    // No is the default button, so the undo history is not given up by a hasty confirmation.
    return MessageDlgCenterPos(text, mtConfirmation, mbYesNo, mbNo, this) == mrYes;
}

void TChangeCharForm::Execute() {
    repaint();
    SetFileName();
    // The warning about lost undo replaces the ordinary question: after a Yes there, DidExecute
    // gets false and does not ask a second time.
    bool confirm = true;
    if (!UndoableCheck->isChecked()) {
        if (!UseEditors) return;
        if (!DoChangeCharTypeDoNotUndoing()) return;
        confirm = false;
    }
    ChangeCharDatas().ChangeCharUndoable = UndoableCheck->isChecked();
    MirezaDatas().AppWorking = true;
    // A disabled dialog takes no clicks while the conversion runs; with 実行で閉じる ticked it stays
    // enabled.
    const bool keepEnabled = CloseWithExecCheck->isChecked();
    if (!keepEnabled) setEnabled(false);
    // Takes both settings back when the inner block ends, also after an exception. The block ends
    // before close() below, so the dialog closes enabled and with AppWorking already false.
    struct Restore {
        TChangeCharForm* form;
        ~Restore() {
            form->setEnabled(true);
            MirezaDatas().AppWorking = false;
        }
    };
    {
        Restore restore{this};
        ReportErrors("ChangeCharF", "Execute", this, [&] { DidExecute(confirm); });
    }
    if (ChangeCharResult && CloseWithExecCheck->isChecked()) close();
}

void TChangeCharForm::DidExecute(bool Confirm) {
    Set_ChangeType_ChangeSet();
    // A width conversion without a class would have nothing to convert, so it ends with a beep
    // before the target is looked at or a question is asked.
    if (WidthKind(ChangeType) && ChangeSet.Empty()) {
        ChangeCharResult = false;
        DoBeep();
        return;
    }
    if (!UseEditors || !UseEditors->ActiveEditor() || !UseEditors->CommonDatas()) return;
    const QString name = TargetName(UseEditors);
    if (UseEditors->CommonDatas()->C_SelectType == stNone) {
        MessageDlgCenterPos(name + kCrLf + kCrLf + QStringLiteral("テキストが範囲選択されていません。"), mtInformation,
                            mbOKOnly, mbOK, this);
        return;
    }
    if (Confirm && MessageDlgCenterPos(name + kCrLf + kCrLf + QStringLiteral("選択範囲のテキストを文字変換しますか？"),
                                       mtConfirmation, mbYesNo, mbYes, this) != mrYes)
        return;
    ChangeCharResult = true;
    // Stored before the conversion starts, so the choice is remembered even when the conversion
    // fails.
    RegisWrite();
    ChangeCharType(UseEditors->ActiveEditor(), ChangeType, ChangeSet);
}

void TChangeCharForm::showEvent(QShowEvent* Event) {
    SetCaption_UndoableCheck();
    setEnabled(true);
    ChangeCharResult = false;
    DoShowSelf();
    // Set again because DoShowSelf may have changed the Undo box from the registry, which does not
    // send clicked and so leaves the title behind.
    SetCaption_UndoableCheck();
    // Position and size are read at the first show only, so hiding and showing the same window
    // leaves it where the user put it. closeEvent writes them back only if StandardForm was set
    // here.
    if (!Opened) {
        StandardForm = EditorMainForm();
        ReadPosSize(QString(), 495, 280, true, false);
        Opened = true;
    }
    TDlgForm::showEvent(Event);
}

// Activation takes the target and the stored choice again. Deactivation stores the two check
// boxes, since otherwise the read at the next activation would put their old values back.
void TChangeCharForm::changeEvent(QEvent* Event) {
    TDlgForm::changeEvent(Event);
    if (Event->type() != QEvent::ActivationChange) return;
    if (isActiveWindow()) {
        DoShowSelf();
    } else {
        RegisWrite_Checks();
    }
}

void TChangeCharForm::closeEvent(QCloseEvent* Event) {
    RegisWrite_Checks();
    if (StandardForm) WritePosSize(QString());
    TDlgForm::closeEvent(Event);
}
