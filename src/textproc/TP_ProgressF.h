// TTP_ProgressForm: the progress window of a text-processing run. For now it holds the operations the
// line count calls and shows nothing; TP_ProgressForm is the window of the running job (none: nothing
// is shown).
#pragma once

#include <QString>

#include <cstdint>

class TTP_ProgressForm {
  public:
    virtual ~TTP_ProgressForm() = default;
    // Shows the folder and name of the input (and output) file.
    virtual void ShowFileName(const QString& AFileName, const QString& BFileName, const QString& Add_BStr,
                              const QString& Add_AStr);
    // Shows the phase text of a step code.
    virtual void ShowWork(int32_t Step);
    // Shows a progress or result text; an empty text clears it.
    virtual void ShowResult(const QString& S);
    // Shows a line count and a size in KB on the information label.
    virtual void ShowInfo(int64_t Count, int64_t Size);
};

// The progress window of the running job, or none.
TTP_ProgressForm*& TP_ProgressForm();
