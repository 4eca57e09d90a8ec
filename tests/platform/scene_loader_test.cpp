// The scene loader: objects and fields from JSON, references by path, templates with overrides,
// and content errors that name the place and leave nothing behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/SceneLoader.h"
#include "platform/TypeRegistry.h"

using namespace moffles;

namespace {

// Scene JSON, from fixture files or built inline, is run through the loader, and the resulting
// objects, references and errors are compared with fixed expectations. Two components described to
// the type registry act as targets for the values. The loader returns a draft that a test either
// inspects and drops or hands to InstallScene; engine.LoadScene goes the whole way in one call and
// keeps a failure in lastLoadError. Two tables turn broken input into one test per row. Failure
// tests take Object::LiveCount before the attempt and compare it afterwards, so a draft that leaks
// objects is noticed.
enum class LoaderDirection { Left, Right };

// The smallest target: one loadable number. Tests give it distinct sizes so that a knob can be
// recognised after templates have been merged.
class LoaderKnob : public Component {
 public:
  int _size = 0;
  // Left out of Describe, so JSON cannot set it; it turns true only when Awake runs, which is how
  // the Instantiate test knows the object went live.
  bool awoken = false;
  void Awake() override { awoken = true; }
  static void Describe(TypeInfo<LoaderKnob>& t) { t.Field("_size", &LoaderKnob::_size); }
};
MOFFLES_COMPONENT(LoaderKnob);

// Holds one field of every value kind these tests feed the loader: enum, numbers, text, colour,
// vector, picture, object and component references, and a list. The error tables depend on this
// variety.
class LoaderDoor : public Component {
 public:
  // The default is Left while loader_hall is expected to give Right, so a field the loader skipped
  // would show up.
  LoaderDirection _doorDirection = LoaderDirection::Left;
  float _speed = 0;
  int _count = 0;
  std::string _label;
  Color _tint = Color::White();
  Vec2 _offset{};
  const Sprite* _sprite = nullptr;
  // The names do not bind these to a role: tests put whatever path they need in them, as when
  // _self holds "Room/Shelf" further down.
  Ref<GameObject> _target, _self, _keeper;
  // A component reference is written as the path of an object; the loader then looks for the
  // component on it and reports "has no component" if there is none.
  Ref<LoaderDoor> _partner;
  Ref<LoaderKnob> _knob;
  // Errors inside the list carry the index, as in "LoaderDoor._handles[1]".
  std::vector<Ref<GameObject>> _handles;

  static void Describe(TypeInfo<LoaderDoor>& t) {
    // The strings here are the spellings the JSON may use. "Up" is not among them, which is what
    // the broken_unknown_enum fixture relies on.
    RegisterEnum<LoaderDirection>(
        {{"Left", LoaderDirection::Left}, {"Right", LoaderDirection::Right}});
    // The quoted names are both the JSON keys and the second half of the field named in errors,
    // such as "LoaderDoor._speed". Renaming one means changing the fixtures and both error tables.
    t.Field("_doorDirection", &LoaderDoor::_doorDirection);
    t.Field("_speed", &LoaderDoor::_speed);
    t.Field("_count", &LoaderDoor::_count);
    t.Field("_label", &LoaderDoor::_label);
    t.Field("_tint", &LoaderDoor::_tint);
    t.Field("_offset", &LoaderDoor::_offset);
    t.Field("_sprite", &LoaderDoor::_sprite);
    t.Field("_target", &LoaderDoor::_target);
    t.Field("_self", &LoaderDoor::_self);
    t.Field("_keeper", &LoaderDoor::_keeper);
    t.Field("_partner", &LoaderDoor::_partner);
    t.Field("_knob", &LoaderDoor::_knob);
    t.Field("_handles", &LoaderDoor::_handles);
  }
};
MOFFLES_COMPONENT(LoaderDoor);

// Reads the whole file in binary, so line ends arrive unchanged. A file that cannot be opened
// gives an empty string here, and the failure surfaces when the caller parses it.
std::string ReadFixture(const std::string& relative) {
  std::ifstream in(std::string(MOFFLES_FIXTURES) + "/" + relative, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// GoogleTest builds a new fixture object for every test, so each starts with its own engine and no
// scene left from the test before.
class SceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override { engine.SetContentRoot(MOFFLES_FIXTURES); }

  // A persistent root "Keeper" with a child "Slot", as a running game would have.
  GameObject* MakeKeeper() {
    GameObject* keeper = engine.CreateGameObject("Keeper");
    // loader_hall has a reference that must resolve to this child, so tests that load that scene
    // call MakeKeeper first.
    engine.CreateGameObject("Slot", &keeper->transform());
    // Being persistent is what makes the root visible to references in a scene being loaded; an
    // ordinary root of the running scene is not found.
    engine.DontDestroyOnLoad(keeper);
    return keeper;
  }

  // Looks up an object in the running engine by path. "Hall/DoorLeft/Knob" splits at the first
  // slash into the root "Hall" and "DoorLeft/Knob", which Transform::Find walks. The result is
  // null when either part is not found.
  GameObject* At(const std::string& path) {
    size_t slash = path.find('/');
    // Without a slash, npos as the length makes substr return the whole path, so a bare root name
    // works too.
    GameObject* root = engine.FindRoot(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    Transform* t = root->transform().Find(path.substr(slash + 1));
    return t ? t->gameObject() : nullptr;
  }

  Engine engine;
};

TEST_F(SceneLoaderTest, ObjectsTransformsAndFieldsComeFromTheFile) {
  MakeKeeper();
  // Loaded as a draft rather than through engine.LoadScene, because the object list and the roots
  // are read before anything is installed.
  auto draft = SceneLoader::LoadScene(engine, "loader_hall");
  std::vector<std::string> order;
  for (GameObject* go : draft->objects) order.push_back(go->Path());
  // The list is depth first in file order: a parent, then its whole subtree, then the next
  // sibling. Other tests rely on this when they index draft->objects.
  EXPECT_EQ(order, (std::vector<std::string>{"Hall", "Hall/DoorLeft", "Hall/DoorLeft/Knob",
                                             "Hall/DoorRight", "Hall/DoorRight/Knob", "Lamp"}));
  ASSERT_EQ(draft->roots.size(), 2u);
  EXPECT_EQ(draft->roots[1]->name(), "Lamp");
  // Ownership of the draft moves to the engine here, so checks on the draft come before this line
  // and lookups with At, which asks the engine, come after it.
  engine.InstallScene("loader_hall", std::move(draft));

  GameObject* hall = At("Hall");
  ASSERT_NE(hall, nullptr);
  EXPECT_EQ(hall->tag(), "Room");
  EXPECT_EQ(hall->transform().localPosition(), (Vec3{1, 2, 3}));
  EXPECT_EQ(hall->transform().localEulerAngles(), (Vec3{0, 0, 30}));
  EXPECT_EQ(hall->transform().localScale(), (Vec3{-1, 2, 1}));
  EXPECT_EQ(At("Hall/DoorLeft")->transform().localEulerAngles(), (Vec3{10, 20, 30}));
  EXPECT_EQ(At("Lamp")->transform().localPosition(), (Vec3{4, 5, 0}));
  EXPECT_EQ(At("Lamp")->transform().localEulerAngles(), (Vec3{0, 0, 45}));
  EXPECT_EQ(At("Lamp")->tag(), "Untagged");

  EXPECT_FALSE(At("Hall/DoorRight")->activeSelf());
  // The knob is inactive through its parent: DoorRight is switched off, and that reaches
  // everything beneath it.
  EXPECT_FALSE(At("Hall/DoorRight/Knob")->activeInHierarchy());
  EXPECT_TRUE(At("Hall/DoorLeft/Knob")->activeInHierarchy());

  auto* door = At("Hall/DoorLeft")->GetComponent<LoaderDoor>();
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->_doorDirection, LoaderDirection::Right);
  EXPECT_FLOAT_EQ(door->_speed, 1.5f);
  EXPECT_EQ(door->_count, 3);
  EXPECT_EQ(door->_label, "left");
  // Colour channels are bytes scaled by 255, so 128 becomes about 0.502; the tolerance absorbs
  // float rounding.
  EXPECT_NEAR(door->_tint.g, 128 / 255.0f, 1e-6);
  EXPECT_NEAR(door->_tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(door->_offset, (Vec2{0.25f, -1}));

  // "enabled": false holds the component back; its fields are still read.
  auto* knob = At("Hall/DoorLeft")->GetComponent<LoaderKnob>();
  ASSERT_NE(knob, nullptr);
  EXPECT_FALSE(knob->enabled());
  EXPECT_EQ(knob->_size, 7);
  EXPECT_TRUE(door->enabled());
}

// Compares pointers, not names, so a reference that landed on a different object of the same name
// would fail.
TEST_F(SceneLoaderTest, ReferencesResolveByAbsoluteRelativeAndPersistentPaths) {
  GameObject* keeper = MakeKeeper();
  engine.LoadScene("loader_hall");
  ASSERT_EQ(engine.lastLoadError(), nullptr) << engine.lastLoadError()->what();

  GameObject* left = At("Hall/DoorLeft");
  GameObject* right = At("Hall/DoorRight");
  auto* door = left->GetComponent<LoaderDoor>();
  EXPECT_EQ(door->_target.Get(), right);
  EXPECT_EQ(door->_self.Get(), left);
  EXPECT_EQ(door->_knob.Get(), At("Hall/DoorLeft/Knob")->GetComponent<LoaderKnob>());
  EXPECT_EQ(door->_partner.Get(), right->GetComponent<LoaderDoor>());
  // Child 0 is the "Slot" that MakeKeeper creates, so a path can also lead below a persistent
  // root.
  EXPECT_EQ(door->_keeper.Get(), keeper->transform().GetChild(0)->gameObject());
  // The empty fourth entry keeps its place in the list as a null reference, so list positions
  // match those in the file.
  ASSERT_EQ(door->_handles.size(), 4u);
  EXPECT_EQ(door->_handles[0].Get(), At("Hall/DoorLeft/Knob"));
  EXPECT_EQ(door->_handles[1].Get(), At("Hall/DoorRight/Knob"));
  EXPECT_EQ(door->_handles[2].Get(), At("Hall"));
  EXPECT_FALSE(door->_handles[3]);

  // A reference to an inactive object (DoorRight) works both ways; "" is no reference.
  auto* other = right->GetComponent<LoaderDoor>();
  EXPECT_EQ(other->_partner.Get(), door);
  EXPECT_FALSE(other->_target);
}

TEST_F(SceneLoaderTest, SameNamedSiblingsAreTriedUntilThePathFits) {
  // In file order the objects are 0 Room, 1 Box, 2 Box, 3 Lid, 4 Room, 5 Shelf, 6 Probe. The first
  // Box has no Lid and the first Room has no Shelf, so a search that stopped at the first matching
  // name would fail on both paths.
  Json scene = Json::parse(R"({"objects": [
    {"name": "Room", "children": [{"name": "Box"}, {"name": "Box", "children": [{"name": "Lid"}]}]},
    {"name": "Room", "children": [{"name": "Shelf"}]},
    {"name": "Probe", "components": [
      {"type": "LoaderDoor", "_target": "Room/Box/Lid", "_self": "Room/Shelf",
       "_keeper": "Room/Box/./Lid/../.."}]}]})");
  // The draft is not installed: references are already resolved when LoadJson returns.
  auto draft = SceneLoader::LoadJson(engine, scene, "inline.json");
  auto* probe = draft->roots[2]->GetComponent<LoaderDoor>();
  EXPECT_EQ(probe->_target.Get(), draft->objects[3]);
  EXPECT_EQ(probe->_self.Get(), draft->objects[5]);
  // "." stays in place and each ".." goes up one level: from Lid to the second Box, then to the
  // first Room, which is object 0.
  EXPECT_EQ(probe->_keeper.Get(), draft->objects[0]);
  // "../" from a root leads nowhere in a scene load.
  Json up = Json::parse(R"({"objects": [{"name": "R", "components": [
    {"type": "LoaderDoor", "_target": "../R"}]}]})");
  EXPECT_THROW(SceneLoader::LoadJson(engine, up, "inline.json"), ContentError);
}

// The checks cover what an instance keeps from its template, what it replaces and what it adds,
// then repeat some on a sibling to show that one instance's overrides do not reach the other.
TEST_F(SceneLoaderTest, TemplatesMergeOverridesByKeyTypeAndName) {
  engine.LoadScene("loader_templates");
  ASSERT_EQ(engine.lastLoadError(), nullptr) << engine.lastLoadError()->what();

  GameObject* left = At("Hall/DoorLeft");
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->tag(), "Door");                                  // kept
  EXPECT_EQ(left->transform().localPosition(), (Vec3{-3, 0, 0}));  // replaced
  auto* door = left->GetComponent<LoaderDoor>();
  EXPECT_EQ(door->_doorDirection, LoaderDirection::Right);  // overridden
  EXPECT_FLOAT_EQ(door->_speed, 2.5f);                      // from the template
  EXPECT_EQ(door->_label, "template");
  // Several components of one type on an object are matched by their position among that type, so
  // all the knobs are collected and compared in order.
  std::vector<LoaderKnob*> knobs;
  left->GetComponents(knobs);
  std::vector<int> sizes;
  for (auto* k : knobs) sizes.push_back(k->_size);
  EXPECT_EQ(sizes, (std::vector<int>{10, 20, 30}));  // n-th into n-th, the extra appended
  // One door and the three knobs: overrides went into the existing components instead of adding
  // duplicates.
  EXPECT_EQ(left->components().size(), 4u);

  std::vector<std::string> children;
  for (Transform* c : left->transform().children()) children.push_back(c->gameObject()->name());
  // Children are matched by name, so overrides for known ones leave the template's order alone,
  // and the unmatched "Extra" goes to the end.
  EXPECT_EQ(children, (std::vector<std::string>{"Knob", "Arrow", "Handle", "Extra"}));
  EXPECT_FALSE(At("Hall/DoorLeft/Arrow")->activeSelf());
  EXPECT_EQ(At("Hall/DoorLeft/Arrow")->GetComponent<LoaderKnob>()->_size, 4);
  EXPECT_EQ(At("Hall/DoorLeft/Knob")->GetComponent<LoaderKnob>()->_size, 3);
  EXPECT_EQ(At("Hall/DoorLeft/Knob")->transform().localPosition(), (Vec3{0.5f, 0, 0}));
  // Handle came from a nested template without a name of its own in the door's file.
  EXPECT_EQ(At("Hall/DoorLeft/Handle")->GetComponent<LoaderKnob>()->_size, 50);

  GameObject* right = At("Hall/DoorRight");
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(right->transform().localPosition(), (Vec3{1, 2, 0}));
  EXPECT_EQ(right->GetComponent<LoaderDoor>()->_doorDirection, LoaderDirection::Left);
  // The left door's Handle was overridden to 50; this one still has 5.
  EXPECT_EQ(At("Hall/DoorRight/Handle")->GetComponent<LoaderKnob>()->_size, 5);
  EXPECT_TRUE(At("Hall/DoorRight/Arrow")->activeSelf());

  // Relative references in a template point inside each instance.
  EXPECT_EQ(door->_knob.Get(), At("Hall/DoorLeft/Knob")->GetComponent<LoaderKnob>());
  EXPECT_EQ(right->GetComponent<LoaderDoor>()->_knob.Get(),
            At("Hall/DoorRight/Knob")->GetComponent<LoaderKnob>());

  // A template built on a template.
  GameObject* red = At("Hall/RedDoor");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->GetComponent<LoaderDoor>()->_tint, (Color{1, 0, 0, 1}));
  // The speed passes through two levels of template unchanged, while the tint above is set to red.
  EXPECT_FLOAT_EQ(red->GetComponent<LoaderDoor>()->_speed, 2.5f);
  EXPECT_EQ(red->transform().childCount(), 3);
}

// Covers a template created while a scene is running: the parent is already live, so the new
// object can wake at once and its paths may reach into the scene around it.
TEST_F(SceneLoaderTest, InstantiatePutsATemplateLiveUnderItsParent) {
  MakeKeeper();
  engine.LoadScene("loader_hall");
  ASSERT_EQ(engine.lastLoadError(), nullptr) << engine.lastLoadError()->what();
  GameObject* anchor = engine.CreateGameObject("Anchor", &At("Hall")->transform());
  // The last argument is merged over the template like the overrides in a scene file. The
  // two-number position leaves z at 0, as checked below.
  GameObject* spawned =
      Instantiate(engine, "loader/spawn", &anchor->transform(), {{"position", {1, 1}}});
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->Path(), "Hall/Anchor/Spawn");
  EXPECT_TRUE(spawned->activeInHierarchy());
  EXPECT_TRUE(spawned->GetComponent<LoaderKnob>()->awoken);
  EXPECT_EQ(spawned->GetComponent<LoaderKnob>()->_size, 9);
  EXPECT_EQ(spawned->transform().localPosition(), (Vec3{1, 1, 0}));
  auto* door = spawned->GetComponent<LoaderDoor>();
  EXPECT_EQ(door->_target.Get(), anchor);  // "../" climbs into the parent it was put under
  // Unlike a scene load, this may refer to objects of the running scene, here by a path into the
  // hall.
  EXPECT_EQ(door->_partner.Get(), At("Hall/DoorLeft")->GetComponent<LoaderDoor>());
  EXPECT_EQ(door->_knob.Get(), spawned->GetComponent<LoaderKnob>());
  EXPECT_EQ(engine.FindRoot("Spawn"), nullptr);

  // Counted after the successful spawn, so the comparison below measures just the two refused
  // calls.
  size_t live = Object::LiveCount();
  EXPECT_THROW(Instantiate(engine, "loader/spawn", nullptr, {{"colour", "red"}}), ContentError);
  // The name is refused because of its "..", even though the path it spells would lead to an
  // existing scene's name.
  EXPECT_THROW(Instantiate(engine, "loader/../loader_hall", nullptr), ContentError);
  EXPECT_EQ(Object::LiveCount(), live);
}

// The same file is loaded twice and only the surroundings differ: first "Old" is an ordinary root,
// then a persistent root has that name too.
TEST_F(SceneLoaderTest, ASceneLoadDoesNotReferToTheSceneItReplaces) {
  engine.CreateGameObject("Old");
  engine.LoadScene("broken_old_scene_ref");
  ASSERT_NE(engine.lastLoadError(), nullptr);
  EXPECT_EQ(engine.lastLoadError()->field, "LoaderDoor._target");
  // The failed load left the ordinary "Old" in place, so two roots now share the name, and the
  // reference resolves because one of them is persistent.
  MakeKeeper()->SetName("Old");
  engine.LoadScene("broken_old_scene_ref");
  EXPECT_EQ(engine.lastLoadError(), nullptr);
}

// ---- Content errors -------------------------------------------------------------------------

struct BrokenCase {
  // Passed to LoadScene as it stands; the loader adds the folder and the extension, which is why
  // "loader_hall.json" is itself a bad name.
  const char* scene;
  const char* file;  // the end of the file named
  // Compared exactly, with object names joined by slashes. It is empty when the failure comes
  // before any object is reached, as with a syntax error.
  const char* path;
  const char* field;
  const char* problem;  // a part of the message
};

// For a bad value inside a template, the error names the scene file and the instance, and the
// template appears in the message. A template that does not parse is named as the file itself. An
// object without a name of its own is placed by index, as in "A/children[0]".
const BrokenCase kBroken[] = {
    {"broken_malformed", "scenes/broken_malformed.json", "", "", "line 4, column 25"},
    {"broken_empty", "scenes/broken_empty.json", "", "", "empty"},
    {"loader_no_such_scene", "scenes/loader_no_such_scene.json", "", "", "missing scene file"},
    {"broken_unknown_type", "scenes/broken_unknown_type.json", "Hall/Door", "components[0].type",
     "unknown component type \"LoaderNoSuchType\""},
    {"broken_unknown_field", "scenes/broken_unknown_field.json", "Hall/Door", "LoaderDoor._sped",
     "unknown field"},
    {"broken_wrong_type", "scenes/broken_wrong_type.json", "Hall/Door", "LoaderDoor._speed",
     "expected a number"},
    {"broken_unknown_enum", "scenes/broken_unknown_enum.json", "Hall/Door",
     "LoaderDoor._doorDirection", "\"Up\""},
    {"broken_unknown_key", "scenes/broken_unknown_key.json", "Hall/Door", "colour",
     "unknown object key"},
    {"broken_missing_path", "scenes/broken_missing_path.json", "Hall/Door", "LoaderDoor._target",
     "no object at path \"Hall/Nowhere\""},
    {"broken_bad_list", "scenes/broken_bad_list.json", "Hall/Door", "LoaderDoor._handles[1]",
     "\"Hall/Door/Nowhere\""},
    {"broken_no_component", "scenes/broken_no_component.json", "Hall/Door", "LoaderDoor._knob",
     "has no component"},
    {"broken_missing_template", "scenes/broken_missing_template.json", "Hall/Ghost", "template",
     "missing template \"loader/nothing\""},
    {"broken_template_cycle", "scenes/broken_template_cycle.json", "A/children[0]", "template",
     "template cycle: loader/cycle_a → loader/cycle_b → loader/cycle_a"},
    {"broken_template_name", "scenes/broken_template_name.json", "Sneaky", "template",
     "not a plain name"},
    {"broken_template_field", "scenes/broken_template_field.json", "Broken", "LoaderKnob._colour",
     "template \"loader/bad_field\""},
    {"broken_template_malformed", "scenes/templates/loader/malformed.json", "", "",
     "line 2, column 18"},
    {"broken_huge_number", "scenes/broken_huge_number.json", "", "", "number overflow"},
    {"broken_missing_sprite", "scenes/broken_missing_sprite.json", "Hall/Door",
     "LoaderDoor._sprite", "missing picture"},
    {"broken_bad_colour", "scenes/broken_bad_colour.json", "Hall/Door", "LoaderDoor._tint",
     "bad colour"},
    {"../scenes/loader_hall", "scenes/../scenes/loader_hall.json", "", "", "not a plain name"},
    {"loader_hall.json", "", "", "", "not a plain name"},
    {"", "", "", "", "not a plain name"},
    {"broken_old_scene_ref", "scenes/broken_old_scene_ref.json", "New", "LoaderDoor._target",
     "\"Old\""},
};

// GoogleTest finds this overload by argument type and uses it to show the parameter, so a failing
// row appears by its scene name instead of as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
  *os << '"' << c.scene << '"';
}

// Joins the engine fixture with the parameter interface, so table rows can use the same helpers as
// the plain tests.
class BrokenSceneTest : public SceneLoaderTest, public ::testing::WithParamInterface<BrokenCase> {};

// Runs every row twice: straight through the loader, where the exception can be taken apart, and
// then through the engine, which catches it and must keep the running scene.
TEST_P(BrokenSceneTest, NamesFilePathAndFieldAndLeavesTheOldSceneAlone) {
  const BrokenCase& c = GetParam();
  // The old scene: an object that lives in the scene, not a persistent one.
  Json old =
      Json::parse(R"({"objects": [{"name": "Old", "components": [{"type": "LoaderKnob"}]}]})");
  // Installed from inline JSON so that the setup does not depend on a fixture file. The root is
  // named "Old" because the last row refers to an object of that name and must still fail.
  engine.InstallScene("old", SceneLoader::LoadJson(engine, old, "old.json"));
  GameObject* oldRoot = engine.FindRoot("Old");
  // Taken once the old scene is in, so it is the count both attempts must come back to.
  size_t live = Object::LiveCount();

  try {
    SceneLoader::LoadScene(engine, c.scene);
    // Reached only when nothing was thrown. An exception of another type is not caught below and
    // fails the test as well.
    ADD_FAILURE() << c.scene << " loaded";
  } catch (const ContentError& e) {
    std::string what = e.what();
    // Only the end is compared, since the start of the path depends on where the fixtures lie. An
    // empty suffix fits any file.
    EXPECT_TRUE(e.file.ends_with(c.file)) << e.file;
    EXPECT_EQ(e.objectPath, c.path) << what;
    EXPECT_EQ(e.field, c.field) << what;
    EXPECT_NE(what.find(c.problem), std::string::npos) << what;
    // Whoever prints just what() must still see the place, so each part has to occur in the text.
    // Empty parts match trivially.
    for (const std::string& part : {e.file, e.objectPath, e.field})
      EXPECT_NE(what.find(part), std::string::npos) << what;
  }
  EXPECT_EQ(Object::LiveCount(), live);

  // Through the engine: the error is kept, the old scene keeps running untouched.
  engine.LoadScene(c.scene);
  ASSERT_NE(engine.lastLoadError(), nullptr);
  EXPECT_EQ(engine.lastLoadError()->field, c.field);
  EXPECT_EQ(engine.sceneName(), "old");
  EXPECT_EQ(engine.FindRoot("Old"), oldRoot);
  // Beyond the pointer being the same, the component must still be running: a load that switched
  // the old scene off before failing would be caught here.
  EXPECT_TRUE(oldRoot->GetComponent<LoaderKnob>()->isActiveAndEnabled());
  EXPECT_EQ(Object::LiveCount(), live);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BrokenSceneTest, ::testing::ValuesIn(kBroken));

// Wrong JSON types and shapes anywhere: always a content error at the right place, never a crash.
struct BadJsonCase {
  const char* json;
  // An object is placed by its name once it has a non-empty string for one, even a refused one
  // like "A/B"; before that it is placed by index, as "objects[0]".
  const char* path;
  const char* field;
};

// The texts are all valid JSON with a wrong type, shape or range. 1e300 does not fit a float,
// whereas a scale of 1e7 does and is still refused. In the last row loader/door already brings
// three children, so the added one is number 3 and, lacking a usable name, is reported as
// "D/children[3]".
const BadJsonCase kBadJson[] = {
    {R"([])", "", ""},
    {R"({"objects": 5})", "", "objects"},
    {R"({"objects": [], "extra": 1})", "", "extra"},
    {R"({})", "", "objects"},
    {R"({"objects": [5]})", "objects[0]", ""},
    {R"({"objects": [{}]})", "objects[0]", "name"},
    {R"({"objects": [{"name": 5}]})", "objects[0]", "name"},
    {R"({"objects": [{"name": ""}]})", "objects[0]", "name"},
    {R"({"objects": [{"name": "A/B"}]})", "A/B", "name"},
    {R"({"objects": [{"name": "A", "tag": null}]})", "A", "tag"},
    {R"({"objects": [{"name": "A", "active": 1}]})", "A", "active"},
    {R"({"objects": [{"name": "A", "position": "x"}]})", "A", "position"},
    {R"({"objects": [{"name": "A", "position": [1, "2"]}]})", "A", "position"},
    {R"({"objects": [{"name": "A", "position": [1, 2, 3, 4]}]})", "A", "position"},
    {R"({"objects": [{"name": "A", "position": [1e300, 0]}]})", "A", "position"},
    {R"({"objects": [{"name": "A", "scale": [1e7, 0]}]})", "A", "scale"},
    {R"({"objects": [{"name": "A", "rotation": [1, 2]}]})", "A", "rotation"},
    {R"({"objects": [{"name": "A", "rotation": {}}]})", "A", "rotation"},
    {R"({"objects": [{"name": "A", "components": {}}]})", "A", "components"},
    {R"({"objects": [{"name": "A", "components": [5]}]})", "A", "components[0]"},
    {R"({"objects": [{"name": "A", "components": [{}]}]})", "A", "components[0].type"},
    {R"({"objects": [{"name": "A", "components": [{"type": 5}]}]})", "A", "components[0].type"},
    {R"({"objects": [{"name": "A", "components": [{"type": "LoaderKnob", "enabled": "no"}]}]})",
     "A", "LoaderKnob.enabled"},
    {R"({"objects": [{"name": "A", "components": [{"type": "LoaderKnob", "_size": 1.5}]}]})", "A",
     "LoaderKnob._size"},
    {R"({"objects": [{"name": "A", "components": [{"type": "LoaderKnob", "_size": 1e30}]}]})", "A",
     "LoaderKnob._size"},
    {R"({"objects": [{"name": "A", "components": [{"type": "LoaderDoor", "_handles": "A"}]}]})",
     "A", "LoaderDoor._handles"},
    {R"({"objects": [{"name": "A", "components": [{"type": "LoaderDoor", "_handles": [5]}]}]})",
     "A", "LoaderDoor._handles[0]"},
    {R"({"objects": [{"name": "A", "components": [{"type": "LoaderDoor", "_target": {}}]}]})", "A",
     "LoaderDoor._target"},
    {R"({"objects": [{"name": "A", "components": [{"type": "LoaderDoor", "_target": "A//"}]}]})",
     "A", "LoaderDoor._target"},
    {R"({"objects": [{"name": "A", "components": [{"type": "LoaderDoor", "_tint": [1, 1]}]}]})",
     "A", "LoaderDoor._tint"},
    {R"({"objects": [{"name": "A", "components": [{"type": "LoaderDoor", "_sprite": 3}]}]})", "A",
     "LoaderDoor._sprite"},
    {R"({"objects": [{"name": "A", "components": [{"type": "LoaderDoor", "_sprite": "../x"}]}]})",
     "A", "LoaderDoor._sprite"},
    {R"({"objects": [{"name": "A", "children": 3}]})", "A", "children"},
    {R"({"objects": [{"name": "A", "children": [null]}]})", "A/children[0]", ""},
    {R"({"objects": [{"template": 5}]})", "objects[0]", "template"},
    {R"({"objects": [{"template": ""}]})", "objects[0]", "template"},
    {R"({"objects": [{"template": "loader//door"}]})", "objects[0]", "template"},
    {R"({"objects": [{"template": "/loader/door"}]})", "objects[0]", "template"},
    {R"({"objects": [{"template": "loader/door", "name": "D", "components": 5}]})", "D",
     "components"},
    {R"({"objects": [{"template": "loader/door", "name": "D", "children": [{"name": 1}]}]})",
     "D/children[3]", "name"},
};

void PrintTo(const BadJsonCase& c, std::ostream* os) {
  *os << c.json;
}

class BadJsonTest : public SceneLoaderTest, public ::testing::WithParamInterface<BadJsonCase> {};

TEST_P(BadJsonTest, IsAContentErrorAtThePlace) {
  const BadJsonCase& c = GetParam();
  size_t live = Object::LiveCount();
  try {
    // The third argument is the file name used in errors, no file is read. Parsing happens inside
    // the try, but a syntax error would not be a ContentError, so a row with malformed text fails
    // the test.
    SceneLoader::LoadJson(engine, Json::parse(c.json), "inline.json");
    ADD_FAILURE() << c.json << " loaded";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file, "inline.json");
    EXPECT_EQ(e.objectPath, c.path) << e.what();
    EXPECT_EQ(e.field, c.field) << e.what();
  }
  EXPECT_EQ(Object::LiveCount(), live);
}

// Rows are numbered in table order in the test names, so inserting one in the middle renumbers
// those after it.
INSTANTIATE_TEST_SUITE_P(Shapes, BadJsonTest, ::testing::ValuesIn(kBadJson));

// Builds one object inside another, all named "N". With levels = 2 the text is {"objects":
// [{"name": "N", "children": [{"name": "N", "children": []}]}]}.
Json NestedObjects(int levels) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < levels; ++i) text += R"({"name": "N", "children": [)";
  for (int i = 0; i < levels; ++i) text += "]}";
  return Json::parse(text + "]}");
}

TEST_F(SceneLoaderTest, DeepNestingIsRefusedNotOverflowed) {
  // 40 levels lie under the limit of 64 and must load in full. The draft is a temporary that dies
  // at the end of this statement, so the count taken next does not include its objects.
  EXPECT_EQ(SceneLoader::LoadJson(engine, NestedObjects(40), "inline.json")->objects.size(), 40u);
  size_t live = Object::LiveCount();
  try {
    SceneLoader::LoadJson(engine, NestedObjects(70), "inline.json");
    ADD_FAILURE() << "70 levels of objects loaded";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("nested more than 64"), std::string::npos) << e.what();
  }
  // A value nested a hundred thousand levels deep, in a plain object and in a template
  // instance (whose overrides get copied while merging).
  const std::string deepValue = std::string(100000, '[') + std::string(100000, ']');
  // Each head is an object left open after its first key; the components and closing brackets are
  // appended below.
  for (const std::string head : {R"({"name": "A")", R"({"template": "loader/handle")"}) {
    Json scene =
        Json::parse(R"({"objects": [)" + head +
                    R"(, "components": [{"type": "LoaderKnob", "_size": )" + deepValue + "}]}]}");
    EXPECT_THROW(SceneLoader::LoadJson(engine, scene, "inline.json"), ContentError) << head;
  }
  EXPECT_EQ(Object::LiveCount(), live);
}

// Gathers the root first and then every value beneath it, whether in an array or under an object
// key. The pointers lead into the tree itself and hold only until it is changed.
void CollectNodes(Json& j, std::vector<Json*>& out) {
  out.push_back(&j);
  if (j.is_structured())
    for (Json& e : j) CollectNodes(e, out);
}

TEST_F(SceneLoaderTest, MangledScenesNeverCrashOrLeak) {
  MakeKeeper();
  // One scene built on templates and one with plain objects and references, so the damage reaches
  // both the merging and the path lookup.
  const Json originals[] = {Json::parse(ReadFixture("scenes/loader_templates.json")),
                            Json::parse(ReadFixture("scenes/loader_hall.json"))};
  // A mix of wrong types, numbers too large for their fields, and values that are right somewhere
  // else, such as a component, a template name or a template that contains itself.
  const Json values[] = {5,
                         -1e300,
                         1e30,
                         99999999999999,
                         "",
                         "x",
                         "../x",
                         "Hall",
                         "#F",
                         nullptr,
                         true,
                         Json::array(),
                         Json::object(),
                         {1, 2},
                         {{"name", "Z"}},
                         {{"type", "LoaderKnob"}},
                         "loader/door",
                         "loader/cycle_a"};
  const char* keys[] = {"name",    "template", "components", "children", "type", "_size",
                        "_target", "enabled",  "position",   "rotation", "zz"};
  // The fixed seed repeats the same edits on every run, so a failing round can be reproduced.
  std::mt19937 rng(7);
  size_t live = Object::LiveCount();
  int loaded = 0, refused = 0;
  for (int round = 0; round < 2000; ++round) {
    // A fresh copy each round, so damage does not pile up. Even rounds use loader_templates, odd
    // rounds loader_hall.
    Json scene = originals[round % 2];
    int edits = 1 + static_cast<int>(rng() % 3);
    for (int e = 0; e < edits; ++e) {
      // Gathered again for each edit, since the edit before may have destroyed nodes that an older
      // list still points to.
      std::vector<Json*> nodes;
      CollectNodes(scene, nodes);
      // The root is in the list as well, so the whole scene may become a number or a string.
      Json& node = *nodes[rng() % nodes.size()];
      const Json& value = values[rng() % std::size(values)];
      // For about half of the objects picked, one key is set or added; otherwise the node is
      // replaced with everything in it.
      if (node.is_object() && rng() % 2)
        node[keys[rng() % std::size(keys)]] = value;
      else
        node = value;
    }
    try {
      // The draft lives only to the end of the try block, so after a successful load its objects
      // are gone before the count is checked.
      auto draft = SceneLoader::LoadJson(engine, scene, "mangled.json");
      ++loaded;
    } catch (const ContentError& e) {
      ++refused;
      EXPECT_EQ(e.file.empty(), false);
    }
    // Stops at the first round that leaves objects behind and prints the scene that caused it.
    ASSERT_EQ(Object::LiveCount(), live) << scene.dump();
  }
  std::printf("mangled scenes: %d loaded, %d refused\n", loaded, refused);
  // Both outcomes must have been exercised for the run to mean anything.
  EXPECT_GT(loaded, 0);
  EXPECT_GT(refused, 0);
}

// The second argument of IsPlainName allows folders: "rooms/Door" passes for a template but not
// for a scene. Empty parts, dots, spaces, backslashes and letters outside ASCII are refused in
// both.
TEST(SceneLoaderNames, PlainNamesOnly) {
  struct Case {
    const char* name;
    bool scene, templ;
  } cases[] = {
      {"Hall", true, true},     {"living_room-2", true, true}, {"rooms/Door", false, true},
      {"a/b/c", false, true},   {"..", false, false},          {"../x", false, false},
      {"a/../b", false, false}, {"a/", false, false},          {"/a", false, false},
      {"a//b", false, false},   {"a.b", false, false},         {"a b", false, false},
      {"", false, false},       {"a\\b", false, false},        {"é", false, false},
  };
  for (auto& c : cases) {
    EXPECT_EQ(SceneLoader::IsPlainName(c.name, false), c.scene) << c.name;
    EXPECT_EQ(SceneLoader::IsPlainName(c.name, true), c.templ) << c.name;
  }
}

// Picture sizes come out as drawing units divided by 100: a viewBox of 250 by 100 gives 2.5 by 1.
// In the "late" case the origin of -10 does not count, so 50 by 400 gives 0.5 by 4.
TEST(PictureSizeTest, IsReadFromTheRootElementWhereverItStarts) {
  namespace fs = std::filesystem;
  fs::path root =
      fs::temp_directory_path() /
      ("moffles-pictures-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::create_directories(root / "art");
  // The padding makes each file much larger than its start tag, so the size has to be found
  // without relying on a short file.
  const std::string drawing(20000, ' ');  // the body of a big picture
  struct Case {
    const char* name;
    std::string text;
    Vec2 size;  // {0, 0}: the picture is refused
  } cases[] = {
      {"box",
       R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 250 100">)" + drawing + "</svg>",
       {2.5f, 1}},
      {"sized", R"(<svg width="300" height="150">)" + drawing + "</svg>", {3, 1.5f}},
      // A long prelude puts the start tag past the first read, and cuts it in two.
      {"late",
       "<?xml version=\"1.0\"?><!--" + std::string(4090, '-') +
           R"(--><svg xmlns="http://www.w3.org/2000/svg"
                   viewBox="-10 -10 50 400">)" +
           drawing + "</svg>",
       {0.5f, 4}},
      {"unsized", "<svg>" + drawing + "</svg>", {0, 0}},
      {"no_root", drawing, {0, 0}},
  };
  // Assets is shared by the whole process, unlike the engine in the fixtures above, so the root is
  // saved here and put back at the end for later tests.
  std::string oldRoot = Assets::Get().contentRoot();
  Assets::Get().SetContentRoot(root.string());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before GetSprite reads it.
    std::ofstream((root / "art" / (std::string(c.name) + ".svg")).string()) << c.text;
    // A zero width marks the rows that must be refused: one whose svg element gives no size, and
    // one with no svg element at all.
    if (c.size.x == 0) {
      EXPECT_THROW(Assets::Get().GetSprite(c.name), std::runtime_error);
      continue;
    }
    const Sprite* s = Assets::Get().GetSprite(c.name);
    EXPECT_FLOAT_EQ(s->size.x, c.size.x);
    EXPECT_FLOAT_EQ(s->size.y, c.size.y);
  }
  EXPECT_THROW(Assets::Get().GetSprite("absent"), std::runtime_error);
  Assets::Get().SetContentRoot(oldRoot);
  fs::remove_all(root);
}

}  // namespace
