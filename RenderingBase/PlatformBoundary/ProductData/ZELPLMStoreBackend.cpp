#include "ZELPLMStoreBackend.h"

std::string ZELPLMStoreBackend::NewerSchemaMessage(const std::string& where, std::int64_t found)
{
    return where + " was written by a newer version of the store (schema " + std::to_string(found) +
           "; this program reads up to " + std::to_string(StoreSchemaVersion) + "); it was left unchanged";
}
