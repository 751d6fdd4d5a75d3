/*
 * Finds, opens and checks the engine module, then starts engines through its table.
 * OcrEngine::start takes the shared result of beside(), which runs load() on besidePath(). A
 * refused module leaves entry null and the reason in problem, so a null entry is the one test a
 * caller needs.
 */
#include "ocr/OcrModule.h"

#include "foundation/ProgramFolder.h"
#include "ocr/OcrLanguages.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#ifndef SHEETWRIGHT_VERSION
#define SHEETWRIGHT_VERSION "unknown"
#endif

namespace sw {

namespace {

constexpr char kCannotLoad[] = "the OCR engine cannot be loaded: ";

std::string lastError()
{
    // dlerror clears its message as it returns it, so this is called once for each failure, and
    // before dlclose can change the message.
    const char* text = dlerror();
    return text != nullptr ? text : "unknown error";
}

} // namespace

std::string OcrModule::besidePath()
{
    std::error_code ec;
    return (programFolder(ec) / kFileName).string();
}

OcrModule::Loaded OcrModule::load(const std::string& path)
{
    Loaded loaded;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        loaded.problem = kCannotLoad + lastError();
        return loaded;
    }
    const auto entry = reinterpret_cast<OcrModuleEntryFunction>(dlsym(handle, kEntryName));
    if (entry == nullptr) {
        loaded.problem = kCannotLoad + path + " is no OCR module (" + lastError() + ")";
        dlclose(handle);
        return loaded;
    }
    const OcrModuleEntry* table = entry();
    // The version is compared before build and start are read, since another layout may hold other
    // things there. A null table is reported as interface 0.
    if (table == nullptr || table->version != kVersion) {
        loaded.problem = kCannotLoad + path + " is of another version of the program (interface "
            + std::to_string(table != nullptr ? table->version : 0) + ", not "
            + std::to_string(kVersion) + ")";
        dlclose(handle);
        return loaded;
    }
    if (table->build == nullptr || std::string(table->build) != SHEETWRIGHT_VERSION
        || table->start == nullptr) {
        loaded.problem = kCannotLoad + path + " was built for version "
            + (table->build != nullptr ? table->build : "unknown") + ", not " + SHEETWRIGHT_VERSION;
        dlclose(handle);
        return loaded;
    }
    loaded.entry = table; // the handle stays open for the rest of the process
    return loaded;
}

const OcrModule::Loaded& OcrModule::beside()
{
    // A failed load is kept too: later calls get the same reason without another try.
    static const Loaded loaded = load(besidePath());
    return loaded;
}

OcrEngine::Start OcrEngine::start(const std::string& languages)
{
    if (std::string problem = OcrLanguages::problemWith(languages); !problem.empty()) {
        return {nullptr, std::move(problem), false};
    }
    const OcrModule::Loaded& module = OcrModule::beside();
    if (module.entry == nullptr) {
        // The true makes OcrPool report Unavailable; a refused language choice above gives false,
        // reported as Failed.
        return {nullptr, module.problem, true};
    }
    return module.entry->start(
        languages, OcrLanguages::dataFolder(), OcrLanguages::hasOrientationModel());
}

} // namespace sw
