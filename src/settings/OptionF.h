// TOptionForm: the window-options holder, one per instance. It holds the current block of window
// options, reads and writes option set files ("Option.wrk" of a document, "UseOption_*.mzd" of the
// application data folder) and pushes the current block into a document's editor control.
// Invariant: a reader starts from the factory values, so a key missing from a file takes its default.
// Also the options dialog in its least form: the result-list sheet of the application options.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "foundation/M_Types.h"

class TEditors;
class QWidget;
class TCommonOptionForm;

// One key of the option files in the order they are written, with the value a reader takes when the
// key is missing (Booleans as 0 and 1, colours as stored).
struct TOptionKey {
    const char* Name;
    int32_t Default;
};
// The 102 Booleans, the 33 colours and the integers of section "OptionInfo" (without the window-name
// values), each in the order of the file.
const std::vector<TOptionKey>& OptionBoolKeys();
const std::vector<TOptionKey>& OptionColorKeys();
const std::vector<TOptionKey>& OptionIntKeys();
// The built-in line-start and line-end lists ("レベル1").
QString DefaultLineTopProhibit();
QString DefaultLineEndProhibit();
// The default font colour, back colour and style (TSearchStyle bits 0 to 3) of built-in class I.
struct TAccentDefault {
    uint32_t FontColor, BackColor;
    uint16_t Style;
};
TAccentDefault AccentClassDefault(int32_t I);
// The number of built-in colour classes.
inline constexpr int32_t kAccentClassCount = 29;

// The current block of window options the holder keeps: every value of an option file.
struct TWindowOptionValues {
    TWindowOptionValues();
    // The values of OptionBoolKeys, OptionColorKeys and OptionIntKeys, index for index.
    std::vector<uint8_t> Bools;
    std::vector<int32_t> Colors, Ints;
    TWindowNames WindowNames = TWindowNames::FromRaw(1031); // wnNumber, wnExt, wnFullPath, wnReadOnlyMark
    int32_t WindowShortFolderNameLen = 20, WindowShortFileNameLen = 20;
    QString WindowNameNumberForwardStr, WindowNameNumberBackwardStr = QStringLiteral(" ");
    QString WindowNameReadOnlyForwardStr = QStringLiteral("★"), WindowNameReadOnlyBackwardStr;
    QString TabString = QStringLiteral("2");
    QString LineTopName = QStringLiteral("レベル1"), LineEndName = QStringLiteral("レベル1");
    QString LineTopProhibit, LineEndProhibit;
    QString FontName = QStringLiteral("ＭＳ ゴシック");
    QString CharSetName = QStringLiteral("デフォルト");
    // The colour classes, one element per class (built-in classes first, then added groups), and the
    // built-in classes' last changed colours and default states.
    std::vector<uint8_t> FontsChecked;
    std::vector<int32_t> FontColors, BackColors;
    std::vector<uint16_t> SearchStyles;
    std::vector<int32_t> ChangedFontColors, ChangedBackColors;
    std::vector<uint16_t> ChangedSearchStyles;
    std::vector<uint8_t> DefaultStates;

    // The value of the Boolean, colour or integer key Name; raises std::out_of_range for an unknown key.
    bool Bool(const char* Name) const;
    void SetBool(const char* Name, bool Value);
    uint32_t Color(const char* Name) const;
    void SetColor(const char* Name, uint32_t Value);
    int32_t Int(const char* Name) const;
    void SetInt(const char* Name, int32_t Value);
    bool operator==(const TWindowOptionValues&) const = default;
};

class TOptionForm {
  public:
    virtual ~TOptionForm() = default;

    TWindowOptionValues Cur;
    // The options dialog was confirmed; the per-file choice mode is on; it was confirmed in that mode.
    bool OptionResult = false, ShowWhenFileOpening = false, Ok_ShowWhenFileOpening = false;
    // The option choice shows in the main window's caption.
    bool ShowTitle_OptionCheck = false;
    // The file named in the per-file choice mode.
    QString ShowWhenFileOpeningName;
    // The previous-options row of the option-set list is marked present, with its file name.
    QString PreOpenSymbolFileName;
    // The active-window row of the option-set list is marked.
    bool ActiveFileSymbol = false;

    // The factory values into the current block.
    void SetInitOption();
    // Writes the current block as an option file, creating its folder; raises EFileError on failure.
    void WriteSpecialOption(const QString& FileName, bool DoSetColors);
    // Fills the current block from FileName (factory values for missing keys); true when it exists.
    bool ReadSpecialOption(const QString& FileName, bool DoSetColors);
    // "Option.wrk" of a document: the same layout without the added highlight groups.
    void SaveOptionFile(const QString& FileName) { WriteSpecialOption(FileName, false); }
    bool LoadOptionFile(const QString& FileName) { return ReadSpecialOption(FileName, false); }
    // Pushes every value of the current block into the editor control through its setters, in the
    // order a document window takes them; CanWordWrap false keeps the text's wrapping as it is.
    void ApplyOptions(TEditors* Editors, bool CanWordWrap = true);
    // Reads FileName with colours and applies it when it could be read; false otherwise.
    bool ApplyOptionTo(TEditors* Editors, const QString& FileName);
    // Applies the current block (with the added groups' colours).
    void ApplyOptionToChildForm(TEditors* Editors) { ApplyOptions(Editors); }
    // Applies the set the dialog chose.
    void SetApplyOptionTo(TEditors* Editors) { ApplyOptions(Editors); }
    // Applies "UseOption_Prev.mzd"; the factory values when it cannot be read.
    void SetSameApplyOptionTo(TEditors* Editors);
    // Takes the editor control's settings into the current block (values the control does not keep
    // stay as they are); false without a control.
    bool SetCurrentOptionFrom(TEditors* Editors);
    void SetPreOpenSymbol(const QString& FileName) { PreOpenSymbolFileName = FileName; }
    void SetActiveFileSymbol(bool Value) { ActiveFileSymbol = Value; }
    void StartShowWhenFileOpening(const QString& FileName) { ShowWhenFileOpeningName = FileName; }
    void StopShowWhenFileOpening() { ShowWhenFileOpeningName.clear(); }
    // The colour-coding set as a file of its own; kept by the settings' colour sets once they exist.
    void SaveColorSetAs(const QString& /*FileName*/) {}

  private:
    void ApplyOptionsA(TEditors* Editors, bool CanWordWrap);
};

// The extension table: which option file a file extension opens with.
struct TExt_OptionForm {
    struct Row {
        QString Ext;      // without a leading period
        QString FileName; // the option file
        bool Checked = true;
    };
    std::vector<Row> Rows;
    // The row of Ext (a leading period removed), only checked rows when CheckedOnly; -1 when absent.
    int32_t GetExtOptionListViewIndexEx(const QString& Ext, bool CheckedOnly) const;
    // The option file of Ext; empty when none.
    QString GetOptionFileFromExt(const QString& Ext, bool CheckedOnly) const;
};

struct TOptionDatas {
    TOptionForm* OptionForm = nullptr;        // the window-options holder, once made
    TExt_OptionForm* Ext_OptionForm = nullptr; // the extension table, once made
    bool Use_Ext_Option = false;              // option sets by extension are in use
};
TOptionDatas& OptionDatas();

// Shows the options dialog ("共通オプション") modally on its result-list sheet, filled from Options;
// on OK hands the values to Options, which takes, stores and applies them. True when confirmed.
bool ShowCommonOptionForm_DSL(QWidget* Parent, TCommonOptionForm& Options);
