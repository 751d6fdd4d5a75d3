#pragma once

// LxPartFile: one XML part of the package being written. Opening makes the folders on the
// part's path, opens an LxXMLFileWriter on it and writes the declaration every part begins
// with; finish() ends the document and says whether the whole part reached the file.
//
// The part file holds the writer's only reference; a part that was not finished is closed as
// it stands when the part file goes. Failure: see finish().

#include "foundation/IoResult.h"
#include "foundation/LxRef.h"
#include "xlsx/LxXMLFileWriter.h"

#include <functional>
#include <string>
#include <string_view>

namespace sw {

class LxPartFile {
public:
    explicit LxPartFile(const std::string& path);
    // The part goes to sink instead of a file (see LxXMLFileWriter).
    explicit LxPartFile(std::function<void(std::string_view)> sink);
    ~LxPartFile();
    LxPartFile(const LxPartFile&) = delete;
    LxPartFile& operator=(const LxPartFile&) = delete;

    LxXMLFileWriter& writer() { return *writer_; }
    // Ends every open element and closes the file. Fails when the file could not be created
    // or a write or the close failed.
    IoStatus finish();

private:
    LxRef<LxXMLFileWriter> writer_;
};

} // namespace sw
