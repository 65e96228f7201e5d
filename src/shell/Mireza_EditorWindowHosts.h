// The application's windows behind the editor's hosts: the progress window reports to the file
// viewer, the folder-search result list and the work-file panel, and the save and insert commands
// ask for a file name through the file dialogs.
// Invariant: installing twice leaves the same hosts in place; a window that does not exist answers
// as no window.
#pragma once

// Installs the progress host and the file-dialog host of the editor.
void InstallEditorWindowHosts();
