/*
 * Converts a document type to and from its stored name, and picks a type from a file extension.
 * The switch holds the sole table of names; the reverse lookup runs each listed type through it,
 * so the two directions cannot drift apart. Lookups that find nothing give nullopt.
 */
#include "ZELPLMDocumentType.h"

#include <cctype>
#include <string>

const char* ZELPLMDocumentTypeName(ZELPLMDocumentType type)
{
    switch (type) {
    case ZELPLMDocumentType::TextureImage: return "texture";
    case ZELPLMDocumentType::ShaderImage: return "shader-image";
    case ZELPLMDocumentType::Shader: return "shader";
    case ZELPLMDocumentType::LightProfile: return "light-profile";
    case ZELPLMDocumentType::EnvironmentImage: return "environment";
    }
    // A number cast to the enum without being one of its values ends here, so the result is an
    // empty string and never null.
    return "";
}

std::optional<ZELPLMDocumentType> ZELPLMDocumentTypeFromName(std::string_view name)
{
    for (ZELPLMDocumentType t : ZELPLMAllDocumentTypes)
        if (name == ZELPLMDocumentTypeName(t))
            return t;
    return std::nullopt;
}

std::optional<ZELPLMDocumentType> ZELPLMDocumentTypeFromExtension(std::string_view extension)
{
    std::string e(extension);
    // The cast to unsigned char is required: tolower is undefined for negative char values, such
    // as bytes above 127.
    for (char& c : e)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (e == "ies" || e == "ldt")
        return ZELPLMDocumentType::LightProfile;
    if (e == "hdr" || e == "exr")
        return ZELPLMDocumentType::EnvironmentImage;
    if (e == "glsl" || e == "frag" || e == "vert" || e == "osl" || e == "mdl" || e == "shader")
        return ZELPLMDocumentType::Shader;
    static constexpr const char* pictures[] = {"png", "jpg", "jpeg", "bmp", "tif", "tiff", "tga", "dds",
                                               "gif", "svg", "psd", "webp", "rgb", "pic"};
    for (const char* p : pictures)
        if (e == p)
            return ZELPLMDocumentType::TextureImage;
    return std::nullopt;
}
