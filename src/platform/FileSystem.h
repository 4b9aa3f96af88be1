#pragma once
// Folders and names on disk. Engine paths are Shift-JIS with '\' between folders, compared
// without regard to ASCII case as on the engine's home platform; disk paths are UTF-8 with
// '/'. ToDiskPath is the one crossing between the two.

#include <cstdint>
#include <string>
#include <string_view>

namespace kovra::platform {

/// The folder holding the running executable, ending in '/'; empty when it cannot be found.
std::string ProgramFolder();

std::string CurrentFolder();
bool SetCurrentFolder(const std::string& diskPath);

/// Creates the folder (flushing its parent, so that it survives a power cut); one that already
/// exists is not an error.
bool MakeFolder(const std::string& diskPath);
bool IsFolder(const std::string& diskPath);
bool IsFile(const std::string& diskPath);
/// When the file or folder was last changed, in nanoseconds since 1970; -1 when it does not
/// exist. The build tools compare these to rebuild only what changed.
int64_t ModificationTime(const std::string& diskPath);
/// True when a file can be created in the folder.
bool IsWritableFolder(const std::string& diskPath);

bool RemoveFile(const std::string& diskPath);
/// Replaces `to` with `from` in one step (both in the same folder), and flushes the folder so
/// that the new name survives a power cut.
bool ReplaceFile(const std::string& from, const std::string& to);
/// Creates a new empty file whose name starts with `prefix` and returns its name, or "".
std::string CreateUniqueFile(const std::string& prefix);
/// Removes the temporary files ("NAME.tmp.XXXXXX") that writes killed part of the way left in
/// `folder`, whether older or newer than the file they were to replace (a write killed after
/// the last good one leaves a newer one). Only while nothing else can be writing there: the
/// game's instance lock is held.
void RemoveLeftoverTemporaries(const std::string& folder);

/// A disk path as log lines name it: relative to the current folder (the game folder) when it
/// lies inside it, else as it stands.
std::string PathForLog(const std::string& diskPath);

/// Per-user data folder: $XDG_DATA_HOME, else ~/.local/share; "" when neither is known.
std::string UserDataFolder();

/// A single folder or file name made from outside text (a game's instance name): readable
/// UTF-8 that can neither leave its folder nor be empty, "." or "..".
std::string SafeFileName(std::string_view sjis);

/// Converts an engine path to a disk path: Shift-JIS becomes UTF-8 and '\' becomes '/'.
/// Each existing name along the path is matched without regard to ASCII case when the exact
/// name is missing, so "Save\Config.dat" finds "save/config.DAT". Returns "" when the name
/// does not convert.
std::string ToDiskPath(std::string_view enginePath);

/// ToDiskPath for a path taken from game data that must stay inside the current folder: it
/// is refused ("" is returned) when it is absolute, when a name along it is empty, "." or
/// "..", or holds a control character, and with `bareName` when it has a folder part at all.
std::string ToContainedDiskPath(std::string_view enginePath, bool bareName);

}  // namespace kovra::platform
