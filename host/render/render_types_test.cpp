/*
 * Checks how template XML that names sprites, materials and textures becomes components holding
 * shared assets, and how mistakes in it are logged. The fixture writes two small pictures into a
 * temporary content directory. Each test passes XML to Read, directly or through ReadRenderer,
 * which saves it as a file, parses it and builds the object trees. The tests then compare the
 * resulting assets, often by pointer to prove sharing, and search the captured log. Logged line
 * numbers refer to the saved file, so line breaks in the XML literals matter.
 */
#include "host/render/render_types.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/data/clone.h"
#include "host/data/host_types.h"
#include "host/data/object_file.h"
#include "host/render/material.h"
#include "host/render/particles.h"
#include "host/render/renderer.h"
#include "host/render/sprite.h"
#include "host/render/texture.h"
#include "host/testing/host_fixture.h"
#include "host/testing/log_capture.h"
#include "host/testing/temp_dir.h"

namespace host {
namespace {

// Template files naming pictures of a content directory of their own.
class AssetReaderTest : public testing::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    RegisterHostTypes(registry_);
    RegisterRenderTypes(registry_);
    // The widths differ, 8 against 2 pixels, so a test can tell from a texture's size which file
    // it came from.
    WritePicture("Images/wide.png", 8, 4);
    WritePicture("Images/frame.png", 2, 2);
  }

  void WritePicture(const std::string& path, int width, int height) {
    Texture2D t(width, height);
    // One opaque colour everywhere, so the value expected back does not depend on which pixel is
    // read.
    t.Fill(Color32(10, 20, 30, 255));
    std::vector<std::uint8_t> png = t.EncodeToPNG();
    // Built from an iterator pair because PNG data contains zero bytes, at which a conversion from
    // a C string would stop.
    content_.Write(path, std::string(png.begin(), png.end()));
  }

  // The roots of one template body (the elements inside <template>).
  std::vector<Ref<GameObject>> Read(const std::string& body) {
    auto path = files_.Write("Art.template.xml", "<template>\n" + body + "\n</template>\n");
    file_ = LoadXmlFile(path, "template", "Test: Read");
    if (!file_) return {};
    return ReadObjectTrees(*file_, file_->doc.document_element(), "Test: Read", registry_);
  }

  // The renderer of a template with one sprite renderer whose fields are `fields` (line 3).
  SpriteRenderer* ReadRenderer(const std::string& fields) {
    auto roots = Read("<object name=\"Art\">\n<component type=\"SpriteRenderer\">\n" + fields +
                      "\n</component></object>");
    // Anything but exactly one root gives nullptr, so callers assert the pointer before they use
    // it.
    return roots.size() == 1 ? roots[0]->GetComponent<SpriteRenderer>() : nullptr;
  }

  testing::TempDir content_;
  testing::TempDir files_;
  // Must stay below content_: members are constructed in declaration order, and this initialiser
  // reads that directory's path.
  testing::ScopedEnv contentDir_{"GRELM_CONTENT_DIR", content_.Path().string()};
  TypeRegistry registry_;
  // The document of the latest Read. The next call replaces it, so nodes of an earlier template
  // must not be kept.
  std::unique_ptr<XmlFile> file_;
};

TEST_F(AssetReaderTest, TemplatesNameSpritesAndMaterialsThatShareTheirPictures) {
  // Capturing starts before Read, so messages logged while the template is being read are seen.
  testing::LogCapture log;
  auto roots = Read(R"(
    <object name="Board">
      <component type="SpriteRenderer">
        <sprite image="Images/wide.png" units="0.5"/>
        <sharedMaterial shader="Host/TwoChannel" name="Board">
          <texture name="_MainTex" image="Images/wide.png"/>
          <texture name="_SecondTex" image="Images/frame.png"/>
          <color name="_Color" value="1,0,0"/>
          <float name="_Fade" value="0.25"/>
          <vector name="_Offset" value="1,2,3,4"/>
        </sharedMaterial>
      </component>
      <object name="Tile">
        <component type="SpriteRenderer"><sprite image="Images/wide.png" pixelsPerUnit="4"/></component>
      </object>
      <object name="Plain">
        <component type="SpriteRenderer"><sprite/></component>
      </object>
    </object>)");
  // The streamed text is evaluated only when the check fails, so front() is not called on the
  // empty log of a passing run.
  EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
  ASSERT_EQ(roots.size(), 1u);
  auto* board = roots[0]->GetComponent<SpriteRenderer>();
  // Children are numbered in file order: "Tile" is 0 and "Plain" is 1.
  auto* tile = roots[0]->transform().GetChild(0).gameObject().GetComponent<SpriteRenderer>();
  auto* plain = roots[0]->transform().GetChild(1).gameObject().GetComponent<SpriteRenderer>();
  ASSERT_TRUE(board && tile && plain);

  ASSERT_TRUE(board->sprite());
  EXPECT_EQ(board->sprite()->pixelsPerUnit(), 16.0f);  // 8 pixels over half a unit
  EXPECT_EQ(board->sprite()->rect().width, 8.0f);
  ASSERT_TRUE(tile->sprite());
  // pixelsPerUnit is taken as it stands, whereas units="4" would give 8 / 4 = 2.
  EXPECT_EQ(tile->sprite()->pixelsPerUnit(), 4.0f);
  // A bare <sprite/> means no sprite and, as the empty log shows, is no mistake; one with units
  // but no image is reported.
  EXPECT_FALSE(plain->sprite());

  // Read through sharedMaterial() because material() would put a private copy in the renderer, and
  // the checks would no longer see the asset that was read.
  const std::shared_ptr<Material>& material = board->sharedMaterial();
  ASSERT_TRUE(material);
  EXPECT_EQ(material->name(), "Board");
  EXPECT_EQ(material->shader().name(), "Host/TwoChannel");
  EXPECT_EQ(material->GetTexture("_SecondTex")->width(), 2);
  // The file gives three numbers, "1,0,0"; the alpha left out becomes 1.
  EXPECT_EQ(material->color(), Color(1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(material->GetFloat("_Fade"), 0.25f);
  EXPECT_EQ(material->GetVector("_Offset"), Vector4(1.0f, 2.0f, 3.0f, 4.0f));

  // One picture named three times is loaded once.
  EXPECT_EQ(board->sprite()->texture(), tile->sprite()->texture());
  EXPECT_EQ(material->mainTexture(), board->sprite()->texture());

  // Clones share the assets of their source.
  GameObject& copy = Instantiate(*roots[0], nullptr, false, registry_);
  auto* copied = copy.GetComponent<SpriteRenderer>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->sprite(), board->sprite());
  EXPECT_EQ(copied->sharedMaterial(), material);
}

// A fill laid over many cells in cell units samples far outside 0..1; the
// file says whether the picture repeats there or stretches its edge.
TEST_F(AssetReaderTest, TexturesReadTheirWrapModeAndShareOnlyWithTheSameMode) {
  testing::LogCapture log;
  auto roots = Read(R"(
    <object name="Board">
      <component type="SpriteRenderer">
        <sharedMaterial shader="Host/TwoChannel">
          <texture name="_MainTex" image="Images/wide.png" wrap="repeat"/>
          <texture name="_SecondTex" image="Images/frame.png" wrap="clamp"/>
          <texture name="_Plain" image="Images/frame.png"/>
          <texture name="_Odd" image="Images/wide.png" wrap="mirror"/>
        </sharedMaterial>
      </component>
      <object name="Sparks">
        <component type="ParticleSystem"><texture image="Images/wide.png" wrap="repeat"/></component>
      </object>
      <object name="Dust">
        <component type="ParticleSystem"><texture image="Images/wide.png"/></component>
      </object>
    </object>)");
  ASSERT_EQ(roots.size(), 1u);
  const std::shared_ptr<Material>& material = roots[0]->GetComponent<SpriteRenderer>()->sharedMaterial();
  ASSERT_TRUE(material);
  auto* sparks = roots[0]->transform().GetChild(0).gameObject().GetComponent<ParticleSystem>();
  auto* dust = roots[0]->transform().GetChild(1).gameObject().GetComponent<ParticleSystem>();
  ASSERT_TRUE(sparks && dust && sparks->texture && dust->texture);
  const std::shared_ptr<Texture2D> repeated = material->GetTexture("_MainTex");
  ASSERT_TRUE(repeated && material->GetTexture("_SecondTex") && material->GetTexture("_Plain"));
  ASSERT_TRUE(material->GetTexture("_Odd"));

  EXPECT_EQ(repeated->wrapMode(), TextureWrapMode::Repeat);
  EXPECT_EQ(material->GetTexture("_SecondTex")->wrapMode(), TextureWrapMode::Clamp);
  EXPECT_EQ(material->GetTexture("_Plain")->wrapMode(), TextureWrapMode::Clamp);
  // An unknown mode does not cost the texture: it is loaded with clamp, and the mistake is only
  // logged.
  EXPECT_EQ(material->GetTexture("_Odd")->wrapMode(), TextureWrapMode::Clamp);
  EXPECT_EQ(sparks->texture->wrapMode(), TextureWrapMode::Repeat);
  EXPECT_EQ(dust->texture->wrapMode(), TextureWrapMode::Clamp);
  // One picture with one mode is loaded once; a second mode is a texture of its own.
  EXPECT_EQ(sparks->texture, repeated);
  // Leaving wrap out counts as clamp when textures are matched, so it shares with the explicit
  // clamp.
  EXPECT_EQ(material->GetTexture("_Plain"), material->GetTexture("_SecondTex"));
  // Sharing reaches across component types, and the fallback from "mirror" is matched as clamp
  // too.
  EXPECT_EQ(dust->texture, material->GetTexture("_Odd"));
  EXPECT_NE(dust->texture, repeated);
  // The two modes show one decoded picture.
  EXPECT_EQ(dust->texture->GetPixels32().data(), repeated->GetPixels32().data());
  // The far corner of the 8 by 4 picture, which shows that the colour survived encoding and
  // loading.
  EXPECT_EQ(repeated->GetPixel32(7, 3), Color32(10, 20, 30, 255));

  EXPECT_TRUE(log.Contains(":9: the wrap 'mirror' of <texture> is not repeat or clamp; clamp is used"));
  EXPECT_EQ(log.Entries().size(), 1u) << log.Entries().front().text;
}

TEST_F(AssetReaderTest, BadAssetsAreReportedWithFileAndLineAndGiveNone) {
  struct Case {
    const char* xml;
    const char* fragment;
  };
  // Covers paths that leave the content directory, a missing file, a missing image attribute and
  // bad sizes. The last size is above 0, yet 8 pixels over 1e-44 units is 8e44 pixels per unit,
  // beyond the largest float of about 3.4e38, so it has a message of its own.
  const Case cases[] = {
      {R"(<sprite image="../secret.png" units="1"/>)", "Texture2D: Load: refused path"},
      {R"(<sprite image="/etc/passwd"/>)", "Texture2D: Load: refused path"},
      {R"(<sprite image="Images/missing.png" units="1"/>)", "the image 'Images/missing.png' could not be loaded"},
      {R"(<sprite units="1"/>)", "<sprite> names its picture with image=\"path\""},
      {R"(<sprite image="Images/wide.png" units="0"/>)", "the units '0' of <sprite> is not a number above 0"},
      {R"(<sprite image="Images/wide.png" pixelsPerUnit="many"/>)", "is not a number above 0"},
      {R"(<sprite image="Images/wide.png" units="1" pixelsPerUnit="8"/>)", "units or pixelsPerUnit, not both"},
      {R"(<sprite image="Images/wide.png" units="1e-44"/>)", "too small to draw"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    // A new capture for each case, so a message from an earlier one cannot satisfy the checks.
    testing::LogCapture log;
    SpriteRenderer* r = ReadRenderer(c.xml);
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->sprite());
    EXPECT_TRUE(log.Contains(c.fragment)) << (log.Entries().empty() ? "" : log.Entries()[0].text);
    // Looked up apart from the fragment, so the reason and the place may stand in different log
    // entries.
    EXPECT_TRUE(log.Contains("Art.template.xml:4: ")) << (log.Entries().empty() ? "" : log.Entries()[0].text);
  }
}

// A sliced interface image keeps the sprite's border unstretched; a border
// that is not four numbers of 0 or more leaves the sprite without one.
TEST_F(AssetReaderTest, SpritesReadTheirBorder) {
  struct Case {
    const char* xml;
    Vector4 border;
    bool warned;
  };
  // The bad borders have too few numbers, a negative one and a NaN. NaN compares false with
  // everything, so a test for "below 0" alone would accept it.
  const Case cases[] = {
      {R"(<sprite image="Images/wide.png" border="1,2,3,0.5"/>)", {1.0f, 2.0f, 3.0f, 0.5f}, false},
      {R"(<sprite image="Images/wide.png"/>)", {}, false},
      {R"(<sprite image="Images/wide.png" border="1,2,3"/>)", {}, true},
      {R"(<sprite image="Images/wide.png" border="1,-2,3,4"/>)", {}, true},
      {R"(<sprite image="Images/wide.png" border="1,2,nan,4"/>)", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    testing::LogCapture log;
    SpriteRenderer* r = ReadRenderer(c.xml);
    // The sprite must exist even in the warned cases: a bad border costs only the border.
    ASSERT_TRUE(r && r->sprite());
    EXPECT_EQ(r->sprite()->border(), c.border);
    // Compared with the flag rather than just expected, so the good rows also prove that no border
    // warning is logged.
    EXPECT_EQ(log.Contains("Art.template.xml:4: the border"), c.warned);
  }
}

TEST_F(AssetReaderTest, MaterialMistakesAreReportedAndTheRestIsRead) {
  testing::LogCapture log;
  SpriteRenderer* r = ReadRenderer(R"(<sharedMaterial shader="Host/Nothing" colour="red">
      <texture name="_MainTex" image="../outside.png"/>
      <texture image="Images/frame.png"/>
      <float name="_Fade" value="half"/>
      <tint name="_Tint" value="1,1,1"/>
      <texture name="_SecondTex" image="Images/frame.png"/>
    </sharedMaterial>)");
  ASSERT_NE(r, nullptr);
  const std::shared_ptr<Material>& material = r->sharedMaterial();
  ASSERT_TRUE(material);
  // Compares addresses: the fallback is the one default shader object, not an equal copy.
  EXPECT_EQ(&material->shader(), &Shader::Default());
  // A value that cannot be read leaves its property unset instead of storing a substitute.
  EXPECT_FALSE(material->HasProperty("_MainTex"));
  EXPECT_FALSE(material->HasProperty("_Fade"));
  ASSERT_TRUE(material->GetTexture("_SecondTex"));
  EXPECT_TRUE(log.Contains(":4: no shader is named 'Host/Nothing'; the default shader is used"));
  EXPECT_TRUE(log.Contains(":4: unknown attribute colour of <sharedMaterial>"));
  EXPECT_TRUE(log.Contains("Texture2D: Load: refused path"));
  EXPECT_TRUE(log.Contains(":5: the image '../outside.png' could not be loaded"));
  EXPECT_TRUE(log.Contains(":6: <texture> names its property with name="));
  EXPECT_TRUE(log.Contains(":7: the value 'half' of <float name=\"_Fade\"> is not a number"));
  EXPECT_TRUE(log.Contains(":8: unknown element <tint> in <sharedMaterial>"));
  // Seven entries from six mistakes, because the refused path is logged once by the texture loader
  // and once by the reader with its line.
  EXPECT_EQ(log.Entries().size(), 7u);
}

}  // namespace
}  // namespace host
