#pragma once

#include <QString>

#include <optional>

// The files a sync engine makes beside the user's own while it works: they belong to the engine,
// never to the user's groups, and are never shown as elements or groups.
namespace syncnames {

// A file the engine is still writing: Syncthing's ".syncthing.NAME.tmp" and "~syncthing~NAME.tmp".
// The engine renames it over the real file when it is whole, or removes it.
bool isTemporary(const QString& name);

// For a copy the engine kept when one file was changed on two computers at once, the name of the
// file it is a copy of; nothing for any other name. Syncthing names the copy
// "NAME.sync-conflict-YYYYMMDD-HHMMSS-DEVICE.txt", Nextcloud "NAME (conflicted copy DATE
// TIME).txt" and Dropbox "NAME (WHO's conflicted copy DATE).txt".
std::optional<QString> conflictOriginal(const QString& name);

// True for the engine's temporary files and conflict copies.
inline bool isEngineFile(const QString& name) {
    return isTemporary(name) || conflictOriginal(name).has_value();
}

} // namespace syncnames
