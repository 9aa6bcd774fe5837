// One shader body, two dialects: the version-line swap for OpenGL 3.3 core
// and OpenGL ES 3.0. (The render tests compile every shader in both.)
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/desktop/shader_source.h"

using namespace engine;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Builds shader text for each dialect from a small body and checks it as plain strings: the
// version line comes first, the ES sampler precision line comes before the variant defines, and
// the body ends the text unchanged.
TEST(ShaderSourceTest, PutsTheDialectsFirstLinesBeforeTheBody) {
    const std::string body = "void main() { gl_Position = vec4(0.0); }\n";
    const std::string desktop = ShaderSource::Build(GlslDialect::Desktop330, ShaderStage::Vertex, body);
    const std::string es = ShaderSource::Build(GlslDialect::Es300, ShaderStage::Fragment, body);
    EXPECT_THAT(desktop, StartsWith("#version 330 core\n"));
    EXPECT_THAT(es, StartsWith("#version 300 es\nprecision highp float;"));
    EXPECT_THAT(desktop, ::testing::Not(HasSubstr("precision")));
    EXPECT_THAT(desktop, HasSubstr("#define VERTEX_STAGE 1"));
    EXPECT_THAT(es, HasSubstr("#define FRAGMENT_STAGE 1"));
    EXPECT_THAT(desktop, ::testing::EndsWith(body));
    EXPECT_THAT(es, ::testing::EndsWith(body));
}

TEST(ShaderSourceTest, VariantsAreDefinesAfterThePrecisionLines) {
    constexpr std::string_view defines[] = {"CUTOUT", "SHADOWS"};
    const std::string es =
        ShaderSource::Build(GlslDialect::Es300, ShaderStage::Fragment, "void main() {}", defines);
    const size_t precision = es.find("precision mediump sampler2D;");
    const size_t cutout = es.find("#define CUTOUT 1\n");
    const size_t shadows = es.find("#define SHADOWS 1\n");
    // A search that finds nothing returns npos, the largest size_t, so a missing define would pass
    // the comparison in which it stands on the right. The precision line needs no such check: npos
    // is never less than a found position.
    ASSERT_NE(cutout, std::string::npos);
    ASSERT_NE(shadows, std::string::npos);
    EXPECT_LT(precision, cutout);
    EXPECT_LT(cutout, shadows);
    EXPECT_LT(shadows, es.find("#line 1"));
}

}  // namespace
