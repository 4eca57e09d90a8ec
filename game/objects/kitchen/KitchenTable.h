// The kitchen table: a Moffle dropped on it sits down on the first free chair around it.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Chair;
class Moffle;
class BoxCollider2D;

class KitchenTable : public Component {
 public:
  void PlaceMoffleOnFreeChair(Moffle* moffle);
  void EnableCollider(bool enable);

  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<KitchenTable>& t);

 private:
  std::vector<Ref<Chair>> _chairsAroundTheKitchenTable;
  int32_t _numberOfChairs = 0;
  Ref<BoxCollider2D> _thisBoxCollider2D;
};

}  // namespace moffles
