/*
 * Checks what Device and Screen report under built-in profiles, profile files, a stored identifier
 * and locale names. Both classes are used through static calls, so a profile chosen through Device
 * is read back through Screen, and the fixture resets that shared state around each test. Until a
 * test chooses a profile it sees the desktop one. Refusals are judged by the returned false, the
 * captured log line and the earlier profile still being in force.
 */
#include "host/data/device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "host/data/paths.h"
#include "host/testing/log_capture.h"
#include "host/testing/process_state.h"
#include "host/testing/temp_dir.h"

namespace host {
namespace {

class DeviceTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the reset already happens with the data directory
  // pointing at the temporary folder.
  DeviceTest() : env_("GRELM_DATA_DIR", dir_.Path().string()) { testing::ResetProcessState(); }
  // This body runs before env_ and dir_ are destroyed, so the state is dropped while the folder
  // and the variable still exist.
  ~DeviceTest() override { testing::ResetProcessState(); }
  // Must stay declared before env_: members are built in declaration order, and env_ takes its
  // value from this folder's path.
  testing::TempDir dir_;
  testing::ScopedEnv env_;
};

TEST_F(DeviceTest, BuiltinProfiles) {
  struct Case {
    const char* name;
    DevicePlatform platform;
    int width, height;
    float dpi;
    bool mobile, browser;
    ScreenOrientation orientation;
    const char* platformName;
  };
  // The orientations follow from the sizes: 1080x1920 is taller than wide and gives Portrait,
  // 1280x720 is not and gives LandscapeLeft.
  const Case cases[] = {
      {"desktop", DevicePlatform::Desktop, 1280, 720, 96, false, false, ScreenOrientation::LandscapeLeft, "LinuxPlayer"},
      {"phone", DevicePlatform::Phone, 1080, 1920, 480, true, false, ScreenOrientation::Portrait, "Android"},
      {"tablet", DevicePlatform::Tablet, 1536, 2048, 264, true, false, ScreenOrientation::Portrait, "Android"},
      {"browser", DevicePlatform::Browser, 1280, 720, 96, false, true, ScreenOrientation::LandscapeLeft, "WebGLPlayer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // ASSERT rather than EXPECT, since after a refused name the checks below would compare the
    // previous profile with this case.
    ASSERT_TRUE(Device::UseProfile(c.name));
    EXPECT_EQ(Device::ProfileName(), c.name);
    EXPECT_EQ(Device::Platform(), c.platform);
    EXPECT_EQ(Screen::Width(), c.width);
    EXPECT_EQ(Screen::Height(), c.height);
    EXPECT_EQ(Screen::Dpi(), c.dpi);
    EXPECT_EQ(Device::IsMobilePlatform(), c.mobile);
    EXPECT_EQ(Device::IsBrowser(), c.browser);
    EXPECT_EQ(Screen::Orientation(), c.orientation);
    EXPECT_EQ(Device::PlatformName(), c.platformName);
    const Rect safe = Screen::SafeArea();
    EXPECT_EQ(safe.width, static_cast<float>(c.width));
    EXPECT_EQ(safe.height, static_cast<float>(c.height));
  }
  testing::LogCapture log;
  EXPECT_FALSE(Device::UseProfile("watch"));
  EXPECT_EQ(log.Count("unknown device profile \"watch\""), 1);
  // The refused name leaves the last profile of the loop in place.
  EXPECT_EQ(Device::ProfileName(), "browser");
}

TEST_F(DeviceTest, DefaultsAreTheDesktopWithMachineFacts) {
  EXPECT_EQ(Device::Platform(), DevicePlatform::Desktop);
  EXPECT_EQ(Screen::Width(), 1280);
  EXPECT_GT(Device::SystemMemorySize(), 0);  // from /proc/meminfo
  // -1 stands for unknown, as the desktop profile names no graphics memory.
  EXPECT_EQ(Device::GraphicsMemorySize(), -1);
  EXPECT_GE(Device::ProcessorCount(), 1);
  EXPECT_FALSE(Device::Model().empty());
  EXPECT_EQ(Device::InternetReachability(), NetworkReachability::NotReachable);
  // A setting until the next reset.
  Device::SetInternetReachability(NetworkReachability::ViaLocalAreaNetwork);
  EXPECT_EQ(Device::InternetReachability(), NetworkReachability::ViaLocalAreaNetwork);
  Device::ResetForTests();
  EXPECT_EQ(Device::InternetReachability(), NetworkReachability::NotReachable);
  // The reset above brought back 1280x720. At 800x1200 the screen is taller than wide, so the
  // orientation turns to portrait, and the safe area grows with it.
  Screen::SetSize(800, 1200);
  EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
  EXPECT_EQ(Screen::SafeArea().height, 1200.0f);
}

TEST_F(DeviceTest, LoadProfileFile) {
  const auto file = dir_.Write("myphone.xml", R"(<device platform="Phone" runtime="IPhonePlayer" width="1170"
      height="2532" dpi="460.5" fullScreen="true" orientation="PortraitUpsideDown" model="Test Phone"
      language="German" systemMemory="4096" graphicsMemory="-1">
    <safeArea x="0" y="102" width="1170" height="2328"/>
  </device>)");
  ASSERT_TRUE(Device::LoadProfile(file));
  // The file holds no name; the profile takes that of the file without its extension.
  EXPECT_EQ(Device::ProfileName(), "myphone");
  EXPECT_EQ(Device::Runtime(), RuntimePlatform::IPhonePlayer);
  EXPECT_EQ(Screen::Dpi(), 460.5f);
  EXPECT_TRUE(Screen::IsFullScreen());
  // The stated orientation wins over the one the size would give, which is plain Portrait for
  // 1170x2532.
  EXPECT_EQ(Screen::Orientation(), ScreenOrientation::PortraitUpsideDown);
  // With y counted from the bottom, the area spans 102 to 102 + 2328 = 2430, which leaves another
  // 102 of the 2532 pixels free at the top.
  EXPECT_EQ(Screen::SafeArea().y, 102.0f);
  EXPECT_EQ(Screen::SafeArea().height, 2328.0f);
  EXPECT_EQ(Device::Model(), "Test Phone");
  EXPECT_EQ(Device::Language(), SystemLanguage::German);
  EXPECT_EQ(Device::SystemMemorySize(), 4096);
  EXPECT_EQ(Device::Type(), DeviceType::Handheld);
}

TEST_F(DeviceTest, DamagedProfileIsRefusedWithOneLine) {
  // Each text has one fault of its own, such as a value out of range, an unknown attribute or a
  // wrong root. The lower-case "phone" is among them because platform names must match exactly.
  const char* bad[] = {
      "<device width=\"abc\"/>",       "<device dpi=\"-3\"/>",         "<device fullScreen=\"yes\"/>",
      "<device platform=\"phone\"/>",  "<device colour=\"red\"/>",     "<phone/>",
      "<device width=\"1080\"",        "<device><safeArea w=\"1\"/></device>",
      "<device language=\"Klingon\"/>", "<device height=\"99999999\"/>",
  };
  // A profile other than the default, so that falling back to the desktop (width 1280) would show
  // as well as a half-applied file.
  ASSERT_TRUE(Device::UseProfile("tablet"));
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    const auto file = dir_.Write("bad.xml", text);
    // A new capture for each text, so the count of one holds per file and not for the whole loop.
    testing::LogCapture log;
    EXPECT_FALSE(Device::LoadProfile(file));
    EXPECT_EQ(log.Count("Device: LoadProfile: "), 1);
    EXPECT_EQ(Device::ProfileName(), "tablet");
    EXPECT_EQ(Screen::Width(), 1536);
  }
  testing::LogCapture log;
  EXPECT_FALSE(Device::LoadProfile(dir_.Path() / "missing.xml"));
  EXPECT_TRUE(log.Contains("file not found"));
}

TEST_F(DeviceTest, UniqueIdentifierIsMadeOnceAndKept) {
  const std::string id = Device::UniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  Device::ResetForTests();  // as a new run
  EXPECT_EQ(Device::UniqueIdentifier(), id);

  // Content that is no identifier is reported once and replaced by a new one.
  dir_.Write("device-id", "garbage\n");
  Device::ResetForTests();
  testing::LogCapture log;
  const std::string fresh = Device::UniqueIdentifier();
  EXPECT_EQ(log.Count("Device: UniqueIdentifier:"), 1);
  EXPECT_EQ(fresh.size(), 32u);
  EXPECT_NE(fresh, id);
  // The second reset shows that the replacement was written to the file and not just held in
  // memory.
  Device::ResetForTests();
  EXPECT_EQ(Device::UniqueIdentifier(), fresh);
}

TEST_F(DeviceTest, LanguageFromEnvironment) {
  struct Case {
    const char* locale;
    SystemLanguage language;
  };
  // Encoding and modifier are ignored, as in "pt_BR.utf8@x". For Chinese the region decides
  // between the traditional and simplified names.
  const Case cases[] = {
      {"en_US.UTF-8", SystemLanguage::English}, {"de_DE", SystemLanguage::German},
      {"fr", SystemLanguage::French},           {"pt_BR.utf8@x", SystemLanguage::Portuguese},
      {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional}, {"zh_CN", SystemLanguage::ChineseSimplified},
      {"nb_NO", SystemLanguage::Norwegian},     {"C.UTF-8", SystemLanguage::Unknown},
      {"POSIX", SystemLanguage::Unknown},       {"xx_YY", SystemLanguage::Unknown},
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageFromLocale(c.locale), c.language) << c.locale;

  // Both variables are set, to different languages, so the answer tells which one was read.
  testing::ScopedEnv all("LC_ALL", "it_IT.UTF-8");
  testing::ScopedEnv lang("LANG", "en_GB.UTF-8");
  EXPECT_EQ(Device::Language(), SystemLanguage::Italian);  // LC_ALL first
  EXPECT_EQ(ToString(Device::Language()), "Italian");
  EXPECT_EQ(ParseSystemLanguage("English"), SystemLanguage::English);
  EXPECT_EQ(ParseSystemLanguage("english"), std::nullopt);
}

}  // namespace
}  // namespace host
