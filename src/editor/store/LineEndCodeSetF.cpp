/*
 * Lets the user choose what each kind of line end found in a text becomes, and turns the choice
 * into a three-digit set. The caller fills the record behind LineEndCodeSetDatas and the form's
 * own fields before showing the dialog; showEvent then loads labels, lists and the stored place.
 * List positions 0 to 3 (automatic, CRLF, CR, LF) link the bulk buttons, the active document
 * window and the digits of the set. OK runs Exec, which resolves the positions to line-end kinds,
 * and done stores the place as the dialog closes.
 */
#include "LineEndCodeSetF.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "M_CharCodes.h"
#include "foundation/Mireza_Datas.h"
#include "Mireza_Regis.h"
#include "Mireza_Stds.h"
#include "Mireza_Utils.h"

namespace {
const int kDefaultWidth = 508;
const int kDefaultHeight = 223;
const int kHelpContext = 60116000;
}  // namespace

// One record for the whole program, created on the first call. It outlives the dialogs, so a show
// type or reference window stays in force for later showings until it is set again.
TLineEndCodeSetDatas& LineEndCodeSetDatas()
{
    static TLineEndCodeSetDatas datas;
    return datas;
}

QString GetLineEndCodeSetShowTypeName(uint8_t ShowType)
{
    // The order must follow TLineEndCodeSetShowType, because the value is the index: lecssSaveSel
    // is 5 and gives "FileSaveSel". Places are stored under these names, so a renamed entry no
    // longer finds its old place.
    static const char16_t* const names[] = {u"OpenFile",   u"OpenFilePart",   u"OpenFileSerial", u"OpenFileDivided",
                                            u"FileSave",   u"FileSaveSel",    u"SaveSelAdd",     u"Lines_FileName",
                                            u"SaveDividedFile", u"ChildEditor"};
    // Values above 9 give an empty name, which the two Pos_Size methods take to mean that there is
    // no stored place.
    return ShowType <= lecssChildEditor ? QStringView(names[ShowType]).toString() : QString();
}

// Only builds and wires the widgets. What depends on the encoding, the set or the caller waits for
// showEvent, since those fields are assigned after construction.
TLineEndCodeSetForm::TLineEndCodeSetForm(QWidget* Owner) : TDlgForm(Owner)
{
    setObjectName(QStringLiteral("LineEndCodeSetForm"));
    TempCaption = QStringLiteral("改行コード");
    setWindowTitle(GetCaption(TempCaption));
    SelfRegPath = MirezaRegis().DataPath + QStringLiteral("LineEndCodeSet\\");
    SelfRegPath_Common = SelfRegPath + QStringLiteral("Common\\");
    SelfRegPath_PosSize = SelfRegPath + QStringLiteral("PosSize\\");

    auto label = [this](const QString& name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        return l;
    };
    auto button = [this](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        // Qt makes push buttons in a dialog auto-default, so Enter would press the focused one.
        // Switched off, Enter goes to OkBtn, the explicit default.
        b->setAutoDefault(false);
        return b;
    };
    CharCode_Item_Label = label(QStringLiteral("CharCode_Item_Label"), QStringLiteral("文字コード ： "));
    CharCode_Label = label(QStringLiteral("CharCode_Label"), QString());
    LineEndCode_Item_Label = label(QStringLiteral("LineEndCode_Item_Label"), QStringLiteral("→  改行コード ： "));
    LineEndCode_Label = label(QStringLiteral("LineEndCode_Label"), QString());

    auto* lineEndGroup = new QGroupBox(QStringLiteral(" 改行コード "), this);
    auto* grid = new QGridLayout(lineEndGroup);
    auto list = [this, lineEndGroup](const QString& name) {
        auto* c = new QComboBox(lineEndGroup);
        c->setObjectName(name);
        // The order is a rule: the position equals the digit in the set (1 CRLF, 2 CR, 3 LF), with
        // 0 for automatic. The text of item 0 is replaced at each showing.
        c->addItems({QStringLiteral("自動判別"), QStringLiteral("CRLF"), QStringLiteral("CR"), QStringLiteral("LF")});
        return c;
    };
    CRLF_StaticText = label(QStringLiteral("CRLF_StaticText"), QStringLiteral("(&Y)  CRLF   → "));
    CR_StaticText = label(QStringLiteral("CR_StaticText"), QStringLiteral("(&H)  CR     → "));
    LF_StaticText = label(QStringLiteral("LF_StaticText"), QStringLiteral("(&B)  LF     → "));
    CRLF_ComboBox = list(QStringLiteral("CRLF_ComboBox"));
    CR_ComboBox = list(QStringLiteral("CR_ComboBox"));
    LF_ComboBox = list(QStringLiteral("LF_ComboBox"));
    QLabel* texts[3] = {CRLF_StaticText, CR_StaticText, LF_StaticText};
    QComboBox* lists[3] = {CRLF_ComboBox, CR_ComboBox, LF_ComboBox};
    for (int i = 0; i < 3; ++i) {
        // The letter after & in the label moves the focus to its buddy list.
        texts[i]->setBuddy(lists[i]);
        grid->addWidget(texts[i], i, 0);
        grid->addWidget(lists[i], i, 1);
    }

    auto* allGroup = new QGroupBox(QStringLiteral(" 一括設定 "), this);
    auto* allLayout = new QGridLayout(allGroup);
    DoNotChangeAllBtn = button(QStringLiteral("DoNotChangeAllBtn"), QStringLiteral("変更しない(&U)"));
    AutoSelectAllBtn = button(QStringLiteral("AutoSelectAllBtn"), QStringLiteral("自動判別(&J)"));
    CRLF_AllBtn = button(QStringLiteral("CRLF_AllBtn"), QStringLiteral("CRLF(&I)"));
    CR_AllBtn = button(QStringLiteral("CR_AllBtn"), QStringLiteral("CR(&K)"));
    LF_AllBtn = button(QStringLiteral("LF_AllBtn"), QStringLiteral("LF(&M)"));
    allLayout->addWidget(DoNotChangeAllBtn, 0, 0, 1, 2);
    QPushButton* tagged[4] = {AutoSelectAllBtn, CRLF_AllBtn, CR_AllBtn, LF_AllBtn};
    // tag is both the list position to select and the place in the grid: tag 3 (LF) lands in row 1
    // + 3 / 2 = 2, column 3 % 2 = 1. It is captured by value, so each button keeps its own number.
    for (int tag = 0; tag < 4; ++tag) {
        allLayout->addWidget(tagged[tag], 1 + tag / 2, tag % 2);
        connect(tagged[tag], &QPushButton::clicked, this, [this, tag] { SetLineEndCodeItems(tag); });
    }
    // Maps each kind to itself: positions 1, 2 and 3, which OK turns into the set 123.
    connect(DoNotChangeAllBtn, &QPushButton::clicked, this, [this] {
        CRLF_ComboBox->setCurrentIndex(1);
        CR_ComboBox->setCurrentIndex(2);
        LF_ComboBox->setCurrentIndex(3);
    });

    OkBtn = button(QStringLiteral("OkBtn"), QStringLiteral("OK(&/)"));
    OkBtn->setDefault(true);
    CancelBtn = button(QStringLiteral("CancelBtn"), QStringLiteral("キャンセル"));
    HelpBtn = button(QStringLiteral("HelpBtn"), QStringLiteral("ヘルプ"));
    connect(OkBtn, &QPushButton::clicked, this, &TLineEndCodeSetForm::Exec);
    // ResultLineEndCodeSet is not touched, so the caller still finds the set it passed in.
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        LineEndCodeSetResult = false;
        reject();
    });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(kHelpContext); });
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            [] { DoShowHelp(kHelpContext); });

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    for (QLabel* l : {CharCode_Item_Label, CharCode_Label, LineEndCode_Item_Label, LineEndCode_Label})
        top->addWidget(l);
    top->addStretch(1);
    layout->addLayout(top);
    auto* middle = new QHBoxLayout;
    middle->addWidget(lineEndGroup, 1);
    middle->addWidget(allGroup);
    layout->addLayout(middle);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    for (QPushButton* b : {OkBtn, CancelBtn, HelpBtn}) bottom->addWidget(b);
    layout->addLayout(bottom);
}

// Runs at each showing, so the lists are loaded again instead of keeping the last selection. The
// encoding, ResultLineEndCodeSet and FromLineEndCodeSetMethod must be set by then. The show type
// is copied before RegisRead_Pos_Size, which picks the stored place by it.
void TLineEndCodeSetForm::showEvent(QShowEvent* event)
{
    TDlgForm::showEvent(event);
    OriginalLineEndCodeType = GetLineEndCodeTypeFrom(OriginalCharCode);
    QString name;
    GetCharCodeName(OriginalCharCode, false, name);
    CharCode_Label->setText(name);
    GetLineEndCodeTypeName(OriginalLineEndCodeType, name);
    LineEndCode_Label->setText(name);
    SetAutoItem_LineEndCodeComboBox();
    SetLineEndCode_ComboBox();
    StandardForm = LineEndCodeSetDatas().TempStandardForm_LineEndCodeSet;
    // The remembered window is held by a QPointer, so it also reads as null once that window has
    // been destroyed.
    if (!StandardForm) StandardForm = MirezaDatas().MainForm;
    LineEndCodeSetShowType = LineEndCodeSetDatas().TempLineEndCodeSetShowType;
    RegisRead_Pos_Size();
    Opened = true;
}

void TLineEndCodeSetForm::SetAutoItem_LineEndCodeComboBox()
{
    QString name;
    GetLineEndCodeTypeName(GetLineEndCodeTypeFrom(OriginalCharCode), name);
    for (QComboBox* c : {CRLF_ComboBox, CR_ComboBox, LF_ComboBox})
        c->setItemText(0, QStringLiteral("自動 → ") + name);
}

void TLineEndCodeSetForm::SetLineEndCode_ComboBox()
{
    ReportErrors("LineEndCodeSetF", "SetLineEndCode_ComboBox", this, [this] {
        // The callback is tested before the call, because calling an empty std::function throws.
        // Without it the three pointers stay null and the digits of the set decide.
        const TLineEndCodeIndexRefs active = FromLineEndCodeSetMethod && LineEndCodeSetDatas().ActiveLineEndCodeIndexes
                                                 ? LineEndCodeSetDatas().ActiveLineEndCodeIndexes()
                                                 : TLineEndCodeIndexRefs{};
        int items[3];
        if (active.CRLF && active.CR && active.LF) {
            items[0] = *active.CRLF;
            items[1] = *active.CR;
            items[2] = *active.LF;
        } else {
            // Hundreds stand for CRLF, tens for CR, units for LF: 321 gives 3, 2, 1, so CRLF
            // becomes LF, CR stays and LF becomes CRLF. The special negative values must be
            // replaced first, as their own digits are no list positions.
            const int32_t set = ModifyLineEndCodeSet(ResultLineEndCodeSet);
            items[0] = set / 100 % 10;
            items[1] = set / 10 % 10;
            items[2] = set % 10;
        }
        QComboBox* lists[3] = {CRLF_ComboBox, CR_ComboBox, LF_ComboBox};
        // A digit no list holds (a damaged set) leaves its list on the default line end.
        for (int i = 0; i < 3; ++i) lists[i]->setCurrentIndex(items[i] >= 0 && items[i] <= 3 ? items[i] : 0);
    });
}

// Stores raw list positions, so 0 (automatic) survives here, while the set built by Exec holds
// resolved kinds. Nothing is written unless all three pointers are present, so a window never gets
// half a choice.
void TLineEndCodeSetForm::SetLineEndCode_ActiveFile()
{
    if (!LineEndCodeSetDatas().ActiveLineEndCodeIndexes) return;
    const TLineEndCodeIndexRefs active = LineEndCodeSetDatas().ActiveLineEndCodeIndexes();
    if (!active.CRLF || !active.CR || !active.LF) return;
    *active.CRLF = static_cast<uint8_t>(CRLF_ComboBox->currentIndex());
    *active.CR = static_cast<uint8_t>(CR_ComboBox->currentIndex());
    *active.LF = static_cast<uint8_t>(LF_ComboBox->currentIndex());
}

void TLineEndCodeSetForm::Exec()
{
    ReportErrors("LineEndCodeSetF", "Exec", this, [this] {
        LineEndCodeSetResult = true;
        SetLineEndCode_ActiveFile();
        // An automatic choice is resolved through OriginalCharCode: where the encoding's line end
        // is LF, position 0 yields leLF and so the digit 3.
        CRLF_LineEndCodeType = GetLineEndCodeTypeFromOrder(OriginalCharCode, CRLF_ComboBox->currentIndex());
        CR_LineEndCodeType = GetLineEndCodeTypeFromOrder(OriginalCharCode, CR_ComboBox->currentIndex());
        LF_LineEndCodeType = GetLineEndCodeTypeFromOrder(OriginalCharCode, LF_ComboBox->currentIndex());
        ResultLineEndCodeSet = GetLineEndCodeSetFrom(CRLF_LineEndCodeType, CR_LineEndCodeType, LF_LineEndCodeType);
        // Comes last because it closes the dialog through done; an exception in an earlier step
        // skips it.
        accept();
    });
}

void TLineEndCodeSetForm::SetLineEndCodeItems(int Index)
{
    for (QComboBox* c : {CRLF_ComboBox, CR_ComboBox, LF_ComboBox}) c->setCurrentIndex(Index);
}

void TLineEndCodeSetForm::RegisRead_Pos_Size()
{
    const QString name = GetLineEndCodeSetShowTypeName(LineEndCodeSetShowType);
    if (name.isEmpty())
        CenterOnDialogParentOnce();
    else
        ReadPosSize(name, kDefaultWidth, kDefaultHeight, true, true);
}

void TLineEndCodeSetForm::RegisWrite_Pos_Size()
{
    const QString name = GetLineEndCodeSetShowTypeName(LineEndCodeSetShowType);
    if (!name.isEmpty()) WritePosSize(name);
}

// QDialog's accept and reject both end here, so OK, Cancel, Esc and the window's close button
// share this path.
void TLineEndCodeSetForm::done(int r)
{
    // Written before the base class hides the window. Without the Opened test, a dialog ended
    // before its first showing would overwrite the stored place with one it never had on screen.
    if (Opened) RegisWrite_Pos_Size();
    TDlgForm::done(r);
}
