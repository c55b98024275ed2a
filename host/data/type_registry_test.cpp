/*
 * Pins down how the type registry answers questions about kinds, creates objects by name and
 * drives the reading of component fields from XML, along with the copying and cloning of those
 * fields. The fixtures put sample types into the registry shared through TypeRegistry::Main(), and
 * their Read helper writes a small scene file and returns the object trees read from it. Error
 * paths are checked by counting messages in a LogCapture, which has to exist before the call that
 * logs. The closing test uses no fixture and calls the number parsers directly.
 */
#include "host/data/type_registry.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "host/data/clone.h"
#include "host/data/object_file.h"
#include "host/testing/log_capture.h"
#include "host/testing/sample_components.h"
#include "host/testing/scene_fixture.h"
#include "host/testing/temp_dir.h"

namespace host {
namespace {

using testing::Sample;
using testing::SampleMode;

// gtest builds a new fixture for each test, so the sample types are registered anew every time.
// Main() outlives the fixtures, and the exact list expected from DerivedFrom below holds only
// while no further Component type, such as Painted, is registered there.
class TypeRegistryTest : public testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    testing::RegisterSampleTypes(TypeRegistry::Main());
  }

  // Reads one object file body (the elements inside <scene>) as trees in no scene.
  std::vector<Ref<GameObject>> Read(const std::string& body) {
    auto path = dir_.Write("t.scene.xml", "<scene>\n" + body + "\n</scene>\n");
    file_ = LoadXmlFile(path, "scene", "Test: Read");
    // A file that fails to load gives an empty vector, which is why callers assert the number of
    // roots before indexing them.
    if (!file_) return {};
    return ReadObjectTrees(*file_, file_->doc.document_element(), "Test: Read");
  }

  // Members are destroyed in reverse order, so the loaded file goes before the directory it was
  // read from.
  testing::TempDir dir_;
  std::unique_ptr<XmlFile> file_;
};

TEST_F(TypeRegistryTest, KindsByBaseAndCreationByName) {
  TypeRegistry& reg = TypeRegistry::Main();
  EXPECT_TRUE(reg.IsKindOf("Sample", "Component"));
  EXPECT_TRUE(reg.IsKindOf("Sample", "SampleBase"));
  // A type counts as a kind of itself, the relation does not run from base to derived, and an
  // unknown name gives false.
  EXPECT_TRUE(reg.IsKindOf("Sample", "Sample"));
  EXPECT_FALSE(reg.IsKindOf("SampleBase", "Sample"));
  EXPECT_FALSE(reg.IsKindOf("Unknown", "Component"));

  std::vector<std::string> derived;
  // The vector comparison checks order as well as content. Sample is listed although it derives
  // from Component by way of SampleBase, and Abstract is listed although Create refuses it further
  // down.
  for (const TypeInfo* t : reg.DerivedFrom("Component")) derived.push_back(t->name);
  EXPECT_EQ(derived, (std::vector<std::string>{"SampleBase", "Sample", "Other", "Abstract"}));

  GameObject& go = GameObject::Create("G");
  Component* made = reg.Create("Sample", go);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(go.GetComponent<Sample>(), made);

  // The capture starts after the successful creation, so the three entries belong to the three
  // refusals: an unregistered name, an abstract type and a registered name that is no Component.
  testing::LogCapture log;
  EXPECT_EQ(reg.Create("Nope", go), nullptr);
  EXPECT_EQ(reg.Create("Abstract", go), nullptr);
  EXPECT_EQ(reg.Create("SampleEntry", go), nullptr);
  EXPECT_EQ(log.Entries().size(), 3u);

  // A second registration of a type replaces it in place; a taken name throws.
  Reflect<testing::Other>(reg, "Other", "Component");
  // A count still at four shows that registering Other again added no duplicate. The next line
  // uses the same name for a different C++ type, which is what makes it throw.
  EXPECT_EQ(reg.DerivedFrom("Component").size(), 4u);
  EXPECT_THROW(Reflect<testing::Unlisted>(reg, "Other", "Component"), std::logic_error);
}

// A small family outside the Component hierarchy, for the list of named kinds. The virtual
// destructor lets an owner delete a Falling or Sliding through a Strategy pointer.
struct Strategy {
  virtual ~Strategy() = default;
  virtual std::string Name() const = 0;
};
struct Falling : Strategy {
  std::string Name() const override { return "Falling"; }
};
struct Sliding : Strategy {
  std::string Name() const override { return "Sliding"; }
};

// Finds by type_info are remembered, the answer "not registered" too: each
// registration and the clearing must forget them.
TEST_F(TypeRegistryTest, FindByTypeFollowsRegistrationsAndClearing) {
  // A local registry starts empty, unlike Main() after SetUp, so the first two lookups are real
  // misses that may be remembered.
  TypeRegistry reg;
  EXPECT_EQ(reg.Find(typeid(Sample)), nullptr);
  EXPECT_EQ(reg.Find(typeid(testing::Other)), nullptr);
  testing::RegisterSampleTypes(reg);
  // The first round must not return the miss remembered above. The second may be answered from
  // memory and has to give the same entry as the lookup by name.
  for (int ask = 0; ask < 2; ++ask) {
    const TypeInfo* found = reg.Find(typeid(Sample));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->name, "Sample");
    EXPECT_EQ(found, reg.Find("Sample"));
  }
  reg.Clear();
  EXPECT_EQ(reg.Find(typeid(Sample)), nullptr);
  // The lookup just before this has missed again, so finding SampleAgain shows that a single
  // Reflect call also drops a remembered miss.
  Reflect<Sample>(reg, "SampleAgain", "Component");
  ASSERT_NE(reg.Find(typeid(Sample)), nullptr);
  EXPECT_EQ(reg.Find(typeid(Sample))->name, "SampleAgain");
}

TEST_F(TypeRegistryTest, KindListKeepsDeclarationOrderAndCreatesOnlyListedNames) {
  auto& kinds = TypeRegistry::Main().Kinds<Strategy>();
  // Sliding is added first although Falling sorts before it, so a list kept in alphabetical order
  // would fail the check on index 0.
  kinds.Add<Sliding>("Sliding").Add<Falling>("Falling");
  ASSERT_EQ(kinds.kinds().size(), 2u);
  EXPECT_EQ(kinds.kinds()[0].name, "Sliding");
  EXPECT_EQ(kinds.Create("Falling")->Name(), "Falling");
  // Names are matched whole: text that merely ends in a listed name creates nothing.
  EXPECT_EQ(kinds.Create("../Falling"), nullptr);
  EXPECT_EQ(&kinds, &TypeRegistry::Main().Kinds<Strategy>());
}

TEST_F(TypeRegistryTest, ReadsEveryFieldKind) {
  struct Case {
    const char* xml;
    std::function<bool(const Sample&)> check;
  };
  // Each row sets one field and checks the parsed value. An enum may be given by name or number,
  // so 2 gives Done. A colour with three parts gets alpha 1. Both rotation rows mean 90 degrees
  // about z: 0.7071068 is the sine and cosine of the half angle, 45 degrees. The label row shows
  // that entities are decoded while outer spaces stay.
  const Case cases[] = {
      {"<flag>True</flag>", [](const Sample& s) { return s.flag; }},
      {"<count>-42</count>", [](const Sample& s) { return s.count == -42; }},
      {"<speed>2.5</speed>", [](const Sample& s) { return s.speed == 2.5f; }},
      {"<precise>0.1</precise>", [](const Sample& s) { return s.precise == 0.1; }},
      {"<label> a &amp; b </label>", [](const Sample& s) { return s.label == " a & b "; }},
      {"<mode>Busy</mode>", [](const Sample& s) { return s.mode == SampleMode::Busy; }},
      {"<mode>2</mode>", [](const Sample& s) { return s.mode == SampleMode::Done; }},
      {"<v2>1,2</v2>", [](const Sample& s) { return s.v2 == Vector2(1, 2); }},
      {"<v3>1, -2.5, 3</v3>", [](const Sample& s) { return s.v3 == Vector3(1, -2.5f, 3); }},
      {"<v4>1,2,3,4</v4>", [](const Sample& s) { return s.v4 == Vector4(1, 2, 3, 4); }},
      {"<rotation>0,0,90</rotation>", [](const Sample& s) { return s.rotation == Quaternion::Euler(0, 0, 90); }},
      {"<rotation>0,0,0.7071068,0.7071068</rotation>",
       [](const Sample& s) { return s.rotation == Quaternion::Euler(0, 0, 90); }},
      {"<color>1,0.5,0</color>", [](const Sample& s) { return s.color == Color(1, 0.5f, 0, 1); }},
      {"<color32>255,128,0,7</color32>", [](const Sample& s) { return s.color32 == Color32(255, 128, 0, 7); }},
      {"<rect>1,2,30,40</rect>", [](const Sample& s) { return s.rect == Rect(1, 2, 30, 40); }},
      {"<baseValue>9</baseValue>", [](const Sample& s) { return s.baseValue == 9; }},
      {"<numbers><item>3</item><item>1</item></numbers>",
       [](const Sample& s) { return s.numbers == std::vector<int>{3, 1}; }},
      {"<entries><item><path>a</path><counts><item>5</item></counts></item><item><path>b</path></item></entries>",
       [](const Sample& s) {
         // Covers a list of structs that hold a list themselves. The second item leaves out
         // counts, which must not cause a warning.
         return s.entries.size() == 2 && s.entries[0].path == "a" && s.entries[0].counts == std::vector<int>{5} &&
                s.entries[1].path == "b";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    // A fresh capture for each row keeps messages from one row out of the next.
    testing::LogCapture log;
    auto roots = Read(std::string("<object><component type=\"Sample\">") + c.xml + "</component></object>");
    ASSERT_EQ(roots.size(), 1u);
    Sample* s = roots[0]->GetComponent<Sample>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(c.check(*s));
    // gtest evaluates the streamed text only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
  }
}

TEST_F(TypeRegistryTest, BadValuesAreReportedWithFileAndLineAndKeepTheDefault) {
  struct Case {
    const char* xml;
    const char* fragment;
  };
  // Several rows sit just past a limit: 256 is one above the largest colour byte, and 1,2 is one
  // number short of a Vector3. The two references fail differently, since "missing" names nothing
  // while "plain" names an object that lacks the needed component.
  const Case cases[] = {
      {"<speed>1,5x</speed>", "is not a number"},
      {"<count>99999999999</count>", "is not an integer in range"},
      {"<flag>yes</flag>", "is not true or false"},
      {"<mode>Sleeping</mode>", "is not a member name or a number"},
      {"<v3>1,2</v3>", "is not x,y,z"},
      {"<color32>256,0,0,0</color32>", "is not four integers"},
      {"<nothing>1</nothing>", "unknown field nothing of Sample"},
      {"<level>3</level>", "unknown field level of Sample"},  // properties are not read from files
      {"<target ref=\"missing\"/>", "no object or component has the id 'missing'"},
      {"<peer ref=\"plain\"/>", "has no Sample"},
      {"<numbers><entry>1</entry></numbers>", "a list holds <item> elements"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    testing::LogCapture log;
    auto roots = Read(std::string("<object id=\"plain\"/>\n<object>\n<component type=\"Sample\">\n") + c.xml +
                      "</component></object>");
    ASSERT_EQ(roots.size(), 2u);
    Sample* s = roots[1]->GetComponent<Sample>();
    ASSERT_NE(s, nullptr);
    // These defaults are checked for every row, so a bad value may disturb neither its own field
    // nor its neighbours.
    EXPECT_EQ(s->speed, 1.0f);
    EXPECT_EQ(s->count, 0);
    EXPECT_FALSE(s->peer);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].text.find("t.scene.xml:5: "), std::string::npos) << log.Entries()[0].text;
    EXPECT_TRUE(log.Contains(c.fragment)) << log.Entries()[0].text;
  }
}

TEST_F(TypeRegistryTest, ReferencesResolveInAnyDirectionWithinTheFile) {
  // Object A comes first and refers to B and C, which are defined after it, while B refers back to
  // A. References can therefore be resolved only once all objects of the file exist.
  auto roots = Read(R"(
    <object name="A">
      <component type="Sample" id="sa">
        <target ref="b"/><place ref="b"/><peer ref="sb"/>
        <targets><item ref="b"/><item/><item ref="a"/></targets>
        <single><item ref="a"/></single>
      </component>
    </object>
    <object name="B" id="b"><component type="Sample" id="sb"><peer ref="sa"/></component></object>
    <object id="a" name="C"/>)");
  ASSERT_EQ(roots.size(), 3u);
  Sample* a = roots[0]->GetComponent<Sample>();
  Sample* b = roots[1]->GetComponent<Sample>();
  EXPECT_EQ(a->target, roots[1].get());
  // The ref names an object, but the field holds a transform, so the reader has to go from the
  // object to its transform.
  EXPECT_EQ(a->place, &roots[1]->transform());
  EXPECT_EQ(a->peer, b);
  EXPECT_EQ(b->peer, a);
  ASSERT_EQ(a->targets.size(), 3u);
  EXPECT_EQ(a->targets[0], roots[1].get());
  // An empty item stays in the list as a null entry, so the entries after it keep their index.
  EXPECT_FALSE(a->targets[1]);
  EXPECT_EQ(a->targets[2], roots[2].get());
  // Inside <single> the <item> element is a member of a struct, not a list entry.
  EXPECT_EQ(a->single.item, roots[2].get());
  // Read into objects of no scene: nothing ran.
  EXPECT_EQ(a->awakeCalls, 0);
}

TEST_F(TypeRegistryTest, CopyDeclaredFieldsTakesTheOwnClassFieldsAndProperties) {
  GameObject& go = GameObject::Create("G");
  Sample& from = go.AddComponent<Sample>();
  Sample& to = go.AddComponent<Sample>();
  from.speed = 7.0f;
  from.baseValue = 3;  // declared by the base: not copied
  from.target = Ref<GameObject>(go);
  from.entries = {{Ref<GameObject>(go), "p", {1}}};
  // The level is set through a setter and read through level(), so the copy must cover declared
  // properties as well as plain fields.
  from.SetLevel(4);
  ASSERT_TRUE(CopyDeclaredFields(from, to));
  EXPECT_EQ(to.speed, 7.0f);
  EXPECT_EQ(to.baseValue, 0);
  EXPECT_EQ(to.target, &go);
  ASSERT_EQ(to.entries.size(), 1u);
  EXPECT_EQ(to.entries[0].item, &go);
  EXPECT_EQ(to.level(), 4);

  testing::LogCapture log;
  testing::Other& other = go.AddComponent<testing::Other>();
  // Copying needs two components of the same registered type. A Sample to Other copy and an
  // Unlisted source both give false, with one log entry each.
  EXPECT_FALSE(CopyDeclaredFields(from, other));
  EXPECT_FALSE(CopyDeclaredFields(go.AddComponent<testing::Unlisted>(), other));
  EXPECT_EQ(log.Entries().size(), 2u);
}

// A stand-in for sprites and materials: shared, made by a reader from the
// attributes of the field element.
struct Swatch {
  std::string label;
};

// The non-null default lets tests tell a field left alone, which still says "default", from one
// that was set to none.
class Painted : public Component {
 public:
  std::shared_ptr<Swatch> swatch = std::make_shared<Swatch>(Swatch{"default"});
};

// Registers the component but no asset reader. Each test calls RegisterReader itself, so the case
// without a reader can be tested too.
class AssetFieldTest : public TypeRegistryTest {
 protected:
  void SetUp() override {
    TypeRegistryTest::SetUp();
    Reflect<Painted>(TypeRegistry::Main(), "Painted", "Component").Field("swatch", &Painted::swatch);
  }

  void RegisterReader() {
    // The lambda keeps a pointer to the fixture for counting, so it may be called only while that
    // fixture lives.
    TypeRegistry::Main().Asset<Swatch>("Swatch", [this](const pugi::xml_node& el, ReadContext& ctx) {
      ++reads_;
      // pugixml returns an empty string for a missing attribute, so a missing label and an empty
      // one take the same path.
      std::string label = el.attribute("label").value();
      if (label.empty()) {
        ctx.Warn(el, "a swatch needs a label");
        // Returns a typed null pointer, because both return statements must have the same type for
        // the lambda's return type to be deduced.
        return std::shared_ptr<Swatch>();
      }
      return std::make_shared<Swatch>(Swatch{label});
    });
  }

  // The swatch read from one field element (line 4 of the file).
  std::shared_ptr<Swatch> ReadSwatch(const std::string& field) {
    auto roots = Read("<object>\n<component type=\"Painted\">\n" + field + "\n</component></object>");
    if (roots.size() != 1 || !roots[0]->GetComponent<Painted>()) {
      // ADD_FAILURE marks the test as failed without leaving it. A caller that expects null
      // therefore cannot pass by mistake when no component was read.
      ADD_FAILURE() << "no Painted read";
      return nullptr;
    }
    // The returned shared_ptr keeps the swatch alive after the object trees are destroyed at the
    // end of this function.
    return roots[0]->GetComponent<Painted>()->swatch;
  }

  int reads_ = 0;
};

TEST_F(AssetFieldTest, TheRegisteredReaderMakesTheAssetAndAnEmptyElementIsNone) {
  RegisterReader();
  testing::LogCapture log;
  auto swatch = ReadSwatch(R"(<swatch label="teal"/>)");
  ASSERT_TRUE(swatch);
  EXPECT_EQ(swatch->label, "teal");
  // Empty forms never reach the reader.
  for (const char* empty : {"<swatch/>", "<swatch>  </swatch>", "<swatch><!-- none --></swatch>"}) {
    SCOPED_TRACE(empty);
    // Null rather than the "default" swatch: an empty element is an explicit none and overwrites
    // the initial value.
    EXPECT_EQ(ReadSwatch(empty), nullptr);
  }
  // The one call comes from the teal swatch; the three empty forms added none.
  EXPECT_EQ(reads_, 1);
  EXPECT_TRUE(log.Entries().empty());

  // A reader that cannot make the asset gives none, with its reason.
  EXPECT_EQ(ReadSwatch(R"(<swatch label=""/>)"), nullptr);
  // An empty label attribute still makes the element non-empty, so the reader runs and gives the
  // reason itself.
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_TRUE(log.Contains("t.scene.xml:4: a swatch needs a label")) << log.Entries()[0].text;
}

TEST_F(AssetFieldTest, WithoutAReaderTheFieldIsLeftWithOneWarning) {
  testing::LogCapture log;
  auto swatch = ReadSwatch(R"(<swatch label="teal"/>)");
  ASSERT_TRUE(swatch);
  EXPECT_EQ(swatch->label, "default");
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_TRUE(log.Contains("t.scene.xml:4: no asset reader is registered for ")) << log.Entries()[0].text;
  EXPECT_TRUE(log.Contains("(swatch)")) << log.Entries()[0].text;

  // A second registration replaces the reader; a name taken by another asset type throws.
  RegisterReader();
  RegisterReader();
  EXPECT_EQ(ReadSwatch(R"(<swatch label="red"/>)")->label, "red");
  // Both registrations count in the same field, so a total of 1 shows that the first reader was
  // replaced and not called as well.
  EXPECT_EQ(reads_, 1);
  EXPECT_THROW(TypeRegistry::Main().Asset<Sample>("Swatch", nullptr), std::logic_error);
}

TEST_F(AssetFieldTest, ClonesShareTheAsset) {
  RegisterReader();
  auto roots = Read(R"(<object><component type="Painted"><swatch label="teal"/></component></object>)");
  ASSERT_EQ(roots.size(), 1u);
  GameObject& copy = Instantiate(*roots[0]);
  ASSERT_NE(copy.GetComponent<Painted>(), nullptr);
  // Compares pointers, not labels: a clone with its own equal swatch would fail.
  EXPECT_EQ(copy.GetComponent<Painted>()->swatch, roots[0]->GetComponent<Painted>()->swatch);

  // Copying settings between components shares it too.
  Painted& other = GameObject::Create("Other").AddComponent<Painted>();
  ASSERT_TRUE(CopyDeclaredFields(*roots[0]->GetComponent<Painted>(), other));
  EXPECT_EQ(other.swatch, roots[0]->GetComponent<Painted>()->swatch);
}

// Vectors, rects, quaternions and colours take exactly their count of
// comma-separated numbers (a colour three or four, a quaternion three Euler
// angles or four parts); anything else leaves the value as it was.
TEST(ValueTextTest, FixedCountsOfNumbers) {
  struct Case {
    const char* text;
    bool v2, v3, v4, rect, quaternion, color;
  };
  // The flags follow the order of the struct. Three numbers suit a Vector3, Euler angles and a
  // colour; four suit a Vector4, a Rect, quaternion parts and a colour. Spaces around numbers are
  // accepted, and the -2.5 row shows that colour parts are not limited to 0 to 1. An empty part
  // fails the whole text, so "1,2," is not read as a Vector2.
  const Case cases[] = {
      {"1,2", true, false, false, false, false, false},
      {" 1 , -2.5 , 3 ", false, true, false, false, true, true},
      {"1,2,3,4", false, false, true, true, true, true},
      {"1,2,3,4,5", false, false, false, false, false, false},
      {"1,,3", false, false, false, false, false, false},
      {"1,2,", false, false, false, false, false, false},
      {"", false, false, false, false, false, false},
      {"x,y", false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // No row contains 9 or 0.5, so a parser that stored some numbers before failing would show in
    // the checks below.
    Vector2 v2{9, 9};
    Vector3 v3{9, 9, 9};
    Vector4 v4{9, 9, 9, 9};
    Rect rect(9, 9, 9, 9);
    Quaternion q(9, 9, 9, 9);
    Color color(0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(reflect::ParseVector2(c.text, v2), c.v2);
    EXPECT_EQ(reflect::ParseVector3(c.text, v3), c.v3);
    EXPECT_EQ(reflect::ParseVector4(c.text, v4), c.v4);
    EXPECT_EQ(reflect::ParseRect(c.text, rect), c.rect);
    EXPECT_EQ(reflect::ParseQuaternion(c.text, q), c.quaternion);
    EXPECT_EQ(reflect::ParseColor(c.text, color), c.color);
    if (!c.v2) {
      EXPECT_EQ(v2, Vector2(9, 9));
    }
    if (!c.color) {
      EXPECT_EQ(color, Color(0.5f, 0.5f, 0.5f, 0.5f));
    }
  }
  // The table checks only acceptance and rejection, so the parsed values are compared here.
  Vector3 v3;
  ASSERT_TRUE(reflect::ParseVector3(" 1 , -2.5 , 3 ", v3));
  EXPECT_EQ(v3, Vector3(1, -2.5f, 3));
  Color color;
  ASSERT_TRUE(reflect::ParseColor("0.25,0.5,1", color));
  EXPECT_EQ(color, Color(0.25f, 0.5f, 1, 1));
  Quaternion euler;
  ASSERT_TRUE(reflect::ParseQuaternion("0,0,90", euler));
  EXPECT_EQ(euler, Quaternion::Euler(0, 0, 90));
  Rect rect;
  ASSERT_TRUE(reflect::ParseRect("1,2,3,4", rect));
  EXPECT_EQ(rect, Rect(1, 2, 3, 4));
}

}  // namespace
}  // namespace host
