/*
 * Passes a component's requests on to the engine, which keeps the routines, delayed calls and
 * lifecycle, and runs operations by name through the type registry. The shorter forms of
 * CallMethod all end in the one taking a MethodArg, where the lookup is made.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/TypeRegistry.h"

namespace moffles {

Component::~Component() = default;

Transform& Component::transform() const { return _gameObject->transform(); }
const std::string& Component::name() const { return _gameObject->name(); }

void Component::SetEnabled(bool e) {
  if (_enabled == e) return;
  _enabled = e;
  // Before the component has an object only the flag changes; Activate reads it later.
  if (_gameObject) _gameObject->_engine->OnEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
  return _enabled && _gameObject && _gameObject->activeInHierarchy();
}

RoutineId Component::StartCoroutine(Routine routine) {
  return Engine::Current().StartRoutine(this, std::move(routine));
}
void Component::StopCoroutine(RoutineId id) { Engine::Current().StopRoutine(id); }
void Component::StopAllCoroutines() { Engine::Current().StopRoutines(this); }

void Component::Invoke(std::string_view method, float delaySeconds) {
  Engine::Current().InvokeLater(this, method, delaySeconds);
}
void Component::CancelInvoke(std::string_view method) { Engine::Current().CancelInvoke(this, method); }
// The engine takes an empty name to mean every pending call of this component.
void Component::CancelInvoke() { Engine::Current().CancelInvoke(this, ""); }
bool Component::IsInvoking(std::string_view method) const {
  return Engine::Current().IsInvoking(this, method);
}

const TypeDesc* Component::typeDesc() const { return Registry::Of(this); }

bool Component::CallMethod(std::string_view method) { return CallMethod(method, MethodArg{}); }

bool Component::CallMethod(std::string_view method, const std::string& argument) {
  MethodArg arg;
  arg.present = true;
  arg.text = argument;
  char* end = nullptr;
  double v = std::strtod(argument.c_str(), &end);
  // The text counts as a number only if strtod used all of it: "2.5" does, "2.5s" does not. The
  // text itself is passed on either way.
  if (!argument.empty() && end && *end == '\0') {
    arg.isNumber = true;
    arg.number = v;
  }
  return CallMethod(method, arg);
}

bool Component::CallMethod(std::string_view method, const MethodArg& arg) {
  const TypeDesc* d = typeDesc();
  if (!d) return false;
  const MethodDesc* m = d->FindMethod(method);
  if (!m) return false;
  m->call(d->fromComponent(this), arg);
  return true;
}

}  // namespace moffles
