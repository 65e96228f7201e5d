// Program-wide state of the application shell that other subsystems read. The shell's own issue
// grows this record; until then it holds what the panes need.
// Invariant: only the main window's settings set these flags; their readers clear them.
#pragma once

struct TMirezaDatas {
    // The last fixed-width wrap settings switched a document between stored and quick word wrap.
    bool WordWrapModeChanged = false;
};

// The shell's program-wide values.
inline TMirezaDatas& MirezaDatas()
{
    static TMirezaDatas datas;
    return datas;
}
