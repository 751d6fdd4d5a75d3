#include "convert/OutputSink.h"

namespace sw {

const std::string& OutputSink::pageWarning() const
{
    static const std::string none;
    return none;
}

IoError noPageConverted()
{
    return IoError::because("no page was converted");
}

} // namespace sw
