// The document's bookmarks kept beside its work files in "BookMark.wrk": a little-endian file of a
// header (version text, count, last character, display line and logical line) and one record per
// bookmark (identity, name, position, access count, creation and access time).
#pragma once

class TEditors;

// Writes "BookMark.wrk" of AEditors' document; nothing without editors or work folder. A write that
// fails raises EFileError.
void SaveBookMarkInfo(TEditors* AEditors);
// Replaces AEditors' bookmarks by the complete records of its "BookMark.wrk" (none without the
// file). A record cut short raises EFileError; the records read before it stay.
void LoadBookMarkInfo(TEditors* AEditors);
