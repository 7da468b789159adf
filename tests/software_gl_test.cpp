// Which OpenGL renderers are software rasterisers, by the names Mesa gives them.
#include "platform/sdl/software_gl.h"

#include <gtest/gtest.h>

namespace gv::sdl {
namespace {

TEST(SoftwareGl, MesasSoftwareRasterisersAreToldFromGpus) {
    // The Radeon name mentions LLVM yet expects false, so matching on LLVM alone would fail here,
    // while the Intel swrast row expects true although it names a GPU.
    const struct {
        const char* name;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI Intel(R) HD Graphics (swrast)", true},
        {"Gallium 0.4 on SWR", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
    };
    // Streaming the name tells which row failed, as the comparison shows only two booleans.
    for (const auto& c : cases)
        EXPECT_EQ(isSoftwareGlName(c.name), c.software) << c.name;
}

}  // namespace
}  // namespace gv::sdl
