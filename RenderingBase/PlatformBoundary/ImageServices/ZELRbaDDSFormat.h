#pragma once
// Format codes of a DDS texture as ZELRbaImageServices::CheckDDSFormat reads them from the
// file's header. Callers compare them as numbers (a selector refuses 2 and above for
// textures), so the values never change.
enum ZELRbaDDSFormat : int
{
    ZELRbaDDSUncompressed = 0,  // RGB(A), luminance, alpha or float pixels, with or without the DX10 header
    ZELRbaDDSBC1 = 1,           // DXT1
    ZELRbaDDSBC2BC3 = 2,        // DXT2 ... DXT5
    ZELRbaDDSBC4BC5 = 3,        // ATI1/ATI2, BC4U/S, BC5U/S (one- and two-channel)
    ZELRbaDDSBC6HBC7 = 4,       // BC6H (half-float HDR) and BC7, DX10 header only
    ZELRbaDDSOther = 5,         // a valid header of any other pixel format (video formats, unknown FourCC)

    // Errors: the file is not read past its header, and never past its end.
    ZELRbaDDSCannotRead = -1,   // no such file, or it cannot be opened
    ZELRbaDDSNotDDS = -2,       // no "DDS " magic at the start
    ZELRbaDDSTruncated = -3,    // shorter than its headers, or than its first image needs
    ZELRbaDDSBadHeader = -4,    // header sizes, dimensions or format fields out of their ranges
};
