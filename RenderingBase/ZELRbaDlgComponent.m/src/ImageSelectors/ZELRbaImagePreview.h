#pragma once
// The preview and the information of a chosen image document, shared by both image
// document selectors: the frame selector lays the 20 x 20 preview on its "..." button,
// stretched to the square; the widget selector sets it as the icon of its open button,
// with the picture's proportions kept on a transparent canvas, and shows the information
// as the button's tooltip.
//
// Build only computes: it reads the file, draws and reduces, and gives the result to the
// selector, which decides whether to take the document before anything on screen
// changes. Every picture made on the way is released here; the result holds its own
// reference.
//
// Light profiles (mode 3): the profile is drawn as a 110 x 110 top view of the light and
// reduced to 20 x 20 (DrawLightProfile tells how); the file is not read again.
#include "ZELBaseUnknown.h"
#include "ZELListValZELUnicodeString.h"
#include "ZELPixelImage.h"
#include "ZELUnicodeString.h"

class ZELRbaLightProfile;

// The tooltip of a preview: title, short help (the file's name), long help (the facts).
struct ZELRbaPreviewInfo
{
    bool valid = false;
    ZELUnicodeString title, shortHelp, longHelp;
};

class ZELRbaImagePreview
{
public:
    static constexpr int Side = 20;
    static constexpr int ProfileSide = 110;
    // The resolution a picture read for the frame selector's preview is asked at.
    static constexpr int FrameReadSize = 72;
    // The size the widget selector reads its thumbnail source at.
    static constexpr int ThumbnailReadSize = 24;

    enum class Fit
    {
        Stretch,    // the frame selector: the picture reduced to 20 x 20
        KeepAspect, // the widget selector: centred on a 20 x 20 RGBA canvas
    };

    enum class Status
    {
        Picture,            // `picture` is the preview (null when the reduction failed)
        FormatNotSupported, // a "tif"/"tiff" the frame cannot read: `picture` is the
                            // "Format_not_supported.jpg" preview (null when it is missing)
        Unreadable,         // no picture could be read from the file
    };

    struct Request
    {
        ZELUnicodeString path;
        Fit fit = Fit::Stretch;
        // Mode 3 with a profile held: the profile is drawn instead of reading the file.
        const ZELRbaLightProfile* lightProfile = nullptr;
        float angle = 0.0f;
        // Passed to the image services for the widget's SVG information picture.
        ZELListValZELUnicodeString list;
        int size = 72;
        // The information tooltip (the widget selector).
        bool withInfo = false;
    };

    struct Result
    {
        Status status = Status::Unreadable;
        ZELRef<ZELPixelImage> picture;
        ZELRbaPreviewInfo info;
    };

    static Result Build(const Request& request);

    // The 110 x 110 grey picture (format 0) of a light profile, a top view of the light it sends
    // downwards: the pixel at distance d from the centre and polar angle
    // theta shows the profile's value towards the vertical angle `angle` + d x 90 / 55
    // and the horizontal angle theta, so the centre is the nadir, the rim of the inscribed
    // disc the horizon, and the corners beyond it stay black. Values are the profile's
    // own (0 ... 1 of its brightest direction), clamped and scaled to 0 ... 255; a value
    // that is not a number counts as 0. A spot is a small bright disc, a wide light a
    // large one, a batwing a ring, a street light its lobes. `singlePrecision`: the
    // product is taken in float (the widget selector) rather than double (the frame).
    //
    // Why not an inverse-square floor: a falloff of 1.7 / d² (d in pixels) leaves only
    // the few pixels around the centre lit, and looking straight down (vertical angle 0
    // for every pixel) gives every profile the same disc; after the reduction to 20 x 20
    // every profile's preview was almost black and alike.
    static ZELRef<ZELPixelImage> DrawLightProfile(const ZELRbaLightProfile& profile, float angle, bool singlePrecision);
    // The polar angle in degrees (-180 ... 180, 180 on the negative x axis and at the
    // centre) and the vertical angle from the nadir (90 degrees at 55 pixels) of the pixel
    // at row r, column c of that picture.
    static void LightProfileGeometry(int row, int column, float& theta, float& fromNadir);
    // The byte of one pixel: p clamped to 0 ... 1 (not a number: 0), times 255, truncated.
    static unsigned char LightByte(double p);

    // The file name shown in the tooltip: name + "." + extension, without the dot when
    // there is no extension.
    static ZELUnicodeString FullName(const ZELUnicodeString& name, const ZELUnicodeString& extension);
    // The information of a picture of w x h pixels whose pixel is `pixelSize` mm wide
    // (0 or less: unknown), with the file's format and colour depth when known (empty:
    // left out).
    static ZELRbaPreviewInfo PictureInfo(const ZELUnicodeString& fullName, int width, int height, float pixelSize,
                                         const ZELUnicodeString& format, const ZELUnicodeString& depth);
    // The information of a light profile: maker, luminaire, lamp and total lumens.
    static ZELRbaPreviewInfo LightProfileInfo(const ZELUnicodeString& fullName, const ZELRbaLightProfile& profile);
    // The side of the picture reduced for a canvas of Side pixels: never below 1.
    static int FittedSide(float aspect);
};
