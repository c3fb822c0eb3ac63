#pragma once
// File-system services of the platform: environment lookup, directory creation and path
// splitting.
//
// Path separators. Paths built by the application's older code join their parts with a
// backslash ("<ZELTemp>\.icons\picture.jpg"). On this platform a backslash inside a file
// name is legal but is never what such code means, so these services, like every file
// service of the host, take '\' and '/' alike as separators; ZELNormalizePath gives the
// path that the system is actually handed.
#include "ZELSystem_export.h"
#include "ZELTypes.h"
#include "ZELUnicodeString.h"

#include <cstddef>
#include <string>

// The value of the environment variable `name`, or null when it is not set (or `name` is
// null or empty). The text belongs to the environment: copy it before changing the variable.
ZELSYSTEM_EXPORT const char* ZELGetEnv(const char* name);

// `path` with every backslash made a slash and runs of separators made one (a leading
// "//" stays, as POSIX gives it its own meaning).
ZELSYSTEM_EXPORT std::string ZELNormalizePath(const char* path);

// Creates the directory `path` and any missing parent. S_OK when it was created, S_FALSE
// when it already existed, E_INVALIDARG for a null or empty path, E_FAIL when it could not
// be made (a file of that name, no permission, ...).
ZELSYSTEM_EXPORT HRESULT ZELCreateDirectory(const char* path);

// Splits `path` at its last separator into the directory (without the trailing separator;
// "/" for a file at the root; empty for a bare file name) and the file name (empty when
// the path ends with a separator). Parts are written as they appear in `path`, separators
// untouched.
ZELSYSTEM_EXPORT void ZELSplitPath(const std::string& path, std::string& directory, std::string& fileName);

// The same into caller buffers. Each buffer must hold at least strlen(path) + 1 bytes:
// neither part is ever longer than the path. A null path gives two empty texts; a null
// buffer is skipped.
ZELSYSTEM_EXPORT void ZELSplitPath(const char* path, char* directory, char* fileName);

// The same into buffers of known size; a part that does not fit is cut at a UTF-8
// character boundary and the result is E_FAIL (S_OK otherwise). Both are always terminated.
ZELSYSTEM_EXPORT HRESULT ZELSplitPath(const char* path, char* directory, std::size_t directorySize, char* fileName,
                     std::size_t fileNameSize);

// Splits the file-name part of `path` into the name without its extension and the
// extension without its dot: "C:\maps\wood.oak.png" gives "wood.oak" and "png". A name that
// only starts with a dot (".hidden") has no extension; a trailing dot ("file.") gives an
// empty extension and the name without the dot. The extension keeps its case.
ZELSYSTEM_EXPORT void ZELSplitNameAndExtension(const ZELUnicodeString& path, ZELUnicodeString& name, ZELUnicodeString& extension);

// For programs without a desktop session (tests, headless tools, CI): when XDG_RUNTIME_DIR
// is not set, makes the private folder <temp>/runtime-<user id> (mode 0700) and sets the
// variable to it, the folder Qt would fall back to with a warning on every start. Call it
// before the QApplication is made. Returns false when the folder could not be made (the
// variable is then left unset).
ZELSYSTEM_EXPORT bool ZELEnsureRuntimeDirectory();
