/*
 * Converts between 32-bit pixel words and 8-bit RGB PNG files through libpng. Saving packs and
 * writes one row at a time; loading decodes the whole image through the simplified png_image calls
 * before packing it into words.
 */
#include "platform/pngfile.h"

#include <png.h>

#include <cstdio>
#include <vector>

bool PlatformSavePng(const char* pPath, const uint32_t* pPixels, int nWidth, int nHeight, int nPitch)
{
	FILE* pFile = std::fopen(pPath, "wb");
	if (!pFile) return false;
	png_structp pPng = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
	png_infop pInfo = pPng ? png_create_info_struct(pPng) : nullptr;
	bool bOk = pPng && pInfo;
	// Made before setjmp, so that a libpng error jumping back there does not skip the vector's
	// destructor.
	std::vector<png_byte> row((size_t)nWidth * 3);
	if (bOk && setjmp(png_jmpbuf(pPng)) == 0) {
		png_init_io(pPng, pFile);
		png_set_IHDR(pPng, pInfo, nWidth, nHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
			PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
		png_write_info(pPng, pInfo);
		for (int y = 0; y < nHeight; ++y) {
			const uint32_t* pSrc = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(pPixels) + (size_t)y * nPitch);
			for (int x = 0; x < nWidth; ++x) {
				row[x * 3 + 0] = (png_byte)(pSrc[x] >> 16);
				row[x * 3 + 1] = (png_byte)(pSrc[x] >> 8);
				row[x * 3 + 2] = (png_byte)pSrc[x];
			}
			png_write_row(pPng, row.data());
		}
		png_write_end(pPng, pInfo);
	} else {
		bOk = false;
	}
	png_destroy_write_struct(pPng ? &pPng : nullptr, pInfo ? &pInfo : nullptr);
	// fclose flushes what is still buffered, so a full disk may show only here; it runs even when
	// the encoding failed.
	return std::fclose(pFile) == 0 && bOk;
}

bool PlatformLoadPng(const char* pPath, std::vector<uint32_t>* pPixels, int* pWidth, int* pHeight)
{
	png_image image{};
	image.version = PNG_IMAGE_VERSION;
	if (!png_image_begin_read_from_file(&image, pPath)) return false;
	image.format = PNG_FORMAT_RGB;
	std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
	// With no background given, libpng composes transparent pixels onto the buffer, which the
	// vector has zeroed: they come out over black.
	if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
	pPixels->resize((size_t)image.width * image.height);
	for (size_t i = 0; i < pPixels->size(); ++i)
		(*pPixels)[i] = (uint32_t)rgb[3 * i] << 16 | (uint32_t)rgb[3 * i + 1] << 8 | rgb[3 * i + 2];
	*pWidth = (int)image.width;
	*pHeight = (int)image.height;
	return true;
}
