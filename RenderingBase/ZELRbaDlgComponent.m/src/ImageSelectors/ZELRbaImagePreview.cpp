/*
 * Computes the small preview of a picture file or light profile and, on request, the tooltip text
 * that goes with it. Build is the entry point and takes one of three paths: it draws a given light
 * profile, reads a file and stretches it for the frame selector, or reads it and fits it with its
 * proportions for the widget selector. The other functions are steps of these paths and work from
 * their arguments alone, without shared state. Failures travel as null pictures and as the status
 * in the result, so callers have to check both.
 */
#include "ZELRbaImagePreview.h"

#include "ZELGetImagePathName.h"
#include "ZELMsgCatalog.h"
#include "ZELRbaImageServices.h"
#include "ZELRbaLightProfile.h"
#include "ZELReadJPEGPixelImage.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr const char* kCatalog = "ZELRbaImageDocSelector";

ZELUnicodeString Label(const char* key, const char* fallback)
{
    // The fallback is used when the catalog gives an empty text for the key, so a tooltip line
    // does not lose its label.
    ZELUnicodeString text = ZELMsgCatalog::BuildMessage(kCatalog, key, nullptr, 0, ZELUnicodeString(), nullptr);
    return text.IsEmpty() ? ZELUnicodeString(fallback) : text;
}

std::string Lower(const ZELUnicodeString& text)
{
    std::string s = text.ConvertToUtf8();
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // UTF-8 bytes above 127 become where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

ZELRef<ZELPixelImage> Zoomed(const ZELPixelImage* image, int width, int height)
{
    // A null image passes through as a null result, so callers can hand over a failed read or
    // drawing without testing it first.
    if (!image)
        return {};
    return ZELRef<ZELPixelImage>::Adopt(image->CreateZoomedImage(width, height, 2));
}

// The frame selector's replacement for a TIFF it cannot read.
ZELRef<ZELPixelImage> FormatNotSupportedPreview()
{
    const ZELString file = ZELGetImagePathName("Format_not_supported.jpg");
    if (file.IsEmpty())
        return {};
    ZELRef<ZELPixelImage> source = ZELRef<ZELPixelImage>::Adopt(ReadJPEGPixelImage(file.c_str(), ZELReadOnly));
    return Zoomed(source.get(), ZELRbaImagePreview::Side, ZELRbaImagePreview::Side);
}

// The widget's icon: the thumbnail source reduced with its proportions and centred on
// a transparent canvas.
ZELRef<ZELPixelImage> FittedIcon(const ZELPixelImage& source, float aspect)
{
    constexpr int side = ZELRbaImagePreview::Side;
    ZELRef<ZELPixelImage> canvas = ZELRef<ZELPixelImage>::Adopt(new ZELPixelImage(side, side, ZELPixelImageRGBA));
    const int fitted = ZELRbaImagePreview::FittedSide(aspect);
    ZELRef<ZELPixelImage> reduced;
    int x = 0, y = 0;
    // The longer side fills the canvas and the shorter one is centred. Aspect 2 gives a 20 x 10
    // picture at y = 5, aspect 0.5 a 10 x 20 picture at x = 5. With an odd rest, such as a fitted
    // side of 13, the offset is 3 and the other edge keeps 4.
    if (aspect >= 1.0f) {
        reduced = Zoomed(&source, side, fitted);
        y = (side - fitted) / 2;
    } else {
        reduced = Zoomed(&source, fitted, side);
        x = (side - fitted) / 2;
    }
    if (!reduced || !canvas->IsValid())
        return {};
    canvas->InsertPixelImage(x, y, reduced.get(), 1);
    return canvas;
}

} // namespace

int ZELRbaImagePreview::FittedSide(float aspect)
{
    // Adding 0.5 before floor rounds to the nearest pixel: aspect 1.5 gives 13.33 and so 13,
    // aspect 0.75 gives 15. Aspect 100 gives 0.2, which rounds to 0 and is raised to 1 below.
    double side = aspect >= 1.0f ? std::floor(Side / static_cast<double>(aspect) + 0.5)
                                 : std::floor(static_cast<double>(aspect) * Side + 0.5);
    // A picture far wider (or taller) than the canvas still keeps one row (column): a
    // reduction to 0 would give no picture at all. Not a number: the whole side.
    if (!(side >= 1.0))
        side = std::isnan(side) ? Side : 1.0;
    return static_cast<int>(std::min(side, static_cast<double>(Side)));
}

void ZELRbaImagePreview::LightProfileGeometry(int row, int column, float& theta, float& fromNadir)
{
    // Half of 110 is 55, so the offsets run from -55 to 54 and the centre is the pixel at row 55,
    // column 55.
    const int x = column - ProfileSide / 2;
    const int v = row - ProfileSide / 2;
    const float d = static_cast<float>(std::sqrt(static_cast<double>(static_cast<float>(x * x + v * v))));
    fromNadir = d * (90.0f / static_cast<float>(ProfileSide / 2));
    const float xf = static_cast<float>(x);
    // The exact comparison works because x * x is a small whole number whose root comes out
    // without rounding. Off the centre row d is larger than the absolute value of x, so the
    // divisor below stays above zero.
    if (xf == -d) {
        // Left of the centre on its row, and the centre itself: the half-angle formula
        // would divide by zero.
        theta = 180.0f;
        return;
    }
    // The tangent of half the polar angle is v / (x + d); the factor in the next step doubles the
    // angle and converts radians to degrees. For row 85, column 95: x = 40, v = 30, d = 50, the
    // quotient is 0.333 and theta about 36.87 degrees.
    const float quotient = static_cast<float>(v) / (xf + d);
    theta = static_cast<float>(std::atan(static_cast<double>(quotient))) * 114.591552734375f;
}

unsigned char ZELRbaImagePreview::LightByte(double p)
{
    if (!(p > 0.0))
        return 0; // below 0, and not a number (0 x infinity at the centre)
    if (p >= 1.0)
        return 255;
    // Truncation makes 0.5 give 127, and 255 is reached only from 1.0 upwards.
    return static_cast<unsigned char>(static_cast<int>(p * 255.0));
}

ZELRef<ZELPixelImage> ZELRbaImagePreview::DrawLightProfile(const ZELRbaLightProfile& profile, float angle,
                                                            bool singlePrecision)
{
    ZELRef<ZELPixelImage> picture =
        ZELRef<ZELPixelImage>::Adopt(new ZELPixelImage(ProfileSide, ProfileSide, ZELPixelImageL));
    // An empty return reaches Build, which still reports the status Picture but with a null
    // preview.
    if (!picture->IsValid())
        return {};
    unsigned char* pixels = picture->GetPixelsToModify();
    // The step between pixels comes from the picture, and one byte is written per pixel. The index
    // below relies on rows following each other without padding.
    const int stride = picture->GetbytesPerPixel();
    for (int r = 0; r < ProfileSide; ++r) {
        for (int c = 0; c < ProfileSide; ++c) {
            float theta = 0.0f, fromNadir = 0.0f;
            LightProfileGeometry(r, c, theta, fromNadir);
            // Only the lower half of the light is shown: the corners beyond the horizon
            // stay dark, so the disc reads as the light's footprint.
            const float k = fromNadir <= 90.0f ? 1.0f : 0.0f;
            // The cut-off k looks at fromNadir alone, so another angle changes which values are
            // sampled but not the outline of the disc. The corner at row 0, column 0 lies 77.8
            // pixels out, which is 127.3 degrees, and gets k = 0.
            const double value = profile.GetLightProfileValue(static_cast<double>(angle + fromNadir), theta);
            const double p = singlePrecision ? static_cast<double>(k * static_cast<float>(value))
                                             : static_cast<double>(k) * value;
            pixels[(r * ProfileSide + c) * stride] = LightByte(p);
        }
    }
    return picture;
}

ZELUnicodeString ZELRbaImagePreview::FullName(const ZELUnicodeString& name, const ZELUnicodeString& extension)
{
    return extension.IsEmpty() ? name : name + "." + extension;
}

ZELRbaPreviewInfo ZELRbaImagePreview::PictureInfo(const ZELUnicodeString& fullName, int width, int height,
                                                  float pixelSize, const ZELUnicodeString& format,
                                                  const ZELUnicodeString& depth)
{
    ZELRbaPreviewInfo info;
    info.valid = true;
    // One inch is 25.4 mm, so a pixel 0.254 mm wide means 100 dpi. A size that is zero, negative
    // or not a number gives 0, which leaves out the resolution and millimetre lines below.
    const float dpi = pixelSize > 0.0f ? 25.4f / pixelSize : 0.0f;
    char size[64];
    std::snprintf(size, sizeof size, "%d x %d", width, height);
    info.title = Label("ImageButtonTooltip.Title", "Image infos:");
    info.shortHelp = fullName;
    std::string text = Label("ImageButtonTooltip.Name", "Image name:").ConvertToUtf8() + " " + fullName.ConvertToUtf8() +
                       "\n" + Label("ImageButtonTooltip.Size", "Size in pixels:").ConvertToUtf8() + " " + size;
    if (dpi > 0.0f && std::isfinite(dpi)) {
        // Rounded to a tenth in floating point: 72.5 dpi reads "72.5".
        const double resolution = std::floor(static_cast<double>(dpi) * 10.0 + 0.5) / 10.0;
        char dpiText[32], mm[64];
        std::snprintf(dpiText, sizeof dpiText, "%4.1f", resolution);
        // Uses the unrounded dpi, so rounding the displayed resolution does not shift the size:
        // 300 pixels at 100 dpi are 76.2 mm.
        const float widthMm = static_cast<float>(width) * 25.4f / dpi;
        const float heightMm = static_cast<float>(height) * 25.4f / dpi;
        std::snprintf(mm, sizeof mm, "%7.2f x %7.2f", static_cast<double>(widthMm), static_cast<double>(heightMm));
        text += "\n" + Label("ImageButtonTooltip.Resolution", "Image dpi:").ConvertToUtf8() + " " + dpiText + "\n" +
                Label("ImageButtonTooltip.Sizemm", "Size in mm.:").ConvertToUtf8() + " " + mm;
    }
    if (!format.IsEmpty())
        text += "\n" + Label("ImageButtonTooltip.Format", "Format:").ConvertToUtf8() + " " + format.ConvertToUtf8();
    if (!depth.IsEmpty())
        text += "\n" + Label("ImageButtonTooltip.Depth", "Colour depth:").ConvertToUtf8() + " " + depth.ConvertToUtf8();
    info.longHelp = text;
    return info;
}

ZELRbaPreviewInfo ZELRbaImagePreview::LightProfileInfo(const ZELUnicodeString& fullName,
                                                       const ZELRbaLightProfile& profile)
{
    ZELRbaPreviewInfo info;
    info.valid = true;
    info.title = Label("LightProfileTooltip.Title", "Light profile infos:");
    info.shortHelp = fullName;
    char lumens[64];
    std::snprintf(lumens, sizeof lumens, "%.1f", profile.GetTotalLumens());
    // An empty value is shown as "-", so the tooltip keeps the same lines for every profile.
    auto line = [](const char* key, const char* fallback, const std::string& value) {
        return Label(key, fallback).ConvertToUtf8() + " " + (value.empty() ? std::string("-") : value);
    };
    info.longHelp = line("LightProfileTooltip.Name", "Profile name:", fullName.ConvertToUtf8()) + "\n" +
                    line("LightProfileTooltip.Manufacturer", "Manufacturer:", profile.GetManufacturer()) + "\n" +
                    line("LightProfileTooltip.Luminaire", "Luminaire:", profile.GetLuminaire()) + "\n" +
                    line("LightProfileTooltip.Lamp", "Lamp:", profile.GetLamp()) + "\n" +
                    line("LightProfileTooltip.Lumens", "Total lumens:", lumens);
    return info;
}

ZELRbaImagePreview::Result ZELRbaImagePreview::Build(const Request& request)
{
    Result result;
    const bool widget = request.fit == Fit::KeepAspect;
    ZELUnicodeString name, extension;
    ZELRbaImageServices::SplitPath(request.path, name, extension);
    const ZELUnicodeString fullName = FullName(name, extension);

    // A given profile takes precedence over the file; the path then only supplies the name for the
    // tooltip.
    if (request.lightProfile) {
        ZELRef<ZELPixelImage> drawn = DrawLightProfile(*request.lightProfile, request.angle, widget);
        result.status = Status::Picture;
        result.picture = Zoomed(drawn.get(), Side, Side);
        if (request.withInfo)
            result.info = LightProfileInfo(fullName, *request.lightProfile);
        return result;
    }

    const ZELListValZELUnicodeString none;
    ZELRef<ZELPixelImage> source = ZELRef<ZELPixelImage>::Adopt(ZELRbaImageServices::CreatePixelImageFromFullPath(
        request.path, widget ? request.list : none, widget ? ThumbnailReadSize : FrameReadSize));
    if (!source) {
        // The frame shows a replacement for the TIFF files it cannot read (the extension
        // as written: "TIF" is not replaced).
        if (!widget && (extension == "tif" || extension == "tiff")) {
            result.status = Status::FormatNotSupported;
            result.picture = FormatNotSupportedPreview();
        }
        // For other unreadable files the status keeps its default, Unreadable, and the picture
        // stays null.
        return result;
    }

    result.status = Status::Picture;
    if (!widget) {
        result.picture = Zoomed(source.get(), Side, Side);
        return result;
    }

    float aspect = 1.0f;
    // An SVG is read a second time at the requested size for its proportions and facts; other
    // formats use a copy of the thumbnail source. Lower makes "SVG" match too, unlike the TIFF
    // test above.
    ZELRef<ZELPixelImage> information =
        Lower(extension) == "svg"
            ? ZELRef<ZELPixelImage>::Adopt(ZELRbaImageServices::CreatePixelImageFromFullPath(request.path, request.list, request.size))
            : ZELRef<ZELPixelImage>::Adopt(source->Duplicate());
    if (information) {
        int w = 0, h = 0;
        information->GetSize(w, h);
        // A height of 0 would divide by zero, so it counts as square. Without an information
        // picture the aspect also stays 1 and the tooltip information stays invalid.
        aspect = h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
        if (request.withInfo) {
            ZELUnicodeString format, depth;
            ZELRbaImageServices::GetPictureFormat(request.path, format, depth);
            result.info = PictureInfo(fullName, w, h, information->GetXPixelSize(), format, depth);
        }
    }
    result.picture = FittedIcon(*source.get(), aspect);
    return result;
}
