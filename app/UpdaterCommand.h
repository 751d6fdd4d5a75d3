#pragma once

#include <QString>
#include <QStringList>

namespace sw {

// What Check For Update starts: the updater program beside the executable, with six
// arguments (the version text, the executable's path, the update manifest's address, the
// manifest's file name, the product name and 1). Each argument is passed on its own, so no
// text reaches a shell or a command-line parser.
class UpdaterCommand {
public:
    // The program's version as four numbers of 16 bits, "major.minor.build.revision".
    // All four when build or revision is not zero ("1.0.0.1"), else the first two when one
    // of them is not zero ("2.5"), else "". A version that is not four such numbers gives "".
    static QString versionText(const QString& fileVersion);
    static QStringList arguments(
        const QString& fileVersion, const QString& executablePath, const QString& manifestAddress);
    // The updater program in the module folder (which ends in '/').
    static QString program(const QString& moduleFolder);
};

} // namespace sw
