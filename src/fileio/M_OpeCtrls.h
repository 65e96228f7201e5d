// The questions every save path asks before it writes: one document over a file of its name, one
// document of a multi-file save, the start or resumption of a multi-file save, and the clone-name
// format. Each routine shows its dialog modally, copies the answer and releases the dialog; the
// caller performs the save. Invariant: no dialog outlives the call, also when it fails.
#pragma once

#include <QPointer>
#include <QString>
#include <cstdint>

#include "M_Types.h"

class QWidget;

// Who asks the single-save question; each keeps the dialog's place under its own sub-key.
enum TSave_Single_ConfirmShowType : uint8_t { sscsFileSave, sscsChild, sscsWorkFiler };
// Who opens the clone-format dialog; cfnsNone keeps no place.
enum TCloneFileNameShowType : uint8_t {
    cfnsNone, cfnsSave_Plural_Confirm, cfnsSave_Plural_Do, cfnsSave_Single_Confirm
};

// What a caller sets just before one of the dialogs shows (reference window none: the main window).
struct TOpeCtrlsDatas {
    uint8_t TempSave_Single_ConfirmShowType = sscsChild;
    QPointer<QWidget> TempStandardForm_SaveSingle;
    uint8_t TempCloneFileNameShowType = cfnsNone;
    QPointer<QWidget> TempStandardForm_Clone;
    QPointer<QWidget> TempStandardForm_SavePlural;
};
TOpeCtrlsDatas& OpeCtrlsDatas();

// The clone format the confirmations start from when none is stored.
inline const QString kDefaultCloneFormat = QStringLiteral(" (1)");

// Asks about saving one document to FileName in CharCode: 0 overwrite, 1 do not save, 3 another
// name, 4 clone. CloneFormat takes the dialog's format whatever the answer; 1 after a failure.
uint8_t Do_Save_Single(QString& CloneFormat, const QString& FileName, TCharacterCodeType CharCode, QWidget* Owner);
// Asks about one document of a multi-file save: 0 to 4 (2 stops the run). SaveMethod and
// CloneFormat take the dialog's values.
uint8_t Method_SaveSameFile(uint8_t& SaveMethod, QString& CloneFormat, const QString& FileName,
                            TCharacterCodeType CharCode, QWidget* Owner);
// Whether one document of a multi-file save is saved, asking when MethodType says so; DoType takes
// the answer when one was asked.
bool DoSaveActiveFile(uint8_t& DoType, uint8_t& MethodType, QString& SerialNumberFormat, const QString& FileName,
                      TCharacterCodeType CharCode, QWidget* Owner);
// Starts (DlgType 0) or resumes (1) a multi-file save; true when confirmed, then SaveMethod and
// CloneFormat take the dialog's values (unchanged otherwise).
bool Do_Save_Plural(uint8_t DlgType, uint8_t& SaveMethod, QString& CloneFormat, QWidget* Owner);
// The clone format the user accepted starting from Format; empty when cancelled.
QString GetCloneFileNameFormat(const QString& Format, QWidget* Owner);

// The message that refuses a clone format; empty when the format is accepted.
QString CloneFormatError(QStringView Format);
// The preview of the clone name: the clone's file name when FileName exists (Exists), else the
// sample path numbered with 3 or the start number when that is higher.
QString CloneFileNamePreview(const QString& FileName, bool Exists, const QString& Format);
