// The search over documents and files that the search object drives. Only the serial replace in the
// active document window (object types 8 and 9) runs yet; it lists nothing.
#include "M_Searchs.h"

#include <QWidget>

#include <exception>

#include "Editors.h"
#include "Mireza_Utils.h"
#include "Search_Datas.h"

namespace {
constexpr const char* kUnit = "M_Searchs";
} // namespace

int64_t TSearch::DiskSearch(uint8_t ASearchObjectType) {
    DiskSearching = true;
    int64_t result = -1;
    try {
        result = DoDiskSearch(ASearchObjectType);
    } catch (const std::exception& e) {
        Message_Error(ErrorReportText(QString::fromUtf8(kUnit), QStringLiteral("DiskSearch"), e), FOwner);
        result = -1;
    }
    DiskSearching = false;
    DiskSearching_Started = false;
    return result;
}

int64_t TSearch::DoDiskSearch(uint8_t ASearchObjectType) {
    int64_t result = -1;
    try {
        if (ASearchObjectType == 8 || ASearchObjectType == 9) {
            const auto& active = SearchState().ActiveChildForm;
            QWidget* form = active ? active() : nullptr;
            TCustomEditor* editor = form ? form->findChild<TCustomEditor*>() : nullptr;
            if (editor && editor->FCommon) {
                editor->FCommon->C_DiskSearchFile_DateTime.clear();
                result = ASearchObjectType == 8 ? ForwardReplaceAll(editor) : BackwardReplaceAll(editor);
            }
        }
    } catch (const std::exception& e) {
        Message_Error(ErrorReportText(QString::fromUtf8(kUnit), QStringLiteral("DoDiskSearch"), e), FOwner);
    }
    FExtractDirNames.clear();
    FExtractFileNames.clear();
    FSearchDirNames.clear();
    FSearchFileNames.clear();
    return result;
}
