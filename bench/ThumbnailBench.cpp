// Preview figures: how long the first page of each PDF takes to render with MuPDF at one
// pixel per point, and the most memory its context held.
//
//   build/sw_bench_thumbnail [file.pdf]...     (default: every PDF of the corpus)
#include "app/PdfThumbnailRenderer.h"

#include <QDir>

#include <algorithm>
#include <chrono>
#include <cstdio>

int main(int argc, char** argv)
{
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        files << QString::fromLocal8Bit(argv[i]);
    }
#ifdef SHEETWRIGHT_CORPUS
    if (files.isEmpty()) {
        const QDir corpus(QStringLiteral(SHEETWRIGHT_CORPUS "/tabula"));
        for (const QString& name : corpus.entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
            files << corpus.filePath(name);
        }
    }
#endif
    double totalMs = 0;
    std::size_t worstPeak = 0;
    std::printf("%-60s %9s %11s %10s\n", "file", "ms", "pixels", "peak MB");
    for (const QString& file : files) {
        sw::PdfThumbnailRenderer renderer;
        const auto start = std::chrono::steady_clock::now();
        const QImage picture = renderer.renderFirstPage(file.toStdString(), {});
        const double ms
            = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                  .count();
        totalMs += ms;
        worstPeak = std::max(worstPeak, renderer.peakMemory());
        std::printf("%-60s %9.1f %5dx%-5d %10.1f\n", qPrintable(QDir(file).dirName().left(60)), ms,
            picture.width(), picture.height(), renderer.peakMemory() / 1048576.0);
    }
    if (!files.isEmpty()) {
        std::printf("%d files, %.1f ms per file, largest peak %.1f MB\n", int(files.size()),
            totalMs / files.size(), worstPeak / 1048576.0);
    }
    return 0;
}
