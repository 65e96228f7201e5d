// A main window for the window-options dialog's tests that has no windows and asks nothing.
#pragma once

#include "settings/OptionF.h"

struct TQuietHost : TOptionHost {
    QWidget* MainWindow() override { return nullptr; }
    int32_t UseMDIChildCount() override { return 0; }
    bool TextWindowActive() override { return false; }
    bool WorkFilerExists() override { return false; }
    int32_t WorkFilerCount() override { return 0; }
    void SetOptionSelectMethod(uint8_t) override {}
    QString GetUseOptionName() override { return {}; }
    void RefreshStatus() override {}
    bool DiskFileOpening() override { return false; }
};
