// The OCR module: found beside the program and loaded, its engines reading pages; files that
// are not this build's module refused with a reason that names them, never called.

#include "tests/support/TempDir.h"

#include "ocr/OcrModule.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace sw;
using namespace sw::test;

TEST(OcrModule, TheModuleBesideTheProgramIsLoadedOnceAndStartsEngines)
{
    EXPECT_EQ(OcrModule::besidePath(), SHEETWRIGHT_OCR_MODULE);
    const OcrModule::Loaded& module = OcrModule::beside();
    ASSERT_NE(module.entry, nullptr) << module.problem;
    EXPECT_EQ(module.problem, "");
    EXPECT_EQ(&OcrModule::beside(), &module);
    EXPECT_EQ(OcrModule::load(SHEETWRIGHT_OCR_MODULE).entry, module.entry); // the same module

    const OcrEngine::Start start = OcrEngine::start("eng");
    EXPECT_TRUE(start.engine) << start.failure;
    EXPECT_FALSE(start.unavailable);
}

TEST(OcrModule, AFileThatIsNotThisBuildsModuleIsRefusedWithWhy)
{
    TempDir dir;
    const std::string text = dir.file("text.so").string();
    std::ofstream(text) << std::string(200, 'x'); // past an ELF header's length
    struct Case {
        std::string path;
        std::string problem; // what the reason holds, after the path
    };
    const std::string missing = dir.file("sheetwright-ocr.so").string();
    for (const Case& c : {
             Case {missing, "cannot open shared object file"},
             Case {text, "invalid ELF header"},
             Case {SHEETWRIGHT_FAKE_OCR_NONE, "is no OCR module"},
             Case {SHEETWRIGHT_FAKE_OCR_VERSION, "is of another version of the program"},
             Case {SHEETWRIGHT_FAKE_OCR_BUILD, "was built for version 0.9"},
         }) {
        const OcrModule::Loaded loaded = OcrModule::load(c.path);
        EXPECT_EQ(loaded.entry, nullptr) << c.path;
        EXPECT_EQ(loaded.problem.rfind("the OCR engine cannot be loaded: " + c.path, 0), 0u)
            << loaded.problem;
        EXPECT_NE(loaded.problem.find(c.problem), std::string::npos) << loaded.problem;
    }
}
