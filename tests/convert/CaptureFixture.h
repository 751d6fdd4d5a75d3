#pragma once

#include "convert/CapturedString.h"
#include "convert/PdfDocument.h"
#include "tests/support/PdfBuilder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <vector>

namespace sw::test {

// Writes the fixture to a temporary file and captures one of its pages.
inline std::vector<CapturedString> capturePage(const PdfBuilder& pdf, int pageNumber = 1)
{
    TempDir dir;
    const auto path = dir.file("fixture.pdf");
    EXPECT_TRUE(pdf.writeTo(path));
    PdfDocument doc(path.string(), "");
    EXPECT_EQ(doc.errorCode(), PdfDocument::errorNone);
    std::vector<CapturedString> records;
    EXPECT_TRUE(doc.captureText(pageNumber, records));
    return records;
}

// Expected values of the device transform pass through single precision.
inline double single(double v)
{
    return static_cast<double>(static_cast<float>(v));
}

} // namespace sw::test
