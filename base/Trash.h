#pragma once

#include <QString>

// The user's trash as the desktops lay it out (freedesktop.org), reached by the
// names' exact bytes (see NativePath.h), so the desktop's trash shows and restores what went in.
// An entry on the file system of the user's data folder goes to $XDG_DATA_HOME/Trash
// (~/.local/share/Trash), made when missing; an entry on another file system goes to
// .Trash-<uid> at the top of that file system. The entry moves to files/ under a name not yet
// taken there, and info/ gets its .trashinfo with where it was and when it went.

// Moves the entry (a file, a folder with everything in it, or a link itself) to the trash; false
// with the reason in *reason when no trash could take it, the entry then staying where it was.
bool trashEntry(const QString &path, QString *reason);

// Deletes the entry for good, a folder with everything in it; false with the system's text.
bool deleteEntryForGood(const QString &path, QString *reason);
