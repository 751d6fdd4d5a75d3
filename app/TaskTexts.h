#pragma once

#include <QString>

namespace sw {

// The texts the window writes into task cells and shows for them. The worker's status and
// progress texts are convert/ConversionRun.h's.
namespace TaskTexts {

// The PageRange cell of a task converting every page (the page range parser's own word).
inline const QString allPages = QStringLiteral("All Pages");
// The PageRange cell of a task whose typed range does not fit its document.
inline const QString errorPage = QStringLiteral("Error Page!");

// Why a typed page range selects no pages of a document of pageCount pages ("nothing between
// two commas", "this 20-page document has no page 25"); "" when it does.
QString pageRangeProblem(const QString& typed, int pageCount);

// "7 pages, 12 kB": the page count cell and the size text; only the size when the page count
// is unknown.
QString infoLine(const QString& pageCount, const QString& sizeText);

// The size of a file as people read it, in thousands as the desktop counts: "700 bytes",
// "12 kB", "5.2 MB", "1.4 GB".
QString sizeText(long long bytes);

} // namespace TaskTexts

} // namespace sw
