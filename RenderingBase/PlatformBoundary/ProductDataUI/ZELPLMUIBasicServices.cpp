/*
 * Hands out the process's chooser factory and makes thumbnails, both from one static record. The
 * platform's factory is made at the first request, unless another (or none) was set before. A
 * thumbnail request goes to the installed provider or else to the default, which goes by the
 * file's extension: a light profile is drawn as a curve, a picture is read and reduced, and other
 * kinds give null.
 */
#include "ZELPLMUIBasicServices.h"

#include "ZELPLMChooserFactory.h"
#include "ZELPixelImage.h"
#include "ZELPLMDocumentType.h"
#include "ZELRbaImageServices.h"
#include "ZELRbaLightProfile.h"

#include <cctype>

#include <algorithm>
#include <cmath>

namespace {

struct Services
{
    ZELIPLMChooserFactory* factory = nullptr; // a reference held
    // Tells "set to none" from "not made yet": both leave the factory null, but only the second
    // lets GetPLMChooserFactory make one.
    bool replaced = false;
    ZELPLMUIBasicServices::ThumbnailProvider thumbnails;
};

Services& TheServices()
{
    static Services services;
    return services;
}

// A light profile as a picture: its candela curve in the 0-180 plane, seen from the side
// (nadir down), filled white on black and scaled to the brightest direction.
ZELPixelImage* LightProfileThumbnail(const std::string& path)
{
    auto* profile = new ZELRbaLightProfile();
    if (FAILED(profile->ReadIESFile(ZELUnicodeString(path)))) {
        profile->Release();
        return nullptr;
    }
    const int side = ZELPLMUIBasicServices::ThumbnailSide;
    auto* picture = new ZELPixelImage(side, side, ZELPixelImageL);
    unsigned char* px = picture->GetPixelsToModify();
    const double c = (side - 1) / 2.0;
    for (int row = 0; row < side; ++row) {
        for (int col = 0; col < side; ++col) {
            // Row 0 is the bottom line: y grows upwards, the nadir is straight down.
            const double x = col - c, y = row - c;
            // Measured in half sides: with side 64, c is 31.5, so the middle of an edge is at
            // about 1.0 and a corner at about 1.41, outside the disc.
            const double r = std::sqrt(x * x + y * y) / c;
            // Gives 0 straight down, 90 to either side and 180 straight up; the sign of x picks
            // the half-plane in the next call instead.
            const double fromNadir = std::atan2(std::fabs(x), -y) * 180.0 / 3.14159265358979323846;
            const double value = profile->GetLightProfileValue(fromNadir, x < 0 ? 180.0 : 0.0);
            px[row * side + col] = r <= value ? 255 : (r <= 1.0 ? 40 : 0);
        }
    }
    profile->Release();
    return picture;
}

ZELPixelImage* DefaultThumbnail(const std::string& path)
{
    const int side = ZELPLMUIBasicServices::ThumbnailSide;
    ZELUnicodeString name, extension;
    ZELRbaImageServices::SplitPath(ZELUnicodeString(path), name, extension);
    std::string ext = extension.ConvertToUtf8();
    // The cast matters for UTF-8 bytes above 127: std::tolower is undefined for a negative char.
    for (char& ch : ext)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (ext == "ies")
        return LightProfileThumbnail(path);
    // Only files of picture kinds are read as pictures (shaders and the like are not).
    const auto type = ZELPLMDocumentTypeFromExtension(ext);
    if (!type || *type == ZELPLMDocumentType::Shader || *type == ZELPLMDocumentType::LightProfile)
        return nullptr;
    ZELPixelImage* picture = ZELRbaImageServices::CreatePixelImageFromFullPath(ZELUnicodeString(path), {}, side);
    if (!picture)
        return nullptr;
    int w = 0, h = 0;
    picture->GetSize(w, h);
    if (w <= side && h <= side)
        return picture;
    // One factor for both sides keeps the proportions: 200 x 100 gives 0.32 and so 64 x 32. For
    // 1000 x 4 the height rounds to 0 and is raised to 1.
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
    // The new reference is taken before the old one is released, so setting the same factory again
    // cannot destroy it in between.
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

ZELPixelImage* ZELPLMUIBasicServices::CreateDefaultThumbnail(const std::string& path)
{
    return DefaultThumbnail(path);
}
