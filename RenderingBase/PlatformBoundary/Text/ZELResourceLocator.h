#pragma once
// Finds the application's resource files (message catalogs, pictures, styles, configuration
// defaults) by name on the resource search path:
//
//   1. each directory listed in the environment variable ZELResourcePath, separated by
//      colons, in order (empty entries are skipped);
//   2. the built-in folder: share/ZELRbaDlgComponent of the installation, found from the
//      folder this library was loaded from (lib/ -> ../share/ZELRbaDlgComponent), so an
//      installed tree can be moved; when that folder does not exist (the library runs
//      from its build tree), the project's resources/ folder of the build.
//
// The first directory that holds a regular file of that name wins, so a directory listed
// in ZELResourcePath overrides the shipped file. The path is read at every call.
//
// A resource name is a relative path inside a resource directory: "I_RmaReset.png" or
// "icons/I_RmaReset.png". Absolute names, backslashes and ".." components are refused
// (reported on the host trace channel), so a name can never reach outside the resource
// directories.
#include "ZELText_export.h"
#include "ZELString.h"

#include <string>
#include <vector>

class ZELTEXT_EXPORT ZELResourceLocator
{
public:
    // The full path of the resource `name`, or an empty string when no resource
    // directory holds it or the name is refused.
    static ZELString FindResource(const ZELString& name);

    // The directories searched, in order, as they are now (directories that do not exist
    // are listed too; they simply hold nothing).
    static std::vector<std::string> GetSearchPath();

    // The built-in folder (2. above), found at the first call.
    static const char* GetBuiltInDirectory();

    // True when `name` is acceptable as a resource name (see above).
    static bool IsValidName(const ZELString& name);
};
