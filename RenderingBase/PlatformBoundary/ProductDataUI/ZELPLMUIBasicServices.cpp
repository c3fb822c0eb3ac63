#include "ZELPLMUIBasicServices.h"

#include "ZELPLMChooserFactory.h"
#include "ZELPixelImage.h"
#include "ZELRbaImageServices.h"

#include <algorithm>
#include <cmath>

namespace {

struct Services
{
    ZELIPLMChooserFactory* factory = nullptr; // a reference held
    bool replaced = false;
    ZELPLMUIBasicServices::ThumbnailProvider thumbnails;
};

Services& TheServices()
{
    static Services services;
    return services;
}

ZELPixelImage* DefaultThumbnail(const std::string& path)
{
    const int side = ZELPLMUIBasicServices::ThumbnailSide;
    ZELPixelImage* picture = ZELRbaImageServices::CreatePixelImageFromFullPath(ZELUnicodeString(path), {}, side);
    if (!picture)
        return nullptr;
    int w = 0, h = 0;
    picture->GetSize(w, h);
    if (w <= side && h <= side)
        return picture;
    const double scale = double(side) / std::max(w, h);
    const int tw = std::max(1, static_cast<int>(std::lround(w * scale)));
    const int th = std::max(1, static_cast<int>(std::lround(h * scale)));
    ZELPixelImage* small = picture->CreateZoomedImage(tw, th, 2);
    picture->Release();
    return small;
}

} // namespace

HRESULT ZELPLMUIBasicServices::GetPLMChooserFactory(ZELIPLMChooserFactory*& factory)
{
    Services& s = TheServices();
    if (!s.replaced && !s.factory)
        s.factory = new ZELPLMChooserFactory();
    factory = s.factory;
    if (!factory)
        return E_FAIL;
    factory->AddRef();
    return S_OK;
}

void ZELPLMUIBasicServices::SetPLMChooserFactory(ZELIPLMChooserFactory* factory)
{
    Services& s = TheServices();
    if (factory)
        factory->AddRef();
    if (s.factory)
        s.factory->Release();
    s.factory = factory;
    s.replaced = true;
}

void ZELPLMUIBasicServices::ResetPLMChooserFactory()
{
    Services& s = TheServices();
    if (s.factory)
        s.factory->Release();
    s.factory = nullptr;
    s.replaced = false;
}

void ZELPLMUIBasicServices::SetThumbnailProvider(ThumbnailProvider provider)
{
    TheServices().thumbnails = std::move(provider);
}

ZELPixelImage* ZELPLMUIBasicServices::CreateThumbnail(const std::string& path)
{
    const Services& s = TheServices();
    return s.thumbnails ? s.thumbnails(path) : DefaultThumbnail(path);
}
