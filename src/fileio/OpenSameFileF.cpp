/*
 * Asks what to do when a name to be opened clashes with an open window or existing work files, and
 * hands the answer back through fields of the dialog. A caller fills the shared
 * TOpenSameFileDatas, sets the name fields and OpenType, calls SetCaption_Width and runs the
 * dialog; showEvent then reads the shared values to pick the reference window and the place. OK
 * runs Exec, which sets OpenSameFileResult and OpenSameFileType, while cancel and stop set the
 * result false. Accepting and rejecting both pass through done, which stores the method and the
 * place.
 */
#include "OpenSameFileF.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DropFileF.h"
#include "M_FileNames.h"
#include "M_Msgs.h"
#include "M_WinPoses.h"
#include "foundation/Mireza_Datas.h"
#include "Mireza_Regis.h"
#include "Mireza_Stds.h"
#include "Mireza_Utils.h"
#include "shell/Mireza_Datas.h"

namespace {
const int kDefaultWidth = 335;
const int kHeight = 240;
const int kHelpContext = 60114000;
}  // namespace

TOpenSameFileDatas& OpenSameFileDatas()
{
    static TOpenSameFileDatas datas;
    return datas;
}

QString GetOpenSameFileShowTypeName(uint8_t ShowType)
{
    static const char16_t* const names[] = {u"FileOpen", u"FileOpenDivided", u"FileOpenSerial",
                                            u"DropFile", u"SearchWord",      u"ReplaceWord"};
    // The range test keeps a value past osfsReplaceWord out of the array. The empty name makes
    // showEvent centre the dialog and makes done skip storing its place.
    return ShowType <= osfsReplaceWord ? QStringView(names[ShowType]).toString() : QString();
}

TOpenSameFileForm::TOpenSameFileForm(QWidget* Owner) : TDlgForm(Owner)
{
    setObjectName(QStringLiteral("OpenSameFileForm"));
    WindowSizeChangeType = 1;
    TempCaption = QStringLiteral("ファイルを開く");
    setWindowTitle(GetCaption(TempCaption));
    SetSelfRegPath(QStringLiteral("OpenSameFile"));

    auto label = [this](const QString& name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        return l;
    };
    Label1 = label(QStringLiteral("Label1"));
    Label2 = label(QStringLiteral("Label2"));
    Label3 = label(QStringLiteral("Label3"));
    MethodRadio = new QGroupBox(QStringLiteral(" 方法(&H) "), this);
    MethodRadio->setObjectName(QStringLiteral("MethodRadio"));
    MethodGroup = new QButtonGroup(this);
    auto* methodLayout = new QVBoxLayout(MethodRadio);
    const QString items[] = {QStringLiteral("ベルダファイルを開く"), QStringLiteral("他の名前をつけて開く"),
                             QStringLiteral("新しいファイルに置き換える"), QStringLiteral("何もしない")};
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(items[i], MethodRadio);
        radio->setObjectName(QStringLiteral("MethodRadio%1").arg(i));
        // The button id is the answer itself: checkedId gives 0 to 3, which Exec stores as
        // OpenSameFileType.
        MethodGroup->addButton(radio, i);
        methodLayout->addWidget(radio);
    }
    auto button = [this](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    OkBtn = button(QStringLiteral("OkBtn"), QStringLiteral("OK(&/)"));
    OkBtn->setDefault(true);  // Enter on the method group acts as OK
    CancelBtn = button(QStringLiteral("CancelBtn"), QStringLiteral("キャンセル"));
    HelpBtn = button(QStringLiteral("HelpBtn"), QStringLiteral("ヘルプ"));
    StopBtn = button(QStringLiteral("StopBtn"), QStringLiteral("中止(&J)"));
    StopBtn->setToolTip(QStringLiteral("中止"));
    connect(OkBtn, &QPushButton::clicked, this, &TOpenSameFileForm::Exec);
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        OpenSameFileResult = false;
        reject();
    });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(kHelpContext); });
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            [] { DoShowHelp(kHelpContext); });
    connect(StopBtn, &QPushButton::clicked, this, &TOpenSameFileForm::StopBtnClick);

    auto* layout = new QVBoxLayout(this);
    for (QLabel* l : {Label1, Label2, Label3}) layout->addWidget(l);
    layout->addWidget(MethodRadio);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(StopBtn);
    buttons->addStretch(1);
    for (QPushButton* b : {OkBtn, CancelBtn, HelpBtn}) buttons->addWidget(b);
    layout->addLayout(buttons);

    int method = 0;
    if (TRegistry* reg = AppRegistry(); reg && reg->OpenKey(SelfRegPath_Common, true))
        method = IntegerRead(QStringLiteral("Method"), 0);
    // A damaged setting such as 7 becomes 0, since button(7) would be null in the next line.
    if (method < 0 || method > 3) method = 0;
    MethodGroup->button(method)->setChecked(true);
    setMinimumWidth(kDefaultWidth);
    // As high as the rows need in the font at hand, and never lower than designed.
    setFixedHeight(std::max(kHeight, sizeHint().height()));
    resize(kDefaultWidth, height());
}

void TOpenSameFileForm::SetCaption_Width()
{
    // With /tmp/a.txt the slash is at 4, which gives the labels /tmp/ and a.txt. Without a slash
    // the index is -1, so the first label is empty and the second takes the whole name.
    const qsizetype slash = OpenFileName.lastIndexOf(u'/');
    Label1->setText(OpenFileName.left(slash + 1));
    Label2->setText(OpenFileName.mid(slash + 1));
    Label3->setText(OpenType == 1 ? QStringLiteral("は既に開いています。")
                                  : QStringLiteral("は既にベルダファイルが存在します。"));
    MethodGroup->button(0)->setText(OpenType == 1 ? QStringLiteral("ファイルをアクティブにする")
                                                  : QStringLiteral("ベルダファイルを開く"));
    const int left = layout()->contentsMargins().left();
    int right = 0;
    for (QLabel* l : {Label1, Label2, Label3}) right = std::max(right, left + l->sizeHint().width());
    // If the widest label ends at 409 the width becomes 429; short names keep the minimum width
    // set in the constructor.
    resize(std::max({right + 20, 325, minimumWidth()}), height());
}

void TOpenSameFileForm::showEvent(QShowEvent* event)
{
    TDlgForm::showEvent(event);
    TDropFileForm* progress = DropFileForm();
    const bool progressShowing = progress && progress->isVisible();
    StopBtn->setVisible(ShellDatas().SerialDropFiles && progressShowing);
    // The shared pointer is a QPointer, so a calling dialog that has been destroyed reads as null
    // and the main window takes its place.
    StandardForm = OpenSameFileDatas().TempStandardForm_OpenSameFile;
    if (!StandardForm) StandardForm = MirezaDatas().MainForm;
    OpenSameFileShowType = OpenSameFileDatas().TempOpenSameFileShowType;
    const QString name = GetOpenSameFileShowTypeName(OpenSameFileShowType);
    if (name.isEmpty()) {
        CenterOnDialogParentOnce();
    } else {
        if (OpenSameFileShowType == osfsDropFile) StandardForm = progressShowing ? progress : MirezaDatas().MainForm;
        TRegistry* reg = AppRegistry();
        // Asked before ReadPosSize. Only a dialog without a stored Left and Top is moved beside
        // the progress window below, so a place the user chose wins.
        const bool placed = reg && reg->OpenKey(SelfRegPath_PosSize + name + u'\\', true) &&
                            reg->ValueExists(QStringLiteral("Left")) && reg->ValueExists(QStringLiteral("Top"));
        ReadPosSize(name, kDefaultWidth, height(), true, false);
        if (!placed && OpenSameFileShowType == osfsDropFile && progressShowing) {
            // Below and to the right of the progress window, so that both stay readable.
            const QRect ref = GetWindowRect(progress);
            move(ref.left() + ref.width(), ref.top() + ref.height());
            AdjustPos_Size(this, true, false);
        }
    }
    // done stores the place only once this is set, so a dialog closed without having been shown
    // does not overwrite it.
    Opened = true;
}

void TOpenSameFileForm::Exec()
{
    ReportErrors("OpenSameFileF", "Exec", this, [this] {
        const int answer = MethodGroup->checkedId();
        if (!OpenSameFileDatas().UseVirtualFileName && (answer == 1 || answer == 2) &&
            !QFileInfo(OriginalOpenFileName).isFile()) {
            MessageDlgCenterPos(GetMsg_Dir_FileName(OpenFileName) + QStringLiteral("\r\nは元の外部ファイル\r\n") +
                                    GetMsg_Dir_FileName(OriginalOpenFileName) + QStringLiteral("\r\nが存在しません。"),
                                mtInformation, mbOKOnly, mbOK, this);
            // Returning without accept() keeps the dialog open, so another answer can be picked.
            return;
        }
        OpenSameFileType = static_cast<uint8_t>(answer);
        OpenSameFileResult = true;
        accept();
    });
}

void TOpenSameFileForm::StopBtnClick()
{
    if (!ShellDatas().SerialDropFiles) return;
    if (MessageDlgCenterPos(QStringLiteral("ドロップファイルを中止しますか？"), mtConfirmation, mbYesNo, mbYes, this) !=
        mrYes)
        return;
    OpenSameFileResult = false;
    // Unlike a plain cancel, which leaves the flag set, stopping clears it before the dialog
    // closes.
    ShellDatas().SerialDropFiles = false;
    reject();
}

// Runs for accept and reject alike. The key is deleted and then written afresh; checkedId is -1
// when nothing is checked, and that is stored as 0.
void TOpenSameFileForm::done(int r)
{
    if (TRegistry* reg = AppRegistry()) {
        reg->DeleteKey(SelfRegPath_Common);
        if (reg->OpenKey(SelfRegPath_Common, true))
            reg->WriteInteger(QStringLiteral("Method"), std::max(0, MethodGroup->checkedId()));
    }
    if (Opened) {
        const QString name = GetOpenSameFileShowTypeName(OpenSameFileShowType);
        if (!name.isEmpty()) WritePosSize(name);
    }
    TDlgForm::done(r);
}
