// moffles --check-content: loads every file of the content folder and reports every error.
#pragma once

#include <string>

namespace moffles {

// Prints each error on standard error; returns how many there were.
int CheckContent(const std::string& contentRoot, const std::string& fontFile);

}  // namespace moffles
