#include "CSV_FieldF.h"

TCSV_FieldForm::TCSV_FieldForm(QWidget* Owner) : TDlgForm(Owner) {
    setObjectName(QStringLiteral("CSV_FieldForm"));
    TempCaption = QStringLiteral("CSVファイル整列");
    setWindowTitle(TempCaption);
    SetSelfRegPath(QStringLiteral("CSV_Field"));
}

TCSV_FieldForm::~TCSV_FieldForm() {
    if (CSV_FieldDatas().CSV_FieldForm == this) CSV_FieldDatas().CSV_FieldForm = nullptr;
}

TCSV_FieldDatas& CSV_FieldDatas() {
    static TCSV_FieldDatas datas;
    return datas;
}
