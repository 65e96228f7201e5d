// The small dialogs that many commands open through one routine each (the one-line text input, the
// encoding and delimiter choosers, the changed-file question, the about box) and the notices that
// need the document store or the search settings (a file to insert that is missing, search settings
// with nothing to apply or to save).
// Each routine creates its dialog, shows it modally over Owner, reads its result and releases it.
#pragma once

#include "foundation/M_Types.h"

#include <QString>
#include <cstdint>

#include "M_Types.h"

class QWidget;
class TEditors;
class TFileViewerForm;

// Shows the one-line input with Caption and InitialText (control characters made visible); OK is
// whether OK closed it, Text the text it took (empty unless OK with a non-empty text).
void GetText(const QString& Caption, const QString& InitialText, bool& OK, uint8_t AddNumber, QWidget* Owner,
             QString& Text);
// Lets the user choose an encoding, starting from Current; the choice after OK, else ccNone.
TCharacterCodeType SelectCharCode(TCharacterCodeType Current, QWidget* Owner);
// Lets the user choose a delimiter, starting from Current; the choice after OK, else Current.
uint8_t GetDelimiter(uint8_t Current, QWidget* Owner);
// Asks the changed-file question with the button FocusType focused; the answer 0 save, 1 do not save,
// 2 skip, 3 stop (FocusType when the dialog failed).
int32_t GetClosingChangedFileType(int32_t FocusType);
// Shows the about box over MainWindow.
void ShowAboutBoxForm(QWidget* MainWindow);
// False, after a notice, while a file is inserted, Check is on and FileName does not exist.
bool CanInsertFile(const QString& FileName, bool Check, QWidget* Owner);
// Asks whether the active document's delimited-text layout is dropped, and drops it on Yes;
// nothing without an active document.
void Delete_CSV_ArrangeInfo_ActiveFile(QWidget* Owner);
// Whether the kept search settings can be applied; a notice and false when not.
bool SearchDataToApplyExists(QWidget* Owner);
// Whether the document of Editors has search settings to save; a notice and false when not.
bool SearchDataToSaveExists(TEditors* Editors);

// Shows FileName read-only in the main file viewer window (made when there is none): modal when
// OpenType is 0, else modeless. CurrentLine: the line the user chose in a modal viewer when GetType
// is 1, else empty. A binary file gets a notice and no viewer.
void ViewFile(const QString& FileName, TCharacterCodeType CharCode, int32_t LineEndCodeSet, uint8_t OpenType,
              uint8_t CtrlCodeSet, uint8_t GetType, QWidget* Owner, QString& CurrentLine);
// The same in the window ViewerName names: "FileViewForm" the main viewer, "Search_FileViewerForm"
// Viewer but only while the search dialog exists (else nothing happens); a new viewer when none.
void ViewFileEx(TFileViewerForm* Viewer, const QString& FileName, TCharacterCodeType CharCode,
                int32_t LineEndCodeSet, uint8_t OpenType, uint8_t CtrlCodeSet, uint8_t GetType, QWidget* Owner,
                const QString& ViewerName, QString& CurrentLine);
// Shows the delimited-text field window without waiting (made once), for ParentType (0 a document
// window, 1 a document of part of a file, 2 the file viewer) and OperateType (0 arrange, 1 field
// operations); failures are reported under CallerUnit.
void ShowCSV_FieldForm(uint8_t ParentType, uint8_t OperateType, const QString& CallerUnit, QWidget* Owner);
