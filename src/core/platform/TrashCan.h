#pragma once

#include <QString>

namespace zelkora {

// The desktop's Trash as the freedesktop.org rules describe it and file managers use it: a file
// on the disk of the user's data folder goes to the home Trash, a file on another disk to the
// Trash at the top of that disk (".Trash/UID" or ".Trash-UID"). Nothing is copied between
// disks: a disk without a Trash of its own has none.
class TrashCan
{
public:
    struct Moved
    {
        QString original; // where the file was
        QString inTrash;  // where it is now
    };

    // Whether the file's own disk has a Trash it may go to (one there, or one that can be made).
    static bool available(const QString& path);
    // Moves the file into the Trash; false, with the reason in German, when it stays.
    static bool moveToTrash(const QString& path, Moved* moved, QString* error);
    // Puts a file back where it was and drops its entry of the Trash; false, with the reason,
    // when that place is taken again or the file left the Trash meanwhile (it stays where it is).
    static bool restore(const Moved& moved, QString* error);
};

} // namespace zelkora
