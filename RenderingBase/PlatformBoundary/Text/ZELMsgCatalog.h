#pragma once
// Message catalogs: the user-visible texts of the dialogs and controls, by catalog name
// and key.
//
// A catalog named N is the file "N.zelmsg", the first found on the resource search path
// (see ZELResourceLocator). The file format is described in resources/README.md; in
// short, UTF-8 lines of the form
//
//     # comment
//     resetBtn.Title = "Reset";
//     TooltipTemplate = "From /p1 to /p2";   // comment
//
// Message parameters are written /p1 ... /pN (see ZELMsg).
//
// Each catalog is read once per process and kept; a catalog that is not found is
// remembered as empty too (ClearCache forgets everything, for example after the resource
// path has changed). A malformed line is skipped with a host trace line
// "<file>:<line>: <reason>" and the rest of the file is kept; after the first 20 such
// lines (and keys defined again) of a file, one summary line counts the others. A missing catalog, a
// refused catalog name or a missing key gives the caller's default text.
//
// Typical uses:
//
//     // One text, with parameters and a default.
//     const ZELUnicodeString params[2] = {lo, hi};
//     ZELUnicodeString tip = ZELMsgCatalog::BuildMessage("ZELRbaUIScalarSoftHardRange",
//                                                        "TooltipTemplate", params, 2, "", nullptr);
//
//     // Every message of a catalog, in key order.
//     ZELMsgCatalog catalog;
//     catalog.LoadMsgCatalog("ZELRbaImageDocList");
//     std::vector<ZELString> keys;
//     catalog.GetCatalogKeys(keys);
//     for (const auto& key : keys)
//         use(catalog.GetCatalogMsg(key).BuildMessage());
//
//     // The texts of a named sub-control in a parent's catalog.
//     ZELUnicodeString title;
//     if (ZELMsgCatalog::FindControlText("ZELRbaWheel", "resetBtn", "Title", title)) ...
#include "ZELText_export.h"
#include "ZELMsg.h"
#include "ZELString.h"
#include "ZELTypes.h"
#include "ZELUnicodeString.h"

#include <memory>
#include <vector>

class ZELTEXT_EXPORT ZELMsgCatalog
{
public:
    // The extension of catalog files.
    static constexpr const char* FileExtension = ".zelmsg";

    ZELMsgCatalog() = default;

    // Loads the catalog `name` into this object (from the cache after the first time).
    // S_OK when its file was found (even if some lines were malformed), E_FAIL when no file
    // holds it or the name is refused; this object then holds an empty catalog.
    HRESULT LoadMsgCatalog(const ZELString& name);

    const ZELString& GetName() const { return _name; }
    // The file the catalog came from; empty when none.
    const ZELString& GetFilePath() const;
    bool IsLoaded() const;

    // Fills `keys` with the catalog's keys in key order (byte order of their UTF-8 text)
    // and returns their number; 0 for an empty or unloaded catalog.
    int GetCatalogKeys(std::vector<ZELString>& keys) const;

    // The message of `key`; a message whose Exists() is false when the key is not there.
    ZELMsg GetCatalogMsg(const ZELString& key) const;

    // The text of `key` in the catalog `catalog` with /p1 ... /p<count> replaced by the
    // parameters, or `defaultText` (its parameters replaced the same way) when the catalog
    // or the key is missing. A key present with an empty text gives the empty text. The
    // last argument is reserved and ignored.
    static ZELUnicodeString BuildMessage(const ZELString& catalog, const ZELString& key,
                                         const ZELUnicodeString* parameters = nullptr, int count = 0,
                                         const ZELUnicodeString& defaultText = {}, const void* reserved = nullptr);

    // The text of `key` in `catalog` when the catalog holds the key, without parameters
    // replaced. Returns false (and leaves `text` alone) otherwise.
    static bool FindMessage(const ZELString& catalog, const ZELString& key, ZELUnicodeString& text);

    // The text of key "<control>.<kind>" in `catalog` (kind: "Title", "Help", "ShortHelp",
    // "LongHelp", "Tooltip", ...). Returns true only when the key is there with a non-empty
    // text, which is then in `text`; otherwise `text` is left alone.
    static bool FindControlText(const ZELString& catalog, const ZELString& control, const char* kind,
                                ZELUnicodeString& text);
    // The same for several kinds at once, each filled only while still empty: texts[i]
    // takes the text of "<control>.<kinds[i]>" as FindControlText finds it. Returns how
    // many it filled. The catalog is looked up once, and a catalog without any text of the
    // control answers at once: a dialog object looks its texts up in every catalog of its
    // parents' resource chains.
    static int FillControlTexts(const ZELString& catalog, const ZELString& control, const char* const* kinds,
                                ZELUnicodeString* const* texts, int count);

    // True when `name` can name a catalog: letters, digits, '_', '-' and '.', not starting
    // with '.'.
    static bool IsValidName(const ZELString& name);

    // Forgets every loaded catalog; the next use reads the files again. Catalog objects
    // that were loaded before keep what they hold.
    static void ClearCache();

    class Contents; // a loaded catalog, shared by the cache and by catalog objects

private:
    ZELString _name;
    std::shared_ptr<const Contents> _contents;
};
