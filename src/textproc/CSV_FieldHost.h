// What the CSV field window needs of the application above it: the editor control of the chosen
// document, the delimiter dialog, deleting the active document's arrangement, the partial document's
// and the file viewer's saved column state, and the file viewer window. The application installs
// the host at start; without one the window finds no document and acts on nothing.
#pragma once

#include <QString>
#include <cstdint>

class QWidget;
class TEditors;

class TCSV_FieldHost {
  public:
    virtual ~TCSV_FieldHost() = default;
    // The editor control of the document by parent type: 0 and 1 the active document window's,
    // 2 the file viewer's while it shows; none otherwise.
    virtual TEditors* CSV_Editors(uint8_t ParentType) = 0;
    // The delimiter dialog: the chosen delimiter code, Current when cancelled.
    virtual uint8_t GetDelimiter(uint8_t Current, QWidget* Owner) = 0;
    // Asks and, on Yes, drops the active document's arrangement.
    virtual void Delete_CSV_ArrangeInfo_ActiveFile(QWidget* Owner) = 0;
    // Type 1: the active document window keeps the partial document's column state; type 2: the
    // file viewer keeps its own.
    virtual void SaveCSVInfoes(uint8_t ParentType) = 0;
    // Type 1: the active document window's kept vertical field margin; type 2: the file viewer's.
    virtual void SetCSV_FieldVertMargin(uint8_t ParentType, int32_t Value) = 0;
    // The file viewer window, when one exists.
    virtual QWidget* FileViewerWindow() = 0;
};

void SetCSV_FieldHost(TCSV_FieldHost* Host);
TCSV_FieldHost* CSV_FieldHost();
