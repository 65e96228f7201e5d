// Program-wide state that every part of the program reads: the running instance's number and the
// texts put around it in captions. One owner (this unit), reached through MirezaDatas().
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>

struct TMirezaDatas {
    int32_t AppNumber = 0;        // the instance number; 0 until the instance is registered
    QString CaptionPrefix;        // put before the instance number in captions
    QString CaptionSuffix;        // put after it
    QPointer<QWidget> MainForm;   // the main window, once it exists

    // Folders of the program and of its per-user data (no trailing "/" unless said).
    QString ExeFileName;           // the program file's full path
    QString ExeDir;                // its folder: the shipped "Init" and "Option" defaults sit here
    QString AppDataDir;            // the application data folder; empty until GetAppDataDir
    QString AppInstanceDir;        // AppDataDir + "/" + this instance's handle
    QString AppInitDir;            // AppDataDir + "/Init"
    QString AppOptionDir;          // AppDataDir + "/Option"
    QString AppOptionDir2;         // the same folder
    QString AppComboBoxDir;        // AppDataDir + "/ComboBox"
    QString AppSearchWordDir;      // AppDataDir + "/SearchWord"
    QString InitialCommonWorkDir;  // the four work-system folders chosen at first run
    QString InitialIndWorkDir;
    QString InitialMemoFileDir;
    QString InitialFSLDir;
    QString CommonWorkDir;         // the current common work folder, with a trailing "/"
    QString CommonWorkFileName;    // CommonWorkDir + "CommonWorkFile.txt"
    QString CurrentFSLDir;         // the current file-search-list folder, with a trailing "/"
};

// The program-wide state of this instance.
TMirezaDatas& MirezaDatas();
