// The file-type lists that the open and save dialogs offer, and the page "ファイルの種類" of the options
// dialog that edits them one list at a time. A list file is UTF-16LE with a byte-order mark and four
// CR LF lines per entry (the used flag "1" or "0", the name, the mask, an empty line); the open or save
// dialogs' filter text holds "name|mask|" for each used entry. Also the built-in lines of the
// do-not-drop extension list.
// Invariant: row i of the view always carries the caption i + 1; only used entries reach a filter.
#pragma once

#include <QFont>
#include <QScopeGuard>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QWidget>
#include <cstdint>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class TCommonOptionForm;
class TM_ListView;

// One entry of a file-type list.
struct TFileTypeEntry {
    bool Used = true;
    QString Name, Mask;
};

// The longest line a list file holds; longer lines are cut there, and longer names or masks are
// refused at entry.
constexpr qsizetype FileTypeLineMax = 256;

// The entries of a list file's text (its byte-order mark already dropped): empty lines are skipped,
// lines are skipped up to one starting with "0" or "1" (the used flag), the next two lines are the
// name and the mask; reading stops where the flag line, the name or the mask is missing.
std::vector<TFileTypeEntry> ReadFileTypeEntries(QStringView Text);
// The text of a list file's bytes: UTF-16LE units, a leading byte-order mark dropped.
QString FileTypeFileText(const QByteArray& Bytes);
// The bytes of a list file holding Entries, byte-order mark first.
QByteArray FileTypeFileBytes(const std::vector<TFileTypeEntry>& Entries);

// The two lists: 0 the open dialogs' list, 1 the save dialogs' list.
enum : uint8_t { ftlOpen = 0, ftlSave = 1 };
// "読み込み" or "保存": the word that names list Kind in captions and messages.
QString FileTypeListWord(uint8_t Kind);
// ".oft" or ".sft": the extension of list files of Kind saved by the user.
QString FileTypeListExt(uint8_t Kind);
// The list of Kind shared by all instances (application data folder + "/FileType_Open.mzd").
QString SharedFileTypeFile(uint8_t Kind);
// This instance's copy of the list in force ("/FileType_Open.mzd" in the instance folder).
QString InstanceFileTypeFile(uint8_t Kind);
// The dialog's working copy ("/FileType_Open.tmp" in the instance folder).
QString TempFileTypeFile(uint8_t Kind);
// The factory list ("MZ_Init.oft" or "MZ_Init.sft" in the data folder's "Init" folder).
QString InitFileTypeFile(uint8_t Kind);
// The factory list of extensions whose dropped files are not opened ("Init/MZ_Init.nde").
QString InitDoNotDropFileExtsFile();

// The do-not-drop memo's built-in lines, used until the registry or the factory file gives others.
QStringList DefaultDoNotDropFileExts();

// The "No" number of the first row whose name (GetSameNameNo) or mask (GetSameMaskNo) equals Text
// without regard to case; 0 when none (or without a view).
int32_t GetSameNameNo(const TM_ListView* View, const QString& Text);
int32_t GetSameMaskNo(const TM_ListView* View, const QString& Text);
// The "No" number of the selected row; 0 when no row is selected.
int32_t GetItemIndexNo(const TM_ListView* View);
// The selected row: the current row while it is selected, else the first selected row; −1 when none.
int SelectedFileTypeRow(const TM_ListView* View);

// The sheet "ファイルの種類" of the options dialog, which the dialog places on its page: the list view
// of one file-type list with its label, buttons, pop-up menu, keys and row dragging. It edits the
// view only; the holder reads and writes the list files.
class TFileTypeSheet : public QWidget {
    Q_OBJECT
  public:
    explicit TFileTypeSheet(TCommonOptionForm* Options, QWidget* Parent = nullptr);
    ~TFileTypeSheet() override;

    TCommonOptionForm* Options;
    QLabel* FileTypeLabel = nullptr;
    TM_ListView* FileTypeListView = nullptr;
    QPushButton *FileTypeBtn = nullptr, *FileTypeAddBtn = nullptr, *FileTypeChangeBtn = nullptr,
                *FileTypeDeleteBtn = nullptr, *FileTypeUpBtn = nullptr, *DownBtn = nullptr,
                *FileTypeLoadBtn = nullptr, *FileTypeSaveBtn = nullptr, *FileTypeInitBtn = nullptr;
    QMenu* FileTypePopupMenu = nullptr;
    QAction *M1_EndPopItem = nullptr, *FileTypeConfirmDeletePopItem = nullptr;
    QTimer* Timer1 = nullptr;
    // The view's font, which the list-font dialog changes in place.
    QFont FileTypeFont;

    // Shows list Kind's label above the view.
    void SetFileTypeLabel(uint8_t Kind);
    // Gives the view the holder's font and the delete question's check.
    void ApplyFileTypeSettings();
    // Empties the view and fills it with Entries (no change of the list is noted).
    void ShowFileTypeEntries(const std::vector<TFileTypeEntry>& Entries);
    // The entries of the view in row order.
    std::vector<TFileTypeEntry> FileTypeEntries() const;
    // Runs Fill without noting a change of the list.
    template <class Fill> void Filling(Fill&& fill) {
        ++FFilling;
        const auto done = qScopeGuard([this] { --FFilling; });
        fill();
    }

    // The page's commands; each *Click reports its failure and changes nothing more.
    void FileTypeAddBtnClick();
    void FileTypeAdd();
    // Appends a checked row with the next number, fits the first column and shows the row.
    void FileTypeAddItem(const QString& Name, const QString& Mask);
    void FileTypeChangeBtnClick();
    void FileTypeChange();
    // The selected row takes Name and Mask.
    void FileTypeChangeItem(const QString& Name, const QString& Mask);
    void FileTypeDeleteBtnClick();
    void FileTypeDelete();
    void FileTypeUpBtnClick();
    void FileTypeUp();
    void DownBtnClick();
    void FileTypeDown();
    void FileTypeLoadBtnClick();
    void FileTypeLoad();
    void FileTypeSaveBtnClick();
    void FileTypeSave();
    void FileTypeInitBtnClick();
    void SetInitFileType();
    // Switches between the open and the save list (only while the dialog shows).
    void FileTypeBtnClick();
    void FileTypeRestorePopItemClick();
    void FileTypeAllCheckPopItemClick();
    void FileTypeNoCheckPopItemClick();
    // Checks (true) or unchecks every row.
    void FileTypeListViewAllCheck(bool Checked);
    void FileTypeConfirmDeletePopItemClick();
    void FileTypeListFontSetPopItemClick();
    void FileTypeModifyColumnWidthPopItemClick();
    // Pops up the header part of the menu over the column header, the row part over the rows.
    void FileTypeListViewContextPopup(const QPoint& Pos);
    // Insert, Delete, U and D without modifiers; Ctrl+Shift+A clears the selection.
    void FileTypeListViewKeyDown(int& Key, Qt::KeyboardModifiers Shift);
    // A change of the view's rows: the list counts as changed.
    void FileTypeListViewChange();
    void Timer1Timer();
    // The sheet comes into view: the first row is selected when there is one and the view takes the focus.
    void TabSheet_Dialog1Show();

  protected:
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    // Asks for an entry; false when the user cancelled.
    bool AskFileType(bool IsAdd, QString& Name, QString& Mask);
    QWidget* DialogWindow();

    int FFilling = 0;
    int DragScrollCode = -1;
};
