#include "GalleryPage.h"

std::vector<GalleryPage::Factory>& GalleryPage::Registry()
{
    static std::vector<Factory> factories;
    return factories;
}
