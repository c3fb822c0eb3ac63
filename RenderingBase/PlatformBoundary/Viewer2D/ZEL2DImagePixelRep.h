#pragma once
// A pixel image shown with its lower-left corner at a model point.
//
// `scaled` 1: the image lies in the model plane, each pixel GetXPixelSize() by
// GetYPixelSize() model units (one by one for an image without a pixel size), and it
// follows the zoom. 0: each image pixel is one device
// pixel whatever the zoom (a swatch or a preview on a button); the pixel sizes are not
// used. The three further arguments are kept for the toolkit's callers and have no effect.
// Images are drawn without smoothing.
//
// The representation holds its own reference to the image (the caller releases its own)
// and reads the pixels again when the image reports a change (ZELPixelImage::GetChangeCount).
// A null or empty image draws nothing.
#include "ZELViewer2D_export.h"
#include "ZEL2DRep.h"
#include "ZELMathPoint2Df.h"

#include <QImage>

class ZELPixelImage;

class ZELVIEWER2D_EXPORT ZEL2DImagePixelRep : public ZEL2DRep
{
public:
    ZEL2DImagePixelRep(const ZELMathPoint2Df& origin, ZELPixelImage* image, int scaled = 1, int reserved1 = 0,
                       int reserved2 = 0, int reserved3 = 0);

    ZELPixelImage* GetImage() const { return _image; }
    // Replaces the image (the representation takes its own reference).
    void SetImage(ZELPixelImage* image);
    const ZELMathPoint2Df& GetOrigin() const { return _origin; }
    void SetOrigin(const ZELMathPoint2Df& origin) { _origin = origin; }
    bool IsScaled() const { return _scaled; }

    void Render(ZEL2DRenderContext& context) const override;

protected:
    ~ZEL2DImagePixelRep() override;

    bool ComputeBounds(ZEL2DBoundingBox& box) const override;
    bool PickContent(const ZEL2DPickContext& pick, ZELRepPath& path) const override;

private:
    // The model extent (for the unscaled form, at one device pixel per unit).
    bool Extent(double& x0, double& y0, double& x1, double& y1) const;
    const QImage& Converted() const;

    ZELMathPoint2Df _origin;
    ZELPixelImage* _image = nullptr;
    bool _scaled;
    mutable QImage _converted;
    mutable const ZELPixelImage* _convertedFrom = nullptr;
    mutable unsigned long _convertedChange = 0;
};
