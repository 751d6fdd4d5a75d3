/*
 * Defaulted constructor and destructor; starting values come from the member initialisers.
 */
#include "layout/Excelxf.h"

namespace sw {

Excelxf::Excelxf() = default;

Excelxf::~Excelxf() = default;

} // namespace sw
