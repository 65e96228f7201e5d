// TFontForm ("フォントの設定"): picks a font name among the fonts installed for a chosen character
// set, with filters for fixed-pitch and proportional fonts, for the settings dialogs and the file
// viewer. The caller sets DialogParent, CharSetName and InitFontName, shows it modally and takes
// FontName, CharSetName and IsProportional when FontResult is set.
// Invariant: with neither filter the list holds "ＭＳ ゴシック" alone; Cancel changes nothing.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/AppWinFix.h"

class QCheckBox;
class QComboBox;
class QPushButton;

// One installed font family and whether it is fixed-pitch.
struct TInstalledFont {
    QString Name;
    bool FixedPitch = false;
};
// The installed fonts of a character set (Windows numbering; SHIFTJIS_CHARSET 128 for the default
// row), in the order the system reports them. Tests may install a fixed set; none: the platform's.
using TFontLister = std::function<std::vector<TInstalledFont>(int32_t CharSet)>;
void SetFontLister(TFontLister Lister);
std::vector<TInstalledFont> ListInstalledFonts(int32_t CharSet);

// The names of the character-set rows, in order.
const QStringList& CharSetRowNames();

class TFontForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TFontForm(QWidget* Owner = nullptr);

    // Fills the font list for UseCharSet and the two filters.
    void SetFonts();
    // After a filter changed, and after another character set was chosen: the list again, its first
    // font selected.
    void FontsChanged();
    void CharSetComboBoxChange();
    void OKBtnClick();
    void CancelBtnClick();

    QComboBox *CharSetComboBox = nullptr, *FontNameComboBox = nullptr;
    QCheckBox *ProportionalCheck = nullptr, *NonProportionalCheck = nullptr, *SeparateCharSetCheck = nullptr;
    QPushButton *OKBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;
    int32_t UseCharSet = 1;
    bool FontResult = false;
    bool IsProportional = false;
    int32_t CharSet = 0;
    QString FontName;
    QString InitFontName;
    QString CharSetName;

  protected:
    void showEvent(QShowEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
};
