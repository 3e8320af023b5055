// The engine stand-ins the overhead displays draw with: renderable textures
// (format choice, failure, the debug log's line), the engine resource flag
// and the scene placement of mesh-buffer objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "Engine/VisMeshBuffer.h"
#include "Engine/VisTextureManager.h"
#include "GamePlugin/CDebugLog.h"

namespace render_target_stand_in_test {

namespace {

// Looks for the text anywhere inside a history line, so whatever the log puts before or after it
// does not matter. A shorter text also matches a longer line: "format 2" would be found in "format
// 2 refused".
bool HistoryHas(const std::string& text) {
    const auto lines = CDebugLog::GetHistory();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

class RenderableTexture : public ::testing::Test {
protected:
    // The log level is shared by the whole process, so it is read into m_iLevel before 0 replaces
    // it; the other way round TearDown would put back 0.
    void SetUp() override {
        VisTextureManager_cl::ResetRenderableTextures();
        CDebugLog::ClearAll();
        m_iLevel = CDebugLog::GetNormalLogLv();
        CDebugLog::SetNormalLogLv(0);
    }
    // Runs even when an ASSERT has left the test body early. The refusal of format 66 is not
    // lifted by the test that sets it; that is left to this reset.
    void TearDown() override {
        VisTextureManager_cl::ResetRenderableTextures();
        CDebugLog::SetNormalLogLv(m_iLevel);
    }
    int m_iLevel = 0;
};

TEST_F(RenderableTexture, MadeWithItsNameSizeAndFormatAndNamedInTheLog) {
    // The count is compared with its value here rather than with 1, so textures made earlier in
    // the process do not upset the check.
    const int before = VisTextureManager_cl::GetRenderableCreateCount();
    EXPECT_TRUE(VisTextureManager_cl::IsRenderableFormatSupported(66));
    VSmartPtr<VTextureObject> texture = VisTextureManager_cl::CreateRenderableTexture("RenderTexture", 100, 100, 66);
    ASSERT_TRUE(texture);
    EXPECT_STREQ(texture->GetFilename(), "RenderTexture");
    EXPECT_EQ(texture->GetTextureWidth(), 100);
    EXPECT_EQ(texture->GetTextureHeight(), 100);
    EXPECT_EQ(texture->GetFormat(), 66);
    EXPECT_TRUE(texture->IsRenderable());
    // A new texture starts with no flag set; that makes the plain equality with 0x200 below enough
    // to show that adding a flag sets that bit and no other.
    EXPECT_EQ(texture->GetResourceFlags(), 0u);
    texture->AddResourceFlag(0x200);
    EXPECT_EQ(texture->GetResourceFlags(), 0x200u);
    EXPECT_EQ(VisTextureManager_cl::GetRenderableCreateCount(), before + 1);
    EXPECT_TRUE(HistoryHas("CreateRenderableTexture>> RenderTexture 100x100 format 66"));
}

TEST_F(RenderableTexture, RefusedFormatsFailuresAndBadSizesGiveNothing) {
    // Refusal goes by format: 66 is turned away while 2 stays supported, which is what lets a
    // caller fall back from one to the other.
    VisTextureManager_cl::SetRenderableFormatRefused(66, true);
    EXPECT_FALSE(VisTextureManager_cl::IsRenderableFormatSupported(66));
    EXPECT_TRUE(VisTextureManager_cl::IsRenderableFormatSupported(2));
    EXPECT_EQ(VisTextureManager_cl::CreateRenderableTexture("RenderTexture", 64, 64, 66), nullptr);
    VSmartPtr<VTextureObject> fallback = VisTextureManager_cl::CreateRenderableTexture("RenderTexture", 64, 64, 2);
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->GetFormat(), 2);

    // Format 2 worked a few lines above with the same name and size, so the null below comes from
    // this switch and not from the format.
    VisTextureManager_cl::SetRenderableCreateFailing(true);
    EXPECT_EQ(VisTextureManager_cl::CreateRenderableTexture("RenderTexture", 64, 64, 2), nullptr);
    // The word "refused" matters: the successful creation above had the same name, size and
    // format.
    EXPECT_TRUE(HistoryHas("CreateRenderableTexture>> RenderTexture 64x64 format 2 refused"));
    // Must be off before the size loop, or each creation there would fail whatever its size and
    // the loop would prove nothing.
    VisTextureManager_cl::SetRenderableCreateFailing(false);
    // One dimension is bad in each pair and the other is acceptable: a zero width, a negative
    // height, and a width one past 16384. Format 2 is not refused, so the size alone decides.
    for (const auto& size : {std::pair{0, 10}, std::pair{10, -1}, std::pair{16385, 4}})
        EXPECT_EQ(VisTextureManager_cl::CreateRenderableTexture("RenderTexture", size.first, size.second, 2), nullptr)
            << size.first << "x" << size.second;
}

TEST(MeshBufferObjectPlacement, PositionOrderShaderDataAndFlagsAreKept) {
    VSmartPtr<VisMeshBuffer_cl> mesh = new VisMeshBuffer_cl();
    EXPECT_EQ(mesh->GetResourceFlags(), 0u);
    mesh->AddResourceFlag(0x200);
    EXPECT_EQ(mesh->GetResourceFlags(), 0x200u);

    // The mesh's smart pointer is declared first and so destroyed last; the buffer outlives the
    // object that was given its raw pointer.
    VSmartPtr<VisMeshBufferObject_cl> object = new VisMeshBufferObject_cl(mesh.GetPtr());
    EXPECT_EQ(object->GetSubOrder(), 0);
    // A sub-order other than 0 is set on purpose: after SetOrder(7) the value must fall back to 0,
    // which shows that the one-argument form resets the sub-order instead of keeping -1.
    object->SetOrder(0x20020, -1);
    EXPECT_EQ(object->GetOrder(), 0x20020u);
    EXPECT_EQ(object->GetSubOrder(), -1);
    object->SetOrder(7);
    EXPECT_EQ(object->GetSubOrder(), 0) << "an order without sub-order sorts first";
    object->SetPosition(hkvVec3(1.0f, -2.0f, 300.0f));
    EXPECT_EQ(object->GetPosition(), hkvVec3(1.0f, -2.0f, 300.0f));
    const float block[6] = {1, 2, 3, 4, 5, 6};
    object->SetShaderData(block);
    // Compares addresses, not the six floats: the object hands back the caller's own pointer, so
    // the block has to live as long as the shader data is read.
    EXPECT_EQ(object->GetShaderData(), block);
    object->SetObjectFlag(0x20);
    EXPECT_EQ(object->GetObjectFlags(), 0x20u);

    // The sorting switch is static and shared by all mesh-buffer objects. Its old value is put
    // back below, and the check in between is an EXPECT, so a failure there still reaches the
    // restore.
    const bool before = VisMeshBufferObject_cl::GetUseSubOrderSorting();
    VisMeshBufferObject_cl::SetUseSubOrderSorting(true);
    EXPECT_TRUE(VisMeshBufferObject_cl::GetUseSubOrderSorting());
    VisMeshBufferObject_cl::SetUseSubOrderSorting(before);
}

TEST(ShaderLibraryStandIn, ServesTheGameSystemLibraryAndItsTechnique) {
    // Forgets a library loaded by an earlier test; without it the "not loaded yet" check would
    // depend on test order.
    VisShaders_cl::Reset();
    EXPECT_EQ(VisShaders_cl::CreateTechnique("shaders\\GameSystem.ShaderLib", "Texture3DEffect"), nullptr)
        << "not loaded yet";
    ASSERT_TRUE(VisShaders_cl::LoadShaderLibrary("shaders\\GameSystem.ShaderLib"));
    VSmartPtr<VCompiledTechnique> technique =
        VisShaders_cl::CreateTechnique("shaders\\GameSystem.ShaderLib", "Texture3DEffect");
    ASSERT_TRUE(technique);
    EXPECT_STREQ(technique->GetName(), "Texture3DEffect");
    // The same library loaded a moment ago, so the refusal below can come only from this switch.
    VisShaders_cl::SetLoadFailing(true);
    EXPECT_FALSE(VisShaders_cl::LoadShaderLibrary("shaders\\GameSystem.ShaderLib"));
    VisShaders_cl::Reset();
}

}  // namespace

}  // namespace render_target_stand_in_test
