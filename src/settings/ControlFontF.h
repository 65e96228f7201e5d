// The list-font dialog ("リストのフォント設定"): chooses the name and size of the font of a calling
// dialog's list, applies it at each OK and keeps, per calling dialog, whether OK closes it and
// where it stood. The calling dialog stores the font itself.
// Invariant: the program has at most one list-font dialog (ControlFontDatas().ControlFontForm);
// Cancel never undoes an earlier OK.
#pragma once

#include <QPointer>
#include <QString>

#include "foundation/AppWinFix.h"
#include "foundation/M_ComCtrls.h"

class QCheckBox;
class QComboBox;
class QFont;
class QPushButton;
class QWidget;

// Which dialog asked for the font dialog: names the stored position.
enum TControlFontShowType : uint8_t {
    cfsWorkFiler, cfsWindowsList, cfsCSV_FieldOperate, cfsWorkFolderListEdit, cfsWindowPlace, cfsWebBrowser,
    cfsTextProcessing, cfsSelectApp, cfsSearchData, cfsSearchOption, cfsSaveAsLines, cfsRecentFiles, cfsOption,
    cfsOpenSerialFiles, cfsMemoFile, cfsListViewItems, cfsListEdit, cfsInternet, cfsIndWorkDirListEdit,
    cfsIndWorkDir, cfsFolderFont, cfsFolderPop, cfsExt_Option, cfsExpl_OpenDir, cfsDiskSearchFiles,
    cfsDefinedSearchFile, cfsCSV_Option, cfsCSV_Insert, cfsCSV_Field, cfsCSV_Edit, cfsCommonOption, cfsBookMark
};
// The registry sub-key of a show type's position.
QString ControlFontShowTypeName(TControlFontShowType Type);
// The caption of the dialog for a calling dialog's caption.
QString ListFontCaption(const QString& ACaption, bool HasListView);

class TControlFontForm : public TDlgForm {
    Q_OBJECT
public:
    explicit TControlFontForm(QWidget* Owner = nullptr);
    ~TControlFontForm() override;

    QString RegName;                        // the calling dialog's registry name
    QPointer<QTreeView> ObjectListView;     // the calling dialog's list, or none
    QFont* ObjectFont = nullptr;            // the calling dialog's font, changed in place (none: the list's)
    bool ControlFontResult = false;         // OK was pressed at least once
    bool Showing = false;                   // shown since the last fill
    TControlFontShowType ControlFontShowType = cfsWorkFiler;

    // Selects the font's name and size in the two lists (the first name and "8" when not listed).
    virtual void SetInit();
    // Shows the dialog without blocking.
    virtual void ShowModeless();
    // Sets the font from the two lists and applies it; raises EConvertError for a size that is no
    // number (the name is already changed then).
    void ApplyFont();

    QComboBox *FontNameComboBox = nullptr, *FontSizeComboBox = nullptr;
    QCheckBox* OK_CloseCheck = nullptr;
    QPushButton *OkBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;

protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

private:
    void BuildControls();
    QFont TargetFont() const;
};

struct TControlFontDatas {
    TControlFontForm* ControlFontForm = nullptr; // the dialog, once made
    // Set by the calling dialog before it opens the font dialog.
    TControlFontShowType TempControlFontShowType = cfsWorkFiler;
    QPointer<QWidget> TempStandardForm_ControlFont;
};

// The list-font dialog's program-wide values.
inline TControlFontDatas& ControlFontDatas() {
    static TControlFontDatas datas;
    return datas;
}

// Opens the list-font dialog for a calling dialog's font and list (made on first use, refilled by
// each call): AControl is the control it repaints and stands over. Over a modal dialog it becomes
// that dialog's window, so that it takes input, and goes with it.
void ShowControlFontForm(QWidget* AParent, const QString& ACaption, QFont* AFont, QTreeView* AListView,
                         QWidget* AControl, const QString& ARegisName);
