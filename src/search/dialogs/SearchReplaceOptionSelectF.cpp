/*
 * Lets the user tick option pages and runs a reset, save or load of those pages on a search
 * dialog. Showing the window words its texts after SearchReplaceOptionType and restores ticks and
 * place from the registry, so the type has to be set before show(). ExecBtnClick turns the ticks
 * into a set, hands it to the dialog and reports the outcome. Closing deletes the window, and its
 * destructor is where the ticks and the place are written back.
 */
#include "search/dialogs/SearchReplaceOptionSelectF.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>

#include "foundation/M_Msgs.h"
#include "foundation/M_SysUtils.h"
#include "foundation/M_WinPoses.h"
#include "foundation/Mireza_Regis.h"
#include "foundation/Mireza_Stds.h"
#include "foundation/Mireza_Utils.h"
#include "search/dialogs/SearchF.h"

namespace {

constexpr const char* kUnit = "SearchReplaceOptionSelectF";
constexpr int kWidth = 285, kHeight = 240;

// Hands the widget back so that creating and naming it fit in one expression. The name matters
// beyond lookup: a page check's object name is also the name of its registry value, so renaming
// one loses its stored tick.
template <class T>
T* Named(T* W, const char* Name) {
    W->setObjectName(QString::fromLatin1(Name));
    return W;
}

}  // namespace

TSearchReplaceOptionSelectForm::TSearchReplaceOptionSelectForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("SearchReplaceOptionSelectForm"));
    // close() therefore ends in deletion, which is why ExecBtnClick guards its own pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    SetSelfRegPath(QStringLiteral("SearchReplaceOptionSelect"));
    setFixedSize(kWidth, kHeight);
    PageGroup = Named(new QGroupBox(this), "PageGroup");
    PageGroup->setGeometry(8, 4, 170, 228);
    // Each row holds the address of a member pointer, so the loop below both creates the box and
    // fills the member. Eight rows 24 apart from y = 18 put the last at 186, ending at 206 inside
    // the 228 high group.
    const struct {
        QCheckBox** Check;
        const char* Name;
        const char* Caption;
    } checks[] = {{&All_Check, "All_Check", "すべて(&O)"},
                  {&Base_Check, "Base_Check", "基本(&Y)"},
                  {&Opt1_Check, "Opt1_Check", "オプション１(&H)"},
                  {&Opt2_Check, "Opt2_Check", "オプション２(&B)"},
                  {&FSL_Check, "FSL_Check", "ファイル検索(&U)"},
                  {&FileReplace_Check, "FileReplace_Check", "ファイル置換(&J)"},
                  {&FileOpt1_Check, "FileOpt1_Check", "ファイル条件１(&K)"},
                  {&FileOpt2_Check, "FileOpt2_Check", "ファイル条件２(&I)"}};
    int y = 18;
    for (const auto& c : checks) {
        *c.Check = Named(new QCheckBox(QString::fromUtf8(c.Caption), PageGroup), c.Name);
        (*c.Check)->setGeometry(10, y, 150, 20);
        y += 24;
    }
    CloseDirectlyCheck = Named(new QCheckBox(QStringLiteral("直ちに閉じる(&P)"), this), "CloseDirectlyCheck");
    CloseDirectlyCheck->setGeometry(184, 100, 100, 20);
    // Its caption depends on the action and is set in FormShow.
    ExecBtn = Named(new QPushButton(this), "ExecBtn");
    ExecBtn->setGeometry(184, 10, 92, 24);
    CloseBtn = Named(new QPushButton(QStringLiteral("閉じる"), this), "CloseBtn");
    CloseBtn->setGeometry(184, 40, 92, 24);
    HelpBtn = Named(new QPushButton(QStringLiteral("ヘルプ"), this), "HelpBtn");
    HelpBtn->setGeometry(184, 70, 92, 24);
    connect(ExecBtn, &QPushButton::clicked, this, [this] { ExecBtnClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { CloseBtnClick(); });
    connect(HelpBtn, &QPushButton::clicked, this, [] { DoShowHelp(60403200); });
}

TSearchReplaceOptionSelectForm::~TSearchReplaceOptionSelectForm() {
    // The child widgets are still alive here, since QWidget's own destructor deletes them later,
    // so their ticks can be read.
    RegisWrite();
}

QString TSearchReplaceOptionSelectForm::ActionWord() const {
    switch (SearchReplaceOptionType) {
    case 0: return QStringLiteral("初期化");
    case 2: return QStringLiteral("読み込み");
    default: return QStringLiteral("保存");
    }
}

// CheckedOptions casts a position in this list to TSearchReplaceOption, so the order must match
// that enum. All_Check is left out because it is no page of its own.
QList<QCheckBox*> TSearchReplaceOptionSelectForm::PageChecks() const {
    return {Base_Check, Opt1_Check, Opt2_Check, FSL_Check, FileReplace_Check, FileOpt1_Check, FileOpt2_Check};
}

TSearchReplaceOptionSet TSearchReplaceOptionSelectForm::CheckedOptions() const {
    if (All_Check->isChecked()) return {sroAll};
    // Opt2_Check and FSL_Check alone give positions 2 and 3. With no tick the set stays empty,
    // which ExecBtnClick refuses for a save.
    TSearchReplaceOptionSet set;
    const QList<QCheckBox*> checks = PageChecks();
    for (int i = 0; i < checks.size(); ++i)
        if (checks[i]->isChecked()) set.Include(TSearchReplaceOption(i));
    return set;
}

void TSearchReplaceOptionSelectForm::showEvent(QShowEvent* Event) {
    TDlgForm::showEvent(Event);
    FormShow();
}

void TSearchReplaceOptionSelectForm::FormShow() {
    const QString word = ActionWord();
    setWindowTitle(GetCaption(QStringLiteral("検索・置換オプション：") + word));
    PageGroup->setTitle(word + QStringLiteral("ページ"));
    ExecBtn->setText(word + QStringLiteral("(&L)"));
    RegisRead();
}

void TSearchReplaceOptionSelectForm::RegisRead() {
    ReportErrors(kUnit, "RegisRead", this, [&] {
        TRegistry* reg = AppRegistry();
        QWidget* ref = StandardForm ? StandardForm.data() : nullptr;
        int left = 0, top = 0;
        bool havePos = false;
        if (reg && reg->OpenKey(SelfRegPath_PosSize, false)) {
            if (reg->ValueExists(QStringLiteral("Left")) && reg->ValueExists(QStringLiteral("Top"))) {
                left = reg->ReadInteger(QStringLiteral("Left"));
                top = reg->ReadInteger(QStringLiteral("Top"));
                havePos = true;
            }
            reg->CloseKey();
        }
        if (ref) {
            const QRect r = ref->geometry();
            // The stored numbers are StandardForm's corner minus the window's. With the form at
            // 500 and the window at 620, -120 is stored; if the form later stands at 300, the
            // window opens at 300 + 120 = 420 and so keeps its distance.
            QPoint p(havePos ? r.left() - left : r.left() + 40, havePos ? r.top() - top : r.top() + 60);
            // A place stored on a larger screen that this one cannot show is not taken.
            QRect area;
            GetScreenClientRect(area);
            if (!QRect(p, size()).intersects(area)) p = QPoint(r.left() + 40, r.top() + 60);
            move(p);
        }
        const QList<QCheckBox*> checks = PageChecks();
        // These defaults stand when the key cannot be opened: every page through "すべて", and
        // closing after success.
        bool all = true, close = true;
        std::vector<bool> pages(checks.size(), false);
        if (reg && reg->OpenKey(SelfRegPath_Common, false)) {
            auto boolOf = [&](const QString& name, bool def) {
                return reg->ValueExists(name) ? reg->ReadInteger(name) != 0 : def;
            };
            all = boolOf(QStringLiteral("All_Check"), true);
            for (int i = 0; i < checks.size(); ++i) pages[i] = boolOf(checks[i]->objectName(), false);
            close = boolOf(QStringLiteral("CloseDirectlyCheck"), true);
            reg->CloseKey();
        }
        All_Check->setChecked(all);
        for (int i = 0; i < checks.size(); ++i) checks[i]->setChecked(pages[i]);
        CloseDirectlyCheck->setChecked(close);
    });
}

void TSearchReplaceOptionSelectForm::RegisWrite() {
    ReportErrors(kUnit, "RegisWrite", this, [&] {
        TRegistry* reg = AppRegistry();
        if (!reg) return;
        if (reg->OpenKey(SelfRegPath_Common, true)) {
            reg->WriteInteger(QStringLiteral("All_Check"), All_Check->isChecked() ? 1 : 0);
            for (QCheckBox* c : PageChecks()) reg->WriteInteger(c->objectName(), c->isChecked() ? 1 : 0);
            reg->WriteInteger(QStringLiteral("CloseDirectlyCheck"), CloseDirectlyCheck->isChecked() ? 1 : 0);
            reg->CloseKey();
        }
        if (reg->OpenKey(SelfRegPath_PosSize, true)) {
            // Without a StandardForm there is nothing to measure from, and the offsets stored
            // earlier stay.
            if (StandardForm) {
                const QRect r = StandardForm->geometry();
                reg->WriteInteger(QStringLiteral("Left"), r.left() - geometry().left());
                reg->WriteInteger(QStringLiteral("Top"), r.top() - geometry().top());
            }
            reg->WriteInteger(QStringLiteral("Width"), kWidth);
            reg->WriteInteger(QStringLiteral("Height"), kHeight);
            reg->CloseKey();
        }
    });
}

void TSearchReplaceOptionSelectForm::ExecBtnClick() {
    SearchReplaceOptionSelectResult = true;
    SearchReplaceOptions = CheckedOptions();
    // The search dialog active now is preferred to the one that opened the window; with neither,
    // the window stays open and nothing is reported.
    TSearchForm* form = SearchFormDatas().ActiveSearchForm;
    if (!form) form = SearchForm;
    if (!form) return;
    QPointer<TSearchForm> target = form;
    const QString word = ActionWord();
    bool ok = false;
    switch (SearchReplaceOptionType) {
    case 0: ok = form->InitSearchReplaceOption(SearchReplaceOptions); break;
    case 1:
        // With no page chosen there is nothing to save, and an existing file keeps what it holds.
        ok = !SearchReplaceOptions.Empty() &&
             form->SetFileName_WriteSearchReplaceOption(QString(), SearchReplaceOptions);
        break;
    default: ok = form->SetFileName_ReadSearchReplaceOption(QString(), SearchReplaceOptions); break;
    }
    // Closing deletes the window and the search dialog may also go during the wait, so both are
    // held by QPointer, and word and closing are taken as locals before close().
    QPointer<TSearchReplaceOptionSelectForm> self = this;
    // A failed action keeps the window open, so another choice can be tried.
    const bool closing = ok && CloseDirectlyCheck->isChecked();
    if (closing) close();
    Delay(1000);
    // The message is centred on this window while it shows, else on the search dialog.
    QWidget* owner = (!closing && self) ? static_cast<QWidget*>(self.data()) : static_cast<QWidget*>(target.data());
    MessageDlgCenterPos(word + (ok ? QStringLiteral("しました。") : QStringLiteral("できませんでした。")), mtInformation,
                        mbOKOnly, mbOK, owner);
}

void TSearchReplaceOptionSelectForm::CloseBtnClick() {
    SearchReplaceOptionSelectResult = false;
    close();
}

void TSearchReplaceOptionSelectForm::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_F1) {
        DoShowHelp(60403200);
        return;
    }
    TDlgForm::keyPressEvent(Event);
}
