// The end of the instance asked from outside the program (SIGTERM, as a log-out or a shutdown
// sends, and SIGHUP): the closing chain of the desktop session's end runs without a question, since
// no one is there to answer.
#pragma once

class TEditorMainForm;

// Set once the process was asked to end: documents close unasked, keeping their work files.
bool& SessionEndingBySignal();

// Runs the session's end on the main window: every document keeps its work files, and one with
// changes stays named for the next start. While a question or a long operation is under way it is
// ended first (a question as by its close box, an operation let finish) and the close tried again.
void EndSessionBySignal(TEditorMainForm* Form);
