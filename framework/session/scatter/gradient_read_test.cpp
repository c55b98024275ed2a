// A unit's filter gradient read from a scene file.

#include <gtest/gtest.h>

#include "framework/session/scatter/scatter_test_world.h"
#include "host/data/object_file.h"
#include "host/testing/log_capture.h"
#include "host/testing/temp_dir.h"

namespace Zelvo::Scatter::testing {
namespace {

class GradientReadTest : public ScatterWorld {};

TEST_F(GradientReadTest, FilterColorComesFromTheSceneFile) {
  host::testing::TempDir dir;
  const auto path = dir.Write("t.scene.xml", R"(<scene><object name="U"><component type="ScUnit">
    <FilterColor><colorKeys><item><color>1,0,0</color><time>0</time></item><item><color>0,0,1</color><time>1</time></item></colorKeys>
    <alphaKeys><item><alpha>0.5</alpha><time>0</time></item></alphaKeys></FilterColor>
    <FilterColorSet>HueFixed</FilterColorSet></component></object></scene>)");
  // Capturing starts before the load, so messages from both parsing the file and building the
  // objects are caught.
  host::testing::LogCapture log;
  auto file = host::LoadXmlFile(path, "scene", "Test");
  ASSERT_NE(file, nullptr);
  auto roots = host::ReadObjectTrees(*file, file->doc.document_element(), "Test");
  ASSERT_EQ(roots.size(), 1u);
  ScUnit* unit = roots[0]->GetComponent<ScUnit>();
  ASSERT_NE(unit, nullptr);
  // The message after the check is evaluated only on failure, when there is an entry for front()
  // to return.
  EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
  ASSERT_EQ(unit->FilterColor.colorKeys.size(), 2u);
  // The file gives three components; the alpha comes out as 1.
  EXPECT_EQ(unit->FilterColor.colorKeys[1].color, host::Color(0, 0, 1, 1));
  ASSERT_EQ(unit->FilterColor.alphaKeys.size(), 1u);
  // Halfway between red at 0 and blue at 1 each contributes 0.5, while the single alpha key holds
  // its 0.5 at every time.
  EXPECT_EQ(unit->FilterColor.Evaluate(0.5f), host::Color(0.5f, 0, 0.5f, 0.5f));
  EXPECT_EQ(unit->FilterColorSet, ScUnit::FilterColorSettings::HueFixed);
}

}  // namespace
}  // namespace Zelvo::Scatter::testing
