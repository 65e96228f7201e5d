// TSave_Plural_ConfirmForm: the question about one document of a multi-file save (caption
// "複数保存"): overwrite, skip, stop the run, another name or a clone, with the same-name method that
// the rest of the run follows. Invariant: the close box keeps the initial answer 2 (the run stops).
#pragma once

#include "Save_Single_ConfirmF.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;

// The same-name method group ("確認", "上書き", "クローン", "スキップ") with "個別確認" beside it; shared
// by the per-file question and the start dialog of a multi-file save.
struct TSaveMethodControls {
    QGroupBox* SaveMethodRadio = nullptr;
    QButtonGroup* SaveMethodGroup = nullptr;
    QCheckBox* Confirm_IndividualCheck = nullptr;
    // Builds the group and the check box as children of Parent.
    void Create(QWidget* Parent);
    // The method byte: the radio index plus 10 when "個別確認" is checked.
    uint8_t Method() const;
    // Radio and check box from a method byte.
    void SetMethod(uint8_t Value);
    // F9: the next method, wrapping from "スキップ" to "確認".
    void NextMethod();
    // The stored "SaveMethod", "Confirm_Individual" and "SaveFile_CloneFormat" of Path.
    void Read(const QString& Path, QString& CloneFormat);
    void Write(const QString& Path, const QString& CloneFormat) const;
};

class TSave_Plural_ConfirmForm : public TSaveConfirmForm {
    Q_OBJECT
public:
    explicit TSave_Plural_ConfirmForm(QWidget* Owner = nullptr);
    void done(int r) override;

    uint8_t& Save_Plural_ConfirmType = ConfirmType;
    TSaveMethodControls Method;
    QPushButton* StopBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
