#pragma once

#include <cstdint>

#include "libimgp/image.h"
#include "libimgp/render3d.h"
#include "tests/imagetest.h"

// A renderer of its own for a 160x120 screen filled with BACK, and a 256x256 texture.
class RendererTest : public ImageTest {
public:
	static constexpr uint32_t BACK = 0x000077;

protected:
	void SetUp() override
	{
		ImageTest::SetUp();
		render.Init(160, 120);
		ASSERT_EQ(screen.Create(160, 120), 1);
		ASSERT_EQ(tex.Create(256, 256), 1);
		Fill(screen, BACK);
	}
	void TearDown() override
	{
		render.Release();
		ImageTest::TearDown();
	}

	CRender3D render;
	CImage32 screen, tex;
};
