#pragma once

// SettingsFile: the preferences file Settings.xml in the user's data folder
// ($XDG_DATA_HOME/Sheetwright, or ~/.local/share/Sheetwright; see userDataFolder()).
//
// The file is XML: a root element `settings` whose children FormatStyle, ThousandSeparator
// and isopenfileafterconvert each hold a decimal integer; other elements are left as they
// are. ThousandSeparator is 0 for comma groups, any other number for dot groups, and no
// value (a missing or empty element) for Automatic, which older readers take for 0, their
// default. The folder is created before every read and write. Failures are quiet, as
// callers go on either way: a missing or unparsable file loads as the record's defaults; a
// failed save changes nothing on disk (the new text replaces the old file only once it is
// written whole).
//
// Used from the window thread, or by the command line; no two threads at once.

#include "convert/SettingsRecord.h"

#include <string>

namespace sw {

class SettingsFile {
public:
    // <user data folder>/Settings.xml; "" when no home folder is known.
    static std::string path();

    // Reads the file into record: FormatStyle as stored, isopenfileafterconvert as 1 when
    // non-zero, ThousandSeparator as above; a missing element reads as 0 (Automatic for
    // ThousandSeparator); a missing or unparsable file sets the defaults.
    // Returns false only when the file was read but has no `settings` root element (record
    // then keeps its values).
    static bool load(SettingsRecord& record);
    static bool load(const std::string& file, SettingsRecord& record);

    // Writes the three values into the file (Automatic as an empty element), creating it
    // (declaration line and an empty `settings` root) when missing; existing elements are
    // updated in place, missing ones appended to the first element of the document. Returns whether
    // the file was written; a file whose new text would not read back with these values (damage the
    // parser forgave on reading) is left as it is.
    static bool save(const SettingsRecord& record);
    static bool save(const std::string& file, const SettingsRecord& record);
};

} // namespace sw
