// A small world for pointer tests: objects that log the pointer events they receive, boxes in
// world space, interface elements, and gestures fed through the front end's calls.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"

namespace moffles::pointertest {

inline std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// Runs after an event is logged, to let a test act in the middle of a gesture.
inline std::function<void(const std::string& entry, PointerEventData&)>& Hook() {
  static std::function<void(const std::string&, PointerEventData&)> hook;
  return hook;
}

inline std::string NameOf(const Ref<GameObject>& r) {
  return r ? r->name() : "-";
}

// One recorder per interface, so an object handles exactly the events a test gives it.
// Each logs "Object.Event", plus what the event says where it matters.
class RecorderBase : public Component {
 protected:
  void Record(const std::string& what, PointerEventData& d) {
    std::string entry = gameObject()->name() + "." + what;
    Log().push_back(entry);
    if (Hook()) Hook()(entry, d);
  }
};

#define MOFFLES_RECORDER(Name, Interface, Method, Text)               \
  class Name : public RecorderBase, public Interface {                \
   public:                                                            \
    void Method(PointerEventData& d) override { Record(Text(d), d); } \
  };

inline std::string DownText(PointerEventData&) {
  return "Down";
}
inline std::string UpText(PointerEventData&) {
  return "Up";
}
inline std::string ClickText(PointerEventData& d) {
  return d.dragging ? "Click(drag)" : "Click";
}
inline std::string BeginDragText(PointerEventData&) {
  return "BeginDrag";
}
inline std::string DragText(PointerEventData&) {
  return "Drag";
}
inline std::string EndDragText(PointerEventData&) {
  return "EndDrag";
}
inline std::string DropText(PointerEventData& d) {
  return "Drop<" + NameOf(d.pointerDrag) + ">";
}
inline std::string EnterText(PointerEventData& d) {
  return d.pointerDrag ? "Enter<" + NameOf(d.pointerDrag) + ">" : "Enter";
}
inline std::string ExitText(PointerEventData& d) {
  return d.pointerDrag ? "Exit<" + NameOf(d.pointerDrag) + ">" : "Exit";
}

MOFFLES_RECORDER(DownRec, IPointerDownHandler, OnPointerDown, DownText)
MOFFLES_RECORDER(UpRec, IPointerUpHandler, OnPointerUp, UpText)
MOFFLES_RECORDER(ClickRec, IPointerClickHandler, OnPointerClick, ClickText)
MOFFLES_RECORDER(BeginDragRec, IBeginDragHandler, OnBeginDrag, BeginDragText)
MOFFLES_RECORDER(DragRec, IDragHandler, OnDrag, DragText)
MOFFLES_RECORDER(EndDragRec, IEndDragHandler, OnEndDrag, EndDragText)
MOFFLES_RECORDER(DropRec, IDropHandler, OnDrop, DropText)
MOFFLES_RECORDER(EnterRec, IPointerEnterHandler, OnPointerEnter, EnterText)
MOFFLES_RECORDER(ExitRec, IPointerExitHandler, OnPointerExit, ExitText)
#undef MOFFLES_RECORDER

// Gives an object recorders by word: "down up click begin drag end drop enter exit";
// "press" is down+up, "dragging" is begin+drag+end, "hover" is enter+exit.
inline void Handles(GameObject* go, const std::string& words) {
  std::istringstream in(words);
  std::string w;
  while (in >> w) {
    if (w == "press") {
      go->AddComponent<DownRec>();
      go->AddComponent<UpRec>();
    } else if (w == "dragging") {
      go->AddComponent<BeginDragRec>();
      go->AddComponent<DragRec>();
      go->AddComponent<EndDragRec>();
    } else if (w == "hover") {
      go->AddComponent<EnterRec>();
      go->AddComponent<ExitRec>();
    } else if (w == "down") {
      go->AddComponent<DownRec>();
    } else if (w == "up") {
      go->AddComponent<UpRec>();
    } else if (w == "click") {
      go->AddComponent<ClickRec>();
    } else if (w == "begin") {
      go->AddComponent<BeginDragRec>();
    } else if (w == "drag") {
      go->AddComponent<DragRec>();
    } else if (w == "end") {
      go->AddComponent<EndDragRec>();
    } else if (w == "drop") {
      go->AddComponent<DropRec>();
    } else if (w == "enter") {
      go->AddComponent<EnterRec>();
    } else if (w == "exit") {
      go->AddComponent<ExitRec>();
    } else {
      ADD_FAILURE() << "unknown handler word " << w;
    }
  }
}

using Strings = std::vector<std::string>;

struct GestureStep {
  char op;  // d down, m move, u up, c cancel
  Vec2 at;  // world position
};

class PointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Camera::Main().SetScreenSize(1920, 1080);
    Camera::Main().center = {0, 0};
    Log().clear();
    Hook() = nullptr;
  }
  void TearDown() override {
    Hook() = nullptr;
    // Shared with every other test.
    Camera::Main().SetInsets({});
    Camera::Main().SetScreenSize(1920, 1080);
    Canvas::SetMinimumScale(0);
  }

  PointerSystem& input() { return engine.input(); }

  // A world box (axis aligned) with its centre at `at`.
  GameObject* Box(const std::string& name, Vec2 at, Vec2 size = {2, 2},
                  GameObject* parent = nullptr) {
    GameObject* go = engine.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    go->transform().SetPosition(Vec3(at, 0));
    go->AddComponent<BoxCollider2D>()->size = size;
    return go;
  }
  GameObject* Object(const std::string& name, GameObject* parent = nullptr) {
    return engine.CreateGameObject(name, parent ? &parent->transform() : nullptr);
  }

  static Vec2 Screen(Vec2 world) { return Camera::Main().WorldToScreen(world); }

  void Frame() { engine.Step(1.0f / 60); }
  // Each queues the call and runs one frame.
  void Down(Vec2 world, int id = 0) {
    input().PointerDown(id, Screen(world));
    Frame();
  }
  void Move(Vec2 world, int id = 0) {
    input().PointerMove(id, Screen(world));
    Frame();
  }
  void Up(Vec2 world, int id = 0) {
    input().PointerUp(id, Screen(world));
    Frame();
  }

  // One frame per step.
  void RunSteps(int id, const std::vector<GestureStep>& steps) {
    for (const GestureStep& s : steps) {
      Vec2 p = Screen(s.at);
      if (s.op == 'd') input().PointerDown(id, p);
      if (s.op == 'm') input().PointerMove(id, p);
      if (s.op == 'u') input().PointerUp(id, p);
      if (s.op == 'c') input().PointerCancel(id);
      Frame();
    }
  }

  Engine engine;
};

}  // namespace moffles::pointertest
