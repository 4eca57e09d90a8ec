#include "platform/EventSystem.h"

// Everything here is small templates in the header; this unit checks the header stands alone.
