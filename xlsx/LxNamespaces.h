#pragma once

// The namespace and relationship-type URIs the workbook's parts are written with, once each.

namespace sw::xmlns {

// SpreadsheetML's main namespace: the workbook, worksheets, shared strings and styles.
inline constexpr char kSpreadsheetMain[]
    = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Relationships between the office document's parts; relationship types are this followed
// by "/<type>".
inline constexpr char kOfficeRelationships[]
    = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr char kPackageRelationships[]
    = "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr char kContentTypes[]
    = "http://schemas.openxmlformats.org/package/2006/content-types";
inline constexpr char kExtendedProperties[]
    = "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties";
inline constexpr char kVariantTypes[]
    = "http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes";
inline constexpr char kCoreProperties[]
    = "http://schemas.openxmlformats.org/package/2006/metadata/core-properties";
inline constexpr char kDrawingMain[] = "http://schemas.openxmlformats.org/drawingml/2006/main";
inline constexpr char kDublinCore[] = "http://purl.org/dc/elements/1.1/";
inline constexpr char kDublinCoreTerms[] = "http://purl.org/dc/terms/";
inline constexpr char kDublinCoreTypes[] = "http://purl.org/dc/dcmitype/";
inline constexpr char kSchemaInstance[] = "http://www.w3.org/2001/XMLSchema-instance";
// Bound to the prefixes xml and xmlns in every document.
inline constexpr char kXml[] = "http://www.w3.org/XML/1998/namespace";
inline constexpr char kXmlns[] = "http://www.w3.org/2000/xmlns/";

} // namespace sw::xmlns
