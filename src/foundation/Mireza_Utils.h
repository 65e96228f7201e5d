// Error reports: every handler that catches a failure reports it through Message_Error, whose
// first line names the instance and the program, followed by "Unit -> Routine" and the failure's
// own message. Also the one way into the help file.
#pragma once

#include <QString>
#include <exception>
#include <utility>

class QWidget;

// Shows Text as an error box (OK) headed by the instance number and the program's file name.
int Message_Error(const QString& Text, QWidget* Owner);
// Shows Text as an error box (OK) headed by the program file's full path (the document store's form).
int Message_Error_Editor(const QString& Text, QWidget* Owner);
// Opens the help file at the topic ContextId; a missing help file is told to the user.
void DoShowHelp(int ContextId);

// The text of a failure report: Unit, " -> ", Routine, CR LF, then the failure's message.
QString ErrorReportText(const QString& Unit, const QString& Routine, const std::exception& e);
// The message of a failure: the program's own text for its exceptions, the C++ text otherwise.
QString ExceptionMessage(const std::exception& e);

// Runs body; a failure is reported with Message_Error as "Unit -> Routine" over Owner, and the
// routine ends there (what was done before the failure stays done). Returns false on a failure.
template <class Body>
bool ReportErrors(const char* Unit, const char* Routine, QWidget* Owner, Body&& body) {
    try {
        std::forward<Body>(body)();
        return true;
    } catch (const std::exception& e) {
        Message_Error(ErrorReportText(QString::fromUtf8(Unit), QString::fromUtf8(Routine), e), Owner);
        return false;
    }
}
