#pragma once
// The rendering framework's hierarchical configuration.
//
// Values are read from the file ZELRbaConfiguration.toml at three levels, the most
// specific first:
//
//   User      $XDG_CONFIG_HOME/zelrba/ZELRbaConfiguration.toml
//             (or ~/.config/zelrba/ZELRbaConfiguration.toml when XDG_CONFIG_HOME is unset)
//   Site      $ZELSiteConfig/ZELRbaConfiguration.toml (only when ZELSiteConfig is set)
//   Defaults  ZELRbaConfiguration.toml on the resource search path (see ZELResourceLocator;
//             the project ships one in resources/)
//
// A catalog is a TOML table and a key is a key inside it:
//
//     [ZELRbaUIScalarRatio]
//     RatioHardMinimum = 0.01
//     RatioDecimalPrecision = 2
//
// The first level whose file holds the key gives the value; a level without the file or
// without the key is passed over. A key that is not found literally is also looked up as
// a dotted path ("Header.Label" in [Cat] finds [Cat.Header] Label = ...).
//
// Values come back as text, the way they are written in the file: a string as its
// characters (no quotes), an integer in decimal, a float in the shortest form that reads
// back to the same double (0.01 -> "0.01", 1e300 -> "1e+300", inf -> "inf"), a boolean as
// "true" or "false", a date or time in TOML's form. An array or a table is not a value: it
// is reported on the host trace channel and that level is passed over.
//
// A file that is not valid TOML, or that is too large or too deeply nested to be a
// configuration file (more than 64 KiB, arrays and tables nested more than 64 deep, or an
// array or inline table of more than 256 entries), is
// reported once on the host trace channel, with the parser's reason and position, and
// passed over as if absent, until it changes. Nothing is read before the first call: the
// files are read when a value is first asked for, not when a program or library is loaded. Files are read
// again when their size or modification time changes, so an edit is seen at the next call.
#include "ZELConfig_export.h"
#include "ZELString.h"

#include <string>
#include <vector>

namespace ZELRbaConfiguration {

enum Level { Defaults = 0, Site = 1, User = 2 };

// Fills `value` with the text of `key` in the table `catalog` and returns the level that
// gave it (Defaults, Site or User). Returns -1 when no level holds the key, -2 when the
// catalog or the key is empty; `value` is left alone in both cases.
ZELCONFIG_EXPORT int GetHierarchicalValue(const ZELString& catalog, const ZELString& key, ZELString& value);

// The files of the three levels as they are named now, most specific first (a level
// without a file name, such as Site without ZELSiteConfig, is left out). The files need
// not exist.
struct ZELCONFIG_EXPORT LevelFile
{
    Level level;
    std::string path;
};
ZELCONFIG_EXPORT std::vector<LevelFile> GetLevelFiles();

// Forgets every file read; the next call reads them again.
ZELCONFIG_EXPORT void ClearCache();

} // namespace ZELRbaConfiguration
