// TCSV_FieldForm ("CSVファイル整列"): the modeless window in which the user controls the column display
// of one delimited document: the active document window (a whole file or a part of one) or the file
// viewer. It lists the document's fields (number, letters, name, show flag, alignment, width),
// arranges the document automatically or from the list, shows, hides, aligns and sizes the fields of
// the marked rows, takes field names from the caret's line or the clipboard, holds the display
// options, saves and loads options and field lists, keeps the options per document in the
// document's work folder and its own layout in the registry. Its openers set CSV_ParentType and
// CSV_OperateType, and beforehand the show type and reference window of CSV_FieldDatas().
// Invariant: one window at a time, reached through CSV_FieldDatas().CSV_FieldForm; the document is
// changed only by the commands that arrange or operate on fields, after the object-file check.
#pragma once

#include "foundation/AppWinFix.h"

#include <QPointer>
#include <QString>
#include <cstdint>

#include "CSV_FieldFiles.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TCustomEditor;
class TEditors;
class TStringGridList;

enum TCSV_FieldShowType : uint8_t { csvfsChild = 0, csvfsViewer = 1 };

// True, after a message on Owner, when Check is set and the chosen document is word-wrapped.
bool IsWordWrap_ActiveFile(uint8_t ParentType, bool Check, QWidget* Owner);
// Pushes the settings of the direct arrangement with Delimiter into the chosen document.
void Arrange_CSV_ActiveFile_Common_Direct(uint8_t ParentType, uint8_t Delimiter);
// Arranges the chosen document automatically without the window (the file viewer's items).
void AutoArrange_CSV_ActiveFile_Direct(uint8_t ParentType, uint8_t Delimiter);

class TCSV_FieldForm : public TDlgForm {
    Q_OBJECT
  public:
    explicit TCSV_FieldForm(QWidget* Owner = nullptr);
    ~TCSV_FieldForm() override;

    uint8_t UseDelimiter = 44;
    bool Created = false;
    int32_t UseRowCount = 3;
    int32_t UseFieldWidth = 200;
    uint8_t CSV_ParentType = 0;  // 0 a document window with a whole file, 1 with a part, 2 the file viewer
    uint8_t CSV_OperateType = 0; // 0 arranging, 1 field operations
    QString CSV_ObjectFileName;  // the document whose fields the window shows; empty while none
    uint8_t CSV_FieldShowType = csvfsChild;

    // ---- document side
    TEditors* Editors() const;
    TCustomEditor* Pane() const;
    bool IsActiveFile_CSV_ObjectFile();
    void Arrange_CSV_ActiveFile_Common();
    void AutoArrange_CSV_ActiveFile();
    // The automatic arrangement of the button and the menu item, its failure shown in the error box.
    void AutoArrangeReported();
    void Set_CSV_Info_ActiveForm();
    void Arrange_CSV_ActiveFile();
    void SetFieldNameFrom(const QString& Text, bool FromFile);
    void SetFieldShow(bool Show);
    void SetAlign_Field(int32_t Tag);
    void SetWidth_Field(const QString& Text);
    void SetFieldShow_All();
    void JumpField();
    void Reset_FieldList();
    void SetFieldList();
    void SetUseDelimiter();
    void DeleteArrangeInfo();
    void ShowActiveField();
    void ShowCountLabel();

    // ---- files and registry
    TCSV_FieldOptions OptionsFromControls() const;
    void OptionsToControls(const TCSV_FieldOptions& Options);
    void WriteFile_Option(const QString& FileName);
    void ReadFile_Option(const QString& FileName);
    void WriteFile_Field(const QString& FileName);
    void ReadFile_Field(const QString& FileName);
    void WriteFile_Self();
    void ReadFile_Self();
    void WriteBtnClick(int32_t Kind, const QString& DialogName, const QString& DisplayName);
    void ReadBtnClick(int32_t Kind, const QString& DialogName, const QString& DisplayName);
    void RegisRead();
    void RegisWrite();
    void RegisRead_Pos_Size(const QString& Name);
    void RegisWrite_Pos_Size(const QString& Name);

    // ---- controls
    TStringGridList* FieldListStringGrid = nullptr;
    QTabWidget* OptionPageControl = nullptr;
    QPushButton *ExecuteBtn = nullptr, *CloseBtn = nullptr, *HelpBtn = nullptr;
    QCheckBox *CSV_ArrangeCheck = nullptr, *SelectFreezeCheck = nullptr;
    QLabel *CountLabel = nullptr, *DelimiterLabel = nullptr;
    QPushButton *DelimiterBtn = nullptr, *AutoArrangeBtn = nullptr, *FieldNameFromFileBtn = nullptr,
                *FieldNameFromClipboardBtn = nullptr, *DeleteArrangeInfoBtn = nullptr;
    QCheckBox *ShowHorzLineCheck = nullptr, *ShowVertLineCheck = nullptr, *DoDrawSearchedWordCheck = nullptr,
              *ShowDelimiterCheck = nullptr, *ShowLineEndCodeCheck = nullptr, *ShowEOFCheck = nullptr;
    QWidget *HorzLineColorBtn = nullptr, *VertLineColorBtn = nullptr;
    QSpinBox *ModifyFieldWidthLineNumEdit = nullptr, *FieldHorzMarginEdit = nullptr,
             *FieldVertMarginEdit = nullptr, *HorzScrollMarginEdit = nullptr;
    QWidget *HeaderBackColorBtn = nullptr, *HeaderFontColorBtn = nullptr, *ActiveHeaderBackColorBtn = nullptr,
            *ActiveHeaderFontColorBtn = nullptr, *ActiveHeaderFocusRectColorBtn = nullptr;
    QCheckBox *ActiveHeaderFocusRectCheck = nullptr, *FieldNameNumberCheck = nullptr,
              *FieldNameAlphabetCheck = nullptr, *FieldNameNameCheck = nullptr;
    QComboBox* FieldNameAlignComboBox = nullptr;
    QPushButton *ReadOptionBtn = nullptr, *WriteOptionBtn = nullptr, *ReadFieldListBtn = nullptr,
                *WriteFieldListBtn = nullptr;
    QPushButton *JumpBtn = nullptr, *ShowBtn = nullptr, *HideBtn = nullptr, *AlignBtn = nullptr,
                *WidthBtn = nullptr, *ShowAllBtn = nullptr;
    QPushButton *StartBtn = nullptr, *StopBtn = nullptr, *SelectBtn = nullptr, *SelectRemoveBtn = nullptr,
                *SelectReverseBtn = nullptr;
    QSpinBox *StartEdit = nullptr, *StopEdit = nullptr;
    QComboBox* RangeComboBox = nullptr;
    QMenu *HeaderPopupMenu = nullptr, *RowPopupMenu = nullptr, *AlignPopupMenu = nullptr;

    // Esc closes the window as its close box does.
    void reject() override;

  protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

  private:
    void BuildControls();
    void BuildMenus();
    void FormShow();
    void SetPageCaption();
    // Rebuilds the shown-field list and every field's right edge from the field records.
    void RecomputePositions(TCustomEditor* Pane);
    bool CanOperateFields(TCustomEditor*& Pane);
    // True while the chosen document shows its fields in columns: the field operations have work.
    bool HasFieldColumns() const;
    // Offers the pop-up menus' items that have work in the present state; ReadyMenus(false) offers
    // them all again, so that their keys work whatever the last pop-up showed.
    void ReadyMenus(bool ForPopup);
    void SetRowCells(int32_t Row, const QString& Name, const QString& Show, const QString& Align,
                     const QString& Width);
    void RangeSelect(int Kind);
    void PopupAlignMenu(const QPoint& Global);
    void AskWidth();
    void AskRowMargin();
    int32_t popupRow_ = -1;
};

// The window and what its openers tell it.
struct TCSV_FieldDatas {
    TCSV_FieldForm* CSV_FieldForm = nullptr; // the window, while it exists
    // Set by an opener just before ShowCSV_FieldForm; read at the window's first showing.
    uint8_t TempCSV_FieldShowType = csvfsChild;
    QPointer<QWidget> TempStandardForm_CSV_Field; // the reference window; none means the main window
};
TCSV_FieldDatas& CSV_FieldDatas();
