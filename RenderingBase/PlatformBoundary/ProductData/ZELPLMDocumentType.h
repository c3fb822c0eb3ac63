#pragma once
// The kinds of document the store holds, with their names as the store and the
// command-line tool write them. The numbers are stored: they never change.
#include "ZELProductData_export.h"
#include <optional>
#include <string_view>

enum class ZELPLMDocumentType : int
{
    TextureImage = 1,
    ShaderImage = 2,
    Shader = 3,
    LightProfile = 4,
    EnvironmentImage = 5,
};

inline constexpr ZELPLMDocumentType ZELPLMAllDocumentTypes[] = {
    ZELPLMDocumentType::TextureImage, ZELPLMDocumentType::ShaderImage, ZELPLMDocumentType::Shader,
    ZELPLMDocumentType::LightProfile, ZELPLMDocumentType::EnvironmentImage,
};

// "texture", "shader-image", "shader", "light-profile", "environment".
ZELPRODUCTDATA_EXPORT const char* ZELPLMDocumentTypeName(ZELPLMDocumentType type);
// The type of a name above; none for any other text.
ZELPRODUCTDATA_EXPORT std::optional<ZELPLMDocumentType> ZELPLMDocumentTypeFromName(std::string_view name);
// The type that a file extension (without its dot, any case) suggests: ies and ldt are
// light profiles, hdr and exr environment images, the shader sources shaders, every
// other picture a texture image; none for an extension the store does not know.
ZELPRODUCTDATA_EXPORT std::optional<ZELPLMDocumentType> ZELPLMDocumentTypeFromExtension(std::string_view extension);
