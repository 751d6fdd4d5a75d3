#include "xlsx/LxPartFile.h"

#include <filesystem>
#include <system_error>

namespace sw {

LxPartFile::LxPartFile(const std::string& path)
{
    std::error_code ignored; // a folder that cannot be made shows as a file that cannot open
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    writer_ = LxRef<LxXMLFileWriter>::adopt(new LxXMLFileWriter(path));
    writer_->startDocument("1.0", "UTF-8", "yes");
}

LxPartFile::LxPartFile(std::function<void(std::string_view)> sink)
{
    writer_ = LxRef<LxXMLFileWriter>::adopt(new LxXMLFileWriter(std::move(sink)));
    writer_->startDocument("1.0", "UTF-8", "yes");
}

LxPartFile::~LxPartFile() = default;

IoStatus LxPartFile::finish()
{
    writer_->endDocument();
    return writer_->status();
}

} // namespace sw
