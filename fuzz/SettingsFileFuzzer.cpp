// The settings loader on any file content. After a load, a save followed by a second load
// must give back what was saved (a file without a settings root is never replaced, so
// there the second load keeps the first's values).

#include "convert/SettingsFile.h"
#include "fuzz/FuzzEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string file = sw::fuzz::FuzzEnvironment::folder() + "/Settings.xml";
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) {
        std::abort();
    }
    std::fwrite(data, 1, size, out);
    std::fclose(out);

    sw::SettingsRecord loaded;
    loaded.FormatStyle = 5;
    const bool rooted = sw::SettingsFile::load(file, loaded);
    if (loaded.isopenfileafterconvert < 0 || loaded.isopenfileafterconvert > 1) {
        std::abort();
    }
    sw::SettingsRecord wanted;
    wanted.FormatStyle = loaded.FormatStyle ^ 0x5A5A;
    // Another of the three modes, so that each is saved over each.
    switch (loaded.ThousandSeparator) {
    case sw::ThousandsMode::Automatic:
        wanted.ThousandSeparator = sw::ThousandsMode::Comma;
        break;
    case sw::ThousandsMode::Comma:
        wanted.ThousandSeparator = sw::ThousandsMode::Dot;
        break;
    case sw::ThousandsMode::Dot:
        wanted.ThousandSeparator = sw::ThousandsMode::Automatic;
        break;
    }
    wanted.isopenfileafterconvert = 1;
    const bool saved = sw::SettingsFile::save(file, wanted);
    sw::SettingsRecord again;
    sw::SettingsFile::load(file, again);
    if (rooted && saved
        && (again.FormatStyle != wanted.FormatStyle
            || again.ThousandSeparator != wanted.ThousandSeparator
            || again.isopenfileafterconvert != wanted.isopenfileafterconvert)) {
        std::abort();
    }
    return 0;
}
