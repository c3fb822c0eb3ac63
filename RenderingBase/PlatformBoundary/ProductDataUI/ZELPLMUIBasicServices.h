#pragma once
// The product-data user-interface services: the chooser factory, and how the chooser
// makes its thumbnails.
#include "ZELProductDataUI_export.h"
#include "ZELTypes.h"

#include <functional>
#include <string>

class ZELIPLMChooserFactory;
class ZELPixelImage;

class ZELPRODUCTDATAUI_EXPORT ZELPLMUIBasicServices
{
public:
    // The factory in `factory` with a new reference for the caller; E_FAIL and null when
    // there is none (after SetPLMChooserFactory(nullptr)).
    static HRESULT GetPLMChooserFactory(ZELIPLMChooserFactory*& factory);
    // Replaces the platform's factory (tests; null: none). ResetPLMChooserFactory brings
    // the platform's own back.
    static void SetPLMChooserFactory(ZELIPLMChooserFactory* factory);
    static void ResetPLMChooserFactory();

    // A thumbnail of the picture file at `path` with one reference for the caller, or
    // null. The default reads the file through the image services (SVG drawn at the
    // thumbnail's size) and reduces it to fit ThumbnailSide; an application with a
    // thumbnail cache of its own installs it here (empty function: back to the default).
    using ThumbnailProvider = std::function<ZELPixelImage*(const std::string& path)>;
    static void SetThumbnailProvider(ThumbnailProvider provider);
    static ZELPixelImage* CreateThumbnail(const std::string& path);
    // The default's own thumbnail, for a provider that keeps some kinds to itself.
    static ZELPixelImage* CreateDefaultThumbnail(const std::string& path);
    static constexpr int ThumbnailSide = 64;
};
