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
};

// The program-wide state of this instance.
TMirezaDatas& MirezaDatas();
