/*
 * Holds the main window's numbered English messages in one fixed table and looks up a message's
 * text by its number. The numbers have gaps, so the lookup searches the table instead of indexing
 * it.
 */
#include "WindowMessages.h"

const QList<WindowMessage> &windowMessages()
{
    // A function-local static, built once on the first call; every caller gets a reference to the
    // same list. Entries 1 to 14 mark their argument with %s, later ones with %1 and %2 for
    // QString::arg.
    static const QList<WindowMessage> messages{
        {1, "Files are not saved. Save files first!"},
        {2, "No ServerURL has been specified for this project!"},
        {3, "Can't load project file:"},
        {4, "Invalid project file!"},
        {5, "changed"},
        {6, "Remove \"%s\" from Project"},
        {8, "This project already contains a file named \"%s\"!"},
        {9, "All files will be saved! Continue?"},
        {10, "External Viewer could not be found!"},
        {11, "Previewing Project"},
        {12, "(the file has been changed)"},
        {13, "Can't create backup file"},
        {14, "GoTo Line Number:"},
        // Messages of later features, their arguments written %1, %2.
        {15, "\"%1\" not found"},
        {16, "%1 replaced"},
        {17, "%1 was changed outside the editor, and it has changes here that are not saved."},
        {18, "Keep mine"},
        {19, "Reload and lose my changes"},
        {20, "%1 was deleted or moved outside the editor. Its text stays here, unsaved; save it to keep it."},
        {21, "Can not go back!"},
        {22, "Can not go forward!"},
        {23, "Preview - %1"},
        {24, "Help"},
        {25,
         "Sorry, help file (vlmpman.html) could not be found.\r\nPlease visit homepage to acces user doucmentation!"},
        {26, "Search in Project: \"%1\", %2 found"},
        {27, "Line: %1 Col: %2"},
        {28, "Save File %1"},
        {29, "Save \"%1\" As:"},
        {30, "Save Project \"%1\" As:"},
        {31, "Unable to read %1"},
        {32, "Unable to write to %1"},
        {33, "Unable to create the folder %1"},
        {34, "Print Preview: %1"},
        {35, "Print to PDF"},
        {36, "[UNIX format]"},
        {37, "The regular expression cannot be used: %1"},
        {38, "The printer \"%1\" is not available."},
        {39, "These recovery journals cannot be read; they are kept:"},
        {40, "The editor was not closed properly last time. The unsaved changes of these files were kept:"},
        {41, "Unable to write %1: %2"},
        {42, "No application could open %1."},
        {43, "Rename %1 to:"},
        {44, "\"%1\" is not a valid file name."},
        {45, "Cannot rename %1: %2"},
        {46, "%1 is a file of the open project; remove it from the project first."},
        {47, "%1 holds files of the open project; remove them from the project first."},
        {48, "PDF Files|*.pdf"},
        {49, "The printer could not be started."},
        {50, "The printer stopped before page %1."},
        {51, "The margins leave no room for the text on the page."},
        {52, "%1 was changed on disk since it was read. Save over it?"},
        {53, "Unsaved work of other projects was kept as well; it is offered again at the next start."},
        {54, "PHP was not found. Install the php-cli package to preview without a web server."},
        {55, "PHP's web server could not be started: %1"},
        {56, "PHP's web server did not start: %1"},
        {57, "\"%1\" cannot be moved to the trash. Delete it for good?"},
        {58, "Cannot delete \"%1\":"},
        {59, "Move %1 to the trash?"},
        {60, "The file is too large to edit (%1; files up to %2 open)"},
        // A size: the whole and the tenths.
        {61, "%1.%2 MB"},
        {62, "%1.%2 GB"},
        {63, "Not a regular file"},
        {64, "The journal is too large"},
        {65, "Not a recovery journal"},
        {66, "The journal is cut off"},
        {67, "The journal's header is damaged"},
        {68, "Pattern is empty"},
        {69, "Top Line: %1"},
        {70, "(%1 more)"},
    };
    return messages;
}

// A linear search that returns the first entry with the number, decoding its bytes as UTF-8 on
// each call.
QString windowMessage(int number)
{
    for (const WindowMessage &message : windowMessages())
        if (message.number == number)
            return QString::fromUtf8(message.text);
    // A number with no entry, such as 7 or 0, gives an empty string rather than failing.
    return {};
}
