/*
 * Lists the fonts of a character set and hands back the one chosen. A character set or filter
 * change runs through FontsChanged to SetFonts, which asks ListInstalledFonts for the families,
 * filters and sorts them, and tags each row with its pitch. Showing the dialog fills the list the
 * same way but then selects the caller's font instead of the first. UseCharSet follows the combo
 * box at once, while CharSet, CharSetName, FontName and IsProportional are written only by OK.
 */
#include "FontF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/M_CharSetOpe.h"
#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"

namespace {

// Held in a function so that it is built at first use; SetFontLister writes it and
// ListInstalledFonts reads it through the same reference.
TFontLister& Lister() {
    static TFontLister lister;
    return lister;
}

// The writing system of the platform that stands for a Windows character set.
QFontDatabase::WritingSystem WritingSystemOf(int32_t CharSet) {
    // Several numbers may share one writing system: 129 and 130 both give the Korean fonts. A
    // number without a case of its own, such as 0 or 162, gets the Latin ones.
    switch (CharSet) {
    case 1:
    case 128: return QFontDatabase::Japanese;
    case 129:
    case 130: return QFontDatabase::Korean;
    case 134: return QFontDatabase::SimplifiedChinese;
    case 136: return QFontDatabase::TraditionalChinese;
    case 177: return QFontDatabase::Hebrew;
    case 178: return QFontDatabase::Arabic;
    case 161: return QFontDatabase::Greek;
    case 163: return QFontDatabase::Vietnamese;
    case 222: return QFontDatabase::Thai;
    case 204: return QFontDatabase::Cyrillic;
    case 2: return QFontDatabase::Symbol;
    default: return QFontDatabase::Latin;
    }
}

// The pitch markers drawn before a font's name.
QIcon Marker(bool Fixed) {
    QPixmap p(14, 12);
    // A new pixmap starts with undefined content, so it is cleared before drawing.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(Fixed ? Qt::darkBlue : Qt::darkGreen);
    // With a one-pixel pen drawRect covers one pixel more than the size given, so 13 by 11 frames
    // the full 14 by 12 pixmap.
    g.drawRect(0, 0, 13, 11);
    g.drawText(QRect(0, 0, 14, 12), Qt::AlignCenter, Fixed ? QStringLiteral("F") : QStringLiteral("P"));
    return QIcon(p);
}

// The item data of the font rows: SetFonts stores one of these with each font, and OKBtnClick
// compares it to set IsProportional.
const QString kProportional = QStringLiteral("PROPORTIONAL"), kNonProportional = QStringLiteral("NONPROPORTIONAL");

} // namespace

// An empty function brings back the platform's fonts, since ListInstalledFonts tests the lister
// before it calls it.
void SetFontLister(TFontLister L) { Lister() = std::move(L); }

std::vector<TInstalledFont> ListInstalledFonts(int32_t CharSet) {
    if (Lister()) return Lister()(CharSet);
    std::vector<TInstalledFont> fonts;
    for (const QString& family : QFontDatabase::families(WritingSystemOf(CharSet)))
        fonts.push_back({family, QFontDatabase::isFixedPitch(family)});
    return fonts;
}

// The row index is what goes to GetCharSetFrom, so the order here must stay in step with that
// function. showEvent also looks rows up by text and needs "デフォルト" to be among them.
const QStringList& CharSetRowNames() {
    static const QStringList names = {
        QStringLiteral("デフォルト"), QStringLiteral("日本語"), QStringLiteral("欧米語"), QStringLiteral("韓国語"),
        QStringLiteral("韓国語(JOHAB)"), QStringLiteral("簡体中国語(GB2312)"), QStringLiteral("繁体中国語(Big-5)"),
        QStringLiteral("ヘブライ語"), QStringLiteral("アラビア語"), QStringLiteral("ギリシャ語"), QStringLiteral("トルコ語"),
        QStringLiteral("ベトナム語"), QStringLiteral("タイ語"), QStringLiteral("東欧語"), QStringLiteral("ロシア語"),
        QStringLiteral("バルト語"), QStringLiteral("シンボル"), QStringLiteral("Macintosh"), QStringLiteral("OEM/DOS")};
    return names;
}

TFontForm::TFontForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("FontForm"));
    setWindowTitle(QStringLiteral("フォントの設定"));
    TempCaption = windowTitle();
    CharSetComboBox = new QComboBox(this);
    CharSetComboBox->setObjectName(QStringLiteral("CharSetComboBox"));
    CharSetComboBox->addItems(CharSetRowNames());
    FontNameComboBox = new QComboBox(this);
    FontNameComboBox->setObjectName(QStringLiteral("FontNameComboBox"));
    FontNameComboBox->setMaxVisibleItems(20);
    const auto check = [this](const char* Name, const QString& Text) {
        auto* c = new QCheckBox(Text, this);
        c->setObjectName(QString::fromLatin1(Name));
        // All three boxes start checked, so the first list holds both pitches, in separate groups.
        c->setChecked(true);
        return c;
    };
    ProportionalCheck = check("ProportionalCheck", QStringLiteral("プロポーショナル文字を含む(&Y)"));
    NonProportionalCheck = check("NonProportionalCheck", QStringLiteral("固定幅文字を含む(&H)"));
    SeparateCharSetCheck = check("SeparateCharSetCheck", QStringLiteral("上記の文字を分離して表示する(&B)"));
    const auto button = [this](const char* Name, const QString& Text) {
        auto* b = new QPushButton(Text, this);
        b->setObjectName(QString::fromLatin1(Name));
        return b;
    };
    OKBtn = button("OKBtn", QStringLiteral("OK(&/)"));
    OKBtn->setDefault(true);
    CancelBtn = button("CancelBtn", QStringLiteral("キャンセル"));
    HelpBtn = button("HelpBtn", QStringLiteral("ヘルプ"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("文字セット"), CharSetComboBox);
    form->addRow(QStringLiteral("フォント名"), FontNameComboBox);
    layout->addLayout(form);
    for (QCheckBox* c : {ProportionalCheck, NonProportionalCheck, SeparateCharSetCheck}) layout->addWidget(c);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {OKBtn, CancelBtn, HelpBtn}) buttons->addWidget(b);
    layout->addLayout(buttons);
    // activated, like clicked below, fires for the user's action only. Selections made in code, as
    // in showEvent, therefore do not reload the list, and showEvent has to call SetFonts itself.
    connect(CharSetComboBox, &QComboBox::activated, this, [this] { CharSetComboBoxChange(); });
    for (QCheckBox* c : {ProportionalCheck, NonProportionalCheck, SeparateCharSetCheck})
        connect(c, &QCheckBox::clicked, this, [this] { FontsChanged(); });
    connect(OKBtn, &QPushButton::clicked, this, &TFontForm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TFontForm::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(60802000); });
    // At least 360 wide, otherwise as large as the layout asks; the user cannot resize it.
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));
}

// Rebuilds the rows from nothing and settles no selection: the caller must choose a row
// afterwards, as FontsChanged and showEvent do.
void TFontForm::SetFonts() {
    ReportErrors("FontF", "SetFonts", this, [&] {
        FontNameComboBox->clear();
        const bool proportional = ProportionalCheck->isChecked(), fixed = NonProportionalCheck->isChecked();
        if (!proportional && !fixed) {
            // This row carries no item data, so OK reads it as not proportional.
            FontNameComboBox->addItem(QStringLiteral("ＭＳ ゴシック"));
            return;
        }
        // The default row asks for the Japanese fonts, so a lister set by SetFontLister sees 128
        // here and not 1.
        const int32_t charSet = UseCharSet == 1 ? 128 : UseCharSet;
        std::vector<TInstalledFont> fonts;
        for (const TInstalledFont& f : ListInstalledFonts(charSet)) {
            // Vertical fonts, "Small Fonts" and a name repeated are left out.
            if (f.Name.startsWith(u'@') || f.Name == u"Small Fonts") continue;
            // Compares with the last font kept, ignoring case, and so works on the lister's order;
            // it has to run before the sorting below.
            if (!fonts.empty() && fonts.back().Name.compare(f.Name, Qt::CaseInsensitive) == 0) continue;
            fonts.push_back(f);
        }
        const auto byName = [](const TInstalledFont& A, const TInstalledFont& B) {
            return QString::localeAwareCompare(A.Name, B.Name) < 0;
        };
        std::vector<TInstalledFont> shown;
        // Appends the fonts of one pitch to shown, sorted among themselves, so the order of the
        // calls is the order of the groups.
        const auto take = [&](bool Fixed) {
            std::vector<TInstalledFont> group;
            for (const TInstalledFont& f : fonts)
                if (f.FixedPitch == Fixed) group.push_back(f);
            std::stable_sort(group.begin(), group.end(), byName);
            shown.insert(shown.end(), group.begin(), group.end());
        };
        // With proportional B and D and fixed-pitch A and C, the separated list reads B, D, A, C
        // and the mixed one A, B, C, D. Separating matters only when both pitches are wanted.
        if (proportional && fixed && SeparateCharSetCheck->isChecked()) {
            take(false);
            take(true);
        } else {
            for (const TInstalledFont& f : fonts)
                if (f.FixedPitch ? fixed : proportional) shown.push_back(f);
            std::stable_sort(shown.begin(), shown.end(), byName);
        }
        for (const TInstalledFont& f : shown)
            FontNameComboBox->addItem(Marker(f.FixedPitch), f.Name, f.FixedPitch ? kNonProportional : kProportional);
    });
}

void TFontForm::FontsChanged() {
    SetFonts();
    // The former choice is not looked for again; an empty list stays without a selection.
    if (FontNameComboBox->count() > 0) FontNameComboBox->setCurrentIndex(0);
}

void TFontForm::CharSetComboBoxChange() {
    // Must come first, because SetFonts reads UseCharSet and not the combo box.
    UseCharSet = GetCharSetFrom(CharSetComboBox->currentIndex());
    FontsChanged();
}

void TFontForm::OKBtnClick() {
    ReportErrors("FontF", "OKBtnClick", this, [&] {
        FontResult = true;
        // A combo box without a selection has the index -1; the field keeps what it held before,
        // as it does for the font below.
        if (const int row = CharSetComboBox->currentIndex(); row >= 0) {
            CharSetName = CharSetComboBox->itemText(row);
            CharSet = GetCharSetFrom(row);
        }
        if (const int font = FontNameComboBox->currentIndex(); font >= 0) {
            FontName = FontNameComboBox->itemText(font);
            IsProportional = FontNameComboBox->itemData(font).toString() == kProportional;
        }
        accept();
    });
}

void TFontForm::CancelBtnClick() {
    FontResult = false;
    reject();
}

void TFontForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    setWindowTitle(GetCaption(TempCaption));
    // An empty name from the caller stands for the default row.
    CharSetComboBox->setCurrentIndex(CharSetComboBox->findText(CharSetName.isEmpty() ? QStringLiteral("デフォルト")
                                                                                     : CharSetName));
    UseCharSet = GetCharSetFrom(CharSetComboBox->currentIndex());
    SetFonts();
    // The caller's font when the list holds it; otherwise no font is chosen.
    FontNameComboBox->setCurrentIndex(FontNameComboBox->findText(InitFontName, Qt::MatchFixedString));
    // Placed at the first showing only, so a dialog shown again stays where the user moved it.
    if (!Opened) {
        if (DialogParent) SetPosOnControl(this, DialogParent);
        Opened = true;
    }
}

void TFontForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1 && Event->modifiers() == Qt::NoModifier) {
        DoShowHelp(60802000);
        return;
    }
    TDlgForm::keyPressEvent(Event);
}
