#pragma once
// One document as the store keeps it. Times are milliseconds since 1970-01-01 UTC. The
// file is a path relative to the store's root, with '/' separators; empty when the
// document has no file.
#include "ZELProductData_export.h"
#include "ZELPLMDocumentType.h"

#include <cstdint>
#include <optional>
#include <string>

struct ZELPRODUCTDATA_EXPORT ZELPLMDocumentRecord
{
    std::int64_t id = 0;
    std::string name;
    ZELPLMDocumentType type = ZELPLMDocumentType::TextureImage;
    std::string file;
    std::string extension; // of the file, without the dot, as written; empty without a file
    std::int64_t created = 0;
    std::int64_t modified = 0;
    std::int64_t importId = 0; // the import that brought it; 0 when none
};

// What ListDocuments returns. Empty texts and unset fields do not filter.
struct ZELPRODUCTDATA_EXPORT ZELPLMDocumentQuery
{
    std::optional<ZELPLMDocumentType> type;
    std::string nameContains;   // case-insensitive (ASCII) substring of the name
    std::string extension;      // exact, case-sensitive
    int limit = -1;             // at most this many, in identifier order; -1: all
};
