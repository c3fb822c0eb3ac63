#pragma once
// Real picture files for the gallery, made when a page needs them: gradients, noise and
// numbered cards of many sizes and aspect ratios, in every format the host reads and
// writes (JPEG, PNG, TIFF, BMP, TGA, EXR, HDR), some with transparency.
#include <string>
#include <vector>

class ZELRbaIconList;

class GalleryPictures
{
public:
    // Writes `count` pictures into `folder` (which must exist) and returns their paths, in
    // order. The same count gives the same pictures every time.
    static std::vector<std::string> Make(const std::string& folder, int count);
    // Shows `paths` in `list`, one line each, labelled with the file's name.
    static void Show(ZELRbaIconList* list, const std::vector<std::string>& paths);
};
