/*
 * Loads a small XML object tree through the registered types and checks that pages, panels and
 * sounds arrive in their C++ members. The fixture refills the main type registry for the test and
 * empties it afterwards, since that registry is shared by the whole process.
 */
#include "match3/ui/ui_types.h"

#include "host/data/host_types.h"
#include "host/data/object_file.h"
#include "host/testing/log_capture.h"
#include "host/testing/temp_dir.h"
#include "match3/ui/ui_test_fixture.h"

namespace {

class UiTypesTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // Start from an empty registry, then add the host types before the shell's, so that entries
    // left by another test cannot affect the result.
    host::TypeRegistry::Main().Clear();
    host::RegisterHostTypes(host::TypeRegistry::Main());
    RegisterUiTypes(host::TypeRegistry::Main());
  }
  void TearDown() override {
    // The base fixture stops the routines and resets the process state first; the type names are
    // dropped only after that.
    UiFixture::TearDown();
    host::TypeRegistry::Main().Clear();
  }
};

TEST_F(UiTypesTest, PagesPanelsAndSoundsReadFromAnObjectFile) {
  host::testing::TempDir dir;
  auto path = dir.Write("UI.template.xml", R"(<?xml version="1.0"?>
<template>
  <object name="UI" active="false">
    <component type="UIAssistant">
      <pages>
        <item><name>Field</name><panels><item ref="bar"/></panels><tags><item> save </item></tags>
              <default_page>true</default_page><timeScale>0.5</timeScale></item>
        <item><name>Pause</name><soundtrack>Menu</soundtrack></item>
      </pages>
    </component>
    <component type="AudioAssistant">
      <sounds><item><name>Click</name><path>UI</path><clips><item>Click1</item></clips></item></sounds>
    </component>
    <object name="Bar"><component type="CPanel" id="bar"><show>In</show><hide>Out</hide></component></object>
  </object>
</template>)");
  host::testing::LogCapture log;
  auto file = host::LoadXmlFile(path, "template", "Test");
  ASSERT_TRUE(file);
  auto roots = host::ReadObjectTrees(*file, file->doc.child("template"), "Test");
  ASSERT_EQ(roots.size(), 1u);
  // An empty log shows that reading the file reported nothing.
  EXPECT_TRUE(log.Entries().empty());
  auto* ui = roots[0]->GetComponent<UIAssistant>();
  ASSERT_NE(ui, nullptr);
  ASSERT_EQ(ui->pages.size(), 2u);
  const UIAssistant::Page& field = ui->pages[0];
  EXPECT_EQ(field.name, "Field");
  ASSERT_EQ(field.panels.size(), 1u);
  // The page's ref="bar" comes before the panel with that id in the file, so this also covers a
  // forward reference.
  EXPECT_EQ(field.panels[0]->hide, "Out");
  EXPECT_TRUE(field.default_page);
  EXPECT_FLOAT_EQ(field.timeScale, 0.5f);
  EXPECT_EQ(ui->pages[1].soundtrack, "Menu");
  // Pause gives no timeScale, so this is the member's default.
  EXPECT_EQ(ui->pages[1].timeScale, 1.0f);
  auto* audio = roots[0]->GetComponent<AudioAssistant>();
  ASSERT_NE(audio, nullptr);
  ASSERT_EQ(audio->sounds.size(), 1u);
  EXPECT_EQ(audio->sounds[0].clips, std::vector<std::string>{"Click1"});
}

}  // namespace
