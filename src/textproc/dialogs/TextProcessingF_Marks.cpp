// The repeated-line marks (their enabling and ".rlm" files) and the formatted-integer formats (the
// compare type's enabling, the format list and its ".cfs" files) of the text-processing dialog.
#include "TextProcessingF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "foundation/M_ComboBoxes.h"
#include "foundation/M_IniFiles.h"
#include "foundation/M_Msgs.h"
#include "foundation/Mireza_Utils.h"
#include "shell/Mireza_SmallDialogs.h"

namespace {

// Moves the settings of three mark pages and one list of format strings between the dialog's
// controls and INI files. One table of name stems drives the mark half: the same stems find the
// controls and form the INI keys, so writing and reading stay matched. Both halves have three
// layers of overloads: without arguments they obtain a file name, with a name they open the file,
// and with an INI object they copy the values. The buttons built at the end start the first layer.
// Reading marks ends by refreshing the enabling, because setting a check box from code does not
// emit clicked.
constexpr const char* kUnit = "TextProcessingF";

// The groups of marks: the section, the stem of the "有効" box and its page's boxes, checks and lists.
struct TMarkGroup {
    const char* Section;
    // BuildMarkAndFormatButtons adds "_Use" to this to find the box that switches the page on and
    // off, so "RLBM" leads to RLBM_UseCheck.
    const char* Prefix;
    std::vector<const char*> Checks; // stems of the "_CH" keys, as the controls are named
    std::vector<const char*> Boxes;  // stems of the combo boxes
};

// The table is built on the first call and shared afterwards. A stem serves both as a control name
// and as an INI key, so changing one also changes what is read from files saved earlier.
// "RLBM_Pre" may stand in both lists because the suffixes keep the keys apart: RLBM_Pre_CH for the
// check box and RLBM_Pre_CB for the combo box text.
const std::vector<TMarkGroup>& MarkGroups() {
    static const std::vector<TMarkGroup> groups = {
        {"RLBM_Info",
         "RLBM",
         {"RLBM_Use", "RLBM_Number", "RLBM_Thousand", "RLBM_Number_Forward", "RLBM_Pre", "RLBM_Back",
          "RLBM_Singular"},
         {"RLBM_Number_Pre", "RLBM_Number_Back", "RLBM_Pre", "RLBM_Back"}},
        {"RLM_Info",
         "RLM",
         {"RLM_Use", "RLM_Number", "RLM_Thousand", "RLM_Number_Forward", "RLM_Pre", "RLM_Back", "RLM_Empty",
          "RLM_LineNumber", "RLM_LN_Thousand"},
         {"RLM_Number_Pre", "RLM_Number_Back", "RLM_Pre", "RLM_Back", "RLM_LN_Back"}},
        {"RFM_Info",
         "RFM",
         {"RFM_Use", "RFM_Number", "RFM_Thousand", "RFM_Number_Forward", "RFM_Pre", "RFM_Back", "RFM_Empty"},
         {"RFM_Number_Pre", "RFM_Number_Back", "RFM_Pre", "RFM_Back"}},
    };
    return groups;
}

// The check box of a key stem: "RLBM_Use" is RLBM_UseCheck, "RLBM_Pre" is RLBM_Pre_Check.
QCheckBox* MarkCheck(const QWidget* Form, const QString& Stem) {
    // The form without an underscore is tried first, then the one with it. Null comes back when
    // neither exists, and callers have to allow for that.
    if (auto* c = Form->findChild<QCheckBox*>(Stem + QStringLiteral("Check"))) return c;
    return Form->findChild<QCheckBox*>(Stem + QStringLiteral("_Check"));
}

// Callers use the result without a null test, so each stem listed under Boxes has to name a combo
// box that exists on the form.
QComboBox* MarkBox(const QWidget* Form, const char* Stem) {
    return Form->findChild<QComboBox*>(QString::fromLatin1(Stem) + QStringLiteral("_ComboBox"));
}

} // namespace

// Each page is found to be on or off through its own check box whose name ends in "_UseCheck", and
// that state is passed to every other widget below the page, nested ones included. It is called
// after a click on such a box and after marks have been read.
void TTextProcessingForm::SetMarkEnabling() {
    for (QWidget* page : {TabSheet_Mark1, TabSheet_Mark2, TabSheet_Mark3}) {
        QCheckBox* use = nullptr;
        for (auto* c : page->findChildren<QCheckBox*>())
            if (c->objectName().endsWith(QLatin1String("_UseCheck"))) use = c;
        // A page without such a box keeps its present enabling.
        if (!use) continue;
        // The switch itself is left out; disabled along with the rest, it could not be clicked to
        // turn the page on again.
        for (auto* w : page->findChildren<QWidget*>())
            if (w != use) w->setEnabled(use->isChecked());
    }
}

void TTextProcessingForm::Write_RepeatLinesMarkInfo(TM_MemIniFile& Ini) {
    ReportErrors(kUnit, "Write_RepeatLinesMarkInfo", this, [&] {
        for (const TMarkGroup& g : MarkGroups()) {
            const QString s = QString::fromLatin1(g.Section);
            for (const char* stem : g.Checks) {
                QCheckBox* c = MarkCheck(this, QString::fromLatin1(stem));
                // A check box that is not found is stored as false, so the key is written in
                // either case.
                Ini.WriteBool(s, QString::fromLatin1(stem) + QStringLiteral("_CH"), c && c->isChecked());
            }
            // The list of each box goes through Write_ComboBoxInfo, and the text now in the box is
            // stored separately under "_CB", since an edited text need not be one of the list's
            // items.
            for (const char* stem : g.Boxes)
                Write_ComboBoxInfo(Ini, true, QString::fromLatin1(stem), s, MarkBox(this, stem));
            for (const char* stem : g.Boxes)
                Ini.WriteStringEx(s, QString::fromLatin1(stem) + QStringLiteral("_CB"),
                                  MarkBox(this, stem)->currentText());
        }
        Ini.WriteBool(QStringLiteral("RL_Common_Info"), QStringLiteral("RL_Only_Output_CH"),
                      RL_Only_Output_Check->isChecked());
        // Called once, after the three groups and the common switch have all been handed to the
        // INI object.
        Ini.UpdateFile();
    });
}

void TTextProcessingForm::Read_RepeatLinesMarkInfo(const TM_MemIniFile& Ini) {
    ReportErrors(kUnit, "Read_RepeatLinesMarkInfo", this, [&] {
        for (const TMarkGroup& g : MarkGroups()) {
            const QString s = QString::fromLatin1(g.Section);
            // A key absent from the file unchecks its box instead of keeping the present state, so
            // a file with only some of the groups still resets the others.
            for (const char* stem : g.Checks)
                if (QCheckBox* c = MarkCheck(this, QString::fromLatin1(stem)))
                    c->setChecked(Ini.ReadBool(s, QString::fromLatin1(stem) + QStringLiteral("_CH"), false));
            for (const char* stem : g.Boxes)
                Read_ComboBoxInfo(Ini, true, QString::fromLatin1(stem), s, MarkBox(this, stem));
            // The texts follow in a second pass, after the lists have been read, so that the saved
            // text is what the box finally shows, whatever filling the list did to it.
            for (const char* stem : g.Boxes) {
                QString text;
                Ini.ReadStringEx(s, QString::fromLatin1(stem) + QStringLiteral("_CB"), QString(), text);
                MarkBox(this, stem)->setEditText(text);
            }
        }
        RL_Only_Output_Check->setChecked(
            Ini.ReadBool(QStringLiteral("RL_Common_Info"), QStringLiteral("RL_Only_Output_CH"), false));
        // The use boxes are connected through clicked, which setChecked does not emit, so the
        // pages must be refreshed by hand here.
        SetMarkEnabling();
        SetTitle();
    });
}

// The byte order mark is tested before the file is opened as an INI, and a file that fails the
// test leaves the controls untouched. Otherwise the result is that of the outer ReportErrors call,
// as the overload that copies the values returns nothing.
bool TTextProcessingForm::Read_RepeatLinesMarkInfo(const QString& FileName) {
    if (!IsUTF16LE_BOM(FileName, this)) return false;
    return ReportErrors(kUnit, "Read_RepeatLinesMarkInfo", this, [&] {
        const TM_MemIniFile ini(FileName);
        Read_RepeatLinesMarkInfo(ini);
    });
}

void TTextProcessingForm::Write_RepeatLinesMarkInfo(const QString& FileName) {
    ReportErrors(kUnit, "Write_RepeatLinesMarkInfo", this, [&] {
        TM_MemIniFile ini(FileName);
        Write_RepeatLinesMarkInfo(ini);
    });
}

void TTextProcessingForm::Read_RepeatLinesMarkInfo() {
    const QString name =
        Read_TP_Datas(QStringLiteral("TP_RepeatLinesMarkInfo\\"),
                      QStringLiteral("「テキスト処理：重複マーク」の設定を読み込む"),
                      QStringLiteral("[テキスト処理：重複マーク]ファイル"), QStringLiteral(".rlm"));
    // An empty name means there is no file to read, and the current marks stay.
    if (!name.isEmpty()) Read_RepeatLinesMarkInfo(name);
}

void TTextProcessingForm::Write_RepeatLinesMarkInfo() {
    const QString name =
        Write_TP_Datas(QStringLiteral("TP_RepeatLinesMarkInfo\\"),
                       QStringLiteral("「テキスト処理：重複マーク」の設定を保存"),
                       QStringLiteral("[テキスト処理：重複マーク]ファイル"), QStringLiteral(".rlm"));
    if (!name.isEmpty()) Write_RepeatLinesMarkInfo(name);
}

// ---------------------------------------------------------------- compare types and formats

void TTextProcessingForm::CompareStrTypeComboBoxChange() {
    // The numbers below are positions in the type list, so inserting or reordering its items means
    // changing them too. Position 4 opens the compare check boxes and position 18 the format
    // controls; at any other position both sets are disabled.
    const int type = CompareStrTypeComboBox->currentIndex();
    for (auto [c, n] : CompareChecks())
        c->setEnabled(type == 4);
    for (QWidget* w :
         std::initializer_list<QWidget*>{CompareFormatComboBox, CompareFormatSetBtn, CompareFormatReadBtn,
                                         CompareFormatWriteBtn, CompareFormatListEditBtn})
        if (w) w->setEnabled(type == 18);
    SetTitle();
}

// The comparison is exact and respects case, so "abc" and "ABC" can both be in the list.
int32_t TTextProcessingForm::GetCompareFormatIndex(const QString& Text) const {
    for (int i = 0; i < CompareFormatComboBox->count(); ++i)
        if (CompareFormatComboBox->itemText(i) == Text) return i;
    return -1;
}

// Keeps the list in order of last use by moving the chosen format to the top. With A, B, C and C
// chosen, at is 2 and the list becomes C, A, B with row 0 current. Row 0 and "no selection" (-1)
// need no move.
void TTextProcessingForm::CompareFormatComboBoxChange() {
    const int at = CompareFormatComboBox->currentIndex();
    if (CompareFormatComboBox->count() == 0 || at <= 0) return;
    // The text has to be fetched before removeItem, which shifts the rows behind it.
    const QString text = CompareFormatComboBox->itemText(at);
    CompareFormatComboBox->removeItem(at);
    CompareFormatComboBox->insertItem(0, text);
    CompareFormatComboBox->setCurrentIndex(0);
}

// Asks until the user cancels, enters nothing, or gives a format not yet listed. The new format
// goes to the top and becomes current, matching the order that CompareFormatComboBoxChange keeps.
void TTextProcessingForm::SetCompareFormat() {
    if (IsAppWorking()) return;
    ReportErrors(kUnit, "SetCompareFormat", this, [&] {
        QString proposal;
        for (;;) {
            bool ok = false;
            QString text;
            GetText(QStringLiteral("書式付整数 - 書式"), proposal, ok, 0, this, text);
            if (!ok || text.isEmpty()) return;
            if (GetCompareFormatIndex(text) < 0) {
                CompareFormatComboBox->insertItem(0, text);
                CompareFormatComboBox->setCurrentIndex(0);
                return;
            }
            DoMessageBeep(0x40);
            Info(u'"' + text + QStringLiteral("\"\r\nは既に書式付整数 - 書式リストに設定されています。"));
            // The refused text is offered again, so it can be altered instead of retyped.
            proposal = text;
        }
    });
}

// The key stem and section name must stay the same as in Read_CompareFormatStrs, or saved lists
// are no longer found.
void TTextProcessingForm::Write_CompareFormatStrs(TM_MemIniFile& Ini) {
    Write_ComboBoxInfo(Ini, true, QStringLiteral("CompareFormatStr"), QStringLiteral("CompareFormat_Info"),
                       CompareFormatComboBox);
}

void TTextProcessingForm::Read_CompareFormatStrs(const TM_MemIniFile& Ini) {
    Read_ComboBoxInfo(Ini, true, QStringLiteral("CompareFormatStr"), QStringLiteral("CompareFormat_Info"),
                      CompareFormatComboBox);
}

// Follows the same path as the file overload for marks: the byte order mark first, then the INI
// object, then the copying overload.
bool TTextProcessingForm::Read_CompareFormatStrs(const QString& FileName) {
    if (!IsUTF16LE_BOM(FileName, this)) return false;
    return ReportErrors(kUnit, "Read_CompareFormatStrs", this, [&] {
        const TM_MemIniFile ini(FileName);
        Read_CompareFormatStrs(ini);
    });
}

void TTextProcessingForm::Write_CompareFormatStrs(const QString& FileName) {
    ReportErrors(kUnit, "Write_CompareFormatStrs", this, [&] {
        TM_MemIniFile ini(FileName);
        Write_CompareFormatStrs(ini);
    });
}

void TTextProcessingForm::Read_CompareFormatStrs() {
    const QString name =
        Read_TP_Datas(QStringLiteral("TP_CompareFormatStrs\\"),
                      QStringLiteral("「テキスト処理：書式付整数-書式」の設定を読み込む"),
                      QStringLiteral("[テキスト処理：書式付整数-書式]ファイル"), QStringLiteral(".cfs"));
    if (!name.isEmpty()) Read_CompareFormatStrs(name);
}

void TTextProcessingForm::Write_CompareFormatStrs() {
    const QString name =
        Write_TP_Datas(QStringLiteral("TP_CompareFormatStrs\\"),
                       QStringLiteral("「テキスト処理：書式付整数-書式」の設定を保存"),
                       QStringLiteral("[テキスト処理：書式付整数-書式]ファイル"), QStringLiteral(".cfs"));
    if (!name.isEmpty()) Write_CompareFormatStrs(name);
}

// Needs the tab sheets, the use boxes and both compare combo boxes to exist already, since it
// parents buttons to them or connects to them. The new buttons belong to their tab sheet, which
// deletes them with itself.
void TTextProcessingForm::BuildMarkAndFormatButtons() {
    const auto button = [](QWidget* Parent, const char* Name, const QString& Caption, int X, int Y, int W) {
        auto* b = new QPushButton(Caption, Parent);
        b->setObjectName(QString::fromLatin1(Name));
        // Without this, a push button in a dialog can become the default one and be pressed by the
        // Enter key.
        b->setAutoDefault(false);
        b->setGeometry(X, Y, W, 24);
        return b;
    };
    RLM_ReadBtn = button(TabSheet_Mark, "RLM_ReadBtn", QStringLiteral("読み込み(&N)"), 220, 256, 90);
    RLM_WriteBtn = button(TabSheet_Mark, "RLM_WriteBtn", QStringLiteral("保存(&M)"), 314, 256, 80);
    // The lambda picks the overload without arguments; the bare method name would be ambiguous
    // here.
    connect(RLM_ReadBtn, &QPushButton::clicked, this, [this] { Read_RepeatLinesMarkInfo(); });
    connect(RLM_WriteBtn, &QPushButton::clicked, this, [this] { Write_RepeatLinesMarkInfo(); });
    for (const TMarkGroup& g : MarkGroups())
        if (QCheckBox* use = MarkCheck(this, QString::fromLatin1(g.Prefix) + QStringLiteral("_Use")))
            connect(use, &QCheckBox::clicked, this, [this] { SetMarkEnabling(); });

    CompareFormatSetBtn =
        button(TabSheet_CompareStr, "CompareFormatSetBtn", QStringLiteral(" 設定(&F)"), 378, 42, 70);
    CompareFormatSetBtn->setToolTip(QStringLiteral("比較書式文字列の設定"));
    CompareFormatReadBtn =
        button(TabSheet_CompareStr, "CompareFormatReadBtn", QStringLiteral("読み込み(&G)"), 452, 42, 90);
    CompareFormatWriteBtn =
        button(TabSheet_CompareStr, "CompareFormatWriteBtn", QStringLiteral("保存(&H)"), 546, 42, 70);
    // This button is looked up, not created, and may be null; CompareStrTypeComboBoxChange tests
    // its pointers for that reason.
    CompareFormatListEditBtn =
        TabSheet_CompareStr->findChild<QPushButton*>(QStringLiteral("CompareFormatListEditBtn"));
    connect(CompareFormatSetBtn, &QPushButton::clicked, this, [this] { SetCompareFormat(); });
    connect(CompareFormatReadBtn, &QPushButton::clicked, this, [this] { Read_CompareFormatStrs(); });
    connect(CompareFormatWriteBtn, &QPushButton::clicked, this, [this] { Write_CompareFormatStrs(); });
    // activated comes only from a choice by the user, so the setCurrentIndex call inside the
    // handler does not start it again. The type box uses currentIndexChanged instead, so a type
    // set from code updates the enabling as well.
    connect(CompareFormatComboBox, &QComboBox::activated, this, [this] { CompareFormatComboBoxChange(); });
    connect(CompareStrTypeComboBox, &QComboBox::currentIndexChanged, this,
            [this] { CompareStrTypeComboBoxChange(); });
}
