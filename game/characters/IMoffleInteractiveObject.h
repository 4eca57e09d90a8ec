// Furniture a Moffle can be placed on (beds, chairs, the washbasin, the bathtub).
#pragma once

namespace moffles {

class IMoffleInteractiveObject {
 public:
  virtual ~IMoffleInteractiveObject() = default;
  // The Moffle placed here has left: forget the occupant.
  virtual void RemoveMoffleFromObject() = 0;
};

}  // namespace moffles
